#include "editors/flow_table_sheet.h"

#include <algorithm>
#include <cmath>

#include "editors/head_rules.h"
#include "editors/spec_values.h"
#include "engine/flow_coef.h"
#include "engine/flow_table_lifts.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {

namespace {

constexpr const char* kProgramName = "Velmora Pro v3.3";

int StoredListIndex(const std::string& stored) {
  if (TrimBlanks(stored).empty()) return -1;
  return static_cast<int>(RoundHalfEven(LeadingNumber(stored)));
}

Message Refusal(const std::string& text) { return {text, "Velmora Pro", Icon::None, Buttons::OK}; }

void RefreshRow(FlowTableSheet& sheet, FlowTableRow& row) {
  row.ld = LiftOverDiameter(sheet, row.lift);
  row.coef = RowCoefficient(sheet, row);
}

bool Unchanged(const std::string& typed, const std::string& focusValue) {
  return LeadingNumber(typed) == LeadingNumber(focusValue);
}

// A typed text is blank or one number and nothing else: "9,5" on a
// point desktop, "4..0" or "10.5abc" would otherwise be read by their
// leading number and calculated with unseen. Text the box already held
// is not typed. The advice about a comma weighs its readings by the box's
// `limits` where it has any.
std::optional<Message> NotOneNumber(const FlowTableSheet& sheet, const std::string& caption,
                                    const std::string& typed, const std::string& focusValue,
                                    const std::optional<SpecLimits>& limits = std::nullopt) {
  if (typed == focusValue || TrimBlanks(typed).empty()) return std::nullopt;
  if (TypedNumber(typed, sheet.decimalComma)) return std::nullopt;
  return NotANumberWarning(caption, TrimBlanks(typed), sheet.decimalComma, limits);
}

// The ranges of the lift and L/D boxes.
constexpr SpecLimits kLiftLimits{3, 0.01f, false};
constexpr SpecLimits kLdLimits{1, 0.001f, false};

// A flow coefficient is the flow measured over that of a perfect nozzle as
// large as the valve's opening: its curtain, or its face once the lift
// passes a quarter of its diameter. The best race ports reach about .7 of
// it. At 1 a port would flow more than the perfect nozzle, which none does:
// the CFM, the lift or the test pressure is not what the bench read. The
// table still takes such a row by every road that makes one (its flow, its
// lift or L/D, the test pressure, the factor buttons, the head's valve
// diameter or valve count), since the run can use it, and says so under
// the table for as long as the row stands.
constexpr double kHighestFlowCoef = 1;

constexpr const char* kLiftCaption = "Valve Lift, in";
constexpr const char* kLdCaption = "Valve L/D";
constexpr const char* kFlowCaption = "Flow, CFM";
constexpr const char* kTestPressureCaption = "Test Pressure";

// The editors' warning for a value typed into a box captioned `caption`.
Message Warning(const std::string& caption, const std::string& typed, const std::string& why) {
  return EditorWarning(caption, TrimBlanks(typed), why);
}

// The coefficient of a row with a lift, a flow and a valve diameter.
std::optional<double> Coefficient(const FlowTableSheet& sheet, const FlowTableRow& row) {
  double flow = LeadingNumber(row.flow);
  const double lift = LeadingNumber(row.lift);
  if (flow == 0 || sheet.valveDiameterInches == 0) return std::nullopt;
  // The calculation turns its flow and count into per-valve values: it
  // works on copies.
  double count = LeadingNumber(sheet.valveCountText);
  double coef = 0;
  CalcFlowCoef(sheet.testPressure, count, sheet.valveDiameterInches, lift, flow, coef);
  return coef;
}

}  // namespace

std::string ValveCountText(int valvesPortsIndex) {
  const int count = FlowTableValveCount(valvesPortsIndex);
  return std::to_string(count) + (count == 1 ? " Valve" : " Valves");
}

FlowTableSheet LoadFlowTableSheet(const EngineData& engine, int side, bool millimetres) {
  FlowTableSheet sheet;
  sheet.side = side;
  sheet.millimetres = millimetres;
  const bool intake = side == kIntakeSide;
  const std::string sideName = intake ? "Intake" : "Exhaust";
  sheet.tip = std::string("Tip:  It is best to have one point at a Valve L/D of close to .25.") +
              (intake ? "  Use radiused (or clay) entrance when flowing intake."
                      : "  Use port extension pipe when flowing exhaust.  See page 103.");
  sheet.testPressure = LeadingNumber(engine.SpecStore[slot::IntakeFlowTestPressure + side]);
  sheet.caption = sideName + " Flow Table";
  sheet.sideLabel = sideName + " Flow for ";
  FollowValveSpecs(sheet, engine);
  for (int r = 0; r < kFlowTableRows; ++r) {
    FlowTableRow& row = sheet.rows[static_cast<std::size_t>(r)];
    row.lift = engine.FlowTable[side][0][r];
    row.flow = engine.FlowTable[side][1][r];
    RefreshRow(sheet, row);
  }
  return sheet;
}

