// One rule for a flow-table row at a coefficient of 1 or more, whichever
// box moved it there: the flow, the lift, the L/D, the test pressure or the
// head's valve diameter or valve count, each alone and each pair in both orders, up to a
// row at 1 or more and back down. Every value in its box's range is taken,
// and the line under the table names exactly the rows whose coefficient,
// worked out from the stored values by the bench's formula, is 1 or more.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "editors/flow_table_sheet.h"
#include "engine/flow_coef.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {
namespace {

// A head as the user may have it: its valves/ports list position, its
// valve diameter (in the head's units) and the side's test pressure.
struct Head {
  int side;
  const char* valvesPorts;
  const char* diameter;
  bool millimetres;
  const char* pressure;
};

const Head kHeads[] = {
    {0, " 1", "2.02", false, " 28"}, {1, " 1", "1.6", false, " 28"},
    {0, " 0", "1.94", false, " 10"}, {0, " 3", "1.3", false, " 28"},
    {1, " 4", "1.1", false, " 60"},  {0, " 1", "51.3", true, " 28"},
};

// The values each road types: from well below any port's coefficient to
// far above 1, inside each box's range.
const std::vector<std::string> kFlows = {"40", "150", "260", "420", "900"};
const std::vector<std::string> kLifts = {".05", ".2", ".45", ".8"};
const std::vector<std::string> kLds = {".03", ".12", ".3"};
const std::vector<std::string> kPressures = {"1", "2", "5", "28", "60"};
const std::vector<double> kDiameterScales = {0.5, 0.8, 1.25};
const std::vector<std::string> kValvesPorts = {" 0", " 2", " 4"};

EngineData EngineOf(const Head& head) {
  EngineData engine;
  const int first = slot::IntakeValvesPorts + 8 * head.side;
  engine.SpecStore[first] = head.valvesPorts;
  engine.SpecStore[first + 1] = head.diameter;
  engine.SpecStore[slot::IntakeFlowTestPressure + head.side] = head.pressure;
  const char* lifts[] = {".1", ".2", ".3", ".4", ".5", ".6"};
  const char* flows[] = {"60", "120", "170", "205", "225", "235"};
  for (int r = 0; r < 6; ++r) {
    engine.FlowTable[head.side][0][r] = lifts[r];
    engine.FlowTable[head.side][1][r] = flows[r];
  }
  return engine;
}

// The rows at a coefficient of 1 or more, from the stored values alone:
// the valves counted as the list gives them, the diameter in inches.
std::vector<int> Oracle(const EngineData& engine, const Head& head, const FlowTableSheet& sheet) {
  const int first = slot::IntakeValvesPorts + 8 * head.side;
  const double index = LeadingNumber(engine.SpecStore[first]);
  const double valves = index == 0 ? 1 : index > 2 ? 3 : 2;
  double diameter = LeadingNumber(engine.SpecStore[first + 1]);
  if (head.millimetres) diameter /= 25.4;
  std::vector<int> rows;
  for (int r = 0; r < kFlowTableRows; ++r) {
    const FlowTableRow& row = sheet.rows[static_cast<std::size_t>(r)];
    double flow = LeadingNumber(row.flow);
    if (flow == 0 || diameter == 0) continue;
    double count = valves, coef = 0;
    CalcFlowCoef(sheet.testPressure, count, diameter, LeadingNumber(row.lift), flow, coef);
    if (coef >= 1) rows.push_back(r);
  }
  return rows;
}

// One road: a box typed into, or the head's diameter changed and the open
// table following it. `value` is an index into the road's values.
enum class Road { Flow, Lift, Ld, Pressure, Diameter, Valves };
const Road kRoads[] = {Road::Flow,     Road::Lift,     Road::Ld,
                       Road::Pressure, Road::Diameter, Road::Valves};

const char* NameOf(Road road) {
  switch (road) {
    case Road::Flow:
      return "flow";
    case Road::Lift:
      return "lift";
    case Road::Ld:
      return "L/D";
    case Road::Pressure:
      return "test pressure";
    case Road::Diameter:
      return "valve diameter";
    case Road::Valves:
      return "valves and ports";
  }
  return "";
}

std::size_t ValueCount(Road road) {
  switch (road) {
    case Road::Flow:
      return kFlows.size();
    case Road::Lift:
      return kLifts.size();
    case Road::Ld:
      return kLds.size();
    case Road::Pressure:
      return kPressures.size();
    case Road::Diameter:
      return kDiameterScales.size();
    case Road::Valves:
      return kValvesPorts.size();
  }
  return 0;
}

struct Table {
  Head head;
  EngineData engine;
  FlowTableSheet sheet;
};

Table Open(const Head& head) {
  Table t{head, EngineOf(head), {}};
  t.sheet = LoadFlowTableSheet(t.engine, head.side, head.millimetres);
  return t;
}

// Moves row `row` (or the whole table) by `road` to value `k`; the
// refusal, if any, comes back.
std::optional<Message> Move(Table& t, int row, Road road, std::size_t k) {
  FlowTableRow& r = t.sheet.rows[static_cast<std::size_t>(row)];
  switch (road) {
    case Road::Flow:
      return LeaveFlow(t.sheet, row, kFlows[k], r.flow).refusal;
    case Road::Lift:
      return LeaveLift(t.sheet, row, kLifts[k], r.lift).refusal;
    case Road::Ld:
      return LeaveLiftOverDiameter(t.sheet, row, kLds[k], r.ld).refusal;
    case Road::Pressure:
      return LeaveTestPressure(t.sheet, kPressures[k], TestPressureText(t.sheet)).refusal;
    case Road::Diameter: {
      const int at = slot::IntakeValvesPorts + 8 * t.head.side + 1;
      t.engine.SpecStore[at] =
          PlainText(LeadingNumber(t.head.diameter) * kDiameterScales[k]);
      FollowValveSpecs(t.sheet, t.engine);
      return std::nullopt;
    }
    case Road::Valves:
      t.engine.SpecStore[slot::IntakeValvesPorts + 8 * t.head.side] = kValvesPorts[k];
      FollowValveSpecs(t.sheet, t.engine);
      return std::nullopt;
  }
  return std::nullopt;
}

bool SameTable(const FlowTableSheet& a, const FlowTableSheet& b) {
  for (int r = 0; r < kFlowTableRows; ++r) {
    const FlowTableRow& x = a.rows[static_cast<std::size_t>(r)];
    const FlowTableRow& y = b.rows[static_cast<std::size_t>(r)];
    if (x.lift != y.lift || x.flow != y.flow || x.ld != y.ld || x.coef != y.coef) return false;
  }
  return a.testPressure == b.testPressure && a.valveDiameterInches == b.valveDiameterInches &&
         a.pressureLabel == b.pressureLabel;
}

// Two roads that move different things end where they end in either order;
// the L/D and the lift both move the lift, and an L/D turns into a lift by
// the diameter standing as it is typed.
bool Commute(Road a, Road b) {
  auto movesLift = [](Road r) { return r == Road::Lift || r == Road::Ld; };
  if (movesLift(a) && movesLift(b)) return false;
  if ((a == Road::Ld && b == Road::Diameter) || (a == Road::Diameter && b == Road::Ld))
    return false;
  return a != b;
}

class FlowCoefRoads : public ::testing::Test {
 protected:
  // The table as it stands follows the rule: the rows named are those the
  // oracle finds, the line says so exactly when there are any.
  void Judge(const Table& t, const std::string& where) {
    const std::vector<int> expected = Oracle(t.engine, t.head, t.sheet);
    ++judged_;
    if (!expected.empty()) ++atOneOrMore_;
    if (RowsAtFlowCoefOfOneOrMore(t.sheet) != expected ||
        FlowCoefNote(t.sheet).empty() != expected.empty())
      Fault(where + ": the rows named are not those at 1 or more");
    for (int r : expected) {
      if (FlowCoefNote(t.sheet).find(std::to_string(r + 1)) == std::string::npos)
        Fault(where + ": row " + std::to_string(r + 1) + " not named");
    }
  }

