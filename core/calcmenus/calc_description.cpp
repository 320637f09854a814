#include "calcmenus/calc_description.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "calcmenus/calc_catalogue.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"

namespace vm {

void CalcLoadFailures::Fail(int number, std::string description) {
  if (!first_) first_ = CalcLoadFailure{number, std::move(description)};
}

std::filesystem::path CalcDescriptionPath(const std::string& fileName, bool metric,
                                          const std::filesystem::path& folder) {
  return ResolvePath(std::string(metric ? "CALC-m\\" : "CALC\\") + fileName + ".CLC", folder);
}

namespace {

// Reads the items in order; once the file has ended every later item is
// missing too, and only the first failure is kept.
class ItemReader {
 public:
  ItemReader(TextReader& reader, CalcLoadFailures& failures)
      : reader_(reader), failures_(failures) {}

  std::optional<std::string> Line() {
    std::string line;
    if (ended_ || !reader_.ReadLine(line)) return PastEnd<std::string>();
    return line;
  }

  std::optional<double> Number() {
    double value = 0;
    if (ended_ || !reader_.ReadNumber(value)) return PastEnd<double>();
    return value;
  }

  std::optional<int> Integer() {
    const std::optional<double> value = Number();
    if (!value) return std::nullopt;
    int16_t whole = 0;
    if (ToInt16(*value, whole) != 0) {
      failures_.Fail(kCalcErrorOverflow, "Overflow");
      return std::nullopt;
    }
    return whole;
  }

 private:
  template <typename T>
  std::optional<T> PastEnd() {
    ended_ = true;
    failures_.Fail(kCalcErrorPastEnd, "Input past end of file");
    return std::nullopt;
  }

  TextReader& reader_;
  CalcLoadFailures& failures_;
  bool ended_ = false;
};

// A row's limits that admit no value (the upper one below the lower) are
// a damaged description: reported, and the row is left without limits
// rather than refusing whatever is typed into it.
void CheckRowLimits(CalcRowDescription& row, CalcLoadFailures& failures) {
  if (!row.high || !row.low || *row.low <= *row.high) return;
  failures.Fail(kCalcErrorInvalidArgument, "Invalid procedure call or argument");
  row.high.reset();
  row.low.reset();
}

void ReadRow(ItemReader& items, CalcRowDescription& row) {
  const std::string label = items.Line().value_or("");
  row.choice = label.rfind("cmb", 0) == 0;
  if (row.choice) {
    row.label = label.substr(3);
    const int count = items.Integer().value_or(0);
    for (int m = 0; m < count; ++m) {
      const std::optional<std::string> entry = items.Line();
      if (!entry) break;
      row.entries.push_back(*entry);
    }
  } else {
    row.label = label;
    row.high = items.Number();
    row.low = items.Number();
  }
}

}  // namespace

CalcDescription ReadCalcDescription(TextReader& reader, CalcLoadFailures& failures) {
  ItemReader items(reader, failures);
  CalcDescription d;
  d.caption = items.Line().value_or("");
  d.quantityName = items.Line().value_or("");
  d.normalHigh = items.Number();
  d.normalLow = items.Number();
  d.left = items.Integer();
  const std::string flag = items.Line().value_or("n");
  d.hasNote = flag.empty() || (flag[0] != 'n' && flag[0] != 'N');
  if (d.hasNote) {
    d.noteTitle = items.Line().value_or("");
    if (const auto lines = items.Line()) {
      int16_t whole = 0;
      if (ToInt16(LeadingNumber(*lines), whole) != 0) {
        failures.Fail(kCalcErrorOverflow, "Overflow");
      }
      // A note can not take fewer than no lines of the window.
      if (whole < 0) {
        failures.Fail(kCalcErrorInvalidArgument, "Invalid procedure call or argument");
        whole = 0;
      }
      d.noteLines = whole;
    }
    d.noteText = items.Line().value_or("");
  }
  int outputs = items.Integer().value_or(0);
  if (outputs < 0 || outputs > 3) {
    failures.Fail(kCalcErrorRowBeyondWindow, "Subscript out of range");
    outputs = outputs < 0 ? 0 : 3;
  }
  d.outputCount = outputs;
  for (int j = 0; j < outputs; ++j) d.outputNames.push_back(items.Line().value_or(""));
  d.bottomRow = items.Integer().value_or(0);
  d.groupCount = items.Integer().value_or(1) == 2 ? 2 : 1;
  for (int& rows : d.groupRows) rows = items.Integer().value_or(0);

  int k = 0;
  for (int g = 1; g <= d.groupCount; ++g) {
    d.groupTitles[static_cast<std::size_t>(g - 1)] = items.Line().value_or("");
    for (int r = 0; r < d.groupRows[static_cast<std::size_t>(g - 1)]; ++r) {
      CalcRowDescription row;
      row.group = g;
      ReadRow(items, row);
      CheckRowLimits(row, failures);
      // The window has no controls for a row beyond the tenth: its items
      // are read past, so what follows stays in step.
      if (++k > kCalcRowCount) {
        failures.Fail(kCalcErrorRowBeyondWindow, "Subscript out of range");
        continue;
      }
      d.rows.push_back(std::move(row));
    }
  }
  return d;
}

CalcDescription LoadCalcDescription(const std::filesystem::path& path, CalcLoadFailures& failures) {
  std::optional<TextReader> reader = TextReader::Open(path);
  if (!reader) {
    failures.Fail(kCalcErrorFileNotFound, "File not found");
    return {};
  }
  return ReadCalcDescription(*reader, failures);
}

std::string CalcMenuTitle(int number, bool metric, const std::filesystem::path& folder) {
  const CalcCatalogueEntry* entry = FindCalcEntry(number);
  if (!entry) return {};
  std::optional<TextReader> reader =
      TextReader::Open(CalcDescriptionPath(entry->file, metric, folder));
  std::string title;
  if (!reader || !reader->ReadLine(title)) return {};
  return title;
}

namespace {

// The title on one line: blanks, tabs and line ends at either end dropped
// and each run of them inside made one blank.
std::string OneLine(const std::string& text) {
  std::string line;
  bool gap = false;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      gap = !line.empty();
      continue;
    }
    if (gap) line += ' ';
    gap = false;
    line += c;
  }
  return line;
}

// Read once per program folder, menu and unit set: every editor names its
// buttons each time it opens. A title not found is looked for again next
// time, as its file may be put back meanwhile.
std::string KnownCalcMenuTitle(int menu, bool metric, const std::filesystem::path& folder) {
  static std::map<std::tuple<std::filesystem::path, int, bool>, std::string> titles;
  const auto key = std::make_tuple(folder, menu, metric);
  if (auto known = titles.find(key); known != titles.end()) return known->second;
  const std::string title = OneLine(CalcMenuTitle(menu, metric, folder));
  if (!title.empty()) titles[key] = title;
  return title;
}

}  // namespace

std::string CalcButtonDescription(const std::vector<int>& menus, bool metric,
                                  const std::filesystem::path& folder) {
  std::vector<std::string> titles;
  for (int menu : menus) {
    if (menu <= 0) continue;
    const std::string title = KnownCalcMenuTitle(menu, metric, folder);
    if (!title.empty() && std::find(titles.begin(), titles.end(), title) == titles.end())
      titles.push_back(title);
  }
  if (titles.empty()) return {};
  std::string description = "Calculation Menu: ";
  for (std::size_t i = 0; i < titles.size(); ++i)
    description += (i ? " or " : "") + titles[i];
  return description;
}

}  // namespace vm
