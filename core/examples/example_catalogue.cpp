/*
 * Reads one category's example file into a grid, a set of printable lines and the column tables
 * kept in the state. The loader checks the path, signature and header first, because the layout
 * and the text positions are worked out from the header's column starts. It then sizes the grid
 * through a small writer that adds rows on demand, and walks the examples, making each value a
 * cell and a piece of a fixed-width line. A damaged header ends the load with false, while a
 * choice position outside its list is reported and reading goes on.
 */
#include "examples/example_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/engine_data.h"
#include "engine/spec_kinds.h"
#include "examples/example_categories.h"
#include "examples/example_choice_lists.h"
#include "filelib/combo_list.h"
#include "filelib/flow_list.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// Both signatures are 11 characters long, the length the loader cuts from the first line; one of
// another length would never match.
constexpr const char* kSignature = "VM-QRV*3.20";
constexpr const char* kEarlierSignature = "VM-QRV*3.00";
constexpr const char* kCorrupted =
    "Example Data File seems to be corrupted.  You may need to reinstall this program.";

// The first word of a two-line column title, by grid column.
struct TitleWord {
  int column;
  const char* word;
};
// Each word ends in a blank because it is put straight in front of the title already in the cell.
constexpr TitleWord kCarbWords[] = {{1, "CFM "}, {2, "Vacuum "}};
constexpr TitleWord kHeadWords[] = {
    {4, "Valve "}, {5, "Port "}, {6, "Port "}, {7, "Port "}, {8, "Flow "}};
constexpr TitleWord kCamWords[] = {{1, "Rated "}, {2, "Lifter "}, {3, "Valve "}, {4, "Center "},
                                   {6, "Lobe "},  {7, "Valve "},  {8, "Rocker "}};

// The first error of one call is shown, with what went wrong; later ones
// of the same call are not.
struct ErrorReport {
  bool shown = false;
  void Report(const std::string& description) {
    if (shown) return;
    shown = true;
    ShowMessage(std::string(kCorrupted) + "  " + description);
  }
};

// Starts become padding lengths for the printed lines, so this bound also limits how long a line a
// header can ask for.
constexpr double kMaxExampleColumnStart = 4096;

// A component or item code of a column: whole, and -1 (no code) when it is
// no number a code can be.
int ColumnCode(double value) {
  // The range is tested before the cast because converting a double outside int's range is
  // undefined; NaN fails both comparisons and gives -1 too.
  return value >= -1e6 && value <= 1e6 ? static_cast<int>(value) : -1;
}

void PadTo(std::string& text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
}

// Keeps the rows, row heights and column widths of one grid in step. SetCols has to come first:
// until then the column count is 0 and Set drops everything.
class GridWriter {
 public:
  explicit GridWriter(ExampleGrid& grid) : grid_(grid) {}
  // Rows count from 0, so asking for row 3 of a grid with two rows adds rows 2 and 3.
  void EnsureRow(int row) {
    while (grid_.Rows() <= row) {
      grid_.cells.emplace_back(static_cast<std::size_t>(cols_));
      grid_.rowHeights.push_back(0);
    }
  }
  // Cells already written survive a widening, but an added column starts with width 0 and needs
  // its own width afterwards.
  void SetCols(int cols) {
    cols_ = cols;
    for (auto& row : grid_.cells) row.resize(static_cast<std::size_t>(cols));
    grid_.columnWidths.resize(static_cast<std::size_t>(cols), 0);
  }
  int Cols() const { return cols_; }
  // A cell outside the columns is dropped silently, so the reader may pass a column past the edge.
  void Set(int row, int col, const std::string& text) {
    if (row < 0 || col < 0 || col >= cols_) return;
    EnsureRow(row);
    grid_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
  }
  // Unlike Set, this does not check the column; the caller must keep it below Cols().
  std::string& At(int row, int col) {
    EnsureRow(row);
    return grid_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }

 private:
  ExampleGrid& grid_;
  int cols_ = 0;
};

// The range test also turns away -1, the code of a column without a usable item.
bool IsChoice(const ExampleState& state, int itemCode) {
  return itemCode >= 0 && itemCode < kExampleItemCodes &&
         state.ExampleChoiceSpecs[static_cast<std::size_t>(itemCode)] == 1;
}

