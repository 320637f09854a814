#pragma once
// The printed list of one example category: a heading on every page (title
// and date, page number and time, the two heading lines of the columns),
// then the examples' fixed-width lines.
#include <ctime>
#include <string>
#include <vector>

#include "printouts/page_canvas.h"

namespace vm {

struct ExampleListPrint {
  std::vector<std::string> lines;  // the Examples window's printable lines
  std::string upperHeading;        // its Label3
  std::string lowerHeading;        // its Label1
  int fixedFontChoice = 0;         // the "Font Preference"
  std::tm when{};                  // the date and time printed
};

// Prints the list on `canvas` and ends the document.
void PrintExampleList(PageCanvas& canvas, const ExampleListPrint& print);

}  // namespace vm
