/*
 * Shows a picked example beside the current specs and writes it into them on request. The
 * comparison walks the example's columns, fetches each spec's name, maps its code to an engine
 * item and turns choice numbers into list text before cutting everything to fixed widths. Loading
 * walks the same columns, stores the mapped values, then sets changed flags and comments and runs
 * the conversion for heads and cams. The caption belongs before the load, because loading replaces
 * the separator in ChosenExample that it searches for. The load's answer tells the caller whether
 * the notes are still due.
 */
#include "examples/example_comparison.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/shell_state.h"
#include "engine/spec_switches.h"
#include "examples/example_catalogue.h"
#include "examples/example_categories.h"
#include "examples/example_choice_lists.h"
#include "filelib/combo_list.h"
#include "filelib/std_spec_conversion.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// LoadExampleSpecs skips this marker with a literal 3, so the two must change together.
constexpr const char* kSeparator = "~@~";
constexpr const char* kIntakeCommentPrefix = "Std VM Carb/TB Exmpl: ";
constexpr const char* kNotAvailable = "na";
constexpr int kMaxNoteLines = 100;

// Head columns of the standard edition's layout.
constexpr int kIntakeCoefColumn = 8;
constexpr int kExhaustCoefColumn = 11;
constexpr int kIntakeTableFlagColumn = 12;
constexpr int kExhaustTableFlagColumn = 13;
constexpr int kIntakeTableColumn = 14;
constexpr int kExhaustTableColumn = 15;

// The cam's two lash items in the standard edition's coding.
constexpr int kIntakeLashCode = 10;
constexpr int kExhaustLashCode = 17;

void PadTo(std::string& text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
}

void Cut(std::string& text, std::size_t length) {
  if (text.size() > length) text.resize(length);
}

// A label shows "&&" as one "&"; the blank after it keeps the next column
// where it belongs.
std::string DoubledAmpersand(const std::string& value) {
  const auto at = value.find('&');
  if (at == std::string::npos) return value;
  return value.substr(0, at + 1) + "& " + value.substr(at + 1);
}

// The spec names of the example library's help files, each file read once,
// and the one message a missing file gives.
class SpecNames {
 public:
  SpecNames(const std::string& textFolder, const std::filesystem::path& folder)
      : textFolder_(textFolder), folder_(folder) {}
  // A help file holds four lines per item with the name on the first, so item 3 reads lines[12]. A
  // negative item, one past the end or a file that could not be read gives "na".
  std::string Name(int section, int item) {
    auto found = files_.find(section);
    // A failed read is stored as an empty optional, so the file is not tried again for later
    // columns.
    if (found == files_.end()) found = files_.emplace(section, Read(section)).first;
    if (!found->second || item < 0) return kNotAvailable;
    const auto& lines = *found->second;
    const auto at = static_cast<std::size_t>(item) * 4;
    return at < lines.size() ? lines[at] : kNotAvailable;
  }

 private:
  std::optional<std::vector<std::string>> Read(int section) {
    const std::string name = "help" + PlainText(section) + ".txt";
    auto reader = TextReader::Open(ResolvePath(textFolder_ + name, folder_));
    if (!reader) {
      if (!reported_) {
        reported_ = true;
        ShowMessage("The example library's spec names (" + name +
                    ") were not found, so they show as \"na\".  You may need to reinstall this "
                    "program.");
      }
      return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (reader->ReadLine(line)) lines.push_back(line);
    return lines;
  }

  std::string textFolder_;
  std::filesystem::path folder_;
  bool reported_ = false;
  std::map<int, std::optional<std::vector<std::string>>> files_;
};

bool IsChoice(const ExampleState& state, int itemCode) {
  return itemCode >= 0 && itemCode < kExampleItemCodes &&
         state.ExampleChoiceSpecs[static_cast<std::size_t>(itemCode)] == 1;
}

std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

std::string ComparisonCaption(const ExampleState& state) {
  // The name as far as the name field of the list reaches; the notes after
  // it are not part of the caption.
  const auto width = static_cast<std::size_t>(std::max(state.Columns.nameWidth, 0));
  const std::string name = state.ChosenExample.substr(0, state.ChosenExample.find(kSeparator));
  return "Compare Current specs with: " + name.substr(0, width);
}

std::string CurrentFlowSummary(const EngineData& engine, int side) {
  if (SwitchOn(engine, slot::IntakeUseSingleFlowCoef + side)) return {};
  // The text takes 17 fields, each ended by " ~ ": the test pressure, then eight rows of the first
  // column and eight of the second.
  std::string table = TrimBlanks(engine.SpecStore[slot::IntakeFlowTestPressure + side]) + " ~ ";
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 8; ++row) table += engine.FlowTable[side][column][row] + " ~ ";
  }
  return FlowSummary(side, table);
}

