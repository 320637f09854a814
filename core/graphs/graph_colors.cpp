// Default and user line colours and the colour table.
#include "graphs/graph_colors.h"

#include <array>

#include "settings/preferences.h"

namespace vm {
namespace {

constexpr std::array<uint32_t, 16> kPalette = {
    0x000000,  // 0 black
    0x000080,  // 1 dark blue
    0x008000,  // 2 dark green
    0x008080,  // 3 dark cyan
    0x800000,  // 4 dark red
    0x800080,  // 5 dark magenta
    0x808000,  // 6 dark yellow
    0xC0C0C0,  // 7 light grey
    0x808080,  // 8 dark grey
    0x0000FF,  // 9 blue
    0x00FF00,  // 10 green
    0x00FFFF,  // 11 cyan
    0xFF0000,  // 12 red
    0xFF00FF,  // 13 magenta
    0xFFFF00,  // 14 yellow
    0xFFFFFF,  // 15 white
};

// Numbers 16..52 repeat the palette, so that a number the default colours
// skip would look like the one 16 below it.
constexpr std::array<uint32_t, kGraphColorCount> MakeGraphColors() {
  std::array<uint32_t, kGraphColorCount> colors{};
  for (int n = 0; n < kGraphColorCount; ++n) colors[n] = kPalette[n % 16];
  return colors;
}

constexpr std::array<uint32_t, kGraphColorCount> kGraphColors = MakeGraphColors();

constexpr std::array<int, 5> kBlackThresholds = {15, 23, 31, 39, 47};
constexpr std::array<int, 5> kLightThresholds = {14, 22, 30, 38, 46};
constexpr std::array<int, 5> kLightSteps = {2, 1, 2, 1, 2};

}  // namespace

int DefaultSetColor(int background, int set) {
  int color = set + 8;
  for (std::size_t i = 0; i < kBlackThresholds.size(); ++i) {
    if (background == 0) {
      if (color > kBlackThresholds[i]) color += 1;
    } else if (color > kLightThresholds[i]) {
      color += kLightSteps[i];
    }
  }
  return color;
}

int SetLineColor(int background, int set, const Preferences& prefs) {
  if (prefs.UserColorsFlag == 1 && set >= 1 &&
      set < static_cast<int>(prefs.UserLineColors[1].size())) {
    const int table = background == 0 ? 1 : background == 7 ? 3 : 2;
    return prefs.UserLineColors[table][set];
  }
  return DefaultSetColor(background, set);
}

uint32_t GraphColorRgb(int number) {
  if (number >= 0 && number < kGraphColorCount) return kGraphColors[number];
  // A number no colour list offers still draws, in its palette colour.
  return kPalette[((number % 16) + 16) % 16];
}

}  // namespace vm
