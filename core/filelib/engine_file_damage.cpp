#include "filelib/engine_file_damage.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "engine/slot_section.h"
#include "engine/spec_kinds.h"
#include "filelib/combo_list.h"
#include "filelib/engine_file_load.h"
#include "filelib/moved_line_signs.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// Each side of a total engine file's flow table: three header lines, then
// eight lifts and eight flows. A head file holds each row's lift and flow
// in turn, 16 lines a side.
constexpr int kFlowHeaderLines = 3;
constexpr int kFlowRows = 8;
constexpr int kTotalFlowLinesPerSide = kFlowHeaderLines + 2 * kFlowRows;
constexpr int kHeadFlowLinesPerSide = 2 * kFlowRows;

// The total engine file's end: nine comment blocks, then at most seven
// lines, the See-Engine defaults (slots 330..336).
constexpr int kCommentBlocks = 9;
constexpr int kTailLines = 7;

struct FlowRowAt {
  int lift;  // indexes into FixedLines
  int flow;
};

// The lines of a file after line 1 up to its comments, in file order: index
// i is line i + 2.
class FixedLines {
 public:
  explicit FixedLines(const EngineFileImage& image) : image_(image) {
    for (const auto* part : {&image.names, &image.specs, &image.flow, &image.added})
      for (const std::string& line : *part) lines_.push_back(&line);
  }

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& At(int index) const { return *lines_[static_cast<std::size_t>(index)]; }
  static int FileLine(int index) { return index + 2; }

  // The index of the line that holds spec slot `slot`; -1 when the file
  // does not hold it.
  int OfSlot(int slot) const {
    if (image_.component == kTotalEngine) return Within(slot, 0, Size(image_.names), image_.specs);
    if (int at = Within(slot, SectionStart[image_.component], 0, image_.specs); at >= 0) return at;
    const int addedFrom = Size(image_.specs) + Size(image_.flow);
    if (image_.component == kIntake)
      return Within(slot, SectionStart[kFuelDelivery], addedFrom, image_.added);
    if (image_.component == kCamValveTrain)
      return Within(slot, SectionStart[kValveTrainDynamics], addedFrom, image_.added);
    return -1;
  }

  // The spec slot line `index` holds; -1 for a line that holds none.
  int SlotAt(int index) const {
    for (int slot = 0; slot < kSpecKindSlotCount; ++slot)
      if (OfSlot(slot) == index) return slot;
    return -1;
  }

  // Where each row of a side's flow table stands; empty for a file
  // without one.
  std::vector<FlowRowAt> FlowRows(int side) const {
    std::vector<FlowRowAt> rows;
    const int from = Size(image_.names) + Size(image_.specs);
    if (image_.component == kTotalEngine) {
      const int lifts = from + side * kTotalFlowLinesPerSide + kFlowHeaderLines;
      for (int row = 0; row < kFlowRows; ++row)
        rows.push_back({lifts + row, lifts + kFlowRows + row});
    } else if (image_.component == kHead) {
      const int first = from + side * kHeadFlowLinesPerSide;
      for (int row = 0; row < kFlowRows; ++row)
        rows.push_back({first + 2 * row, first + 2 * row + 1});
    }
    return rows;
  }

 private:
  static int Size(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()); }
  static int Within(int slot, int firstSlot, int firstIndex, const std::vector<std::string>& part) {
    const int at = slot - firstSlot;
    return at >= 0 && at < Size(part) ? firstIndex + at : -1;
  }

  const EngineFileImage& image_;
  std::vector<const std::string*> lines_;
};

// The first line where one of the checks finds a sign, its text and what
// it shows.
class FirstFault {
 public:
  void At(int line, const std::string& value, const std::string& reason) {
    if (line_ != 0 && line >= line_) return;
    line_ = line;
    value_ = value;
    reason_ = reason;
  }
  int Line() const { return line_; }
  EngineFileDamage Damage() const { return {line_, false, value_, reason_}; }

 private:
  int line_ = 0;
  std::string value_;
  std::string reason_;
};

