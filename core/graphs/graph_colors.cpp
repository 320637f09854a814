// Default and user line colours and the colour table.
#include "graphs/graph_colors.h"

#include <array>

#include "platform/classic_palette.h"
#include "settings/preferences.h"

namespace vm {
namespace {


// Numbers 16..52 repeat the palette, so that a number the default colours
// skip would look like the one 16 below it.
constexpr std::array<uint32_t, kGraphColorCount> MakeGraphColors() {
  std::array<uint32_t, kGraphColorCount> colors{};
  for (int n = 0; n < kGraphColorCount; ++n) colors[n] = ClassicColourRgb(n % 16);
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
  return ClassicColourRgb(((number % 16) + 16) % 16);
}

}  // namespace vm
