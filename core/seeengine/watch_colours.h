#pragma once
// The colours of the See-Engine window: the side colours of its value
// columns and drawing, the warning red, and the numbers of the classic
// palette its drawing lists use.
#include "platform/classic_palette.h"

namespace vm {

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

}  // namespace vm
