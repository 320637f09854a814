#include "filelib/engine_file_damage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/spec_kinds.h"
#include "engine/spec_unused_slots.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

// Each side of a total engine file's flow table: three header lines, then
// eight lifts and eight flows. A head file holds each row's lift and flow
// in turn, 16 lines a side.
constexpr int kFlowHeaderLines = 3;
constexpr int kFlowRows = 8;
constexpr int kTotalFlowLinesPerSide = kFlowHeaderLines + 2 * kFlowRows;
constexpr int kHeadFlowLinesPerSide = 2 * kFlowRows;

// The flow-table editor takes lifts from .01 to 3 in, in inches whatever
// the units of the rest of the file; a blank or 0 lift is a row without one.
constexpr double kHighestLift = 3;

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
      for (int row = 0; row < kFlowRows; ++row) rows.push_back({lifts + row, lifts + kFlowRows + row});
    } else if (image_.component == kHead) {
      const int first = from + side * kHeadFlowLinesPerSide;
      for (int row = 0; row < kFlowRows; ++row) rows.push_back({first + 2 * row, first + 2 * row + 1});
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

// The first line where the earliest of the checks fails.
class FirstFault {
 public:
  void At(int line) {
    if (line_ == 0 || line < line_) line_ = line;
  }
  int Line() const { return line_; }

 private:
  int line_ = 0;
};

// A choice list keeps its position as a whole number written with a blank
// or its minus sign before it (" 3", "-1").
bool HasChoiceForm(const std::string& line) {
  double value = 0;
  return !line.empty() && (line.front() == ' ' || line.front() == '-') &&
         IsValueLine(line) && ReadsAsNumber(line, value) && value == std::floor(value);
}

// A section's last setting, or the next one's first, in the slots no
// setting uses between them: the lines have moved.
void CheckUnusedSlots(const FixedLines& lines, FirstFault& fault) {
  for (const auto& [first, last] : kUnusedSpecSlots) {
    for (int slot = first; slot <= last; ++slot) {
      const int at = lines.OfSlot(slot);
      if (at >= 0 && !IsBlank(lines.At(at))) fault.At(FixedLines::FileLine(at));
    }
  }
}

// The lines of a file found damaged at fixed line `index` may have moved
// well above it, where blank lines moved into blank slots show nothing. A
// choice list's slot that lost its choice to the line above or below it,
// and holds another text, lies nearer the place where they started to
// move: the index of the first such line, or `index`. Only a hint, never
// proof on its own: a hand edit may leave any text there.
int NearerStart(const FixedLines& lines, int index) {
  for (int i = 1; i < index; ++i) {
    const int slot = lines.SlotAt(i);
    if (slot < 0 || SpecKinds[static_cast<std::size_t>(slot)] != kKindChoiceList) continue;
    if (IsBlank(lines.At(i)) || HasChoiceForm(lines.At(i))) continue;
    if (HasChoiceForm(lines.At(i - 1)) || HasChoiceForm(lines.At(i + 1))) return i;
  }
  return index;
}

// Reads a cell; false for a line that is not one number (a blank cell is 0).
bool CellValue(const std::string& cell, double& value) {
  value = 0;
  return IsBlank(cell) || (IsValueLine(cell) && ReadsAsNumber(cell, value));
}

// A cell holds a number or nothing: a comment's line there, or its end
// line, means the table ends a line early. A lift beyond a valve's travel is
// a flow moved up; two rows with one lift, a lift moved down; a reading
// without a lift that is as small as a lift, the last lift moved into the
// flows.
void CheckFlowTable(const FixedLines& lines, FirstFault& fault) {
  for (int side = 0; side < 2; ++side) {
    std::vector<double> lifts;
    for (const FlowRowAt& row : lines.FlowRows(side)) {
      double lift = 0;
      double flow = 0;
      const bool liftRead = CellValue(lines.At(row.lift), lift);
      const bool flowRead = CellValue(lines.At(row.flow), flow);
      if (!flowRead) fault.At(FixedLines::FileLine(row.flow));
      if (!liftRead) {
        fault.At(FixedLines::FileLine(row.lift));
        continue;
      }
      const bool repeated = lift > 0 && std::find(lifts.begin(), lifts.end(), lift) != lifts.end();
      if (lift < 0 || lift > kHighestLift || repeated) fault.At(FixedLines::FileLine(row.lift));
      if (flowRead && lift == 0 && flow > 0 && flow <= kHighestLift)
        fault.At(FixedLines::FileLine(row.lift));
      lifts.push_back(lift);
    }
  }
}

// The cam file's last line before its comment is the supercharger type.
void CheckLastValue(const EngineFileImage& image, const FixedLines& lines, FirstFault& fault) {
  if (image.component != kCamValveTrain || lines.Count() == 0) return;
  const int last = lines.Count() - 1;
  if (!IsBlank(lines.At(last)) && !IsValueLine(lines.At(last)))
    fault.At(FixedLines::FileLine(last));
}

// After a total engine file's nine comment blocks, each ended by its
// "-9999", come the See-Engine defaults, numbers; a file may also stop
// before its comments, or after them. A block's end left out makes the last
// block run to the file's end; one written twice puts a comment's line or
// an end line among the defaults, or more lines than seven.
void CheckFileEnd(std::string_view bytes, const FixedLines& lines, FirstFault& fault) {
  TextReader reader{std::string(bytes)};
  std::string line;
  for (int i = 0; i <= lines.Count(); ++i) reader.ReadLine(line);
  int lineNumber = FixedLines::FileLine(lines.Count()) - 1;
  // A file that stops right after its flow table holds no comments at all.
  if (reader.AtEnd()) return;
  for (int block = 0; block < kCommentBlocks; ++block) {
    bool ended = false;
    while (reader.ReadLine(line)) {
      ++lineNumber;
      if (line == kCommentEnd) {
        ended = true;
        break;
      }
    }
    if (!ended) {
      fault.At(lineNumber);
      return;
    }
  }
  for (int i = 0; reader.ReadLine(line); ++i) {
    ++lineNumber;
    if (i >= kTailLines) {
      if (!IsBlank(line)) fault.At(lineNumber);
      continue;
    }
    double value = 0;
    if (!CellValue(line, value)) fault.At(lineNumber);
  }
}

}  // namespace

EngineFileDamage FindEngineFileDamage(std::string_view bytes, const EngineFileImage& image) {
  const FixedLines lines(image);
  if (!image.complete) return {FixedLines::FileLine(lines.Count()), true};
  if (image.layout210) return {};
  FirstFault fault;
  if (int split = FirstUnlikeLineEnd(bytes, lines.Count())) fault.At(split);
  CheckUnusedSlots(lines, fault);
  CheckFlowTable(lines, fault);
  CheckLastValue(image, lines, fault);
  int line = fault.Line();
  if (line >= FixedLines::FileLine(0) && line < FixedLines::FileLine(lines.Count()))
    line = FixedLines::FileLine(NearerStart(lines, line - FixedLines::FileLine(0)));
  if (line == 0 && image.component == kTotalEngine) {
    CheckFileEnd(bytes, lines, fault);
    line = fault.Line();
  }
  return {line, false};
}

}  // namespace vm