std::string BuildExampleComparison(const ExampleState& state, const std::filesystem::path& folder,
                                   const EngineData& engine, int component,
                                   const std::string& exampleIntakeSummary,
                                   const std::string& exampleExhaustSummary) {
  std::string text = "Spec Name" + std::string(19, ' ') + "Current Specs" + std::string(8, ' ') +
                     "New Example Specs\r\r";
  const bool head = state.ExampleKindCode == "hed";
  std::string currentIntake, currentExhaust;
  if (head) {
    currentIntake = CurrentFlowSummary(engine, 0);
    currentExhaust = CurrentFlowSummary(engine, 1);
  }
  SpecNames names(state.ExampleTextFolder, folder);
  ExampleChoiceLists lists(state.ExampleComboFolder, folder);
  const bool camCategory = UpperCase(state.ExampleCategory).find("CAM") != std::string::npos;
  // k starts at 1 because the Columns arrays are read from index 1, while ExampleChosenValues
  // starts at 0, hence the k - 1 below.
  for (int k = 1; k <= state.Columns.count; ++k) {
    const int section = state.Columns.section[static_cast<std::size_t>(k)];
    const int itemCode = state.Columns.item[static_cast<std::size_t>(k)];
    std::string line = names.Name(section, itemCode);
    // At most 27 characters of name and a pad to 28 leave at least one blank before the current
    // value at character 29.
    Cut(line, 27);
    PadTo(line, 28);
    if (line.find('&') != std::string::npos) line += ' ';

    // The current value.
    const int item = MapExampleCode(component, itemCode).value_or(-1);
    std::string current = kNotAvailable;
    if (item >= 0) {
      current = TrimBlanks(engine.Item(component, item));
      if (IsChoice(state, itemCode)) {
        // The current value uses this program's own list under the mapped item. If that list
        // cannot be read, the raw number stays.
        if (const auto* list = lists.Get(component, item, 0)) {
          const double v = LeadingNumber(current);
          if (v > -1 && v < static_cast<double>(list->size())) {
            current = (*list)[static_cast<std::size_t>(RoundHalfEven(v))];
          }
        }
      }
    }
    // For these two codes the engine's value is hidden, not the example's, when the number 14
    // slots into the cam section is below 4.
    if (camCategory && (itemCode == kIntakeLashCode || itemCode == kExhaustLashCode) &&
        engine.Number(SectionStart[kCamValveTrain] + 14) < 4) {
      current = kNotAvailable;
    }
    // The example's value.
    std::string example = state.ExampleChosenValues[static_cast<std::size_t>(k) - 1];
    if (IsChoice(state, itemCode)) {
      // The example's number is looked up under its standard section and code, unmapped, and a
      // missing list or a number out of range gives "na" instead of the raw number.
      const auto* list = lists.Get(section, itemCode, kExampleListPlain);
      const double v = RoundHalfEven(LeadingNumber(example));
      example = list && v >= 0 && v < static_cast<double>(list->size())
                    ? (*list)[static_cast<std::size_t>(v)]
                    : kNotAvailable;
    }
    // The cases compare k, the column's position in the head layout, not the item code, so they
    // hold only while the columns keep that order.
    if (head) {
      switch (k) {
        case kIntakeCoefColumn:
          // A filled summary means the side has a flow table, so the coefficient column says
          // "Table" and the summary itself goes to column 14 or 15.
          if (!currentIntake.empty()) current = "Table";
          if (!exampleIntakeSummary.empty()) example = "Table";
          break;
        case kExhaustCoefColumn:
          if (!currentExhaust.empty()) current = "Table";
          if (!exampleExhaustSummary.empty()) example = "Table";
          break;
        case kIntakeTableFlagColumn:
        case kExhaustTableFlagColumn:
          // This program's flag means a single coefficient (0: the table),
          // the standard edition's a table present (1).
          current = YesNo(LeadingNumber(current) == 0);
          example = YesNo(LeadingNumber(example) == 1);
          break;
        case kIntakeTableColumn:
          current = currentIntake;
          example = exampleIntakeSummary;
          break;
        case kExhaustTableColumn:
          current = currentExhaust;
          example = exampleExhaustSummary;
          break;
        default:
          break;
      }
    }
    line += DoubledAmpersand(current);
    // In a line without "&", the cut to 48 and the pad to 49 give the current value 20 characters
    // and start the example at character 50; the cut at 69 gives the example 20 as well.
    Cut(line, 48);
    PadTo(line, 49);
    if (line.find('&') != std::string::npos) line += ' ';
    line += DoubledAmpersand(example);
    Cut(line, 69);
    text += line + "\r";
  }
  return text;
}

