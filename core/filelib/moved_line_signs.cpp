#include "filelib/moved_line_signs.h"

#include <algorithm>

#include "engine/flow_coef.h"
#include "engine/flow_row_rule.h"
#include "engine/flow_table_lifts.h"
#include "engine/spec_slots.h"
#include "engine/spec_unused_slots.h"
#include "filelib/engine_file.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kSignFlowRows = 8;
// Head settings of the exhaust side stand this many slots after the intake's.
constexpr int kSignSideStride = slot::ExhaustValvesPorts - slot::IntakeValvesPorts;

// The See-Engine defaults at the end of a total engine file.
constexpr int kFirstSeeEngineSlot = 330;
constexpr int kSeeEngineSlots = 7;

// The flow table's valve count of a side.
double ValveCount(const EngineData& engine, int side) {
  const std::string& stored = engine.SpecStore[slot::IntakeValvesPorts + kSignSideStride * side];
  return FlowTableValveCount(IsBlank(stored) ? -1 : RoundHalfEven(LeadingNumber(stored)));
}

// Blank or one number: what a flow cell or a See-Engine default holds.
bool HoldsNumberOrNothing(const std::string& text) { return IsBlank(text) || IsValueLine(text); }

std::string NotANumberReason(const std::string& text, const char* what) {
  if (text == kCommentEnd)
    return std::string("a comment's end line stands where ") + what + " belongs";
  return std::string(what) + " is one number, and this is text";
}

void SlotSigns(const EngineData& engine, std::vector<MovedLineSign>& signs) {
  for (const auto& [first, last] : kUnusedSpecSlots)
    for (int s = first; s <= last; ++s) {
      const std::string& text = engine.SpecStore[static_cast<std::size_t>(s)];
      if (IsBlank(text)) continue;
      signs.push_back({SignPlace::Slot, s, 0, 0, text,
                       "no setting uses that place, and the program leaves it blank: a "
                       "setting's value moved there"});
    }
  for (int s = kFirstSeeEngineSlot; s < kFirstSeeEngineSlot + kSeeEngineSlots; ++s) {
    const std::string& text = engine.SpecStore[static_cast<std::size_t>(s)];
    if (HoldsNumberOrNothing(text)) continue;
    signs.push_back(
        {SignPlace::Slot, s, 0, 0, text, NotANumberReason(text, "a See-Engine setting")});
  }
}

// The first line of a comment as its reader keeps it.
std::string FirstCommentLine(const std::string& comment) {
  return comment.substr(0, comment.find_first_of("\r\n"));
}

constexpr double kSplitPart = 0.11;

// The reading that row `row`'s text and `next`, the text after it in the
// file (the next row's reading, or after the last row the comment's first
// line), make when joined, when the row's reading is smaller than the row
// above it and about a tenth of the joined one or less, and the joined one
// lies between that row and the one after them
// (the table's highest reading and half again after its last rows); empty
// when it does not.
std::string SplitReading(const EngineData& engine, int side, int row, const std::string& next) {
  const std::string& first = engine.FlowTable[side][1][row];
  if (IsBlank(first) || IsBlank(next)) return "";
  const std::string joined =
      first.substr(first.find_first_not_of(' ')) + next.substr(next.find_first_not_of(' '));
  double value = 0;
  if (!IsValueLine(joined) || !ReadsAsNumber(joined, value)) return "";
  double above = 0;
  if (row + 2 < kSignFlowRows) above = LeadingNumber(engine.FlowTable[side][1][row + 2]);
  if (above <= 0) {
    for (int r = 0; r < kSignFlowRows; ++r)
      above = std::max(above, 1.5 * LeadingNumber(engine.FlowTable[side][1][r]));
  }
  const double firstValue = LeadingNumber(first);
  const double before = row > 0 ? LeadingNumber(engine.FlowTable[side][1][row - 1]) : 0;
  if (row > 0 && (firstValue >= before || value <= before)) return "";
  // A number cut in two keeps a tenth of it, or less, in its first part.
  return firstValue <= kSplitPart * value && value <= above ? joined : "";
}

