#include "results/output_definitions.h"

#include <cmath>

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

constexpr const char* kDefinitionsTitle = "Definitions of test results";
constexpr const char* kChainTitle = "Definitions of Chain test results";
constexpr int kFirstEntryRow = 49;  // from here on a row is explained like a box entry
// Grid rows from here on hold the Special Calculations' own numbers.
constexpr int kFirstSpecialCalcRow = 50;

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The text before `mark`, blanks trimmed; the whole text when it has none.
std::string Before(const std::string& text, const char* mark) {
  return TrimBlanks(text.substr(0, text.find(mark)));
}

// The definition of row `row`, empty when the file is missing or ends
// before it. Rows 40 and 41 showing fuel injection take the second pair
// of their items; every row after them passes both pairs.
std::string ReadDefinition(const ResultsGrid& grid, int row, const std::filesystem::path& folder) {
  std::optional<TextReader> file = TextReader::Open(ResolvePath("OLDTEXT\\OUTHELP.TXT", folder));
  std::string definition;
  if (!file || file->AtEnd()) return definition;
  file->ReadItem(definition);
  std::string dropped;
  for (int k = 1; k <= row; ++k) {
    if (file->AtEnd()) continue;
    file->ReadItem(definition);
    if (k == row && (row == 40 || row == 41) &&
        grid.Text(row, 0).find("Jet") == std::string::npos) {
      if (!file->AtEnd()) file->ReadItem(dropped);
      if (!file->AtEnd()) file->ReadItem(definition);
    }
    if (k == 41 && row > 41) {
      if (!file->AtEnd()) file->ReadItem(dropped);
      if (!file->AtEnd()) file->ReadItem(dropped);
    }
  }
  return definition;
}

// The label of the box entry numbered as row `row`: the wanted short item
// of the template, or the last one read when the file ends before it.
std::string ReadEntryLabel(int row, const std::filesystem::path& folder) {
  const int wanted = SpecialCalcLabelNumber(row);
  std::string label;
  if (wanted < 1) return label;
  std::optional<TextReader> file = TextReader::Open(ResolvePath("TEXT\\SPCLCTTL.TXT", folder));
  if (!file) return label;
  std::string item;
  for (int found = 0; found < wanted && !file->AtEnd();) {
    file->ReadItem(item);
    if (item.size() > 40) continue;
    label = item;
    ++found;
  }
  if (label.compare(0, 2, "  ") == 0) label.erase(0, 2);
  return label;
}

std::optional<Message> ChainDefinition(const ResultsGrid& grid, int row, int column) {
  // Each chain condition takes three rows: its title, torque and power.
  const int first = static_cast<int>(std::floor((row - 1) / 3.0 + 0.01)) * 3 + 1;
  std::string text = "For " + grid.Text(first, 0) + " at " + grid.Text(0, column) + " RPM:\r\r";
  const std::string& torqueTitle = grid.Text(first + 1, 0);
  if (Blank(torqueTitle)) return std::nullopt;
  text += Before(torqueTitle, "Tq");
  const std::string& powerTitle = grid.Text(first + 2, 0);
  if (Blank(powerTitle)) return std::nullopt;
  std::string second = Before(powerTitle, "HP");
  if (!second.empty()) text += " and " + second;
  text += "\r\r";
  if (row == first + 2)
    text += "HP = " + grid.Text(row, column);
  else if (row == first + 1)
    text += "Torque = " + grid.Text(row, column);
  else
    text += "No data in this row";
  return Message{text, kChainTitle};
}

}  // namespace

int SpecialCalcEntryRow(int caretPosition, int selectedRow) {
  if (caretPosition < 0) return selectedRow;
  const int line = caretPosition / kSpecialCalcBoxLineWidth + 1;
  if (line > 50) return selectedRow;
  const int offset = caretPosition - kSpecialCalcBoxLineWidth * (line - 1);
  return offset <= 36 ? 50 + 2 * line : 51 + 2 * line;
}

int SpecialCalcLabelNumber(int row) {
  int r = row;
  if (row >= 100)
    r = row - 5;
  else if (row >= 96)
    r = row - 6;
  else if (row >= 82)
    r = row - 4;
  return r - 53;
}

std::optional<Message> ResultDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                                        const std::filesystem::path& folder) {
  if (chainFlag != 0) return ChainDefinition(grid, row, column);
  const std::string definition = ReadDefinition(grid, row, folder);
  if (row < kFirstEntryRow) {
    // A row title, or a cell of no RPM point, has no value to state.
    const bool value = column > 0 && !Blank(grid.Text(row, column)) && !Blank(grid.Text(0, column));
    std::string text = grid.Text(row, 0);
    if (value) text += " = " + grid.Text(row, column) + " at " + grid.Text(0, column) + " RPM";
    return Message{text + "\r\r" + definition, kDefinitionsTitle};
  }
  if (Blank(definition)) return std::nullopt;
  return Message{ReadEntryLabel(row, folder) + "\r\r" + definition, kDefinitionsTitle};
}

void ShowResultDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                          const std::filesystem::path& folder) {
  if (auto message = ResultDefinition(grid, chainFlag, row, column, folder))
    CurrentPrompter().Show(*message);
}

void ShowGridCellDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                            const std::filesystem::path& folder) {
  if (chainFlag != 0 || row < kFirstSpecialCalcRow)
    ShowResultDefinition(grid, chainFlag, row, column, folder);
}

}  // namespace vm
