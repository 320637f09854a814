// Building the ASCII export's lists, lines and preview, and writing it.
#include "graphs/ascii_export.h"

#include <cmath>

#include "engine/name_tables.h"
#include "graphs/recorded_cycle.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "saving/save_file.h"

namespace vm {
namespace {

// Each cut is one less than its width, so even the longest heading keeps a blank before the first
// value.
constexpr std::size_t kHeadingCut = 14;
constexpr std::size_t kHeadingWidth = 15;
constexpr std::size_t kChainHeadingCut = 20;
constexpr std::size_t kChainHeadingWidth = 21;
constexpr std::size_t kCycleValueWidth = 14;

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Inner blanks before a word become "_", so fixed-width readers see one
// word; the first character and the last are left as they are.
std::string JoinWords(std::string heading) {
  // Only a blank directly before a non-blank changes, so the padding at the end survives. Writing
  // the bound as i + 1 also keeps an empty heading out of the loop.
  for (std::size_t i = 1; i + 1 < heading.size(); ++i) {
    if (heading[i] == ' ' && heading[i + 1] != ' ') heading[i] = '_';
  }
  return heading;
}

// "SPK=30    Tq" -> "SPK=30_Tq": the step's name and its quantity.
std::string JoinChainQuantity(const std::string& heading) {
  // The first k whose trimmed rest is the quantity lies right behind the step's name, so the
  // blanks between them drop out: in "SPK=30    Tq" that is k = 6.
  for (std::size_t k = 2; k + 1 <= heading.size(); ++k) {
    const std::string rest = TrimBlanks(heading.substr(k));
    if (rest == "HP" || rest == "Tq") return heading.substr(0, k) + "_" + rest;
  }
  return heading;
}

// Grid row of chain list position p: the "Chain #" row of each group of
// three is not listed.
int ChainRow(int position) {
  if (position == 0) return 0;
  // Positions 1, 2, 3, 4, 5 give rows 2, 3, 5, 6, 8, passing over the "Chain #" rows 1, 4 and 7.
  // Without the 0.1, position 2 would land on row 4.
  return static_cast<int>(std::floor(position / 2.0 - 0.1)) + position + 1;
}

void AppendValue(std::string& line, const std::string& text, bool commas) {
  // With headings off the line is still empty here, so it starts with its first value and not with
  // a comma.
  if (commas && !line.empty()) line += ",";
  line += text;
}

}  // namespace

const char* const kAsciiExportTips =
    "First choose if you want to save Cycle Data vs RPM Data.  Also choose any other options for "
    "the format of the ASCII data file.  Then click on the types of data you want written to the "
    "file.  If you want all data written, check the Output All Data box.\r\rFor Cycle Data also "
    "choose which RPM you want data saved for. (Only 1 RPM per file for Cycle Data.)\r\rClick on "
    "OK and the program will let you enter a name, directory and path for storing the file.";

AsciiLists FillAsciiLists(const AsciiExportSource& source, bool cycleData) {
  AsciiLists lists;
  // A chain run overrides the request for cycle data.
  if (source.chainFlag == 0 && cycleData) {
    lists.mode = AsciiDataMode::Cycle;
    for (int c = 0; c < kCycleChannelCount; ++c) {
      lists.dataTypes.push_back(source.names.CycleNames[static_cast<std::size_t>(c)]);
    }
    // Column 0 of the grid holds the row titles, so the RPM points count from 1. Points without a
    // positive RPM are left out, and the chosen rpmIndex is a position in the list that results.
    for (int k = 1; k <= source.rpmPointCount; ++k) {
      const std::string& text = source.grid.Text(0, k);
      if (LeadingNumber(text) > 0) lists.rpms.push_back(text);
    }
    return lists;
  }
  lists.mode = source.chainFlag != 0 ? AsciiDataMode::Chain : AsciiDataMode::Rpm;
  for (int r = 0; r < source.resultRowCount; ++r) {
    const std::string& title = source.grid.Text(r, 0);
    // ChainRow turns list positions back into grid rows and relies on exactly these rows being
    // dropped. In RPM mode nothing is dropped, so there the position is the grid row itself.
    if (lists.mode == AsciiDataMode::Chain && title.substr(0, 7) == "Chain #") continue;
    lists.dataTypes.push_back(title);
  }
  return lists;
}

std::string AsciiCountCaption(int selected, AsciiDataMode mode) {
  return SignedText(selected) + " Data Types Selected" +
         (mode == AsciiDataMode::Cycle ? " (plus Crank Deg)" : "");
}

std::string AsciiHeading(const std::string& listText, const AsciiExportChoice& choice) {
  const bool chain = choice.mode == AsciiDataMode::Chain;
  std::string heading;
  if (choice.headings) {
    // The text ends at its first comma, since one inside a heading would read as a field
    // separator; without a comma the whole text stays.
    heading = listText.substr(0, listText.find(','));
    if (!chain) heading = PadRight(heading.substr(0, kHeadingCut), kHeadingWidth);
  }
  // Trimming takes off the padding added above. With headings and commas both off, a chain line
  // still begins with 21 blanks, while the other modes begin with the first value.
  if (choice.commas) return TrimBlanks(heading);
  if (!chain) return JoinWords(heading);
  return PadRight(JoinChainQuantity(heading).substr(0, kChainHeadingCut), kChainHeadingWidth);
}

std::optional<std::vector<std::string>> AsciiExportLines(const AsciiExportSource& source,
                                                         const AsciiExportChoice& choice,
                                                         bool previewOnly) {
  const bool cycle = choice.mode == AsciiDataMode::Cycle;
  std::vector<CycleRecord> records;
  if (cycle) {
    // The records are read before any line is built, so a failed read yields no partial list.
    auto read = ReadRecordedCycle(source.cycleFile, choice.rpmIndex);
    if (!read) return std::nullopt;
    records = std::move(*read);
  }
  std::vector<std::string> lines;
  int dataLines = 0;
  const int types = static_cast<int>(choice.dataTypes.size());
  // Row -1 is the crank degree line of cycle data. Its k wraps to a huge index, so k may be used
  // only where row is known to be 0 or more.
  for (int row = cycle ? -1 : 0; row < types; ++row) {
    const auto k = static_cast<std::size_t>(row);
    // A data type beyond the end of `selected` counts as not chosen.
    if (row >= 0 && !(k < choice.selected.size() && choice.selected[k])) continue;
    // Only chosen data types count towards the limit, so a cycle preview can hold ten lines: the
    // crank degree line and nine more.
    if (previewOnly && row >= 0 && dataLines == kAsciiPreviewDataLines) break;
    std::string line = AsciiHeading(row < 0 ? "Crank Deg" : choice.dataTypes[k], choice);
    if (cycle) {
      // Field 1 of a record is the crank angle and the channels follow from field 2, so channel 0
      // is read from field 2.
      const auto field = static_cast<std::size_t>(row < 0 ? 1 : row + 2);
      for (int s = 1; s <= kAsciiCycleValues; ++s) {
        std::string text = PlainText(records[static_cast<std::size_t>(s)][field], 7);
        AppendValue(line, choice.commas ? text : PadRight(text, kCycleValueWidth), choice.commas);
      }
    } else {
      const int gridRow = choice.mode == AsciiDataMode::Chain ? ChainRow(row) : row;
      for (int p = 1; p <= source.rpmPointCount; ++p) {
        const std::string& text = source.grid.Text(gridRow, p);
        // No padding is added here: without commas the columns depend on the blanks the cell texts
        // already carry.
        AppendValue(line, choice.commas ? TrimBlanks(text) : text, choice.commas);
      }
    }
    lines.push_back(std::move(line));
    if (row >= 0) ++dataLines;
  }
  return lines;
}

std::string AsciiPreview(const AsciiExportSource& source, const AsciiExportChoice& choice) {
  const auto lines = AsciiExportLines(source, choice, true);
  const bool cycle = choice.mode == AsciiDataMode::Cycle;
  // A crank degree line alone counts as nothing chosen. A failed read also gives an empty preview,
  // without the message that WriteAsciiExport shows.
  if (!lines || lines->size() <= (cycle ? 1u : 0u)) return {};
  std::string preview;
  for (const std::string& line : *lines) preview += line.substr(0, kAsciiPreviewWidth) + "\r";
  return preview;
}

bool ConfirmWithoutRpm(const AsciiExportChoice& choice) {
  if (choice.mode == AsciiDataMode::Cycle || choice.dataTypes.empty()) return true;
  // Position 0 is grid row 0, the RPM row, in both RPM and chain mode. No and Cancel below both
  // stop the export.
  if (!choice.selected.empty() && choice.selected[0]) return true;
  return Ask("RPM is not chosen for this ASCII file.  It is strongly recommended to save RPM "
             "also.\r\rContinue anyway?",
             "RPM Was NOT Chosen", Buttons::YesNoCancel, Icon::Question) == Answer::Yes;
}

bool WriteAsciiExport(const std::filesystem::path& path, const AsciiExportSource& source,
                      const AsciiExportChoice& choice, ByteSink* sink) {
  // All lines exist before the file is touched, so unreadable cycle data leave an existing file
  // alone.
  const auto lines = AsciiExportLines(source, choice);
  if (!lines) {
    ShowMessage("The cycle data of the chosen RPM could not be read from " +
                    source.cycleFile.string() + ", so the ASCII file " + path.string() +
                    " was not written.",
                "Output ASCII File", Icon::Exclamation);
    return false;
  }
  TextWriter out;
  for (const std::string& line : *lines) out.Line(line);
  std::string error;
  if (SaveFileAtomic(path, out.Bytes(), &error, sink)) return true;
  ShowMessage(error + ".\r\rThe ASCII file was not written; a file of that name is kept as it was.",
              "Output ASCII File", Icon::Exclamation);
  return false;
}

}  // namespace vm