// True for row `row` of side `side` when its reading gives a coefficient
// far below any port's: a bench may read it, a lift read as a reading
// gives it too.
bool BelowAnyPort(const EngineData& engine, int side, int row, bool millimetres) {
  const auto coef = FlowRowCoefficient(engine, side, row, millimetres);
  return coef && ReadingBelowAnyPort(LeadingNumber(engine.FlowTable[side][1][row]),
                                     LeadingNumber(engine.FlowTable[side][0][row]), *coef);
}

// True when every row after row `row` of side `side` that has a reading
// has a lift too.
bool LiftsBelow(const EngineData& engine, int side, int row) {
  for (int r = row + 1; r < kSignFlowRows; ++r)
    if (!IsBlank(engine.FlowTable[side][1][r]) && LeadingNumber(engine.FlowTable[side][0][r]) <= 0)
      return false;
  return true;
}

// A line written twice or split in the exhaust table pushes its last
// reading out of it, into the first line of the comment that follows the
// table. Such a comment, a number larger than any lift that fits among the
// readings, shows it together with a row that no editor makes
// and no port gives: two rows side by side that read the same (a reading
// written twice), a reading no more than a lift and far below any port's
// that is the first row's, with a lift or, without one, above rows that all
// have theirs, or that is its own row's lift (the lifts moved one row on: in
// a table of lifts then readings the last lift into the first reading and
// the heading's blank line into the first lift, in one of lifts and
// readings in turn a lift into its own row's reading), a reading of 0
// written out, or two readings that together are the one between their
// neighbours (a reading split in two). A low reading alone is no sign: a
// bench reads a trickle at a low lift, and a user types it.
void PushedOutReadingSign(const EngineData& engine, double highestLift, bool millimetres,
                          std::vector<MovedLineSign>& signs) {
  const int side = 1;
  double lowest = 0;
  double highest = 0;
  for (int row = 0; row < kSignFlowRows; ++row) {
    const double reading = LeadingNumber(engine.FlowTable[side][1][row]);
    if (reading <= 0) continue;
    lowest = lowest == 0 ? reading : std::min(lowest, reading);
    highest = std::max(highest, reading);
  }
  if (highest == 0) return;
  std::string pushedOut;
  // A whole reading pushed out was the last row's, the highest of the
  // table; only part of one is pushed out by a split.
  bool wholeLastReading = false;
  for (int component : {0, 2}) {
    const std::string line =
        FirstCommentLine(engine.ComponentComments[static_cast<std::size_t>(component)]);
    double value = 0;
    if (IsValueLine(line) && ReadsAsNumber(line, value) && value > highestLift &&
        value >= lowest && value <= 1.5 * highest) {
      pushedOut = line;
      wholeLastReading = value >= highest;
      break;
    }
  }
  if (pushedOut.empty()) return;
  const std::string comment = ", and the comment after the table starts with '" + pushedOut +
                              "', a reading that fits the table";
  for (int row = 0; row < kSignFlowRows; ++row) {
    const std::string& text = engine.FlowTable[side][1][row];
    const double reading = LeadingNumber(text);
    const double lift = LeadingNumber(engine.FlowTable[side][0][row]);
    std::string why;
    if (!IsBlank(text) && reading == 0) {
      why = "row " + std::to_string(row + 1) + " reads 0" + comment + ": a line split in two";
    } else if (reading <= 0) {
      continue;
    } else if (wholeLastReading && reading <= kHighestTypedLift &&
               BelowAnyPort(engine, side, row, millimetres) &&
               ((row == 0 && (lift > 0 || LiftsBelow(engine, side, row))) || reading == lift)) {
      why = "row " + std::to_string(row + 1) + " " +
            (lift == 0      ? std::string("has no lift and a reading no more than a lift")
             : reading == lift ? "reads its own lift, far below any port's"
                               : "reads no more than a lift, far below any port's") +
            comment + ": the lifts moved one row on";
    } else if (wholeLastReading && row > 0 &&
               reading == LeadingNumber(engine.FlowTable[side][1][row - 1])) {
      why = "rows " + std::to_string(row) + " and " + std::to_string(row + 1) + " read the same" +
            comment + ": a reading written twice";
    } else if (const std::string& next =
                   row + 1 < kSignFlowRows ? engine.FlowTable[side][1][row + 1] : pushedOut;
               !SplitReading(engine, side, row, next).empty()) {
      why = "row " + std::to_string(row + 1) + " reads '" + text + "', and with the '" + next +
            "' after it makes '" + SplitReading(engine, side, row, next) +
            "', a reading that fits between its neighbours" + comment + ": a reading split in two";
    } else {
      continue;
    }
    signs.push_back({SignPlace::FlowReading, -1, side, row, text, why});
    return;
  }
}

