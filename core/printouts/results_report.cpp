/*
 * Prints a whole printout, with PrintReport as the entry point: it selects the font, builds a
 * ReportFrame and then prints definitions, a worksheet or a full report. A report runs through the
 * results table, the special calculations and the engine specs on one canvas, and the document is
 * ended once at the end. The table gets its layout in two steps, first an estimate from the row
 * and column counts, then a fit to the measured texts. The functions pass state through the
 * frame's public fields, so the order in which these are set and used matters.
 */
#include "printouts/results_report.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/shell_state.h"
#include "platform/text_file.h"
#include "printouts/printer_fonts.h"
#include "printouts/specs_printout.h"

namespace vm {
namespace {

// The same fraction as in ReportFrame::RightX; the two have to change together, or the table and
// the rules would end at different places.
constexpr double kRightEdge = 0.93;
// The title column's divider stands this far (of the page width) left of
// the first values.
constexpr double kDividerInset = 0.005;

std::string TrimRight(std::string text) {
  // For text of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so
  // everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TrimLeft(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A row of height 10 or less counts as collapsed, and one without a stored height as not shown.
bool RowShown(const ReportResults& results, int row) {
  return row >= 0 && row < static_cast<int>(results.RowHeights.size()) &&
         results.RowHeights[row] > 10;
}

// A row past the end of the flags is not hidden. There is no lower bound here, so callers pass
// rows from 0 up.
bool RowHidden(const ReportResults& results, int row) {
  return row < static_cast<int>(results.HiddenDataFlags.size()) &&
         results.HiddenDataFlags[row] == 1;
}

const std::string& Cell(const ReportResults& results, int row, int column) {
  // Static, so that the returned reference stays valid when there is no grid.
  static const std::string kEmpty;
  return results.Grid ? results.Grid->Text(row, column) : kEmpty;
}

// The room a text leaves before the next column.
double ColumnGap(const PageCanvas& c) { return c.TextWidth(" "); }

// The title column takes the widest title shown, the RPM columns share the
// rest of the frame up to their own width; while a column's widest value
// does not fit that, the font steps down.
void FitTableToTexts(ReportFrame& frame, const ReportResults& results, ResultsTableLayout& layout) {
  PageCanvas& c = frame.Canvas();
  const double w = frame.PageWidth();
  const double room = frame.TextRight() - frame.MarginX();
  const int points = results.RpmPointCount;
  // Each turn measures again, because the widths change with the font size. The loop ends at the
  // latest at size 6, where the layout is taken whether the texts fit or not.
  for (;;) {
    double title = 0, value = 0;
    for (int row = 0; row < results.ResultRowCount; ++row) {
      if (!RowShown(results, row) || RowHidden(results, row)) continue;
      title = std::max(title, c.TextWidth(TrimRight(Cell(results, row, 0))));
      for (int column = 1; column <= points; ++column)
        value = std::max(value, c.TextWidth(TrimRight(Cell(results, row, column))));
    }
    const double gap = 2 * ColumnGap(c);
    // The widest title keeps the gap clear of the divider.
    const double titleWidth = std::max(layout.TitleWidth * w, title + gap + kDividerInset * w);
    // On a page 12240 wide with margin 0.06, room is about 10600. Twelve columns beside a title of
    // 1836 could have 730 each but keep their own 612; a title of 3600 would bring them down to
    // about 583. Without points the width is 0, which avoids dividing by zero.
    const double rpmWidth =
        points > 0 ? std::min(layout.RpmWidth * w, (room - titleWidth) / points) : 0;
    // Half the gap is one blank, the least distance kept between neighbouring values.
    if ((rpmWidth >= value + gap / 2 && titleWidth < room) || c.FontSize() <= 6) {
      layout.TitleWidth = titleWidth / w;
      layout.RpmWidth = rpmWidth / w;
      layout.FontSize = c.FontSize();
      return;
    }
    c.SetFontSize(c.FontSize() - 0.5);
  }
}

class ResultsTablePrinter {
 public:
  ResultsTablePrinter(ReportFrame& frame, const ReportResults& results, ResultsTableLayout layout)
      : frame_(frame), results_(results), layout_(layout) {}

  void Row(int row) {
    if (!RowShown(results_, row)) return;
    PageCanvas& c = frame_.Canvas();
    const double w = frame_.PageWidth();
    c.SetX(frame_.MarginX());
    for (int column = 0; column <= results_.RpmPointCount; ++column) {
      // The layout made each column as wide as its widest text: every
      // text is printed whole.
      const double next = frame_.MarginX() + (layout_.TitleWidth + column * layout_.RpmWidth) * w;
      c.Print(TrimRight(Cell(results_, row, column)));
      // Columns start at positions counted from the margin, not from where the last text ended, so
      // that they line up from row to row.
      c.SetX(next);
    }
    c.PrintLine();
  }

  // Call it after the last row on a page and before the next PrintSectionTitle, which replaces the
  // SectionTopY where the line starts. It leaves the position a quarter of a line higher.
  void ColumnDivider() {
    PageCanvas& c = frame_.Canvas();
    const double y0 = c.Y();
    const double x = frame_.MarginX() + (layout_.TitleWidth - kDividerInset) * frame_.PageWidth();
    c.Line(x, frame_.SectionTopY, x, y0 + frame_.LineHeight / 4);
    c.SetY(c.Y() - frame_.LineHeight / 4);
  }

 private:
  ReportFrame& frame_;
  const ReportResults& results_;
  ResultsTableLayout layout_;
};

// Items of a text file read one at a time; empty once it ended or when it
// could not be opened.
class ItemSource {
 public:
  // An empty path leaves the reader unset, so Next gives empty items and AtEnd is true from the
  // start.
  explicit ItemSource(const std::string& path) {
    if (!path.empty()) reader_ = TextReader::Open(path);
  }
  std::string Next() {
    std::string item;
    if (reader_ && !reader_->AtEnd()) reader_->ReadItem(item);
    return item;
  }
  bool AtEnd() const { return !reader_ || reader_->AtEnd(); }

 private:
  std::optional<TextReader> reader_;
};

// An entry with no definition is a single blank (read as empty).
bool IsBlankItem(const std::string& item) {
  return item.find_first_not_of(' ') == std::string::npos;
}

// Tells names from the other items of the template: blanks, dashed underlines and items longer
// than 40 characters are not titles.
bool IsTitleItem(const std::string& item) {
  return !IsBlankItem(item) && item.size() <= 40 && item.rfind("----------", 0) != 0 &&
         item.rfind("-------  -", 0) != 0;
}

void NewDefinitionsPage(ReportFrame& frame) {
  // The box closes the old page, so it has to be drawn before NewPage.
  frame.DrawPageBox();
  frame.Canvas().NewPage();
  frame.PrintPageHeader();
  frame.RuleStyle = 2;
  frame.DrawRule();
}

// The lowest a printed line may reach, a fraction of the page: the page's
// closing box goes under it.
constexpr double kDefinitionsFoot = 0.95;

// A new definitions page when `lines` more lines would pass the foot.
void RoomForLines(ReportFrame& frame, int lines) {
  PageCanvas& c = frame.Canvas();
  if (c.Y() + (lines + 1) * c.TextHeight("X") > kDefinitionsFoot * frame.PageHeight()) {
    NewDefinitionsPage(frame);
  }
}

// `text` from x to the frame's right edge, broken at blanks into as many
// lines as it needs.
void PrintWrappedAt(ReportFrame& frame, double x, const std::string& text) {
  PageCanvas& c = frame.Canvas();
  std::string rest = TrimLeft(TrimRight(text));
  // Runs at least once, so that an empty definition still ends the line on which PrintDefinitions
  // left the name.
  do {
    std::string line = c.Fitted(rest, frame.TextRight() - x);
    if (line.size() < rest.size()) {
      const std::size_t blank = line.rfind(' ');
      if (blank != std::string::npos && blank > 0) line = line.substr(0, blank);
    }
    // When not even one character fits, the whole rest is printed, which also ends the loop.
    if (line.empty()) line = rest;
    // Checked before SetX, because a new page moves the position.
    RoomForLines(frame, 1);
    c.SetX(x);
    c.PrintLine(line);
    rest = TrimLeft(rest.substr(std::min(line.size(), rest.size())));
  } while (!rest.empty());
}

// The engine specs follow the results only when they are the specs that
// produced them, or the user wants them anyway. Specs kept with the results
// are those that produced them, whatever has changed since.
bool EngineSpecsWanted(const ReportResults& results, const ReportSources& sources,
                       Prompter& prompter) {
  // Tested first, so that neither message appears when the run's own specs are at hand.
  if (sources.RunSpecs) return true;
  if (results.ResultsState != kResultsCurrent) {
    prompter.Show(
        {"The engine specs which produced these test results are not available for "
         "printing unless you retrieved them when you retrieved these Saved Test "
         "Results.",
         "Velmora Pro", Icon::None, Buttons::OK});
    return false;
  }
  if (results.StaleResultsFlag != 1) return true;
  return prompter.Show({"The engine specs which produced these test results may not match the "
                        "current engine specs which will be printed.\r\rDo you want to print "
                        "these engine specs anyway?.",
                        "Engine Specs May Not Match", Icon::Exclamation, Buttons::YesNo, 2}) ==
         Answer::Yes;
}

}  // namespace

ResultsTableLayout ChooseTableLayout(int rpmPointCount, int resultRowCount, double yFraction,
                                     double leftMargin) {
  ResultsTableLayout layout;
  // PrintResultsPage keeps a table of up to 51 rows on one page, so only for such a table does the
  // height already used call for smaller type.
  const bool shortTable = resultRowCount <= 51;
  if (rpmPointCount > 15 || (shortTable && yFraction > 0.25)) {
    layout = {7.5, 0.12, 0.04};
  } else if (rpmPointCount > 10 || (shortTable && yFraction > 0.17)) {
    layout = {9, 0.15, 0.05};
  }
  // Twelve points at margin 0.06 reach 0.06 + 0.15 + 12 * 0.05 = 0.81 and stay as they are. Twenty
  // would reach 0.98, so their width drops from 0.04 to 0.75 / 20 = 0.0375.
  if (rpmPointCount > 0 &&
      leftMargin + layout.TitleWidth + rpmPointCount * layout.RpmWidth > kRightEdge) {
    layout.RpmWidth = (kRightEdge - leftMargin - layout.TitleWidth) / rpmPointCount;
  }
  return layout;
}

void PrintResultsPage(ReportFrame& frame, const ReportResults& results,
                      const ReportOptions& options, const ReportSources& sources) {
  PageCanvas& c = frame.Canvas();
  frame.PrintPageHeader();
  if (options.IncludeEngineComments) {
    frame.RuleStyle = 2;
    frame.DrawRule();
    c.SetX(frame.MarginX());
    c.PrintLine("Engine Comments:");
    // Keeps PrintWrappedText from drawing a rule between this heading and the comment.
    frame.RuleStyle = 0;
    frame.PrintComponentComment(sources.EngineComment);
  }
  // PrintComponentComment leaves the comment in WorkText, and it would otherwise become part of
  // the section title.
  frame.WorkText.clear();
  frame.PrintSectionTitle();

  // Chosen only after the comments and the title are printed, since the position they reach
  // decides how small the table has to be.
  const ResultsTableLayout layout = ChooseTableLayout(results.RpmPointCount, results.ResultRowCount, c.Y() / frame.PageHeight(),
                        frame.Settings().LeftMargin);
  c.SetFontSize(layout.FontSize);
  if (layout.FontSize < 9) {
    SelectPrinterPropFont(c, sources.PrinterFontChoice);
    c.SetFontSize(layout.FontSize);
  }

  ResultsTableLayout fitted = layout;
  FitTableToTexts(frame, results, fitted);
  ResultsTablePrinter table(frame, results, fitted);
  const int last = results.ResultRowCount - 1;
  // Counts the rows handed to the table, leaving out those flagged hidden, so that rules follow
  // counts 0, 3, 6 and so on, without gaps from hidden rows.
  int k = 0;
  for (int j = 0; j <= last; ++j) {
    if (RowHidden(results, j)) continue;
    table.Row(j);
    if (results.ResultRowCount <= 51) {
      if (k % 3 == 0 && j != last) {
        frame.RuleBelowLine = 0;
        frame.DrawRule();
      }
    } else if (k % 3 == 0) {
      // A long table can break only here, after a group of three, so a group is not split between
      // pages.
      if (c.Y() > 0.9 * frame.PageHeight()) {
        frame.RuleBelowLine = 1;
        frame.DrawPageBox();
        c.SetY(c.Y() - frame.LineHeight / 4);
        // Drawn before NewPage, while the position and SectionTopY still belong to the page being
        // closed.
        table.ColumnDivider();
        c.NewPage();
        frame.PrintPageHeader();
        frame.WorkText = ", cont.";
        frame.PrintSectionTitle();
        frame.RuleBelowLine = 0;
        // Row 0 is repeated at the top of the new page as the table's heading. The font size needs
        // no resetting, as PrintPageHeader puts it back.
        table.Row(0);
        frame.DrawRule();
      } else if (j != last) {
        frame.RuleBelowLine = 0;
        frame.DrawRule();
      }
    }
    ++k;
  }
  table.ColumnDivider();

  if (results.ChainFlag == 0) {
    frame.WorkText = results.PeakLabel;
    // The carriage return makes PrintWrappedText start the note on a line of its own.
    if (!results.NotPhysicalNote.empty()) frame.WorkText += "\r" + results.NotPhysicalNote;
    frame.RuleStyle = 2;
    frame.RuleBelowLine = 1;
    frame.PrintWrappedText();
  }
  frame.DrawPageBox();
}

void PrintSpecialCalcsPage(ReportFrame& frame, const ReportResults& results,
                           const ReportSources& sources) {
  PageCanvas& c = frame.Canvas();
  // The results table may have left a smaller size.
  c.SetFontSize(10);
  c.NewPage();
  frame.PrintPageHeader();
  frame.WorkText = "Special Calculations";
  frame.PrintSectionTitle();
  // Selected after the header and title, so that only the calculation lines get the fixed font.
  SelectPrinterFixedFont(c, sources.FixedFontChoice, frame.FixedFontName);
  c.PrintLine(" ");

  const int lines = sources.EstimateStartingPoints == 1 ? 32 : 19;
  const std::string& text = results.SpecialCalcText;
  const double x =
      (frame.Settings().LeftMargin + frame.Settings().CalcLineIndent) * frame.PageWidth();
  std::size_t lineStart = 0;
  std::size_t searchFrom = 0;
  for (int i = 0; i < lines; ++i) {
    const std::size_t lineEnd = text.find("\r\n", searchFrom);
    // Only text closed by a line end is printed; anything after the last one is left out.
    if (lineEnd == std::string::npos) break;
    frame.PrintLineUpTo(x, text.substr(lineStart, lineEnd - lineStart), frame.TextRight());
    lineStart = lineEnd + 2;
    // The search resumes three characters into the next line: after an end at 10 that line starts
    // at 12 and the search at 15. A line end inside those three characters does not close a line.
    searchFrom = lineEnd + 5;
  }
  c.PrintLine(" ");
  frame.DrawPageBox();
}

void PrintDefinitions(ReportFrame& frame, const ReportResults& results,
                      const ReportOptions& options, const ReportSources& sources) {
  PageCanvas& c = frame.Canvas();
  frame.PageSectionName = "Definitions";
  // Keeps a report comment out of the header on these pages.
  frame.ReportComment.clear();
  frame.PrintPageHeader();
  frame.RuleStyle = 2;
  frame.DrawRule();

  // The items follow the file's layout whatever rows are shown: row 40's
  // title picks the carburettor or the injection pair even when row 40 is
  // hidden, so that the rows after it keep their own definitions.
  ItemSource help(sources.OutputHelpPath);
  std::vector<std::pair<std::string, std::string>> entries;
  bool jetPair = true;
  for (int row = 0; row <= 49; ++row) {
    std::string definition = help.Next();
    const std::string& title = Cell(results, row, 0);
    // Items 40 and 41 belong to the jet rows, 42 and 43 to the other pair. Without "Jet", row 40
    // drops 41 and takes 42, and row 41 takes 43. With it, rows 40 and 41 take their own items,
    // and row 42 drops 43. Either way row 42 ends up with item 44, so later rows stay in step.
    if (row == 40 && title.find("Jet") == std::string::npos) {
      help.Next();
      definition = help.Next();
      jetPair = false;
    } else if (row == 42 && jetPair) {
      help.Next();
      definition = help.Next();
    }
    if (RowShown(results, row)) entries.emplace_back(TrimRight(title), definition);
  }
  // The definitions start right of the widest name.
  const double gap = c.TextWidth("  ");
  double widest = 0;
  for (const auto& entry : entries) widest = std::max(widest, c.TextWidth(entry.first));
  // The column starts between 0.21 and 0.5 of the page width, so that short names still line up
  // and one very long name cannot squeeze the definitions.
  const double definitionX =
      std::min(std::max(0.21 * frame.PageWidth(), frame.MarginX() + widest + gap),
               0.5 * frame.PageWidth());
  // Set after the first header is printed, so that only the following pages say "cont".
  frame.PageSectionName = "Definitions, cont";
  for (const auto& [title, definition] : entries) {
    // Makes room before the name is printed, so that a name and the definition beginning beside it
    // stay on the same page.
    RoomForLines(frame, 1);
    c.SetX(frame.MarginX());
    // A name too long for its column has a line of its own.
    if (c.TextWidth(title) > definitionX - frame.MarginX() - gap) {
      c.PrintLine(title);
    } else {
      c.Print(title);
    }
    PrintWrappedAt(frame, definitionX, definition);
  }

  NewDefinitionsPage(frame);

  if (options.IncludeSpecialCalcs) {
    ItemSource titles(sources.SpecialCalcTemplatePath);
    for (int entry = 27; entry <= 94; ++entry) {
      const std::string definition = help.Next();
      // A blank definition uses up its entry number but takes no title, so titles are matched only
      // to entries that have text.
      if (IsBlankItem(definition)) continue;
      std::string title;
      // Passes over underlines and other items up to the next title; the AtEnd test ends the
      // search when the file has no more.
      do {
        title = titles.Next();
      } while (!IsTitleItem(title) && !titles.AtEnd());
      // The search can end on an item that is no title; the definition is then printed without a
      // name.
      if (!IsTitleItem(title)) title.clear();
      // Two lines, so that a title is not left alone at the foot of a page.
      RoomForLines(frame, 2);
      PrintWrappedAt(frame, frame.MarginX(), TrimLeft(title));
      PrintWrappedAt(frame, (frame.Settings().LeftMargin + 0.02) * frame.PageWidth(), definition);
      if (entry == 52) NewDefinitionsPage(frame);
      // After entries 64, 74 and 80, this many template items are skipped, so that the next search
      // does not take one of them as a title.
      const int passOver = entry == 64 ? 5 : entry == 74 ? 3 : entry == 80 ? 2 : 0;
      for (int i = 0; i < passOver; ++i) titles.Next();
    }
    frame.DrawPageBox();
  }
  c.EndDoc();
}

PrintOutcome PrintReport(PageCanvas& canvas, PrintoutKind kind, const ReportResults& results,
                         const ReportOptions& options, const ReportSources& sources,
                         ReportFrameSettings settings, Prompter& prompter) {
  if (canvas.PageWidth() > canvas.PageHeight()) {
    const Answer answer = prompter.Show(
        {"This version provides best printed test results when Page Orientation is in "
         "'Portrait' mode.  Select 'Windows Printer Setup' in the 'Print' menu to change to "
         "Portrait Orientation.\r\rStop printing now?",
         "Stop Printing ?", Icon::None, Buttons::YesNoCancel});
    // Only No goes on; Yes and Cancel both stop before anything is drawn.
    if (answer != Answer::No) return PrintOutcome::NotStarted;
  }
  SetDotMatrixMargins(settings, options.DotMatrix);
  settings.RequestReportComment = options.RequestReportComment && kind == PrintoutKind::Report;
  settings.Worksheet = kind == PrintoutKind::Worksheet;
  // Comes before the frame is built, because the frame takes its header font from the canvas.
  SelectPrinterPropFont(canvas, sources.PrinterFontChoice);
  canvas.SetFontSize(10);
  ReportFrame frame(canvas, std::move(settings));
  // Called only after the document has ended, so that a failure while finishing it is reported
  // too.
  const auto outcome = [&canvas] {
    return canvas.Failed() ? PrintOutcome::PrinterFailed : PrintOutcome::Printed;
  };

  if (kind == PrintoutKind::Definitions) {
    PrintDefinitions(frame, results, options, sources);
    return outcome();
  }

  SpecsPrintout specs;
  specs.engine = sources.Engine;
  specs.worksheet = kind == PrintoutKind::Worksheet;
  specs.dotMatrix = options.DotMatrix;
  specs.includeComments = options.IncludeEngineComments && !specs.worksheet;
  specs.fixedFontChoice = sources.FixedFontChoice;
  specs.estimateStartingPoints = sources.EstimateStartingPoints;
  specs.allowChassisDynoLoss = sources.AllowChassisDynoLoss == 1;
  specs.folder = sources.Folder;
  if (specs.worksheet) {
    if (specs.engine && PrintEngineSpecs(frame, specs, prompter)) frame.DrawPageBox();
    canvas.EndDoc();
    return outcome();
  }

  if (options.RequestReportComment) {
    const std::optional<std::string> answer = prompter.InputBox(
        "Enter a comment which will be printed at the top of each page of the report.",
        "Report Comment", " ");
    // A cancelled or emptied box abandons the whole printout. Accepting the single blank offered
    // goes on, and the comment becomes empty, so the headers leave it out.
    if (!answer || answer->empty()) {
      canvas.AbandonDoc();
      return PrintOutcome::Abandoned;
    }
    frame.ReportComment =
        answer->find_first_not_of(' ') == std::string::npos ? std::string() : *answer;
  }
  PrintResultsPage(frame, results, options, sources);
  if (options.IncludeSpecialCalcs && results.ChainFlag == 0) {
    PrintSpecialCalcsPage(frame, results, sources);
  }
  canvas.NewPage();
  // Comes after the worksheet branch, so a worksheet uses the current engine while a report
  // prefers the specs and the dyno setting kept with its run.
  if (sources.RunSpecs) {
    specs.engine = sources.RunSpecs;
    if (sources.RunAllowChassisDynoLoss)
      specs.allowChassisDynoLoss = *sources.RunAllowChassisDynoLoss == 1;
  }
  // The order matters: the user is asked only when specs are requested and an engine exists, and
  // the box is drawn only when PrintEngineSpecs returns true.
  if (options.IncludeEngineSpecs && specs.engine && EngineSpecsWanted(results, sources, prompter) &&
      PrintEngineSpecs(frame, specs, prompter)) {
    frame.DrawPageBox();
  }
  canvas.EndDoc();
  return outcome();
}

}  // namespace vm