bool LoadExampleSpecs(ExampleState& state, EngineData& engine, int component, bool metric) {
  for (int j = 1; j <= state.Columns.count; ++j) {
    std::string value = state.ExampleChosenValues[static_cast<std::size_t>(j) - 1];
    // A spec the example does not give leaves the engine's value as it was.
    if (TrimBlanks(value) == kNotAvailable) continue;
    const int itemCode = state.Columns.item[static_cast<std::size_t>(j)];
    // The standard edition's 0 is a vacuum secondary, which opens late.
    if (component == kIntake && itemCode != 7) value = LeadingNumber(value) == 0 ? "3" : "0";
    const int item = MapExampleCode(component, itemCode).value_or(-1);
    if (item >= 0) engine.Item(component, item) = value;
  }
  std::string name;
  const auto at = state.ChosenExample.find(kSeparator);
  // The name stays empty when the separator is gone, as after an earlier load of the same text.
  if (at != std::string::npos) {
    name = state.ChosenExample.substr(0, at);
    state.ChosenExample = name + "\r\n" + state.ChosenExample.substr(at + 3);
  }
  engine.ChangedFlags[static_cast<std::size_t>(component)] = 1;
  engine.ChangedFlags[0] = 1;
  if (component == kIntake) {
    std::string comment = engine.ComponentComments[kIntake];
    if (comment.starts_with(kIntakeCommentPrefix)) {
      const auto end = comment.find("\r\n");
      comment = end == std::string::npos ? std::string() : comment.substr(end + 2);
    }
    engine.ComponentComments[kIntake] =
        kIntakeCommentPrefix + state.ChosenExample + "\r\n" + comment;
  } else if (component == kHead) {
    engine.ComponentComments[kHead] = "Standard Velmora Example: \r\n" + state.ChosenExample;
    StdConversion how;
    how.millimetres = metric;
    // The loop has left values in the standard edition's coding in the section, so the conversion
    // must come after it.
    ConvertToProSpecs(kHead, engine, how);
    engine.ComponentFileNames[kHead] = name;
  } else if (component == kCamValveTrain) {
    ConvertToProSpecs(kCamValveTrain, engine,
                      {.millimetres = metric, .example = state.ChosenExample, .camFileName = name});
  }
  // The leading blank matches how ShowExampleNotes appends kinds: after heads and cams the text
  // holds " hed cam", and " cfm" is still due.
  return state.ExampleNotesShown.find(" " + state.ExampleNoteKind) == std::string::npos;
}

std::string ExampleNotesText(const ExampleState& state, const std::filesystem::path& folder) {
  std::string text;
  auto reader =
      TextReader::Open(ResolvePath(state.ExampleFolder + "NOTE" + state.ExampleNoteKind, folder));
  if (!reader) {
    text = "\r" + std::string(kNotAvailable);
  } else {
    std::string line;
    // Reading stops after 100 lines or at the end of the file. Each line gets its carriage return
    // in front, so the text opens with an empty line.
    for (int i = 0; i < kMaxNoteLines && reader->ReadLine(line); ++i) text += "\r" + line;
  }
  if (state.ExampleNoteKind == "hed") {
    text +=
        "\r\rSince many VM Pro specs are not given in these Examples, specs like "
        "Anti-Reversion, Swirl, etc are estimated and may NOT accurately represent this Example.";
  } else if (state.ExampleNoteKind == "cam") {
    text +=
        "\r\rIn VM Pro there is no way to estimate the valve train specs for the Example Cam "
        "just chosen.  Therefore, Valve Train Dynamics have been turned Off.  No Valve Train "
        "Dynamics specs have been adjusted by loading in this Cam Example.";
  }
  return text;
}

std::string ExampleNotesTitle() {
  // Blanks around the title would only make a window manager cut it short.
  return "Notes on Example Data from Standard Velmora";
}

void ShowExampleNotes(ExampleState& state, const std::filesystem::path& folder) {
  ShowMessage(ExampleNotesText(state, folder), ExampleNotesTitle());
  // The kind is recorded after the message, which makes the next LoadExampleSpecs of that kind
  // answer false.
  state.ExampleNotesShown += " " + state.ExampleNoteKind;
}

}  // namespace vm
