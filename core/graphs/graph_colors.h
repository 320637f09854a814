#pragma once
// Colour numbers of the graph lines: the default colour of each set on each
// background, the user's own colours, and the 53 colour numbers as the
// drawing shows them.
#include <cstdint>

namespace vm {

struct Preferences;

inline constexpr int kGraphColorCount = 53;

// The default colour of set `set` (1-based) on background colour number
// `background`. Black skips 16, 24, 32, 40 and 48; grey and white also skip
// 15, 23, 31, 39 and 47, which would vanish on them.
int DefaultSetColor(int background, int set);

// The colour set `set` is drawn in: the user's own for the background when
// the preferences say so (1 black, 3 grey, 2 any other), else the default.
int SetLineColor(int background, int set, const Preferences& prefs);

// 0xRRGGBB of colour number `number`: 0..15 the 16-colour palette (dark
// ones at half intensity, 7 at three quarters, bright ones full), 16..52
// repeating it (number mod 16).
uint32_t GraphColorRgb(int number);

}  // namespace vm
