/*
 * Turns flow-bench readings into an effective flow area for each crank step of a valve's event.
 * The bench rows first become flow coefficients sorted by lift, and both later functions rely on
 * that ascending order and on the row count returned with it. The quarter-lift lookup reads one
 * coefficient from the table, while the area pass combines coefficient, valve curtain and runner
 * at each step's lift.
 */
#include "sim/models/valves/flow_area_table.h"

#include <algorithm>
#include <cmath>

#include "engine/flow_coef.h"
#include "engine/spec_slots.h"

namespace vm {

int16_t BuildFlowCoefTable(const EngineData& engine, FlowCoefTable& table, double valveDiameter,
                           int16_t& valveCount, int16_t side) {
  int rowCount = 0;
  const double testPressure = engine.Number(slot::IntakeFlowTestPressure + side);
  for (int row = 0; row <= 7; ++row) {
    double lift = LeadingNumber(engine.FlowTable[side][0][row]);
    double flow = LeadingNumber(engine.FlowTable[side][1][row]);
    if (flow == 0) continue;
    double count = valveCount, coef = 0;
    CalcFlowCoef(testPressure, count, valveDiameter, lift, flow, coef);
    valveCount = static_cast<int16_t>(count);
    // Equal lifts keep the order they were entered in.
    int at = 0;
    while (at < rowCount && table[at][0] <= lift) ++at;
    // Shifting from the end down keeps each row from being overwritten before it is copied.
    for (int j = rowCount; j > at; --j) {
      table[j][0] = table[j - 1][0];
      table[j][1] = table[j - 1][1];
    }
    table[at][0] = lift;
    table[at][1] = coef;
    ++rowCount;
  }
  return static_cast<int16_t>(rowCount);
}

double QuarterLiftFlowCoef(const FlowCoefTable& table, int16_t rowCount, double quarterLift) {
  if (rowCount <= 0) return 0;
  double coef = 0;
  for (int j = 0; j < rowCount; ++j) {
    if (table[j][0] == quarterLift) {
      coef = table[j][1];
      break;
    }
    if (table[j][0] > quarterLift) {
      if (j == 0) {
        coef = table[0][1];
      } else {
        // With rows 0.4 → 0.50 and 0.6 → 0.60, a quarter lift of 0.45 gives 0.50 + 0.10 * 0.05 /
        // 0.2 = 0.525.
        coef = table[j - 1][1] + (table[j][1] - table[j - 1][1]) *
                                     (quarterLift - table[j - 1][0]) /
                                     (table[j][0] - table[j - 1][0]);
      }
      break;
    }
  }
  // A coefficient still at 0 means no row reached the quarter lift, so the last row stands in.
  return coef == 0 ? table[rowCount - 1][1] : coef;
}

void BuildFlowAreaTable(int16_t valveOpenDuration, int16_t crankDegreesPerEntry,
                        LiftTable& valveLiftTable, const FlowCoefTable& table,
                        double valveDiameter, double quarterLift, FlowAreaTable& flowAreaTable,
                        int16_t rowCount, double curtainPerLift, double runnerFlowArea,
                        double& maxFlowArea) {
  const int n = rowCount;
  const double l0 = table[0][0], c0 = table[0][1], d = valveDiameter;
  // A low-lift curve through the first measured point, shaped like the
  // coefficient of a typical valve near its seat.
  const double f0 = 1.91 - 3.4 * (l0 / d) - 0.0121 * (d / l0);
  // Scaling all three terms by c0 / f0 makes the curve return exactly c0 at l0.
  const double a1 = 1.91 * c0 / f0;
  const double a2 = (0.25 * 3.4 * c0 / f0) / quarterLift;
  const double a3 = quarterLift * (0.0121 * c0 / f0) / 0.25;
  auto lowLiftCoef = [&](double l) { return a1 - a2 * l - a3 / l; };
  auto genericCoef = [](double l) { return 0.8595 - 1.53 * l - 0.005445 / l; };
  const double faceArea = curtainPerLift * quarterLift;

  // Stays -1 when the early return below leaves the area table unwritten.
  maxFlowArea = -1;
  if (n <= 0 || crankDegreesPerEntry <= 0) return;
  const double end = static_cast<double>(valveOpenDuration) / crankDegreesPerEntry + 1;
  // The smaller bound keeps the index inside both tables.
  const int last = std::min(kLiftTableLast, kFlowAreaTableLast);
  for (int i = 1; i <= end && i <= last; ++i) {
    // The floor keeps the divisions by lift and by valve area below finite.
    if (valveLiftTable[i] <= 0.0001f) valveLiftTable[i] = 0.0001f;
    const double lift = valveLiftTable[i];
    double areaLift = lift;
    double cf;
    if (lift <= l0) {
      cf = lowLiftCoef(lift);
      // One low coefficient says nothing about the seat region: lean
      // toward a typical valve's curve as the lift goes to 0.
      if (n == 1 && lift < 0.25 && c0 < 0.45) cf += (genericCoef(lift) - cf) * (1 - 4 * lift);
    } else if (lift > table[n - 1][0]) {
      // Past the last measured lift both coefficient and lift are held, so the area stops growing.
      cf = table[n - 1][1];
      areaLift = table[n - 1][0];
    } else {
      int j = 0;
      for (; j < n; ++j) {
        if (table[j][0] < lift && table[j + 1][0] >= lift) break;
        if (table[j + 1][0] <= table[j][0]) break;
      }
      if (table[j][0] == table[j + 1][0]) {
        cf = table[j][1];
      } else {
        cf = table[j][1] + (table[j + 1][1] - table[j][1]) * (lift - table[j][0]) /
                               (table[j + 1][0] - table[j][0]);
      }
    }
    // Near the seat the a3 / l term drives the curve negative, and squaring would hide the sign.
    cf = std::clamp(cf, 0.05, 0.95);
    const double valveArea = std::min(areaLift * curtainPerLift, faceArea);
    // Areas in series add as inverse squares: 3 and 4 give 2.4, less than either alone.
    const double area = 1 / std::sqrt(1 / (runnerFlowArea * runnerFlowArea) +
                                      1 / ((valveArea * cf) * (valveArea * cf)));
    flowAreaTable[i] = static_cast<float>(area);
    if (area > maxFlowArea) maxFlowArea = area;
  }
}

}  // namespace vm
