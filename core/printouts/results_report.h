#pragma once
// The printed test report and the definitions of the outputs: what the
// results window shows, taken from the results grid, its row heights, the
// peak summary and the Special Calculations text, never from widgets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "platform/prompter.h"
#include "printouts/report_frame.h"
#include "sim/table/results_grid.h"

namespace vm {

// The results as the results window shows them.
struct ReportResults {
  const ResultsGrid* Grid = nullptr;
  int RpmPointCount = 0;
  int ResultRowCount = 0;  // the rows listed: none after a failed run
  // Grid row heights; a row is shown when its height is above 10.
  std::vector<int> RowHeights;
  // 1: the user chose not to display that output row.
  std::vector<int> HiddenDataFlags;
  std::string PeakLabel;        // lines joined by CR
  // Under the peak summary: which figures are not physical; empty for none.
  std::string NotPhysicalNote;
  std::string SpecialCalcText;  // 75-character lines, each with CR LF
  int ChainFlag = 0;
  // Whose results are shown (kResultsCurrent: the current engine's), and
  // whether the specs may have changed since the run.
  int ResultsState = 1;
  int StaleResultsFlag = 0;
};

// The report options of the printout options window, in their stored order.
struct ReportOptions {
  bool IncludeEngineSpecs = false;
  bool IncludeEngineComments = false;
  bool IncludeSpecialCalcs = false;
  bool RequestReportComment = false;
  bool DotMatrix = false;
};

// Preferences and texts a printout reads.
struct ReportSources {
  int PrinterFontChoice = 0;       // "Printer Fonts"
  int FixedFontChoice = 0;         // "Font Preference"
  int EstimateStartingPoints = 0;  // 1: 32 Special Calculations lines
  int AllowChassisDynoLoss = 0;    // 1: the chassis dyno losses are printed
  // The current engine, for the worksheet's layout and the input specs of
  // results that kept none.
  const EngineData* Engine = nullptr;
  // The specs kept with the shown results, those of the engine whose run
  // made them (a test put back keeps those saved beside it): the input
  // specs printed after them, whatever engine is in front. None for a test
  // whose specs could not be read.
  const EngineData* RunSpecs = nullptr;
  // Whether the run of those specs applied the chassis dyno losses (1), as
  // its notes kept it; none where they kept no preferences, and the
  // current preference above is printed.
  std::optional<int> RunAllowChassisDynoLoss;
  std::string EngineComment;       // of the engine whose run made the results
  // The output definitions and the Special Calculations titles.
  std::string OutputHelpPath;
  std::string SpecialCalcTemplatePath;
  // The program folder, whose lists name the choices of the input specs.
  std::filesystem::path Folder;
};

// Column widths of the results table, fractions of the page width, and its
// font size.
struct ResultsTableLayout {
  double FontSize = 10;
  double TitleWidth = 0.17;
  double RpmWidth = 0.06;
};

// The case a first page takes: 7.5 points past 15 RPM points (or, in a table
// of up to 51 rows, below a quarter of the page), 9 points past 10 points
// (or below 0.17 of the page), else 10. RPM columns that would pass 0.93 of
// the page are narrowed to fit.
ResultsTableLayout ChooseTableLayout(int rpmPointCount, int resultRowCount, double yFraction,
                                     double leftMargin);

// The first page: header, engine comments, "Projected Performance", the
// peak summary of a single run, the closing box.
void PrintResultsPage(ReportFrame& frame, const ReportResults& results,
                      const ReportOptions& options, const ReportSources& sources);
// The Special Calculations page.
void PrintSpecialCalcsPage(ReportFrame& frame, const ReportResults& results,
                           const ReportSources& sources);
// The definitions printout, ended with the document.
void PrintDefinitions(ReportFrame& frame, const ReportResults& results,
                      const ReportOptions& options, const ReportSources& sources);

// What became of a printout.
enum class PrintOutcome { Printed, Abandoned, NotStarted, PrinterFailed };

enum class PrintoutKind { Report, Definitions, Worksheet };

// Sets up and prints the report, the definitions or the blank worksheet on
// `canvas`: asks about a landscape page and for the report comment through
// `prompter`, prints the results page, the Special Calculations page of a
// single run and the engine input specs when they are asked for and belong
// to the results shown (those kept with them, else the current engine's
// while they are its own), and ends the document.
PrintOutcome PrintReport(PageCanvas& canvas, PrintoutKind kind, const ReportResults& results,
                         const ReportOptions& options, const ReportSources& sources,
                         ReportFrameSettings settings, Prompter& prompter);

}  // namespace vm