// Goes from the column's section and item code to a spec slot, and converts only when that slot's
// unit is a length. Anything that can't be mapped comes back unchanged. A value of 2 becomes 2 *
// 25.4 = 50.8.
std::string Millimetres(const std::string& value, int section, int itemCode) {
  const int component = ExampleColumnComponent(section);
  const std::optional<int> item = MapExampleCode(component, itemCode);
  if (!item || *item < 0) return value;
  const int slot = SectionStart[static_cast<std::size_t>(component)] + *item;
  if (slot < 0 || slot >= static_cast<int>(SpecUnitKinds.size())) return value;
  if (SpecUnitKinds[static_cast<std::size_t>(slot)] != kUnitLength) return value;
  return FormatMask(LeadingNumber(value) * 25.4, "#####.##");
}

}  // namespace

// Numbers serve only for the test; the flow and test pressure go into the text as the list holds
// them. A side other than 0 is labelled as exhaust.
std::string FlowSummary(int side, const std::string& table) {
  const FlowList list = ConvertFlowTable(table);
  const int last = list.lastRow;
  // With no usable point there is no highest flow to tell of.
  if (!(LeadingNumber(list.Lift(last)) > 0 && LeadingNumber(list.Flow(last)) > 0)) return {};
  return std::string(side == 0 ? "MxIn: " : "MxEx: ") + list.Flow(last) + "cfm/" +
         list.TestPressure() + "\"";
}

std::string ExampleCategoryNote(const std::string& kindCode, const std::string& category) {
  // Only the category is compared without regard to letter case; the kind code must match exactly.
  // The cam note is the same for all categories.
  const std::string code = UpperCase(category);
  if (kindCode == "hed") {
    if (code.starts_with("TYP")) {
      return "Abreviations:\rPrdt = Ported      Aft = Aftermarket     Flat = Flathead\rHeads are "
             "listed which fit a particular cylinder bore.";
    }
    return "Note:  If your head is not listed here, click on the Back button and select a "
           "'Typical' head from the Quorvane' Examples.";
  }
  if (kindCode == "cfm") {
    if (code.starts_with("THRB")) {
      return "Note:  'w AC' means with Production Air Cleaner and silencing snorkel.  'w AM' "
             "means with an Undersized Air Meter.";
    }
    if (code.starts_with("RCRB")) {
      return "Note:  It is most accurate to use the 'Clc' button next to the Carb CFM Rating "
             "input, and calculate the CFM rating of the carb + restrictor plate.";
    }
    return {};
  }
  if (kindCode == "cam") {
    return "Abreviations:  BlR=Blue Racer   CC=Comp Cams   Lun=Lunati    Ms=Motorsports" +
           std::string(37, ' ') +
           "Comp Cams Grinds:  DEH=Duel-Energy  XR/XE=Extreme-Energy   NX=Nitrous-HP";
  }
  return {};
}

std::optional<std::filesystem::path> ExampleCategoryPath(const ExampleState& state,
                                                         const std::filesystem::path& folder) {
  return ResolveInside(state.ExampleCategory, ResolvePath(state.ExampleFolder, folder));
}