// A choice list keeps its position as a whole number written with a blank
// or its minus sign before it (" 3", "-1").
bool HasChoiceForm(const std::string& line) {
  double value = 0;
  return !line.empty() && (line.front() == ' ' || line.front() == '-') && IsValueLine(line) &&
         ReadsAsNumber(line, value) && value == std::floor(value);
}

// A whole number within the list of `slot`, written without the blank the
// program puts before a position ("2"), as the files of earlier versions
// hold positions and their imports leave them. False where the list can not
// be read from the program folder `folder`.
bool HoldsPlainListPosition(int slot, const std::string& line, const fs::path& folder) {
  double value = 0;
  if (HasChoiceForm(line) || !IsValueLine(line) || !ReadsAsNumber(line, value) ||
      value != std::floor(value))
    return false;
  const int section = SectionOfSlot(slot);
  const auto count =
      ComboChoiceCount(section, slot - SectionStart[static_cast<std::size_t>(section)], folder);
  return count && value >= -1 && value < *count;
}

bool IsListSlot(int slot) {
  return slot >= 0 && slot < kSpecKindSlotCount &&
         SpecKinds[static_cast<std::size_t>(slot)] == kKindChoiceList;
}

bool NextToProgramsPosition(const FixedLines& lines, int i) {
  return (i > 0 && HasChoiceForm(lines.At(i - 1))) ||
         (i + 1 < lines.Count() && HasChoiceForm(lines.At(i + 1)));
}

// True when the lines above `index` hold a list position without its blank
// where no neighbour's position could have moved to: the file keeps its
// positions that way, and such a position is no sign that a line moved.
bool KeepsPlainPositions(const FixedLines& lines, int index, const fs::path& folder) {
  for (int i = 0; i < index; ++i) {
    const int slot = lines.SlotAt(i);
    if (IsListSlot(slot) && !NextToProgramsPosition(lines, i) &&
        HoldsPlainListPosition(slot, lines.At(i), folder))
      return true;
  }
  return false;
}

// The lines of a file found damaged at fixed line `index` may have moved
// well above it, where blank lines moved into blank slots show nothing. A
// choice list's slot that lost its choice to the line above or below it,
// and holds another text, lies nearer the place where they started to
// move: the index of the first such line, or `index`. Only a hint, never
// proof on its own: a hand edit may leave any text there.
int NearerStart(const FixedLines& lines, int index, const fs::path& folder) {
  const bool plainPositions = KeepsPlainPositions(lines, index, folder);
  for (int i = 1; i < index; ++i) {
    const int slot = lines.SlotAt(i);
    if (!IsListSlot(slot)) continue;
    const std::string& line = lines.At(i);
    if (IsBlank(line) || HasChoiceForm(line)) continue;
    if (plainPositions && HoldsPlainListPosition(slot, line, folder)) continue;
    if (NextToProgramsPosition(lines, i)) return i;
  }
  return index;
}

// The signs in the values the file holds, at the lines that hold them. The
// See-Engine defaults after a total engine's comments are the file end's.
void CheckValues(std::string_view bytes, const EngineFileImage& image, const FixedLines& lines,
                 FirstFault& fault) {
  EngineData engine;
  LoadImageIntoEngine(image, engine);
  const std::string_view lineOne = bytes.substr(0, bytes.find_first_of("\r\n"));
  const bool millimetres = IsMillimetreFile(std::string(lineOne));
  for (const MovedLineSign& sign : FindMovedLineSigns(engine, millimetres)) {
    int at = -1;
    if (sign.place == SignPlace::Slot) {
      at = lines.OfSlot(sign.slot);
    } else {
      const std::vector<FlowRowAt> rows = lines.FlowRows(sign.side);
      if (rows.empty()) continue;
      if (sign.place == SignPlace::FlowHeader) {
        // The headings stand right above the lifts.
        at = rows.front().lift - kFlowHeaderLines + sign.row;
        fault.At(FixedLines::FileLine(at), lines.At(at), sign.reason);
        continue;
      }
      const FlowRowAt& row = rows[static_cast<std::size_t>(sign.row)];
      at = sign.place == SignPlace::FlowLift ? row.lift : row.flow;
    }
    if (at >= 0) fault.At(FixedLines::FileLine(at), lines.At(at), sign.reason);
  }
}