// The heading lines above each side's table hold no setting, and nothing
// the program writes puts a number there: one is a lift or a reading moved
// up or down.
void HeaderSigns(const EngineData& engine, std::vector<MovedLineSign>& signs) {
  for (int side = 0; side < 2; ++side) {
    const std::string* headers[] = {&engine.FlowTableHeader1[static_cast<std::size_t>(side)],
                                    &engine.FlowTableHeader2[static_cast<std::size_t>(side)],
                                    &engine.FlowTableHeader3[static_cast<std::size_t>(side)]};
    for (int h = 0; h < 3; ++h) {
      if (!IsValueLine(*headers[h])) continue;
      signs.push_back({SignPlace::FlowHeader, -1, side, h, *headers[h],
                       "the heading lines above a flow table hold no number: a lift or a reading "
                       "moved there"});
    }
  }
}

void FlowTableSigns(const EngineData& engine, bool millimetres, std::vector<MovedLineSign>& signs) {
  for (int side = 0; side < 2; ++side) {
    const double highestLift = HighestFlowTableLift(engine, side, millimetres);
    for (int row = 0; row < kSignFlowRows; ++row) {
      const std::string& liftText = engine.FlowTable[side][0][row];
      const std::string& readingText = engine.FlowTable[side][1][row];
      const bool liftRead = HoldsNumberOrNothing(liftText);
      const bool readingRead = HoldsNumberOrNothing(readingText);
      if (!liftRead)
        signs.push_back(
            {SignPlace::FlowLift, -1, side, row, liftText, NotANumberReason(liftText, "a lift")});
      if (!readingRead)
        signs.push_back({SignPlace::FlowReading, -1, side, row, readingText,
                         NotANumberReason(readingText, "a reading")});
      if (!liftRead || !readingRead) continue;
      const double lift = LeadingNumber(liftText);
      if (lift < 0 || lift > highestLift)
        signs.push_back({SignPlace::FlowLift, -1, side, row, liftText,
                         lift < 0 ? "no lift is below 0: another setting's value stands there"
                                  : "no valve opens so far, " + PlainText(highestLift) +
                                        " in at most: a reading stands where a lift belongs"});
    }
  }
  PushedOutReadingSign(engine, HighestFlowTableLift(engine, 1, millimetres), millimetres, signs);
}

}  // namespace

std::optional<double> FlowRowCoefficient(const EngineData& engine, int side, int row,
                                         bool millimetres) {
  double reading = LeadingNumber(engine.FlowTable[side][1][row]);
  const double diameter = ValveDiameterInches(engine, side, millimetres);
  if (reading == 0 || diameter == 0) return std::nullopt;
  double count = ValveCount(engine, side);
  double coef = 0;
  CalcFlowCoef(engine.Number(slot::IntakeFlowTestPressure + side), count, diameter,
               LeadingNumber(engine.FlowTable[side][0][row]), reading, coef);
  return coef;
}

std::vector<MovedLineSign> FindMovedLineSigns(const EngineData& engine, bool millimetres) {
  std::vector<MovedLineSign> signs;
  SlotSigns(engine, signs);
  HeaderSigns(engine, signs);
  FlowTableSigns(engine, millimetres, signs);
  return signs;
}

}  // namespace vm
