#pragma once
// The colours of the See-Engine window: the side colours of its value
// columns and drawing, the warning red, and the classic 16-colour palette
// its drawing lists name colours by.
#include <cstdint>

namespace vm {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kIntakeColour{0, 128, 128};  // teal
inline constexpr Rgb kExhaustColour{128, 0, 0};   // dark red
inline constexpr Rgb kWarningColour{255, 0, 0};   // bright red

// Classic palette numbers the drawing uses.
inline constexpr int kPaletteBlack = 0;
inline constexpr int kPaletteGreen = 2;
inline constexpr int kPaletteCyan = 3;  // the intake side
inline constexpr int kPaletteRed = 4;   // the exhaust side
inline constexpr int kPaletteLightRed = 12;
inline constexpr int kPaletteYellow = 14;
inline constexpr int kPaletteWhite = 15;
// Not a palette entry: the drawing surface's own foreground colour.
inline constexpr int kForegroundColour = -1;

// The palette's colour `index` (0..15); black outside it.
constexpr Rgb ClassicColour(int index) {
  constexpr Rgb table[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                             {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                             {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                             {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
  return index >= 0 && index < 16 ? table[index] : Rgb{};
}

}  // namespace vm
