#include "printouts/history_printout.h"

#include <array>
#include <vector>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "printouts/printer_fonts.h"
#include "printouts/report_frame.h"

namespace vm {
namespace {

// The grid rows printed: the headings and the first 25 entries.
constexpr int kLastPrintedRow = 25;
constexpr double kTableFontSize = 10;
// A portrait page is printed with the columns stretched by this much.
constexpr double kNarrowStretch = 1.18;

struct PrintedColumn {
  int column;
  double width;  // fraction of the column unit
  bool wideOnly;
};

constexpr std::array<PrintedColumn, 12> kColumns = {{
    {0, 0.18, false},
    {1, 0.05, true},
    {2, 0.11, true},
    {3, 0.05, false},
    {5, 0.09, false},
    {6, 0.05, false},
    {8, 0.055, false},
    {9, 0.05, false},
    {11, 0.09, false},
    {12, 0.05, false},
    {14, 0.055, false},
    {15, 0.05, false},
}};

// Where the column dividers after the first stand, fractions of the column
// unit past the margin (the narrow layout moves them left by 0.16).
constexpr std::array<double, 5> kDividers = {0.34, 0.39, 0.53, 0.635, 0.775};

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class HistoryPage {
 public:
  HistoryPage(ReportFrame& frame, bool narrow)
      : frame_(frame),
        c_(frame.Canvas()),
        narrow_(narrow),
        m_(frame.Settings().LeftMargin),
        s_(narrow ? kNarrowStretch * frame.PageWidth() : frame.PageWidth()) {}

  void PrintTitle() {
    frame_.RuleStyle = 2;
    frame_.DrawRule();
    c_.SetX(frame_.MarginX());
    c_.PrintLine("Log of Most Recent Test Results plus Saved Tests Results (if any)");
    frame_.RuleStyle = 1;
    frame_.DrawRule();
    frame_.SectionTopY = c_.Y() - frame_.LineHeight / 4;
  }

  void PrintTable(const HistoryGridTexts& grid) {
    c_.SetFontSize(kTableFontSize);
    for (int r = 0; r <= kLastPrintedRow; ++r) {
      PrintRow(grid, r);
      if (r % 3 == 0 && r != kLastPrintedRow) {
        frame_.RuleBelowLine = 0;
        frame_.DrawRule();
      }
    }
    PrintDividers();
  }

 private:
  void PrintRow(const HistoryGridTexts& grid, int row) {
    c_.SetX(narrow_ ? (m_ - 0.015) * s_ : m_ * s_);
    const double fitWidth = (narrow_ ? 0.19 : 0.175) * s_;
    double start = m_ * s_;
    for (const PrintedColumn& column : kColumns) {
      if (narrow_ && column.wideOnly) continue;
      std::string text = WithoutTrailingBlanks(grid.Cell(row, column.column));
      // Only the title is cut, so that it stays left of the first divider.
      if (column.column == 0) {
        while (!text.empty() && c_.TextWidth(text) >= fitWidth) text.pop_back();
      }
      c_.Print(text);
      start += column.width * s_;
      c_.SetX(start);
    }
    c_.PrintLine();
  }

  void PrintDividers() {
    const double quarter = frame_.LineHeight / 4;
    std::vector<double> xs = {s_ * (m_ + 0.18 - 0.005)};
    for (double d : kDividers) xs.push_back(s_ * (m_ + d - 0.005) - (narrow_ ? 0.16 * s_ : 0));
    for (double x : xs) {
      c_.Line(x, frame_.SectionTopY, x, c_.Y() + quarter);
      c_.SetY(c_.Y() - quarter);
    }
  }

  ReportFrame& frame_;
  PageCanvas& c_;
  bool narrow_;
  double m_;
  double s_;
};

}  // namespace

HistoryPrintSettings GatherHistoryPrintSettings(const ResultsContext& context) {
  HistoryPrintSettings settings;
  settings.PrinterFontChoice = context.prefs.Prefs[kPrefPrinterFontChoice];
  settings.EngineFileName = context.engine.ComponentFileNames[0];
  const std::tm now = context.Now();
  settings.Date = FormatDateTime(now, "mm-dd-yyyy");
  settings.Time = FormatDateTime(now, "h:mm:ss am/pm");
  return settings;
}

PrintOutcome PrintHistory(PageCanvas& canvas, const HistoryGridTexts& grid,
                          const HistoryPrintSettings& settings, Prompter& prompter) {
  bool narrow = false;
  if (canvas.PageHeight() > canvas.PageWidth()) {
    const Answer answer = prompter.Show(
        {"This version provides best printed test results when Page Orientation is in "
         "'Landscape' mode.  Answer this question 'No', then click on 'Print' and then 'Windows "
         "Printer Setup' to change to Landscape Orientation.\r\rStop printing now?\r\r(If you "
         "select 'No' the 'Graph?' and 'Graph Title' columns will be omitted so the other "
         "columns will fit the page.)",
         "Stop Printing ?", Icon::None, Buttons::YesNo});
    if (answer != Answer::No) return PrintOutcome::NotStarted;
    narrow = true;
  }

  ReportFrameSettings frameSettings;
  frameSettings.LeftMargin = narrow ? 0.06 : 0.03;
  frameSettings.TopFraction = 0.04;
  frameSettings.RequestReportComment = true;
  frameSettings.ProgramTitle = "Velmora Pro v3.3 ";
  frameSettings.EngineFileName = settings.EngineFileName;
  frameSettings.Date = settings.Date;
  frameSettings.Time = settings.Time;
  SelectPrinterPropFont(canvas, settings.PrinterFontChoice);
  ReportFrame frame(canvas, std::move(frameSettings));
  frame.PageSectionName = "Test History";

  const std::optional<std::string> answer = prompter.InputBox(
      "Enter a comment which will be printed at the top of each page of the report.\r\rClick on "
      "Cancel to abort printing.  Just click on OK or press <Enter> to print no comment.",
      "Report Comment", " ");
  if (!answer || answer->empty()) {
    canvas.AbandonDoc();
    return PrintOutcome::Abandoned;
  }
  frame.ReportComment = TrimBlanks(*answer);

  frame.PrintPageHeader();
  HistoryPage page(frame, narrow);
  page.PrintTitle();
  page.PrintTable(grid);
  frame.DrawPageBox();
  canvas.EndDoc();
  return canvas.Failed() ? PrintOutcome::PrinterFailed : PrintOutcome::Printed;
}

}  // namespace vm
