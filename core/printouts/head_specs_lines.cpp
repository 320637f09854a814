/*
 * Prints the lines after the head's table, intake on the left and exhaust on the right.
 * PrintHeadExtraLines decides which blocks appear, valve geometry before flow table. Texts are
 * placed by tab columns, so a line is filled from left to right and closed with EndLine before the
 * next one starts. Lift and flow are printed as stored, while L/D and the coefficient are worked
 * out point by point during printing.
 */
#include "printouts/head_specs_lines.h"

#include <array>

#include "engine/flow_coef.h"
#include "engine/spec_slots.h"
#include "engine/valve_counts.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

constexpr const char* kFlowColumns = "Lift    L/D     CFM      FlCf";

void PrintValveGeometry(SpecsTablePrinter& p, const EngineData& engine) {
  const std::array<const char*, 3> names = {"Valve Primary Angle", "Valve Canted Angle",
                                            "Valve-Deck Distance"};
  p.EndLine();
  // Relies on three consecutive slots per side, in the order of `names`: k = 2 reads
  // IntakeValveAngle + 2 for the valve-deck distance.
  for (int k = 0; k < 3; ++k) {
    p.Tab(4);
    p.Text(std::string("Int ") + names[static_cast<std::size_t>(k)]);
    p.Tab(33);
    p.Text(engine.SpecStore[static_cast<std::size_t>(slot::IntakeValveAngle + k)]);
    p.Tab(40);
    p.Text(std::string("    Exh ") + names[static_cast<std::size_t>(k)]);
    p.Tab(73);
    p.EndLine(engine.SpecStore[static_cast<std::size_t>(slot::ExhaustValveAngle + k)]);
  }
  p.Tab(4);
  p.Text("Deck Ht Clearance");
  p.Tab(33);
  p.Text(engine.SpecStore[slot::DeckHeightClearance]);
  p.Tab(40);
  p.Text("    Head Gasket Thickness");
  p.Tab(73);
  p.EndLine(engine.SpecStore[slot::HeadGasketThickness]);
}

struct FlowPoint {
  std::string lift, ld, flow, coef;
};

// `row` counts points from 0. A value that can't be worked out stays an empty text, so a zero
// diameter leaves both L/D and coefficient blank.
FlowPoint FlowTablePoint(const EngineData& engine, int side, int row) {
  FlowPoint point{engine.FlowTable[side][0][row], {}, engine.FlowTable[side][1][row], {}};
  const double lift = LeadingNumber(point.lift);
  double flow = LeadingNumber(point.flow);
  // The exhaust's diameter and valve code lie 8 slots after the intake's, but its test pressure
  // only 1 after.
  const double diameter = engine.Number(slot::IntakeValveDiameter + 8 * side);
  const double pressure = engine.Number(slot::IntakeFlowTestPressure + side);
  const int code =
      static_cast<int>(RoundHalfEven(engine.Number(slot::IntakeValvesPorts + 8 * side)));
  int valves = code > 2 ? 3 : code == 0 ? 1 : 2;
  int ports = 0;
  GetValveCounts(code, valves, ports);
  if (lift != 0 && diameter != 0) point.ld = FormatMask(lift / diameter, "#.000");
  if (diameter != 0 && flow != 0) {
    double count = valves;
    double coef = 0;
    CalcFlowCoef(pressure, count, diameter, lift, flow, coef);
    point.coef = FormatMask(coef, "#.000");
  }
  return point;
}

void PrintFlowTable(SpecsTablePrinter& p, const EngineData& engine, const bool shown[2]) {
  const bool worksheet = p.Settings().worksheet;
  p.EndLine();
  // Row 0 is the heading, row 1 the column names, and rows 2 to 9 are points 0 to 7. Both sides
  // get their headings even if only one is in use.
  for (int r = 0; r <= 9; ++r) {
    for (int side = 0; side < 2; ++side) {
      const int column = side == 0 ? 4 : 44;
      if (r == 0) {
        const std::string pressure = worksheet
                                         ? std::string("_____")
                                         : TrimBlanks(engine.SpecStore[static_cast<std::size_t>(
                                               slot::IntakeFlowTestPressure + side)]);
        p.Tab(column);
        p.Text(std::string("---- ") + (side == 0 ? "Int" : "Exh") + " Head Flow @ " + pressure +
               "\" ----");
      } else if (r == 1) {
        p.Tab(column);
        p.Text(kFlowColumns);
      } else if (worksheet) {
        // Blanks stand under lift and flow only; 4 + 16 = 20 and 44 + 14 = 58 match the flow
        // columns of the printed points.
        p.Tab(column);
        p.Text("_____");
        p.Tab(column + (side == 0 ? 16 : 14));
        p.Text("_____");
      } else if (shown[side]) {
        const FlowPoint point = FlowTablePoint(engine, side, r - 2);
        const std::array<int, 4> at =
            side == 0 ? std::array<int, 4>{4, 12, 20, 29} : std::array<int, 4>{44, 50, 58, 67};
        p.Tab(at[0]);
        p.Text(point.lift);
        p.Tab(at[1]);
        p.Text(point.ld);
        p.Tab(at[2]);
        p.Text(point.flow);
        p.Tab(at[3]);
        p.Text(point.coef);
      } else if (side == 1) {
        p.Text(" ");
      }
      // The intake half leaves the line open at the exhaust's column and the exhaust half ends it,
      // so side 0 must come first.
      if (side == 0) {
        p.Tab(44);
      } else {
        p.EndLine();
      }
    }
  }
}

}  // namespace

void PrintHeadExtraLines(SpecsTablePrinter& printer, const EngineData& engine,
                         const bool flowTableShown[2]) {
  if (engine.SpecStore[slot::ValveAnglesMarker] == "Angles set") {
    PrintValveGeometry(printer, engine);
  }
  if (flowTableShown[0] || flowTableShown[1] || printer.Settings().worksheet) {
    PrintFlowTable(printer, engine, flowTableShown);
  }
}

}  // namespace vm
