#pragma once
// Choosing the printer's fonts by the kinds the preferences name, and
// wrapping a free text into one or two printed columns.
#include <string>

#include "printouts/page_canvas.h"

namespace vm {

// Makes the canvas use a fixed-pitch font, searched in the order that
// `fixedFontChoice` (the "Font Preference") gives; `name` receives it.
// When no font of the four kinds is installed the system's fixed-pitch font
// is used, since the specs tables are laid out by character columns.
void SelectPrinterFixedFont(PageCanvas& canvas, int fixedFontChoice, std::string& name);

// Makes the canvas use a proportional font in the order `printerFontChoice`
// (the "Printer Fonts" preference) gives; unchanged when none is installed.
void SelectPrinterPropFont(PageCanvas& canvas, int printerFontChoice);

// Breaks `text` into lines of the printed width `width` (twips from the
// page's left edge) and prints them in two columns when every line fits
// well inside half the width, else in one. `count` enters as the first
// line slot (1) and returns the last line's; `mode` 1 only measures and
// returns the printed rows in `mode`. `graphWidthChoice` is the "Printed
// Graph Width, % of Page" list index: 0 leaves the line length, k scales
// it by 0.65 + 0.05 k. The text is used up. A blank text changes nothing.
void WrapTextForPrinter(PageCanvas& canvas, std::string& text, double width, int& count, int& mode,
                        int graphWidthChoice);

}  // namespace vm