// The cam file's last line before its comment is the supercharger type.
void CheckLastValue(const EngineFileImage& image, const FixedLines& lines, FirstFault& fault) {
  if (image.component != kCamValveTrain || lines.Count() == 0) return;
  const int last = lines.Count() - 1;
  if (!IsBlank(lines.At(last)) && !IsValueLine(lines.At(last)))
    fault.At(FixedLines::FileLine(last), lines.At(last),
             "the cam file's last setting, the supercharger type, is one number");
}

// After a total engine file's nine comment blocks, each ended by its
// "-9999", come the seven See-Engine defaults, numbers; a file may stop
// after its comments, or after some of the defaults. The ninth comment may
// also run to the file's end without its end line, its last line with or
// without a line end: a reader takes it up to the end of the file, so
// nothing of it is lost. The program writes every block's end line, and a
// line or more of every comment, so a file that stops before the ninth
// comment's first line ends early. A block's end left out makes the last
// block run to the file's end, over the defaults; one written twice puts a
// comment's line or an end line among the defaults, or more lines than
// seven.
EngineFileDamage CheckFileEnd(std::string_view bytes, const FixedLines& lines, bool layout210) {
  TextReader reader{std::string(bytes)};
  std::string line;
  for (int i = 0; i <= lines.Count(); ++i) reader.ReadLine(line);
  int lineNumber = FixedLines::FileLine(lines.Count()) - 1;
  FirstFault fault;
  for (int block = 0; block < kCommentBlocks; ++block) {
    std::vector<std::string> held;
    bool ended = false;
    while (reader.ReadLine(line)) {
      ++lineNumber;
      if (line == kCommentEnd) {
        ended = true;
        break;
      }
      held.push_back(line);
    }
    if (ended) continue;
    // The file ends in this comment. When its last lines are as many
    // numbers as the defaults, they are the defaults, and an end line above
    // them is missing; else the ninth runs to the file's end, and an
    // earlier one was cut short.
    const int count = static_cast<int>(held.size());
    const bool ninth = block == kCommentBlocks - 1 && count > 0;
    const EngineFileDamage shortOf =
        ninth ? EngineFileDamage{} : EngineFileDamage{lineNumber + 1, true, "", "", true};
    if (layout210 || count < kTailLines) return shortOf;
    for (int i = count - kTailLines; i < count; ++i)
      if (!IsValueLine(held[static_cast<std::size_t>(i)])) return shortOf;
    const int first = lineNumber - kTailLines + 1;
    fault.At(first, held[static_cast<std::size_t>(count - kTailLines)],
             "the See-Engine settings' numbers end the comments, so a comment's end line above "
             "them is missing");
    return fault.Damage();
  }
  if (layout210) return {};
  for (int count = 0; reader.ReadLine(line); ++count) {
    ++lineNumber;
    if (count >= kTailLines) {
      if (!IsBlank(line))
        fault.At(lineNumber, line,
                 "no line follows the seven See-Engine settings, so a line above is written twice");
      continue;
    }
    if (!IsBlank(line) && !IsValueLine(line))
      fault.At(lineNumber, line,
               line == kCommentEnd ? "a comment's end line stands among the See-Engine settings"
                                   : "a See-Engine setting is one number, and this is text");
  }
  return fault.Damage();
}

}  // namespace

