#pragma once
// The printed graph: one print job of pages that each open with a
// three-line header and close with a double frame. The first page places
// the plot and the legend strip as pictures and, in portrait, the graph
// comment and as many per-test comment blocks as fit; the blocks left, and
// in landscape every comment, go on the pages that follow. Positions are
// fractions of the page, its width scaled by the "Printed Graph Width"
// preference.
#include <array>
#include <string>

#include "graphs/graph_state.h"
#include "printouts/page_canvas.h"
#include "printouts/results_report.h"

namespace vm {

struct ResultsContext;

// Header line 2's notice, under the program's name.
extern const char* const kGraphPrintNotice;

struct GraphPrintSettings {
  // Which comments print, and the one comment of the whole graph.
  int GraphCommentFlag = 0;
  int TestCommentsFlag = 0;
  int EngineCommentsFlag = 0;
  std::string GraphComment;
  // The header's texts.
  std::string EngineFileName;
  std::string TestTitle;
  std::array<std::string, 2> TitleComments;
  std::string Date;  // "mm-dd-yy"
  std::string Time;  // "h:mm am/pm"
  // "Printed Graph Width, % of Page" list index (0 is 100 %, k is
  // 65 + 5 k %), and the "Printer Fonts" choice.
  int GraphWidthChoice = 0;
  int PrinterFontChoice = 0;
};

// The settings of a print made now, from the configuration, preferences,
// engine and shell of `context`.
GraphPrintSettings GatherGraphPrintSettings(const ResultsContext& context);

// The width factor of list index `choice`: 1 for 0, 0.65 + 0.05 k for
// k = 1..13, any other index 1. It never takes the frame past the page.
double GraphPrintWidthFactor(int choice);

// Prints the graph `state` describes on `canvas`, placing `plot` and
// `legend` on the first page, and ends the document. The test names and
// comments come from `state`; so do the dot-matrix margins.
PrintOutcome PrintGraphPages(PageCanvas& canvas, const GraphState& state,
                             const GraphPrintSettings& settings, const PagePicture& plot,
                             const PagePicture& legend);

}  // namespace vm
