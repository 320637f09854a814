/*
 * Models the turbine and the compressor as two separate steps that meet in a power figure and the
 * wastegate state. The turbine step solves its nozzle for a pressure ratio and turns that into
 * power; the compressor step turns a given turbine power into boost. When boost passes the limit,
 * the compressor step records the power it needs and sets the state to 1, the value that makes the
 * turbine step search for a matching exhaust share. Efficiency and exit temperature left in the
 * points seed the next call.
 */
#include "sim/models/induction/turbocharger.h"

#include <algorithm>
#include <cmath>

#include "sim/models/induction/intercooler_drop.h"

namespace vm {

double SolveNozzlePressureRatio(double Gamma, double GasConstant, double MassFlow,
                                double Temperature, double DownstreamPressure, double DischargeCoef,
                                double NozzleArea, int16_t NozzleMode) {
  int count = 0;
  double critical = std::pow(2 / (Gamma + 1), Gamma / (Gamma - 1));
  // Starts at the choking point, about 1.86 for a Gamma of 1.35, so the first pass can tell the
  // two regimes apart.
  double ratio = 1 / critical;
  double r = critical;  // downstream / upstream
  int mode = -1;        // -1 first pass, 0 subsonic, 1 choked
  double flowConstant = std::sqrt(772 * Gamma / (GasConstant * (Gamma - 1)));
  for (;;) {
    double area = NozzleArea;
    if (NozzleMode == 2 && ratio > 1) area = NozzleArea * std::sqrt(ratio);
    if (NozzleMode == 1 && ratio > 1) area = NozzleArea * std::pow(ratio, 0.35);
    double flow = std::sqrt(1 - std::pow(r, (Gamma - 1) / Gamma)) * std::pow(r, 1 / Gamma) * area *
                  DischargeCoef * DownstreamPressure * ratio / std::sqrt(Temperature) *
                  flowConstant;
    if (mode == -1) {
      // If the nozzle cannot pass more than the wanted flow at the critical ratio, it is choked:
      // `r` then stays critical and only the upstream pressure grows. Otherwise the search
      // restarts at 1.4 with `r` following the ratio.
      if (flow <= MassFlow) {
        mode = 1;
      } else {
        mode = 0;
        ratio = 1.4;
        r = 1 / ratio;
      }
      continue;
    }
    if (std::abs(ratio - 1) < 0.005) return 1;
    if (std::abs(flow / MassFlow - 1) < 0.01) return ratio;
    double m = MassFlow / flow;
    if (count > 200)
      m = std::pow(m, 0.33);
    else if (count > 100)
      m = std::pow(m, 0.5);
    if (m > 1.5 || count > 300) m = 1.1;
    // A power step keeps the ratio above 1. With 20% more flow wanted, 1.4 becomes 1.4^1.2, about
    // 1.50. The smaller roots taken after 100 and 200 passes damp a search that swings.
    ratio = std::pow(ratio, m);
    ++count;
    if (ratio > 7) return 7;
    if (count > 300) return ratio;
    if (mode == 0) r = 1 / ratio;
  }
}

void CalcTurbineFlow(const TurbineInputs& in, double ExhaustTemp, double TurbineOutletPressure,
                     double ExhaustFlow, double PowerDemand, TurbinePoint& point) {
  const double gamma = 1.35;
  const double gasConstant = 640;
  const double exponent = (gamma - 1) / gamma;
  // The first turbo cycle has no exit temperature yet: the exhaust stands in.
  double exitTemp = point.TurbineExitTemp > 0 ? point.TurbineExitTemp : ExhaustTemp;
  double power = 0;
  auto turbinePower = [&](double flow, double ratio) {
    double drop = 1 - std::pow(1 / ratio, exponent);
    exitTemp = ExhaustTemp / std::pow(ratio, exponent);
    power = drop * ExhaustTemp * in.TurbineEff * (60 * 0.27 * 60 * flow / 2544);
  };
  auto solve = [&](double flow) {
    return SolveNozzlePressureRatio(gamma, gasConstant, flow, exitTemp, TurbineOutletPressure, 1,
                                    in.NozzleArea, in.NozzleMode);
  };
  // Results are stored only at the end of the function, so returning through here leaves the
  // others untouched. Success does not clear an old -1.
  auto fail = [&] { point.Failure = -1; };

  double ratio = 0;
  double wastegate = point.WastegateState;
  if (point.WastegateState != 1) {
    ratio = solve(ExhaustFlow);
    turbinePower(ExhaustFlow, ratio);
  } else {
    int count = 0;
    double flow = 0.9 * ExhaustFlow;
    for (;;) {
      ratio = solve(flow);
      // The first passes may touch the cap of 7 while the flow is still coming down; later it
      // means no solution.
      if (count > 10 && ratio == 7) return fail();
      turbinePower(flow, ratio);
      if (std::abs(PowerDemand / power - 1) < 0.01) break;
      if (count > 100) return fail();
      ++count;
      // The correction shrinks as passes mount, to an exponent of about 0.12 near pass 100, so
      // that an oscillating search can close in.
      double step = count < 10 ? 0.5 : 0.35;
      if (count > 25) step = 0.35 - (count - 25) * 0.003;
      flow *= std::pow(PowerDemand / power, step);
    }
    // More than the whole exhaust cannot pass the turbine: the wastegate is
    // then shut and the turbine gives what the full flow gives.
    if (flow > ExhaustFlow) {
      flow = ExhaustFlow;
      ratio = solve(flow);
      turbinePower(flow, ratio);
    }
    // Replaces the mode flag with a percentage: 80% of the exhaust through the turbine gives 20.
    // Passed back in, any value other than 1 selects the full-flow branch.
    wastegate = 100 * (1 - flow / ExhaustFlow);
  }
  point.TurbineExitTemp = exitTemp;
  point.TurbinePower = power;
  point.WastegateState = wastegate;
  point.TurbineInletPressure = ratio * TurbineOutletPressure;
}

void CalcTurbocharger(const TurboInputs& in, double& WastegateState, double EngineFlow,
                      double InletTemp, double InletPressure, double TurbinePower,
                      double BaroPressurePsi, TurboPoint& point) {
  const double gamma = 1.4;
  double maxRatio = (BaroPressurePsi + in.WastegateLimit) / InletPressure;
  if (point.CompressorEff == 0) point.CompressorEff = 0.68;
  // Fixed before the loop, so it limits how far efficiency can fall in one call: from 0.68 with an
  // island of 0.76, no lower than 0.58.
  double effFloor = (2 * point.CompressorEff + in.IslandEff / 2) / 3;
  double inletCfm = (14.7 * (60 * EngineFlow / 0.0764) / InletPressure) * InletTemp / 520;

  auto mapEff = [&](double ratio) {
    // Efficiency falls with distance from the island in both ratio and flow. At the island ratio
    // the flow line passes almost exactly through IslandCfm; a distance of 0.5 leaves about 93% of
    // IslandEff.
    double r = ratio / in.IslandPressureRatio;
    double flowLine = in.IslandCfm * (3.93 * std::sqrt(r) - 0.276 * r * r - 2.65);
    double distance = 1.25 * std::abs(ratio - in.IslandPressureRatio) / ratio +
                      1.25 * std::abs(inletCfm - flowLine) / in.IslandCfm;
    double eff = in.IslandEff * (1 - 0.2 * std::pow(distance, 1.5));
    if (inletCfm > 2 * in.IslandCfm) eff -= 0.3 * (inletCfm - 2 * in.IslandCfm) / in.IslandCfm;
    return std::max(eff, effFloor);
  };

  // With the wastegate already open on entry, the ratio and temperature in `point` are used
  // instead of a new solve.
  double hot = point.OutletTemp;
  if (WastegateState != 1) {
    double rise = 0;
    double eff = 0;
    for (int count = 0;; ++count) {
      rise =
          point.CompressorEff * TurbinePower / (InletTemp * (60 * 0.24 * 60 * EngineFlow / 2544));
      point.PressureRatio = std::pow(1 + rise, gamma / (gamma - 1));
      if (count > 100) {
        point.PressureRatio = -99;
        return;
      }
      eff = mapEff(point.PressureRatio);
      if (std::abs(1 - eff / point.CompressorEff) <= 0.01) break;
      // Goes to the geometric mean of old and new: 0.68 against 0.74 gives about 0.71.
      point.CompressorEff *= std::sqrt(eff / point.CompressorEff);
    }
    point.CompressorEff = eff;
    hot = InletTemp * (1 + rise / point.CompressorEff);
    if (point.PressureRatio > maxRatio) {
      // Efficiency, temperature and power are worked out again at the held ratio, since the values
      // above belong to the higher one.
      point.PressureRatio = maxRatio;
      point.CompressorEff = mapEff(maxRatio);
      double ideal = std::min(InletTemp * std::pow(maxRatio, (gamma - 1) / gamma), 1500.0);
      hot = InletTemp + (ideal - InletTemp) / point.CompressorEff;
      point.CompressorPower = 3600 * EngineFlow * 0.24 * (hot - InletTemp) / 2545;
      WastegateState = 1;
    }
  }
  // Uses the compressor's own ratio, so it must come before the intercooler loss. At ratio 2 the
  // line is about SurgeCfm; a flow of 450 against a line of 500 reads 10 percent.
  double surgeLine = in.SurgeCfm * (1.31 * point.PressureRatio - 1.17 -
                                    0.114 * point.PressureRatio * point.PressureRatio);
  point.SurgePercent = inletCfm <= surgeLine ? 100 * (surgeLine - inletCfm) / surgeLine : 0;
  point.OutletTemp = hot;
  ApplyIntercoolerPressureDrop(in.IntercoolerCfm, EngineFlow, point.OutletTemp, point.PressureRatio,
                               InletPressure);
}

}  // namespace vm