bool FollowValveSpecs(FlowTableSheet& sheet, const EngineData& engine) {
  const int first = slot::IntakeValvesPorts + kHeadSideStride * sheet.side;
  const std::string count = ValveCountText(StoredListIndex(engine.SpecStore[first]));
  const double d = LeadingNumber(engine.SpecStore[first + kValveDiameterItem]);
  const double inches = ValveDiameterInches(engine, sheet.side, sheet.millimetres);
  const std::string label = "Inches Water Pressure  " + count + ", " + SignedText(d) +
                            (sheet.millimetres ? " mm" : "\"") + " dia";
  if (count == sheet.valveCountText && inches == sheet.valveDiameterInches &&
      label == sheet.pressureLabel)
    return false;
  // An L/D as typed stands while the diameter it was typed against does.
  const bool newDiameter = inches != sheet.valveDiameterInches;
  sheet.valveCountText = count;
  sheet.valveDiameterInches = inches;
  sheet.pressureLabel = label;
  for (FlowTableRow& row : sheet.rows) {
    if (newDiameter) row.ld = LiftOverDiameter(sheet, row.lift);
    row.coef = RowCoefficient(sheet, row);
  }
  return true;
}

std::string LiftOverDiameter(const FlowTableSheet& sheet, const std::string& lift) {
  const double l = LeadingNumber(lift);
  // Without a valve diameter there is no L/D to show.
  if (l == 0 || sheet.valveDiameterInches == 0) return "";
  return FormatMask(l / sheet.valveDiameterInches, "#.000");
}

std::string RowCoefficient(const FlowTableSheet& sheet, const FlowTableRow& row) {
  const auto coef = Coefficient(sheet, row);
  return coef ? FormatMask(*coef, "#.000") : "";
}

void RefreshCoefficients(FlowTableSheet& sheet) {
  for (FlowTableRow& row : sheet.rows) row.coef = RowCoefficient(sheet, row);
}

std::vector<int> RowsAtFlowCoefOfOneOrMore(const FlowTableSheet& sheet) {
  std::vector<int> rows;
  for (int r = 0; r < kFlowTableRows; ++r) {
    const auto coef = Coefficient(sheet, sheet.rows[static_cast<std::size_t>(r)]);
    if (coef && *coef >= kHighestFlowCoef) rows.push_back(r);
  }
  return rows;
}

std::string FlowCoefNote(const FlowTableSheet& sheet) {
  const std::vector<int> rows = RowsAtFlowCoefOfOneOrMore(sheet);
  if (rows.empty()) return "";
  std::string named;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k > 0) named += k + 1 == rows.size() ? " and " : ", ";
    named += std::to_string(rows[k] + 1);
  }
  const bool one = rows.size() == 1;
  return (one ? "Row " : "Rows ") + named + (one ? " gives" : " give") +
         " a Flow Coef of 1 or more, which no real port reaches: check " +
         (one ? "its" : "their") + " CFM and lift, and the test pressure.";
}

std::string TestPressureText(const FlowTableSheet& sheet) { return PlainText(sheet.testPressure); }

CellOutcome LeaveLift(FlowTableSheet& sheet, int row, const std::string& typedText,
                      const std::string& focusValue) {
  FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
  if (auto refusal = NotOneNumber(sheet, kLiftCaption, typedText, focusValue, kLiftLimits)) {
    r.lift = focusValue;
    return {true, refusal};
  }
  const std::string typed = WithDecimalPoint(typedText, sheet.decimalComma);
  if (Unchanged(typed, focusValue)) return {};
  const double lift = LeadingNumber(typed);
  if (lift < 0.01 || lift > 3) {
    r.lift = focusValue;
    return {true, Refusal("Lift must be between .01 and 3.")};
  }
  r.lift = typed;
  RefreshRow(sheet, r);
  return {true, std::nullopt};
}

