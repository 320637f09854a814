#pragma once
// The printed history log: one page with the report frame's header (titled
// "Test History"), an optional report comment, a title and a ruled table of
// the grid's heading row and first 25 entries, framed by the double box. It
// prints the texts the history window's grid shows, as they stand.
#include <string>

#include "platform/prompter.h"
#include "printouts/page_canvas.h"
#include "printouts/results_report.h"
#include "results/history_grid.h"
#include "results/results_context.h"

namespace vm {

struct HistoryPrintSettings {
  int PrinterFontChoice = 0;   // "Printer Fonts"
  std::string EngineFileName;  // the total engine's, for the header
  std::string Date;            // "04-20-2006"
  std::string Time;            // "2:05:09 pm", when printing started
};

HistoryPrintSettings GatherHistoryPrintSettings(const ResultsContext& context);

// Prints `grid` on `canvas`. A portrait page asks whether to stop (Yes
// prints nothing; No leaves out "Graph?" and "Graph Title" so the rest fits);
// an empty answer to the report comment abandons the printout.
PrintOutcome PrintHistory(PageCanvas& canvas, const HistoryGridTexts& grid,
                          const HistoryPrintSettings& settings, Prompter& prompter);

}  // namespace vm
