#pragma once
// The head flow table as its window shows it, without the widgets: the
// eight flow-bench rows of one side (lift, L/D, flow and the coefficient
// each point implies), the test pressure and the labels, filled from the
// spec store and written back only where they came from. Also the rules
// of its boxes, its clear and factor operations, the points of its graph
// and the line printed with it.
#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

inline constexpr int kFlowTableRows = 8;

struct FlowTableRow {
  std::string lift;  // inches, as typed
  std::string ld;    // lift over valve diameter, "#.000", derived
  std::string flow;  // CFM, as typed
  std::string coef;  // "#.000" or empty, derived
};

struct FlowTableSheet {
  int side = 0;  // 0 intake, 1 exhaust
  std::array<FlowTableRow, kFlowTableRows> rows;
  double testPressure = 0;         // inches of water
  std::string valveCountText;      // "1 Valve", "2 Valves", "3 Valves"
  double valveDiameterInches = 0;  // inches, also in millimetre mode
  bool millimetres = false;        // the head's diameters are in mm
  bool decimalComma = false;       // the desktop writes decimals with a comma
  std::string caption;             // "Intake Flow Table"
  std::string sideLabel;           // "Intake Flow for "
  std::string pressureLabel;       // "Inches Water Pressure  2 Valves,  2.02\" dia"
  std::string tip;                 // the flow-bench tip under the graph
};

// The valve count text of a valves/ports list position (-1 none).
std::string ValveCountText(int valvesPortsIndex);

// Fills the sheet of `side` from the flow table, the test pressure and
// the side's valve specs.
FlowTableSheet LoadFlowTableSheet(const EngineData& engine, int side, bool millimetres);

// Takes the side's valve count and diameter as the head specs hold them
// now, with the L/D and coefficient of every row, the rows themselves kept
// as they stand; false when the specs are those the sheet shows already.
bool FollowValveSpecs(FlowTableSheet& sheet, const EngineData& engine);

// The L/D and coefficient a row shows: empty without a lift (L/D), a flow
// (coefficient) or a valve diameter (both).
std::string LiftOverDiameter(const FlowTableSheet& sheet, const std::string& lift);
std::string RowCoefficient(const FlowTableSheet& sheet, const FlowTableRow& row);
void RefreshCoefficients(FlowTableSheet& sheet);

// The rows (from 0) whose coefficient is 1 or more, more than a perfect
// nozzle as large as the valve's opening would flow, and the line the
// window shows under the table while any stands ("" while none does). It
// follows the sheet alone: whichever box put a row there, and whatever
// order the boxes were typed in, the same table gives the same line.
std::vector<int> RowsAtFlowCoefOfOneOrMore(const FlowTableSheet& sheet);
std::string FlowCoefNote(const FlowTableSheet& sheet);

// The test-pressure box's text.
std::string TestPressureText(const FlowTableSheet& sheet);

// The name every warning of the test-pressure box gives it: each side has
// a pressure of its own, "Intake Test Pressure" or "Exhaust Test Pressure".
std::string TestPressureCaption(const FlowTableSheet& sheet);

// Leaving a box of row `row` with `typed` in it, `focusValue` being what
// it held when it got the focus. An unchanged number does nothing. A lift
// or L/D out of range comes back with its old text and a message; so does,
// with the editors' warning, a text that is not one number (blank aside),
// a flow of 0 or less, and a test pressure of 0 or less (blank stays
// blank). Any other value is taken whatever coefficient it gives its row
// or the table: two rows may share a lift, and a reading without its lift
// yet is taken as it is.
struct CellOutcome {
  bool changed = false;
  std::optional<Message> refusal;
};
CellOutcome LeaveLift(FlowTableSheet& sheet, int row, const std::string& typed,
                      const std::string& focusValue);
CellOutcome LeaveLiftOverDiameter(FlowTableSheet& sheet, int row, const std::string& typed,
                                  const std::string& focusValue);
CellOutcome LeaveFlow(FlowTableSheet& sheet, int row, const std::string& typed,
                      const std::string& focusValue);
CellOutcome LeaveTestPressure(FlowTableSheet& sheet, const std::string& typed,
                              const std::string& focusValue);
// The warning for a test pressure the table can not take (none, or one at
// which the bench reads nothing); `text` is the pressure as it stands.
Message TestPressureRefusal(const std::string& text);

// The clear buttons' questions and what a Yes does.
Message ClearFlowsQuestion();
Message ClearAllQuestion();
void ClearFlows(FlowTableSheet& sheet);
void ClearAll(FlowTableSheet& sheet);

// "Factor Up" (sign +1) and "Factor Down" (-1): the input box's texts, the
// factor an answer gives and the rescale.
std::string FactorPrompt(int sign);
std::string FactorTitle(int sign);
// The factor, or else the message refusing the answer: a text that is not
// one number, read as every typed number is (a "%" after it allowed), is
// refused by name; a number outside .1 to 50 % by the range.
struct FlowFactorReading {
  std::optional<double> factor;
  Message refusal;
};
FlowFactorReading ReadFlowFactor(int sign, const std::string& answer, bool decimalComma);
std::string ScaledFlow(const std::string& flow, double factor);
void ScaleFlows(FlowTableSheet& sheet, double factor);

// The graph's eight points from the largest lift down; once no row with a
// lift is left, the last point chosen repeats.
struct FlowGraphPoint {
  double lift = 0;  // inches
  double flow = 0;  // CFM
  double coef = 0;
};
std::array<FlowGraphPoint, kFlowTableRows> FlowGraphPoints(const FlowTableSheet& sheet);

// The graph's axis tops, each the smallest 1, 2 or 5 times a power of ten
// at or above the largest value (the coefficient's at least .5); each axis
// is divided in five.
struct FlowGraphScale {
  double liftTop = 1;
  double flowTop = 1;
  double coefTop = 1;
};
inline constexpr int kFlowGraphDivisions = 5;
FlowGraphScale ScaleFlowGraph(const std::array<FlowGraphPoint, kFlowTableRows>& points);

// Printing: the comment prompt, the caption with the program's name
// before it (followed by `blanks` blanks) and the line printed above the
// table, dated day first ("04-03-26  02:07 pm" on 4 March).
inline const std::string kFlowTablePrintPrompt =
    "Enter any comment you want to printed with the Flow Table, then click on OK or press "
    "<Enter>.\r\rJust click on OK or press <Enter> for no comment.  Click on Cancel to cancel "
    "printing.";
std::string FlowTablePrintCaption(const std::string& caption, int blanks);
std::string FlowTablePrintLine(const std::tm& when, const std::string& headFile,
                               const std::string& comment);

// What the window was filled from. It writes its rows back only under that
// side and only while the stored table is still the one it was filled
// from: a head retrieved since keeps its own table.
class FlowTableOrigin {
 public:
  FlowTableOrigin() = default;
  FlowTableOrigin(const EngineData& engine, int side);

  int Side() const { return side_; }
  // The stored rows and test pressure are still those of the fill.
  bool Current(const EngineData& engine) const;
  // Writes the sheet's rows and test pressure under its side when still
  // current and takes them as the new origin; false when dropped.
  bool Store(const FlowTableSheet& sheet, EngineData& engine);

 private:
  int side_ = -1;
  std::array<std::array<std::string, kFlowTableRows>, 2> rows_;
  std::string testPressure_;
};

}  // namespace vm
