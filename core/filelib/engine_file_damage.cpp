#include "filelib/engine_file_damage.h"

#include <vector>

#include "engine/spec_unused_slots.h"

namespace vm {

namespace {

// Each side of a total engine file's flow table: three header lines, then
// eight lifts and eight flows.
constexpr int kFlowHeaderLines = 3;
constexpr int kFlowCellsPerSide = 16;
constexpr int kFlowLinesPerSide = kFlowHeaderLines + kFlowCellsPerSide;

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

  // The indexes of the flow table's lifts and flows.
  std::vector<int> FlowCells() const {
    std::vector<int> cells;
    const int from = Size(image_.names) + Size(image_.specs);
    if (image_.component == kTotalEngine) {
      for (int side = 0; side < 2; ++side)
        for (int cell = 0; cell < kFlowCellsPerSide; ++cell)
          cells.push_back(from + side * kFlowLinesPerSide + kFlowHeaderLines + cell);
    } else {
      for (int cell = 0; cell < Size(image_.flow); ++cell) cells.push_back(from + cell);
    }
    return cells;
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

// A cell holds a number or nothing. A comment's line in a cell, or its end
// line, means the table ends a line early.
void CheckFlowCells(const FixedLines& lines, FirstFault& fault) {
  for (int at : lines.FlowCells()) {
    const std::string& cell = lines.At(at);
    if (!IsBlank(cell) && !IsValueLine(cell)) fault.At(FixedLines::FileLine(at));
  }
}

// The cam file's last line before its comment is the supercharger type.
void CheckLastValue(const EngineFileImage& image, const FixedLines& lines, FirstFault& fault) {
  if (image.component != kCamValveTrain || lines.Count() == 0) return;
  const int last = lines.Count() - 1;
  if (!IsBlank(lines.At(last)) && !IsValueLine(lines.At(last)))
    fault.At(FixedLines::FileLine(last));
}

// The comment's first line comes right after the fixed part. A blank line
// there is the section's last line written twice; after a value, a value
// there is that value written twice, unless the one blank line the writer
// puts before a comment that starts with a number stands between them.
void CheckCommentStart(std::string_view bytes, const EngineFileImage& image,
                       const FixedLines& lines, FirstFault& fault) {
  TextReader reader{std::string(bytes)};
  std::string line;
  for (int i = 0; i <= lines.Count(); ++i) reader.ReadLine(line);
  const int firstAfter = FixedLines::FileLine(lines.Count());
  int blanks = 0;
  while (reader.ReadLine(line)) {
    if (!IsBlank(line)) {
      const bool setApart = EndsWithAValue(image.component) && IsValueLine(line);
      if (blanks != (setApart ? 1 : 0)) fault.At(firstAfter);
      return;
    }
    ++blanks;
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
  CheckFlowCells(lines, fault);
  CheckLastValue(image, lines, fault);
  CheckCommentStart(bytes, image, lines, fault);
  return {fault.Line(), false};
}

}  // namespace vm