CellOutcome LeaveLiftOverDiameter(FlowTableSheet& sheet, int row, const std::string& typedText,
                                  const std::string& focusValue) {
  FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
  if (auto refusal = NotOneNumber(sheet, kLdCaption, typedText, focusValue, kLdLimits)) {
    r.ld = focusValue;
    return {true, refusal};
  }
  const std::string typed = WithDecimalPoint(typedText, sheet.decimalComma);
  if (Unchanged(typed, focusValue)) return {};
  const double ld = LeadingNumber(typed);
  if (ld < 0.001 || ld > 1.0) {
    r.ld = focusValue;
    return {true, Refusal("L/D must be between .001 and 1.0.")};
  }
  if (sheet.valveDiameterInches == 0) {
    r.ld = focusValue;
    return {true, Refusal("An L/D needs the valve diameter, which is 0 in the head specs.")};
  }
  r.lift = FormatMask(ld * sheet.valveDiameterInches, "#.000");
  r.ld = typed;
  r.coef = RowCoefficient(sheet, r);
  return {true, std::nullopt};
}

CellOutcome LeaveFlow(FlowTableSheet& sheet, int row, const std::string& typedText,
                      const std::string& focusValue) {
  FlowTableRow& r = sheet.rows[static_cast<std::size_t>(row)];
  // Checked before the comparison: letters read as 0, as an empty box does.
  if (auto refusal = NotOneNumber(sheet, kFlowCaption, typedText, focusValue)) {
    r.flow = focusValue;
    return {true, refusal};
  }
  const std::string typed = WithDecimalPoint(typedText, sheet.decimalComma);
  if (Unchanged(typed, focusValue)) return {};
  // Blank leaves the row without a reading; a reading is above 0.
  if (!TrimBlanks(typed).empty() && !(LeadingNumber(typed) > 0)) {
    r.flow = focusValue;
    return {true, Warning(kFlowCaption, typed, "Value must be above 0")};
  }
  r.flow = typed;
  r.coef = RowCoefficient(sheet, r);
  return {true, std::nullopt};
}

std::string TestPressureCaption(const FlowTableSheet& sheet) {
  return std::string(sheet.side == kIntakeSide ? "Intake " : "Exhaust ") + kTestPressureCaption;
}

CellOutcome LeaveTestPressure(FlowTableSheet& sheet, const std::string& typedText,
                              const std::string& focusValue) {
  // Each side has a pressure of its own: the warning says whose it refused.
  const std::string caption = TestPressureCaption(sheet);
  if (auto refusal = NotOneNumber(sheet, caption, typedText, focusValue)) return {true, refusal};
  const std::string typed = WithDecimalPoint(typedText, sheet.decimalComma);
  if (Unchanged(typed, focusValue)) return {};
  // Left blank it is not given, which the check before a run reports. Air
  // flows through a port only with a pressure across it: at none or less
  // the bench reads nothing. Any other pressure is one a bench may run at,
  // and every row's coefficient follows it.
  if (!TrimBlanks(typed).empty() && !(LeadingNumber(typed) > 0))
    return {true, Warning(caption, typed, "Value must be above 0")};
  sheet.testPressure = LeadingNumber(typed);
  RefreshCoefficients(sheet);
  return {true, std::nullopt};
}

Message TestPressureRefusal(const std::string& text) {
  return EditorWarning(kTestPressureCaption, RewriteSpecNumber(text, false),
                       "Value must be above 0");
}

Message ClearFlowsQuestion() {
  return {
      "Clear out all CFM entries?\r\rIf you are not sure, answer No.  You will have to "
      "re-enter all CFM data if you answer Yes.",
      "Clear Out CFM Entries", Icon::Question, Buttons::YesNo, 2};
}

Message ClearAllQuestion() {
  return {
      "Clear out entire Flow Table?\r\rIf you are not sure, answer No.  You will have to "
      "re-enter all Lift and CFM data if you answer Yes.",
      "Clear Out Flow Table", Icon::Question, Buttons::YesNo, 2};
}

void ClearFlows(FlowTableSheet& sheet) {
  for (FlowTableRow& row : sheet.rows) {
    row.flow.clear();
    row.coef.clear();
  }
}

void ClearAll(FlowTableSheet& sheet) {
  for (FlowTableRow& row : sheet.rows) row = FlowTableRow{};
}

std::string FactorPrompt(int sign) {
  return std::string("Enter the percentage (%) to ") + (sign > 0 ? "Increase" : "Reduce") +
         " the flows in the Table, a number from .1 to 50%.";
}

std::string FactorTitle(int sign) {
  return std::string(sign > 0 ? "Increase" : "Reduce") + " Flow by a Percentage (%) Factor";
}

