/*
 * Prints a list of examples page by page: the fixed font is chosen once, a heading opens each
 * page, the lines follow, and the document is closed at the end. The time is formatted once, so
 * every page carries the same one.
 */
#include "examples/example_printout.h"

#include "platform/number_forms.h"
#include "printouts/printer_fonts.h"

namespace vm {
namespace {

constexpr double kHeadingPoints = 11;
constexpr double kLinePoints = 10;
// A new page starts once a line ends below this share of the page.
constexpr double kPageFill = 0.93;

void PrintHeading(PageCanvas& canvas, const ExampleListPrint& print, int page,
                  const std::string& time) {
  canvas.SetFontSize(kHeadingPoints);
  canvas.PrintLine("   Velmora v3.0" + std::string(30, ' ') +
                   "Date: " + FormatDateTime(print.when, "mm-dd-yyyy"));
  std::string pageLine = "   Page" + SignedText(page);
  if (pageLine.size() > 26) pageLine.resize(23);
  if (pageLine.size() < 65) pageLine.append(65 - pageLine.size(), ' ');
  canvas.PrintLine(pageLine + "Time: " + time);
  canvas.PrintLine(" ");
  canvas.PrintLine(" ");
  canvas.PrintLine("   " + print.upperHeading);
  canvas.PrintLine("   " + print.lowerHeading);
  canvas.PrintLine(" ");
}

}  // namespace

void PrintExampleList(PageCanvas& canvas, const ExampleListPrint& print) {
  const double height = canvas.PageHeight();
  std::string font;
  SelectPrinterFixedFont(canvas, print.fixedFontChoice, font);
  const std::string time = FormatDateTime(print.when, "h:mm:ss am/pm");
  int page = 1;
  PrintHeading(canvas, print, page, time);
  for (const std::string& line : print.lines) {
    // The heading leaves its larger size set, so the line size is set again for each line.
    canvas.SetFontSize(kLinePoints);
    canvas.PrintLine("   " + line);
    // The position is tested after printing, so a line may end beyond the limit; on a page 1000
    // high the next page starts once Y passes 930.
    if (canvas.Y() > kPageFill * height) {
      canvas.NewPage();
      ++page;
      PrintHeading(canvas, print, page, time);
    }
  }
  canvas.EndDoc();
}

}  // namespace vm
