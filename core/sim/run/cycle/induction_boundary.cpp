/*
 * Turns the engine's air flow, temperatures and pressures into the pressure drops, charge
 * temperatures and tuning pressure at the ends of the intake and exhaust. The functions keep no
 * state between calls, so a caller carries results from one to the next: the wall temperature and
 * runner factor of ManifoldWallTemp are inputs of HeatChargeInManifold, and a factor from
 * CarbDropFactor can be passed through DownstreamCarbDropFactor. The back pressure and the wall
 * heating depend on their own result and are solved by repeated passes; running out of passes
 * clears Settled but still returns the last estimate.
 */
#include "sim/run/cycle/induction_boundary.h"

#include <algorithm>
#include <cmath>

#include "sim/models/model_math.h"

namespace vm {
namespace {

constexpr double kAirDensity = 0.0764;    // lb/ft3 of standard air
constexpr double kRatingDrop = 0.737;     // psi at which carburettors are rated
constexpr double kExhaustPipeDia = 0.13;  // ft, the reference pipe of the drop formula
constexpr double kExhaustPipeArea = 3.14 / 4 * kExhaustPipeDia * kExhaustPipeDia;

}  // namespace

double InletRestrictionDrop(double RestrictionCfm, double AirFlow, double AmbientPressure) {
  // Scaled so that the rated flow at an ambient pressure of 14.7 - 0.737 = 13.963 psi drops
  // exactly 0.737 psi.
  const double k = CheckedDiv((14.7 - kRatingDrop) * (14.7 - kRatingDrop) * kRatingDrop,
                              RestrictionCfm * RestrictionCfm);
  const double cfm = CheckedDiv(AirFlow * 60 / kAirDensity, AmbientPressure);
  return k * cfm * cfm;
}

double CarbPressureDrop(double Air, double CylinderCount, double Rpm, double CarbCfm,
                        double SupplyPressure, double SupplyTemp, double FuelFactor) {
  // Each cylinder draws once in two revolutions, hence the half.
  const double airPerMinute = Air * CylinderCount * Rpm / 2;
  // The drop grows with the square of the flow: 24 lb/min is about 314 CFM, which costs 0.737 psi
  // at a 314 CFM rating and a quarter of that at 628.
  const double atRating = CheckedDiv(airPerMinute * airPerMinute * kRatingDrop, CarbCfm * CarbCfm) /
                          (kAirDensity * kAirDensity);
  return atRating * CheckedDiv(14.7, SupplyPressure) * (SupplyTemp / 520) * FuelFactor;
}

double CarbDropFactor(double IntakeOpening, double IntakeClosing, double Widen,
                      double CylindersPerCarb) {
  // Opening 20, closing 60 and no widening give 260 degrees; four cylinders make 720 / 1040 =
  // 0.69, while one would give 2.77 and is held at 1.
  const double f =
      CheckedDiv(720, (IntakeOpening + 180 + IntakeClosing + Widen) * CylindersPerCarb);
  return std::min(f, 1.0);
}

double DownstreamCarbDropFactor(double Factor, double Drop) {
  if (Drop <= 0.5) return Factor;
  const double g = Factor;
  // The blend meets the unchanged factor at 0.5 psi and reaches 1 at 1.25 psi, so there is no
  // jump: a factor of 0.6 at 0.875 psi becomes 0.8.
  double f = Drop < 1.25 ? (Factor - 1) * (1.25 - Drop) / 0.75 + 1 : 1;
  // A large factor falls by at most 1: 3 becomes 2, not 1.
  if (g - f > 1) f = g - 1;
  return f;
}

BackPressureResult ExhaustBackPressure(double StartPressure, double AmbientPressure,
                                       double ExhaustFlow, double PipeTemp,
                                       double ExhaustRestriction, double CylinderCount,
                                       double ExhaustDuration, int MaxPasses) {
  const double lnTerm = std::log(0.0001 / kExhaustPipeDia);
  const double friction = 0.145 + 0.0322 * lnTerm + 0.002 * lnTerm * lnTerm;
  BackPressureResult out;
  double backPressure = StartPressure;
  double drop = 0;
  for (int pass = 1;; ++pass) {
    // Higher back pressure makes denser, slower gas and so a smaller drop, which is why pressure
    // and drop must be solved together.
    const double density = kAirDensity * (backPressure / 14.7) * CheckedDiv(520, PipeTemp);
    const double velocity = CheckedDiv(ExhaustFlow, density) / kExhaustPipeArea;
    drop = 0.00129 * friction * density * ExhaustRestriction * 30 * velocity * velocity /
           (kExhaustPipeDia * 12);
    if (std::fabs(backPressure - AmbientPressure - drop) <= 0.1) break;
    if (pass >= MaxPasses) {
      out.Settled = false;
      break;
    }
    backPressure = AmbientPressure + drop;
  }
  // Applied after the passes, so the density there comes from the full drop. Four cylinders at 240
  // degrees keep 720 / 960 = 0.75 of it.
  if (CylinderCount < 5) {
    // With few cylinders the exhaust flows only while a valve is open.
    drop *= std::min(CheckedDiv(720, ExhaustDuration * CylinderCount), 1.0);
  }
  out.BackPressure = Finite(AmbientPressure + drop);
  return out;
}

double Intercool(double ChargeTemp, double InletAirTemp, double Effectiveness) {
  // Both branches agree at exactly 400 degrees above the inlet air, so the result has no step
  // there.
  if (ChargeTemp > InletAirTemp + 400) return ChargeTemp - 400 * Effectiveness;
  return ChargeTemp * (1 - Effectiveness) + InletAirTemp * Effectiveness;
}

ManifoldWall ManifoldWallTemp(double InletAirTemp, double WallCode, double ChargeTemp,
                              double PassageCount) {
  ManifoldWall out;
  const double ambientF = InletAirTemp - 460;
  out.WallTemp = 78 + 0.6 * ambientF + 70 - WallCode * 35 + 460 + 0.3 * (ChargeTemp - 560);
  out.RunnerFactor = std::min(8 + PassageCount / 2, 12.0);
  if (PassageCount > 8) {
    // Passages beyond eight share walls already warmed less by the heads.
    const double w = out.WallTemp;
    // Each passage past the eighth counts at a third of the way from wall to charge temperature:
    // with 656 and 560 degrees it counts as 624, and twelve passages average about 645.
    out.WallTemp = (w * 8 + ((2 * w + ChargeTemp) / 3) * (PassageCount - 8)) / PassageCount;
  }
  return out;
}

WallHeating HeatChargeInManifold(double ChargeTemp, double WallTemp, double RunnerFactor,
                                 double Air, double Rpm, double PassageDiameter, double ValveCount,
                                 int MaxPasses) {
  WallHeating out;
  double rise = 30;
  const double flowTerm =
      CheckedDiv(0.4 * Air * Rpm / 2 / 3.1416, PassageDiameter) * 3 / (ValveCount + 2);
  const double lengthTerm = CheckedDiv(RunnerFactor, PassageDiameter);
  const double film = 0.075 * CheckedPow(flowTerm, -0.2) * lengthTerm;
  double next = rise;
  for (int pass = 1;; ++pass) {
    // The incoming temperature is taken to hold a rise of 30 already, so that is removed and half
    // the current rise added to get the mean charge temperature. Walls cooler than this mean give
    // a negative rise.
    next = film * (WallTemp - (0.5 * rise + ChargeTemp - 30));
    if (next > 10000) {
      // A runaway: the walls cannot heat the charge by more than this.
      rise = 300;
      // Both values are set because the average after the loop uses both; Settled stays true here.
      next = 300;
      break;
    }
    if (std::fabs(next - rise) < 2) break;
    if (pass >= MaxPasses) {
      out.Settled = false;
      break;
    }
    // A larger rise lowers the next one, so stepping only halfway damps the swing between passes.
    rise = 0.5 * (rise + next);
  }
  rise = 0.5 * (next + rise);
  out.ChargeTemp = std::max(ChargeTemp - 30 + rise, 400.0);
  return out;
}

double IntakeTuningPressure(double Rpm, double StartRpm, double EndRpm, double Amplitude,
                            double Period) {
  if (Rpm <= StartRpm) return 0;
  // The sine peaks one Period above StartRpm and turns negative after two. Past the band an
  // amplitude of 2 gives -1, halved below to -0.5.
  double p = Rpm < EndRpm
                 ? Amplitude * std::sin(CheckedDiv(2 * 3.1416 * (Rpm - StartRpm), 4 * Period))
                 : -0.5 * Amplitude;
  if (p < 0) p *= 0.5;
  return Finite(p);
}

double SoftenIntakeEndTemp(double Temp) {
  if (Temp < 200) Temp = 200 - (200 - Temp) * 0.5;
  // Tests the value already softened above, so it acts on inputs below 100: 60 becomes 130, then
  // 140.
  if (Temp < 150) Temp = 150 - (150 - Temp) * 0.5;
  return Temp;
}

}  // namespace vm
