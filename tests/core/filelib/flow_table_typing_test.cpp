// Every row of every flow table the program ships, typed into as a user
// does: each box (lift, L/D, flow, test pressure, the factor buttons) with
// values across a flow bench's range, a row moved to a new point lift
// first and flow first, from the row as shipped and from the row cleared.
// A value is taken exactly where the bench could have read it: a lift of
// .01 to 3 in (an L/D of .001 to 1.0), a reading that flows and a pressure
// across the port, whatever coefficient the point gives, far below any
// port's or 1 and more; the line under the table names the rows at 1 or
// more. What is taken is saved by the program's own writer, read back by
// its reader, and shows no sign of damage.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "editors/flow_table_sheet.h"
#include "engine/flow_coef.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "shipped_files.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

// The values typed, on both sides of each box's range.
const std::vector<std::string> kLifts = {".009", ".010", ".025", ".05",  ".100", ".25",  ".4",
                                         ".650", "1",    "1.5",  "2.25", "3",    "3.001"};
const std::vector<std::string> kLds = {".0009", ".001", ".01", ".05", ".125",
                                       ".25",   ".5",   ".75", "1.0", "1.001"};
const std::vector<std::string> kFlows = {"-5", "0",  ".1", ".4",  "1",   "2",   "3.8",
                                         "6",  "20", "60", "150", "250", "400", "900"};
const std::vector<std::string> kPressures = {"-1", "0", "1", "2", "5", "10", "28", "40", "60"};
const std::vector<double> kPercents = {-5, 0.05, 0.1, 10, 25, 50, 51};
// The points a row is moved to: the lift's and the reading's ends and a
// few between.
const std::vector<std::string> kMoveLifts = {".009", ".010", ".05", ".25",
                                             ".650", "1.5",  "3",   "3.001"};
const std::vector<std::string> kMoveFlows = {"0", ".1", ".4", "2", "6", "60", "250", "900"};

struct Shipped {
  std::string name;
  int component = 0;
  bool metric = false;
  EngineData engine;
};

std::vector<Shipped> ShippedTables() {
  std::vector<Shipped> tables;
  for (const ShippedFile& file : ShippedFiles()) {
    if (file.component != kTotalEngine && file.component != kHead) continue;
    const std::string relative = file.library.empty() ? file.name : file.library + "/" + file.name;
    const std::string bytes = ReadFileBytes(ShippedDataDir() / relative).value_or("");
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    Shipped table{relative, file.component, IsMillimetreFile(lineOne), {}};
    LoadImageIntoEngine(ReadEngineFileBody(reader, file.component, false), table.engine);
    tables.push_back(std::move(table));
  }
  return tables;
}

// The coefficient of a point as the bench's formula gives it; nothing
// without a reading or a valve.
std::optional<double> Coefficient(const FlowTableSheet& sheet, double lift, double flow) {
  if (flow == 0 || sheet.valveDiameterInches == 0) return std::nullopt;
  double count = LeadingNumber(sheet.valveCountText);
  double coef = 0;
  CalcFlowCoef(sheet.testPressure, count, sheet.valveDiameterInches, lift, flow, coef);
  return coef;
}

// The rows whose coefficient, worked out from the sheet's values by the
// bench's formula, is 1 or more.
std::vector<int> RowsAtOneOrMore(const FlowTableSheet& sheet) {
  std::vector<int> rows;
  for (int r = 0; r < kFlowTableRows; ++r) {
    const FlowTableRow& row = sheet.rows[static_cast<std::size_t>(r)];
    const auto coef = Coefficient(sheet, LeadingNumber(row.lift), LeadingNumber(row.flow));
    if (coef && *coef >= 1) rows.push_back(r);
  }
  return rows;
}

enum class Box { Lift, Ld, Flow };

// The box's rule, told without the sheet: whether `typed` is taken as the
// sheet stands, in any row.
bool Expected(const FlowTableSheet& sheet, Box box, const std::string& typed) {
  const double value = LeadingNumber(typed);
  switch (box) {
    case Box::Lift:
      return value >= 0.01 && value <= 3;
    case Box::Ld:
      return value >= 0.001 && value <= 1.0 && sheet.valveDiameterInches != 0;
    case Box::Flow:
      return value > 0;
  }
  return false;
}

CellOutcome Type(FlowTableSheet& sheet, int row, Box box, const std::string& typed) {
  FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
  switch (box) {
    case Box::Lift:
      return LeaveLift(sheet, row, typed, r.lift);
    case Box::Ld:
      return LeaveLiftOverDiameter(sheet, row, typed, r.ld);
    case Box::Flow:
      return LeaveFlow(sheet, row, typed, r.flow);
  }
  return {};
}