FlowFactorReading ReadFlowFactor(int sign, const std::string& answer, bool decimalComma) {
  FlowFactorReading reading;
  std::string typed = TrimBlanks(answer);
  if (!typed.empty() && typed.back() == '%') typed = TrimBlanks(typed.substr(0, typed.size() - 1));
  // A blank answer is no percentage at all: the range tells what is wanted.
  double pct = 0;
  if (!typed.empty()) {
    const std::optional<double> number = TypedNumber(typed, decimalComma);
    if (!number) {
      reading.refusal = NotANumberWarning(FactorTitle(sign), TrimBlanks(answer), decimalComma,
                                          SpecLimits{50, 0.1f, false});
      return reading;
    }
    pct = *number;
  }
  // Reducing by a negative number reduces by its size.
  if ((sign > 0 && pct < 0) || std::fabs(pct) < 0.1 || std::fabs(pct) > 50) {
    reading.refusal = Refusal("Enter a percent number from between .1% to 50%.  Try again.");
    return reading;
  }
  reading.factor = 1 + sign * 0.01 * std::fabs(pct);
  return reading;
}

std::string ScaledFlow(const std::string& flow, double factor) {
  if (flow.empty()) return flow;
  const double v = LeadingNumber(flow) * factor;
  return FormatMask(v, v > 300 ? "#####" : v > 30 ? "#####.#" : "#####.##");
}

void ScaleFlows(FlowTableSheet& sheet, double factor) {
  for (FlowTableRow& row : sheet.rows) {
    row.flow = ScaledFlow(row.flow, factor);
    row.coef = RowCoefficient(sheet, row);
  }
}

std::array<FlowGraphPoint, kFlowTableRows> FlowGraphPoints(const FlowTableSheet& sheet) {
  std::array<FlowGraphPoint, kFlowTableRows> points;
  std::array<bool, kFlowTableRows> plotted{};
  int chosen = 0;
  for (FlowGraphPoint& point : points) {
    double best = 0;
    int pick = -1;
    for (int r = 0; r < kFlowTableRows; ++r) {
      const double lift = LeadingNumber(sheet.rows[static_cast<std::size_t>(r)].lift);
      if (!plotted[static_cast<std::size_t>(r)] && lift > best) {
        best = lift;
        pick = r;
      }
    }
    if (pick >= 0) {
      plotted[static_cast<std::size_t>(pick)] = true;
      chosen = pick;
    }
    const FlowTableRow& row = sheet.rows[static_cast<std::size_t>(chosen)];
    point = {LeadingNumber(row.lift), LeadingNumber(row.flow), LeadingNumber(row.coef)};
  }
  return points;
}

std::string FlowTablePrintCaption(const std::string& caption, int blanks) {
  return kProgramName + std::string(static_cast<std::size_t>(blanks), ' ') + caption;
}

std::string FlowTablePrintLine(const std::tm& when, const std::string& headFile,
                               const std::string& comment) {
  return FormatDateTime(when, "dd-mm-yy  hh:mm am/pm") + "    Head File:" + headFile + "    " +
         comment;
}

FlowTableOrigin::FlowTableOrigin(const EngineData& engine, int side) : side_(side) {
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < kFlowTableRows; ++r) {
      rows_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
          engine.FlowTable[side][c][r];
    }
  }
  testPressure_ = engine.SpecStore[slot::IntakeFlowTestPressure + side];
}

bool FlowTableOrigin::Current(const EngineData& engine) const {
  if (side_ < 0) return false;
  return FlowTableOrigin(engine, side_).rows_ == rows_ &&
         engine.SpecStore[slot::IntakeFlowTestPressure + side_] == testPressure_;
}

bool FlowTableOrigin::Store(const FlowTableSheet& sheet, EngineData& engine) {
  if (!Current(engine) || sheet.side != side_) return false;
  for (int r = 0; r < kFlowTableRows; ++r) {
    engine.FlowTable[side_][0][r] = sheet.rows[static_cast<std::size_t>(r)].lift;
    engine.FlowTable[side_][1][r] = sheet.rows[static_cast<std::size_t>(r)].flow;
  }
  // An unchanged pressure keeps its text, so an empty one stays empty.
  std::string& pressure = engine.SpecStore[slot::IntakeFlowTestPressure + side_];
  if (LeadingNumber(pressure) != sheet.testPressure) pressure = SignedText(sheet.testPressure);
  *this = FlowTableOrigin(engine, side_);
  return true;
}

namespace {

double NiceTop(double value) {
  if (value <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (value <= step * power) return step * power;
  }
  return 10 * power;
}

}  // namespace

FlowGraphScale ScaleFlowGraph(const std::array<FlowGraphPoint, kFlowTableRows>& points) {
  double maxLift = 0, maxFlow = 0, maxCoef = 0;
  for (const FlowGraphPoint& p : points) {
    maxLift = std::max(maxLift, p.lift);
    maxFlow = std::max(maxFlow, p.flow);
    maxCoef = std::max(maxCoef, p.coef);
  }
  return {NiceTop(maxLift), NiceTop(maxFlow), NiceTop(std::max(maxCoef, 0.5))};
}

}  // namespace vm
