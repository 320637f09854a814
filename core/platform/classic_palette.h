#pragma once
// The classic 16-colour palette the program's drawings and graphs name their
// colours by: 0 black, 1..6 the dark colours, 7 light grey, 8 dark grey,
// 9..15 the bright ones.
#include <cstdint>

namespace vm {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The palette's colour `index` (0..15); black outside it.
constexpr Rgb ClassicColour(int index) {
  constexpr Rgb table[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                             {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                             {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                             {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
  return index >= 0 && index < 16 ? table[index] : Rgb{};
}

// The same colour as 0xRRGGBB.
constexpr uint32_t ClassicColourRgb(int index) {
  const Rgb c = ClassicColour(index);
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

}  // namespace vm