class FlowTableTyping : public ::testing::Test {
 protected:
  // Types `typed` into the box and holds the outcome to the rule; true
  // when taken.
  bool TypeAndJudge(FlowTableSheet& sheet, int row, Box box, const std::string& typed,
                    const std::string& where) {
    const FlowTableRow before = sheet.rows[static_cast<std::size_t>(row)];
    // Typing the value the box holds changes nothing.
    const std::string& held = box == Box::Lift ? before.lift
                              : box == Box::Ld ? before.ld
                                               : before.flow;
    if (LeadingNumber(held) == LeadingNumber(typed)) return !TrimmedEmpty(held);
    const bool expected = Expected(sheet, box, typed);
    const CellOutcome out = Type(sheet, row, box, typed);
    ++typedValues_;
    const FlowTableRow& after = sheet.rows[static_cast<std::size_t>(row)];
    if (out.refusal.has_value() == expected) {
      if (wrong_.size() < 20)
        wrong_.push_back(where + " '" + typed +
                         "': " + (expected ? "refused: " + out.refusal->text : "taken"));
      return !out.refusal;
    }
    if (!expected) {
      ++refused_;
      EXPECT_EQ(after.lift, before.lift) << where;
      EXPECT_EQ(after.flow, before.flow) << where;
    }
    JudgeLine(sheet, where + " '" + typed + "'");
    return expected;
  }

  // The line under the table names exactly the rows at 1 or more.
  void JudgeLine(const FlowTableSheet& sheet, const std::string& where) {
    const std::vector<int> rows = RowsAtOneOrMore(sheet);
    if (!rows.empty()) ++atOneOrMore_;
    if (RowsAtFlowCoefOfOneOrMore(sheet) == rows && FlowCoefNote(sheet).empty() == rows.empty())
      return;
    if (wrong_.size() < 20) wrong_.push_back(where + ": the line names other rows");
  }

  static bool TrimmedEmpty(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
  }

  // Stores the sheet as the window does on closing, saves the engine with
  // the program's writer and reads it back: the table as typed, no sign.
  void SaveAndOpen(const Shipped& shipped, const FlowTableSheet& sheet, const std::string& where) {
    EngineData engine = shipped.engine;
    FlowTableOrigin origin(engine, sheet.side);
    ASSERT_TRUE(origin.Store(sheet, engine)) << where;
    const std::string bytes = WriteEngineFile(engine, shipped.component, shipped.metric);
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    const EngineFileImage image = ReadEngineFileBody(reader, shipped.component, false);
    EngineData read;
    LoadImageIntoEngine(image, read);
    ++saved_;
    for (int row = 0; row < kFlowTableRows; ++row) {
      const auto at = static_cast<std::size_t>(row);
      if (read.FlowTable[sheet.side][0][row] != sheet.rows[at].lift ||
          read.FlowTable[sheet.side][1][row] != sheet.rows[at].flow) {
        ADD_FAILURE() << where << ": row " << row + 1 << " came back otherwise";
        return;
      }
    }
    const EngineFileDamage damage = FindEngineFileDamage(bytes, image, ShippedDataDir());
    if (damage.line != 0 && notices_.size() < 20)
      notices_.push_back(where + ": line " + std::to_string(damage.line) + " '" + damage.value +
                         "': " + damage.reason);
    if (damage.line != 0) ++noticeCount_;
  }

  void TearDown() override {
    std::string list;
    for (const std::string& w : wrong_) list += "\n  " + w;
    EXPECT_TRUE(wrong_.empty()) << list;
    list.clear();
    for (const std::string& n : notices_) list += "\n  " + n;
    EXPECT_EQ(noticeCount_, 0) << list;
    std::cout << typedValues_ << " values typed, " << refused_ << " refused by the rule, "
              << atOneOrMore_ << " tables with a row at a coefficient of 1 or more, " << saved_
              << " tables saved and opened, " << noticeCount_ << " notices\n";
  }

  std::vector<std::string> wrong_;
  std::vector<std::string> notices_;
  int typedValues_ = 0;
  int refused_ = 0;
  int atOneOrMore_ = 0;
  int saved_ = 0;
  int noticeCount_ = 0;
};

std::string Where(const Shipped& s, int side, int row) {
  return s.name + (side == 0 ? " intake" : " exhaust") + " row " + std::to_string(row + 1);
}

