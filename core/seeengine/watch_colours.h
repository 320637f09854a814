#pragma once
// The colours of the See-Engine window: the side colours of its value
// columns and drawing, the warning red, and the numbers of the classic
// palette its drawing lists use.
#include "platform/classic_palette.h"

namespace vm {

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

inline constexpr Rgb kIntakeColour = ClassicColour(kPaletteCyan);       // teal
inline constexpr Rgb kExhaustColour = ClassicColour(kPaletteRed);       // dark red
inline constexpr Rgb kWarningColour = ClassicColour(kPaletteLightRed);  // bright red

}  // namespace vm