bool LoadExampleCatalogue(ExampleState& state, const std::filesystem::path& folder,
                          ExampleGrid& grid, const ExampleGridMeasures& measures, bool metric,
                          int exampleNumber, std::string& intakeSummary,
                          std::string& exhaustSummary) {
  ErrorReport errors;
  const std::optional<std::filesystem::path> inside = ExampleCategoryPath(state, folder);
  if (!inside) {
    ShowMessage("The example category file " + state.ExampleCategory +
                " leads outside the example library " +
                ResolvePath(state.ExampleFolder, folder).string() + " and can not be read.");
    return false;
  }
  const std::filesystem::path& path = *inside;
  std::optional<TextReader> file = TextReader::Open(path);
  if (!file) {
    std::error_code ec;
    // The error_code form of exists does not throw, so a folder that can't be examined still ends
    // in a message.
    errors.Report(std::filesystem::exists(path, ec) ? "Path/File access error" : "File not found");
    ShowMessage(kCorrupted);
    return false;
  }
  std::string line1;
  file->ReadLine(line1);
  const std::string signature = line1.substr(0, 11);
  if (signature == kEarlierSignature) {
    ShowMessage(
        "These files are in Velmora V 3.0 format, not v3.2 format.  You need to update your "
        "Velmora to v3.2 to convert these example files.");
    return false;
  }
  if (signature != kSignature) {
    ShowMessage(kCorrupted);
    return false;
  }

  const std::string& kind = state.ExampleKindCode;
  const bool head = kind == "hed";
  const bool cam = kind == "cam";
  const bool carb = kind == "cfm";
  std::string nameTitle, countLine;
  file->ReadLine(nameTitle);
  file->ReadLine(countLine);
  // Checked before it becomes a whole number: a damaged count can be any
  // number, 1e30 among them.
  const double count = RoundHalfEven(LeadingNumber(countLine));
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (!(count >= 1 && count <= kMaxExampleColumns)) {
    errors.Report("Subscript out of range");
    return false;
  }
  const int n = static_cast<int>(count);
  ExampleColumns columns;
  columns.count = n;
  for (int i = 1; i <= n; ++i) {
    std::string item;
    // The four reads must keep the file's order, start, title, section, item code; a skipped one
    // would shift all the columns after it.
    file->ReadItem(item);
    const double start = LeadingNumber(item);
    // A line of the table is a few hundred characters at most: a start far
    // beyond that is a damaged header, not a column.
    if (!(start >= -kMaxExampleColumnStart && start <= kMaxExampleColumnStart)) {
      errors.Report("Subscript out of range");
      return false;
    }
    columns.pos[static_cast<std::size_t>(i)] = static_cast<int>(start);
    file->ReadItem(columns.titles[static_cast<std::size_t>(i)]);
    file->ReadItem(item);
    columns.section[static_cast<std::size_t>(i)] = ColumnCode(LeadingNumber(item));
    file->ReadItem(item);
    columns.item[static_cast<std::size_t>(i)] = ColumnCode(LeadingNumber(item));
  }
  columns.nameWidth = columns.pos[1];
  // The file gives no end for the last column, so it is taken as 12 characters wide: a last start
  // of 60 puts the end at 72.
  columns.pos[static_cast<std::size_t>(n) + 1] = columns.pos[static_cast<std::size_t>(n)] + 12;
  const auto pos = [&](int i) { return columns.pos[static_cast<std::size_t>(i)]; };
  // This end position divides the window width below, so zero or less can't be used.
  if (pos(n + 1) <= 0) {
    errors.Report("Division by zero");
    return false;
  }
  // Stored only after the header has passed, so a refused header leaves the state's previous
  // columns in place.
  state.Columns = columns;

  // The layout, from the window's measures.
  grid = ExampleGrid{};
  double windowWidth = measures.windowWidth;
  double gridWidth = measures.gridWidth;
  if (measures.screenWidth - 200 > windowWidth) {
    const double wider = measures.screenWidth - 200;
    // The grid is scaled before windowWidth is overwritten, as the ratio needs the old width. On a
    // 15360 screen the default window grows from 11880 to 15160 and the grid from 11640 to 14853.
    gridWidth = gridWidth * wider / windowWidth;
    windowWidth = wider;
  }
  grid.windowWidth = static_cast<int>(windowWidth);
  grid.gridWidth = static_cast<int>(gridWidth);

  GridWriter cells(grid);
  // Heads and cams fold their later values into a second row, so they need fewer columns than the
  // file has: 15 head values give 16 - 7 = 9.
  cells.SetCols(std::max(n + 1 - (head ? 7 : cam ? 5 : 0), 2));
  std::fill(grid.columnWidths.begin(), grid.columnWidths.end(), measures.designColumnWidth);
  cells.EnsureRow(0);
  cells.Set(0, 0, nameTitle);

  // Twips per character: a window of 11880 over 72 characters gives 165, halved to 82.5 for
  // carburettors.
  const double scale = windowWidth / pos(n + 1) * (carb ? 0.5 : head ? 1.1 : cam ? 0.7 : 1.0);
  // With a single value column, 800 twips move from the name column to it.
  const double allowance = n == 1 ? 800 : 0;
  const auto setWidth = [&](int i) {
    const int column = i - 1;
    if (column < 0 || column >= cells.Cols()) return;
    const double width = (pos(i) - pos(i - 1)) * scale + (column == 0 ? -allowance : allowance);
    grid.columnWidths[static_cast<std::size_t>(column)] = static_cast<int>(RoundHalfEven(width));
  };
  std::string titleLine = nameTitle;
  int column = 1;
  int stoppedAt = n + 1;
  for (int i = 1; i <= n; ++i) {
    // A title running into the next start is cut one short of it, and the padding puts a blank
    // there: for start 30, cut to 29 and padded to 30.
    if (titleLine.size() >= static_cast<std::size_t>(pos(i))) {
      titleLine.resize(static_cast<std::size_t>(std::max(pos(i) - 1, 0)));
    }
    PadTo(titleLine, static_cast<std::size_t>(std::max(pos(i), 0)));
    titleLine += columns.titles[static_cast<std::size_t>(i)];
    cells.Set(0, column, columns.titles[static_cast<std::size_t>(i)]);
    setWidth(i);
    if (i < cells.Cols() - 1) ++column;
    // Titles after the eighth belong to the exhaust row, which shares the columns above it.
    if ((head || cam) && i == 8) {
      if (cam) {
        grid.label3 = std::string(static_cast<std::size_t>(std::max(pos(1), 0)), ' ') +
                      "Rated   Lifter    Valve     Cntr        Lobe  Valve Rocker";
      }
      stoppedAt = i;
      break;
    }
  }
  // Column n is closed here with the 12-character end. After a stop at title 8, column 8 is left
  // out and keeps the design width.
  if (stoppedAt == n + 1) {
    const int last = stoppedAt - 1;
    const double width = (pos(stoppedAt) - pos(last)) * scale + allowance;
    if (last < cells.Cols()) {
      grid.columnWidths[static_cast<std::size_t>(last)] = static_cast<int>(RoundHalfEven(width));
    }
  } else {
    setWidth(stoppedAt);
  }
  // The notes column is added only now, so the title and width steps above could not reach it.
  cells.SetCols(cells.Cols() + 1);
  grid.columnWidths.back() = kExampleNotesColumnWidth;
  grid.rowHeights[0] = kExampleTitleRowHeight;
  const std::span<const TitleWord> words = carb   ? std::span<const TitleWord>(kCarbWords)
                                           : head ? std::span<const TitleWord>(kHeadWords)
                                           : cam  ? std::span<const TitleWord>(kCamWords)
                                                  : std::span<const TitleWord>();
  for (const TitleWord& w : words) {
    if (w.column < cells.Cols()) cells.At(0, w.column) = w.word + cells.At(0, w.column);
  }
  if (carb) {
    grid.label3 =
        std::string(static_cast<std::size_t>(std::max(pos(1), 0)), ' ') + "CFM       Vacuum";
  }
  grid.label1 = titleLine;
  grid.note = ExampleCategoryNote(kind, state.ExampleCategory);

  // The examples.
  ExampleChoiceLists lists(state.ExampleComboFolder, folder);
  const int lastColumn = cells.Cols() - 1;
  int row = 1;
  std::string chosenIntake, chosenExhaust;
  for (int m = 0; m < kMaxExamples; ++m) {
    if (file->AtEnd()) break;
    std::string name;
    file->ReadLine(name);
    // Any leading number below -98, such as -99, marks the end of the list.
    if (LeadingNumber(name) < -98) break;
    cells.Set(row, 0, name);
    column = 1;
    std::string line = name;
    std::string intake, exhaust, combined;
    bool intakeTable = false, exhaustTable = false;
    bool listEnds = false;
    const bool asked = exampleNumber >= 1 && m == exampleNumber - 1;
    for (int j = 1; j <= n; ++j) {
      if (file->AtEnd()) {
        listEnds = true;
        break;
      }
      std::string value;
      file->ReadLine(value);
      value = TrimBlanks(value);
      // "nan" or "inf" would be copied into the specs and read there as 0.
      if (IsNumberWord(value)) {
        errors.Report("Type mismatch");
        return false;
      }
      // Tested before the metric conversion: a length of -4 would become -101.6 and pass for the
      // end mark.
      if (LeadingNumber(value) < -98) {
        listEnds = true;
        break;
      }
      const int section = columns.section[static_cast<std::size_t>(j)];
      const int itemCode = columns.item[static_cast<std::size_t>(j)];
      if (metric) value = Millimetres(value, section, itemCode);
      // Kept after the metric conversion but before a choice's position is replaced by its text,
      // so the comparison gets the position.
      if (asked) state.ExampleChosenValues[static_cast<std::size_t>(j) - 1] = value;
      if (IsChoice(state, itemCode)) {
        const double at = RoundHalfEven(LeadingNumber(value));
        // Without a list the position itself stays in the cell.
        if (const auto* list = lists.Get(section, itemCode, kExampleListWithEnding)) {
          if (at >= 0 && at < static_cast<double>(list->size())) {
            value = (*list)[static_cast<std::size_t>(at)];
          } else {
            errors.Report("Subscript out of range");
          }
        }
      }
      const auto start = static_cast<std::size_t>(std::max(pos(j), 0));
      // Makes the value begin exactly at its start with two blanks before it: for start 30, a
      // 34-character line is cut to 28 and gets two blanks.
      if (line.size() >= start) {
        line.resize(start >= 2 ? start - 2 : 0);
        line += "  ";
      } else {
        PadTo(line, start);
      }
      line += value;
      cells.Set(row, column, value);
      // Stops at the notes column; surplus values overwrite one another there until the notes or
      // flow summaries replace them.
      if (column < cells.Cols() - 1) ++column;
      if (head) {
        // Value 10 has just moved the column from 4 to 5; three more put value 11 in column 8,
        // under the intake's value 8.
        if (j == 10) column += 3;
        // The row moved to the exhaust after value 8, so the intake's cell is one row up. The flag
        // must be read before value 14, which holds the table.
        if (j == 12 && LeadingNumber(value) == 1) {
          cells.Set(row - 1, 8, "Table");
          intakeTable = true;
        } else if (j == 13 && LeadingNumber(value) == 1) {
          cells.Set(row, 8, "Table");
          exhaustTable = true;
        } else if (j == 14 && intakeTable) {
          intake = FlowSummary(0, value);
          if (!intake.empty()) combined = intake + "  ";
        } else if (j == 15 && exhaustTable) {
          exhaust = FlowSummary(1, value);
          combined += exhaust;
        }
      }
      // Value 8 ends the intake side. The exhaust values restart under the columns they share,
      // from 3 for heads and 4 for cams.
      if ((head || cam) && j == 8) {
        ++row;
        cells.Set(row, 0, kExhaustRowName);
        column = head ? 3 : 4;
        grid.printLines.push_back(line);
        line = line.substr(0, 21) + "(exh)";
      }
    }
    // Taken before the end tests below, so an example the file ends in still hands over the
    // summaries read so far.
    if (asked) {
      chosenIntake = intake;
      chosenExhaust = exhaust;
    }
    if (listEnds || file->AtEnd()) break;
    std::string notes;
    file->ReadLine(notes);
    notes = TrimBlanks(notes);
    if (LeadingNumber(notes) < -98) break;
    if (head || cam) {
      // The flow summaries go beside the exhaust row; the step back puts the notes beside the
      // intake row.
      cells.Set(row, lastColumn, head ? combined : std::string());
      --row;
    }
    cells.Set(row, lastColumn, notes);
    if (head || cam) ++row;
    ++row;
    grid.printLines.push_back(line);
    if (head || cam) {
      // The blank line matches the thin separator row, keeping print lines and grid rows in step:
      // the first example takes rows 1 to 3, the second 4 to 6.
      grid.printLines.push_back({});
      cells.EnsureRow(row);
      grid.rowHeights[static_cast<std::size_t>(row)] = kExampleSeparatorRowHeight;
      ++row;
    }
  }
  // When only listing, the caller's summaries stay untouched; a number beyond the last example
  // empties them.
  if (exampleNumber >= 1) {
    intakeSummary = chosenIntake;
    exhaustSummary = chosenExhaust;
  }
  // Rows of an example the list ended in are dropped.
  grid.cells.resize(static_cast<std::size_t>(row));
  // Heights are cut to the same length as the cells, since both are indexed by row.
  grid.rowHeights.resize(static_cast<std::size_t>(row));
  return true;
}

}  // namespace vm