// Each box alone, every row, every value.
TEST_F(FlowTableTyping, EachBoxTakesWhatABenchReadsAndTheSaveOpensWithoutANotice) {
  for (const Shipped& shipped : ShippedTables()) {
    for (int side = 0; side < 2; ++side) {
      const FlowTableSheet loaded = LoadFlowTableSheet(shipped.engine, side, shipped.metric);
      for (int row = 0; row < kFlowTableRows; ++row) {
        const std::string where = Where(shipped, side, row);
        for (const auto& [box, values] : {std::pair{Box::Lift, &kLifts}, std::pair{Box::Ld, &kLds},
                                          std::pair{Box::Flow, &kFlows}}) {
          for (const std::string& typed : *values) {
            FlowTableSheet sheet = loaded;
            if (TypeAndJudge(sheet, row, box, typed, where)) SaveAndOpen(shipped, sheet, where);
          }
        }
      }
      for (const std::string& typed : kPressures) {
        FlowTableSheet sheet = loaded;
        const bool expected = LeadingNumber(typed) > 0;
        const CellOutcome out = LeaveTestPressure(sheet, typed, TestPressureText(loaded));
        ++typedValues_;
        EXPECT_EQ(!out.refusal, expected) << Where(shipped, side, 0) << " pressure " << typed;
        if (!out.refusal) {
          // Every row's coefficient follows, as the bench's formula has it.
          for (const FlowTableRow& r : sheet.rows) {
            const auto coef = Coefficient(sheet, LeadingNumber(r.lift), LeadingNumber(r.flow));
            EXPECT_EQ(r.coef, coef ? FormatMask(*coef, "#.000") : "") << typed;
          }
          JudgeLine(sheet, Where(shipped, side, 0) + " pressure " + typed);
          SaveAndOpen(shipped, sheet, Where(shipped, side, 0) + " pressure " + typed);
        } else {
          ++refused_;
          EXPECT_EQ(sheet.testPressure, loaded.testPressure);
        }
      }
      for (const int sign : {1, -1}) {
        for (const double pct : kPercents) {
          FlowTableSheet sheet = loaded;
          const std::string answer = PlainText(pct);
          const FlowFactorReading reading = ReadFlowFactor(sign, answer, false);
          const bool expected =
              std::fabs(pct) >= 0.1 && std::fabs(pct) <= 50 && !(sign > 0 && pct < 0);
          ++typedValues_;
          EXPECT_EQ(reading.factor.has_value(), expected) << sign << " " << answer;
          if (!reading.factor) {
            ++refused_;
            continue;
          }
          // Pressed again and again, every press scales.
          for (int press = 0; press < 4; ++press) {
            ScaleFlows(sheet, *reading.factor);
            JudgeLine(sheet, Where(shipped, side, 0) + " factor " + answer);
            SaveAndOpen(shipped, sheet,
                        Where(shipped, side, 0) + " factor " + answer + " press " +
                            std::to_string(press + 1));
          }
        }
      }
    }
  }
}

// A row moved to a new point, lift first and flow first, from the row as
// shipped and from the row cleared: each value is judged as it is typed,
// and every point a bench reads is reached in both orders, without a
// made-up value between, whatever coefficient it gives.
TEST_F(FlowTableTyping, ARowMovesToAnyPointABenchReadsInBothOrders) {
  int unreached = 0;
  int moves = 0;
  for (const Shipped& shipped : ShippedTables()) {
    for (int side = 0; side < 2; ++side) {
      const FlowTableSheet loaded = LoadFlowTableSheet(shipped.engine, side, shipped.metric);
      for (int row = 0; row < kFlowTableRows; ++row) {
        const std::string where = Where(shipped, side, row);
        for (const bool cleared : {false, true}) {
          FlowTableSheet start = loaded;
          if (cleared) start.rows[static_cast<std::size_t>(row)] = FlowTableRow{};
          for (const std::string& lift : kMoveLifts) {
            for (const std::string& flow : kMoveFlows) {
              bool reached = true;
              for (const bool liftFirst : {true, false}) {
                FlowTableSheet sheet = start;
                const std::string how = where + (cleared ? " cleared" : "") +
                                        (liftFirst ? " lift first " : " flow first ") + lift +
                                        " / " + flow;
                if (liftFirst) {
                  TypeAndJudge(sheet, row, Box::Lift, lift, how);
                  TypeAndJudge(sheet, row, Box::Flow, flow, how);
                } else {
                  TypeAndJudge(sheet, row, Box::Flow, flow, how);
                  TypeAndJudge(sheet, row, Box::Lift, lift, how);
                }
                const FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
                reached = reached && LeadingNumber(r.lift) == LeadingNumber(lift) &&
                          LeadingNumber(r.flow) == LeadingNumber(flow);
                SaveAndOpen(shipped, sheet, how);
              }
              // A point a bench reads: in range and flowing.
              const double l = LeadingNumber(lift);
              const double f = LeadingNumber(flow);
              if (l < 0.01 || l > 3 || f <= 0) continue;
              ++moves;
              if (!reached) ++unreached;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(moves, 5000);
  EXPECT_EQ(unreached, 0);
}

}  // namespace
}  // namespace vm::testing
