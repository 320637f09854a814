#include "printouts/history_printout.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "printouts/printer_fonts.h"
#include "printouts/report_frame.h"

namespace vm {
namespace {

// The grid rows printed at most: the headings and the first 25 entries.
constexpr int kLastPrintedRow = 25;
constexpr double kTableFontSize = 10;
constexpr double kSmallestFontSize = 6;

struct PrintedColumn {
  int column;
  bool wideOnly;      // left out of a portrait page
  bool title;         // gives up width first when the page is too narrow
  bool dividerBefore;  // a rule on its left; the graph columns share one group
};

constexpr std::array<PrintedColumn, 12> kColumns = {{
    {0, false, true, false},
    {1, true, false, true},
    {2, true, true, false},
    {3, false, false, true},
    {5, false, false, true},
    {6, false, false, false},
    {8, false, false, true},
    {9, false, false, false},
    {11, false, false, true},
    {12, false, false, false},
    {14, false, false, true},
    {15, false, false, false},
}};

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class HistoryPage {
 public:
  HistoryPage(ReportFrame& frame, bool narrow) : frame_(frame), c_(frame.Canvas()) {
    for (const PrintedColumn& column : kColumns)
      if (!narrow || !column.wideOnly) columns_.push_back({column, 0, 0});
  }

  void PrintTitle() {
    frame_.RuleStyle = 2;
    frame_.DrawRule();
    frame_.PrintLineUpTo(frame_.MarginX(),
                         "Log of Most Recent Test Results plus Saved Tests Results (if any)",
                         frame_.TextRight());
    frame_.RuleStyle = 1;
    frame_.DrawRule();
    frame_.SectionTopY = c_.Y() - frame_.LineHeight / 4;
  }

  void PrintTable(const HistoryGridTexts& grid) {
    c_.SetFontSize(kTableFontSize);
    LayOut(grid);
    // The whole grid, rows without an entry too, is a form with room for
    // every entry the log can hold; a rule after the headings and after
    // every third entry, the last row closed by the box.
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
  struct Placed {
    PrintedColumn column;
    double x;
    double width;
  };

  // Each column as wide as its widest text in the font the page got; the
  // titles give up width when the frame is too narrow for all, and the font
  // steps down when that is not enough. Room left over is shared out.
  void LayOut(const HistoryGridTexts& grid) {
    const double left = frame_.MarginX();
    const double room = frame_.TextRight() - left;
    for (;;) {
      const double gap = 2 * Inset();  // the room on both sides of a text
      double total = 0, titles = 0, titleFloor = 0;
      for (Placed& p : columns_) {
        p.width = gap;
        for (int r = 0; r <= kLastPrintedRow; ++r) {
          const double text = c_.TextWidth(WithoutTrailingBlanks(grid.Cell(r, p.column.column)));
          p.width = std::max(p.width, text + gap);
        }
        total += p.width;
        if (p.column.title) {
          titles += p.width;
          // A title keeps at least its heading's width.
          titleFloor += c_.TextWidth(WithoutTrailingBlanks(grid.Cell(0, p.column.column))) + gap;
        }
      }
      const double excess = total - room;
      if (excess > 0 && titles - excess >= titleFloor) {
        const double keep = (titles - excess) / titles;
        for (Placed& p : columns_)
          if (p.column.title) p.width *= keep;
        total = room;
      }
      if (total <= room || c_.FontSize() <= kSmallestFontSize) {
        const double extra = std::max(0.0, room - total) / static_cast<double>(columns_.size());
        double x = left;
        for (Placed& p : columns_) {
          p.width += extra;
          p.x = x;
          x += p.width;
        }
        return;
      }
      c_.SetFontSize(c_.FontSize() - 0.5);
    }
  }

  // The room a text keeps on each side of its column, clear of the
  // dividers: a blank.
  double Inset() const { return c_.TextWidth(" "); }

  void PrintRow(const HistoryGridTexts& grid, int row) {
    const double inset = Inset();
    for (const Placed& p : columns_) {
      c_.SetX(p.x + inset);
      c_.Print(
          c_.Fitted(WithoutTrailingBlanks(grid.Cell(row, p.column.column)), p.width - 2 * inset));
    }
    c_.PrintLine();
  }

  void PrintDividers() {
    const double quarter = frame_.LineHeight / 4;
    for (const Placed& p : columns_) {
      if (!p.column.dividerBefore) continue;
      c_.Line(p.x, frame_.SectionTopY, p.x, c_.Y() + quarter);
      c_.SetY(c_.Y() - quarter);
    }
  }

  ReportFrame& frame_;
  PageCanvas& c_;
  std::vector<Placed> columns_;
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
