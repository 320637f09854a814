// The flow-bench test's head import.
#include "examples/flow_bench_import.h"

#include <cmath>
#include <vector>

#include "editors/flow_table_sheet.h"
#include "engine/engine_volumes.h"
#include "engine/flow_coef.h"
#include "engine/spec_slots.h"
#include "examples/flow_bench_lifts.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "platform/unit_factors.h"

namespace vm {
namespace {

// Only the first hundred rows of a side take part in the averages and the
// table, and readings under 3 per cent of the peak count as no flow.
constexpr std::size_t kUsedRows = 100;
constexpr double kStrongShare = 0.03;
constexpr int kTableRows = 8;
// Lift over valve diameter of the rows a crowded table keeps.
constexpr double kTableLiftRatios[] = {0, 0.05, 0.10, 0.15, 0.20, 0.30, 1.0};
constexpr double kCoefficientLiftRatio = 0.25;

const char* SideName(int side) { return side == kFlowBenchIntake ? "Intake" : "Exhaust"; }

std::string Size(double inches, bool metric, const char* inchMask) {
  return metric ? FormatMask(inches * units::kMmPerInch, "####.##") : FormatMask(inches, inchMask);
}

std::size_t UsedRows(const FlowBenchSide& side) { return std::min(side.rows.size(), kUsedRows); }

// The first candidate row whose lift is nearest `target`; nothing when the
// side has no candidate.
LiftRow* NearestCandidate(FlowBenchSide& side, double target) {
  LiftRow* best = nullptr;
  double bestDistance = 1000;
  for (std::size_t r = 0; r < UsedRows(side); ++r) {
    LiftRow& row = side.rows[r];
    const double distance = std::fabs(target - row.lift);
    if (row.mark == 1 && distance < bestDistance) {
      best = &row;
      bestDistance = distance;
    }
  }
  return best;
}

// Marks the rows measured on enough cylinders and flowing enough as
// candidates, asking for fewer cylinders until there are as many as strong
// rows or more than seven. The number marked in the last round.
int MarkCandidates(FlowBenchSide& side, int portCount, double peak, int strongRows) {
  int least = static_cast<int>(RoundHalfEven(portCount / 2.0));
  for (;;) {
    int marked = 0;
    for (std::size_t r = 0; r < UsedRows(side); ++r) {
      LiftRow& row = side.rows[r];
      if (row.count >= least && row.flow > kStrongShare * peak) {
        row.mark = 1;
        ++marked;
      }
    }
    if (marked >= strongRows || marked > 7 || least <= 1) return marked;
    --least;
  }
}

void ImportSide(const FlowBenchTest& test, FlowBenchSide& side, int s,
                const FlowImportOptions& options, bool metric, EngineData& engine,
                std::string& notes) {
  auto item = [&](int k) -> std::string& {
    return engine.SpecStore[slot::IntakeValvesPorts + k + 8 * s];
  };
  const auto& header = test.header;
  const bool blankOut = options[kImportBlankOut] == 1;

  double peak = 0;
  int strongRows = 0;
  for (std::size_t r = 0; r < UsedRows(side); ++r) {
    LiftRow& row = side.rows[r];
    if (row.count > 0) row.flow /= row.count;
    peak = std::max(peak, row.flow);
  }
  for (std::size_t r = 0; r < UsedRows(side); ++r)
    if (side.rows[r].count > 0 && side.rows[r].flow > kStrongShare * peak) ++strongRows;

  std::string code = header[static_cast<std::size_t>(svl::kIntakeValveCode + svl::kSideStep * s)];
  if (code.empty()) code = "0";
  const double codeValue = LeadingNumber(code);
  double valves = codeValue > 2 ? 3 : codeValue == 0 ? 1 : 2;
  item(0) = code;
  const std::string& diameterText =
      header[static_cast<std::size_t>(svl::kIntakeValveDiameter + svl::kSideStep * s)];
  const double diameter = LeadingNumber(diameterText);
  item(1) = metric ? Size(diameter, true, "") : diameterText;

  if (test.headSection) {
    const double volume = LeadingNumber(
        header[static_cast<std::size_t>(svl::kIntakePortVolume + svl::kSideStep * s)]);
    const std::string& lengthText =
        header[static_cast<std::size_t>(svl::kIntakePortLength + svl::kSideStep * s)];
    const double length = LeadingNumber(lengthText);
    item(3) = metric ? Size(length, true, "") : lengthText;
    const double port = length <= 0 ? 0 : std::sqrt(volume / 0.7854 / length / 16.39);
    item(2) = Size(port, metric, "###.00");
  } else if (blankOut) {
    item(3).clear();
    item(2).clear();
  }

  const int marked = MarkCandidates(side, test.portCount, peak, strongRows);
  if (LiftRow* row = NearestCandidate(side, kCoefficientLiftRatio * diameter)) {
    const double pressure =
        LeadingNumber(header[static_cast<std::size_t>(svl::kIntakeTestPressure + s)]);
    double flow = row->flow;  // the coefficient takes the flow per valve
    double coefficient = 0;
    CalcFlowCoef(pressure, valves, diameter, row->lift, flow, coefficient);
    item(4) = FormatMask(coefficient, "##.000");
  } else {
    notes += std::string("The ") + SideName(s) +
             " side of this test has no reading that flows; its flow coefficient was kept.\r";
  }

  if (marked > kTableRows || strongRows > kTableRows) {
    for (double ratio : kTableLiftRatios)
      if (LiftRow* row = NearestCandidate(side, ratio * diameter)) row->mark = 2;
  } else {
    for (LiftRow& row : side.rows)
      if (row.mark == 1) row.mark = 2;
  }
  int k = 0;
  for (std::size_t r = 0; r < UsedRows(side) && k < kTableRows; ++r) {
    const LiftRow& row = side.rows[r];
    if (row.mark != 2) continue;
    engine.FlowTable[s][0][k] = FormatMask(row.lift, "##.000");
    engine.FlowTable[s][1][k] = row.count <= 0 ? "0" : FormatMask(row.flow, "####.0");
    ++k;
  }
  for (; k < kTableRows; ++k) engine.FlowTable[s][0][k] = engine.FlowTable[s][1][k] = "";

  if (blankOut) {
    item(5).clear();
    item(7) = "-1";
    engine.SpecStore[slot::IntakeUseSingleFlowCoef + s] = "0";
  }
  const std::string& pressure = header[static_cast<std::size_t>(svl::kIntakeTestPressure + s)];
  engine.SpecStore[slot::IntakeFlowTestPressure + s] = pressure;
  // A bench's pressure codes reach 160 in, and any pressure above 0 runs as
  // the bench's own. None, or one below 0, the check before a run stops at,
  // which is said here where the user can see where it came from.
  if (!(LeadingNumber(pressure) > 0))
    notes += std::string("The ") + SideName(s) +
             " side of this test: " + TestPressureRefusal(pressure).text +
             ".  Correct it in the head's flow table before calculating.\r";
}

void ImportComments(const FlowBenchTest& test, const FlowImportOptions& options,
                    EngineData& engine) {
  std::string& comments = engine.ComponentComments[kHead];
  const std::string crlf = "\r\n";
  if (options[kImportEraseComments] == 1) comments.clear();
  if (options[kImportTestComments] == 1) comments = test.testComments + comments;
  if (test.headSection) {
    if (options[kImportHeadComments] == 1) comments = test.headComments + crlf + comments;
    if (options[kImportCustomer] == 1)
      comments = "Customer: " + test.header[svl::kCustomer] + crlf + comments;
    if (options[kImportHeadNumber] == 1)
      comments = "Head #: " + test.header[svl::kHeadNumber] + crlf + comments;
  }
  if (options[kImportEraseHeadName] == 1) engine.ComponentFileNames[kHead] = "Untitled";
}

// Both sides gathered, the exhaust first; false with the message shown when
// the test cannot be used.
bool GatherSides(const FlowBenchTest& test, const std::string& fileName,
                 std::array<FlowBenchSide, 2>& sides) {
  for (int s : {kFlowBenchExhaust, kFlowBenchIntake}) {
    sides[static_cast<std::size_t>(s)] = CheckUnusualFlowData(test, s);
    if (sides[static_cast<std::size_t>(s)].tooManyLifts) {
      ShowMessage(FlowBenchRefusalMessage(fileName, FlowBenchRefusal::kTooManyLifts));
      return false;
    }
  }
  return true;
}

}  // namespace

bool CheckFlowBenchTest(const FlowBenchTest& test, const std::string& fileName) {
  std::array<FlowBenchSide, 2> sides;
  if (!GatherSides(test, fileName, sides)) return false;
  bool usable = true;
  for (int s : {kFlowBenchExhaust, kFlowBenchIntake}) {
    const FlowBenchSide& side = sides[static_cast<std::size_t>(s)];
    if (side.unusualCount == 0) continue;
    if (Ask(UnusualDataQuestion(side), kUnusualDataTitle, Buttons::YesNoCancel, Icon::Question) !=
        Answer::Yes)
      usable = false;
  }
  return usable;
}

bool ImportFlowBenchHead(const FlowBenchTest& test, const std::string& fileName,
                         const FlowImportOptions& options, bool metric, EngineData& engine) {
  std::array<FlowBenchSide, 2> sides;
  if (!GatherSides(test, fileName, sides)) return false;
  std::string notes;
  ImportSide(test, sides[kFlowBenchExhaust], kFlowBenchExhaust, options, metric, engine, notes);
  if (options[kImportBlankOut] == 1) engine.SpecStore[slot::HeadMaterial] = "-1";
  ImportSide(test, sides[kFlowBenchIntake], kFlowBenchIntake, options, metric, engine, notes);
  if (options[kImportBlankOut] == 1) engine.SpecStore[slot::CompressionRatio].clear();
  ImportComments(test, options, engine);
  engine.ChangedFlags[kHead] = 1;
  engine.ChangedFlags[0] = 1;
  if (!notes.empty()) ShowMessage(notes);
  return true;
}

}  // namespace vm