EngineFileDamage FindEngineFileDamage(std::string_view bytes, const EngineFileImage& image,
                                      const fs::path& folder) {
  const FixedLines lines(image);
  if (!image.complete) return {FixedLines::FileLine(lines.Count()), true, "", ""};
  if (image.layout210)
    return image.component == kTotalEngine ? CheckFileEnd(bytes, lines, true) : EngineFileDamage{};
  FirstFault fault;
  if (int split = FirstUnlikeLineEnd(bytes, lines.Count())) {
    const int at = split - FixedLines::FileLine(0);
    fault.At(split, at >= 0 && at < lines.Count() ? lines.At(at) : std::string(),
             "its line end is unlike the file's others: a line split in two");
  }
  CheckValues(bytes, image, lines, fault);
  CheckLastValue(image, lines, fault);
  EngineFileDamage damage = fault.Damage();
  if (damage.line >= FixedLines::FileLine(0) && damage.line < FixedLines::FileLine(lines.Count())) {
    const int nearer =
        FixedLines::FileLine(NearerStart(lines, damage.line - FixedLines::FileLine(0), folder));
    if (nearer != damage.line) {
      damage.reason = "a list's position belongs there, and the lines below it moved: line " +
                      std::to_string(damage.line) + " holds '" + damage.value + "', and " +
                      damage.reason;
      damage.line = nearer;
      damage.value = lines.At(nearer - FixedLines::FileLine(0));
    }
  }
  if (damage.line == 0 && image.component == kTotalEngine)
    damage = CheckFileEnd(bytes, lines, false);
  return damage;
}

namespace {

// The first sentence of a message of the check: its sentences end with a
// point and two blanks, its paragraphs with a carriage return.
std::string FirstSentence(const std::string& text) {
  const std::size_t point = text.find(".  ");
  const std::size_t paragraph = text.find('\r');
  if (point != std::string::npos && point < paragraph) return text.substr(0, point + 1);
  return text.substr(0, paragraph);
}

std::string Capitalised(std::string text) {
  text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;
}

// What follows the notice: the check's stop, in its own words that name the
// setting; its question before each calculation while the signs stay in the
// values; else only the copy kept of the file. `untilMended`: it follows the
// request to mend what moved, which ends the stop or the question where
// what moved gives it; else it is a sentence of its own, with a capital.
std::string AfterNotice(const CheckAhead& check, bool untilMended) {
  std::string text;
  switch (check.outcome) {
    case CheckAhead::Outcome::Stops:
      text = "the check before a calculation stops it and says \"" + FirstSentence(check.stop) +
             "\"";
      break;
    case CheckAhead::Outcome::Asks:
      text = "the check before a calculation asks whether to go on.";
      break;
    case CheckAhead::Outcome::Nothing:
      // The copy is kept whatever the user mends.
      text = "the program keeps a copy of the file as it is now before it writes over it.";
      return untilMended ? text : Capitalised(text);
  }
  return untilMended ? "until then " + text : Capitalised(text);
}

}  // namespace

std::string EngineFileDamageText(const std::string& shownPath, const EngineFileDamage& damage,
                                 const CheckAhead& check) {
  const std::string where = "The file:\r\r     " + shownPath + "\r\r";
  const std::string endsAfter = "Ends after line " + std::to_string(damage.line - 1);
  if (damage.ended && damage.inComments)
    return where + endsAfter +
           ", inside its comments.  It is open with what it holds: the comments after that line "
           "are empty and the See-Engine settings are 0.\r\r" +
           AfterNotice(check, false);
  if (damage.ended)
    return where + endsAfter +
           ", before all its settings.  It is open with what it holds: the settings after that "
           "line are missing.\r\rLook at them in the editors before you calculate.";
  return where + "May have a line missing, written twice or split at line " +
         std::to_string(damage.line) + " or above it.  Line " + std::to_string(damage.line) +
         " holds '" + damage.value + "': " + damage.reason +
         ".\r\rThe file is open.  Look at the settings near that line in the editors and mend "
         "what moved; " + AfterNotice(check, true);
}

std::optional<CheckedEngineFile> ReadCheckedEngineFile(std::string_view bytes, int component,
                                                       const fs::path& folder) {
  TextReader reader{std::string(bytes)};
  std::string lineOne;
  reader.ReadLine(lineOne);
  const LineOneClass layout = ClassifyLineOne(lineOne, ComponentKindTitle(component));
  if (layout != LineOneClass::Current && layout != LineOneClass::Layout210) return std::nullopt;
  CheckedEngineFile file{ReadEngineFileBody(reader, component, layout == LineOneClass::Layout210),
                         {}};
  file.damage = FindEngineFileDamage(bytes, file.image, folder);
  return file;
}

}  // namespace vm