  void Taken(const std::optional<Message>& refusal, const std::string& where) {
    if (refusal) Fault(where + ": refused: " + refusal->text);
  }

  void Fault(const std::string& what) {
    if (faults_.size() < 20) faults_.push_back(what);
    ++faultCount_;
  }

  void TearDown() override {
    std::string list;
    for (const std::string& f : faults_) list += "\n  " + f;
    EXPECT_EQ(faultCount_, 0) << list;
    EXPECT_GT(atOneOrMore_, 500);
    EXPECT_GT(judged_ - atOneOrMore_, 500);
    std::cout << judged_ << " tables judged, " << atOneOrMore_ << " with rows at 1 or more, "
              << pairs_ << " pairs of roads in both orders\n";
  }

  std::vector<std::string> faults_;
  int faultCount_ = 0;
  int judged_ = 0;
  int atOneOrMore_ = 0;
  int pairs_ = 0;
};

std::string Where(const Head& head, int row, const std::string& what) {
  return std::string(head.side == 0 ? "intake " : "exhaust ") + head.diameter +
         (head.millimetres ? " mm" : " in") + " row " + std::to_string(row + 1) + ": " + what;
}

// Each road alone, to each of its values and back to where it began: up to
// a coefficient of 1 or more and down again, every step taken.
TEST_F(FlowCoefRoads, EachRoadAloneIsTakenUpAndDownAndTheLineFollows) {
  for (const Head& head : kHeads) {
    for (int row : {0, 3, 5}) {
      for (Road road : kRoads) {
        for (std::size_t up = 0; up < ValueCount(road); ++up) {
          for (std::size_t down = 0; down < ValueCount(road); ++down) {
            Table t = Open(head);
            const std::string where = Where(head, row, NameOf(road));
            Taken(Move(t, row, road, up), where);
            Judge(t, where + " " + std::to_string(up));
            // From wherever it stands, a row at 1 or more included, the
            // next value is taken too.
            Taken(Move(t, row, road, down), where);
            Judge(t, where + " " + std::to_string(up) + " then " + std::to_string(down));
          }
        }
      }
    }
  }
}

// Every pair of roads in both orders: the same rule after each step, and
// the same table and line at the end where the two roads move different
// things.
TEST_F(FlowCoefRoads, EveryPairOfRoadsInBothOrdersEndsUnderTheSameRule) {
  for (const Head& head : kHeads) {
    for (int row : {0, 3, 5}) {
      for (Road a : kRoads) {
        for (Road b : kRoads) {
          if (a >= b) continue;
          for (std::size_t ka = 0; ka < ValueCount(a); ++ka) {
            for (std::size_t kb = 0; kb < ValueCount(b); ++kb) {
              const std::string where = Where(head, row, std::string(NameOf(a)) + " " +
                                                             std::to_string(ka) + " / " +
                                                             NameOf(b) + " " + std::to_string(kb));
              Table first = Open(head);
              Taken(Move(first, row, a, ka), where);
              Judge(first, where + " (first of a then b)");
              Taken(Move(first, row, b, kb), where);
              Judge(first, where + " (a then b)");
              Table second = Open(head);
              Taken(Move(second, row, b, kb), where);
              Judge(second, where + " (first of b then a)");
              Taken(Move(second, row, a, ka), where);
              Judge(second, where + " (b then a)");
              ++pairs_;
              if (Commute(a, b) &&
                  (!SameTable(first.sheet, second.sheet) ||
                   FlowCoefNote(first.sheet) != FlowCoefNote(second.sheet)))
                Fault(where + ": the two orders end apart");
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vm
