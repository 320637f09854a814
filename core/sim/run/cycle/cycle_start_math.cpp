/*
 * Stateless formulas that turn the last cycle's masses and valve toss into factors for the next.
 * StartCycle has to call those fed by the cycle sums before it clears the sums.
 */
#include "sim/run/cycle/cycle_start_math.h"

#include <algorithm>
#include <cmath>

#include "sim/models/model_math.h"

namespace vm {

double CylinderHeatCoeff(double Rpm, double SwirlFactor, bool OldCalcMatch) {
  const double base = 0.0001 * ((0.00015 * Rpm + 0.21) + 0.05 * SwirlFactor);
  return base * 1.055e10 / 3.58 * (OldCalcMatch ? 3 : 2);
}

double ExhaustLossIncrement(double VelocityIndex, double GasSpeed) {
  // The index takes precedence: gas speed counts only at 5 or below, where 175 ft/s adds 0.145.
  if (VelocityIndex > 5) return 0.04 * (VelocityIndex - 5);
  if (GasSpeed < 275) return 0.00145 * (275 - GasSpeed);
  return 0;
}

double IntakeLossIncrement(double VelocityIndex, double GasSpeed, double IntakeEndPressure,
                           double OpenLossBase) {
  double increment = VelocityIndex > 5 ? 0.3 * OpenLossBase * (VelocityIndex - 5) : 0;
  // Index and speed don't add up, the larger one counts; 800 ft/s gives 1. The boost term below
  // comes on top.
  if (GasSpeed > 300) increment = std::max(increment, CheckedPow(0.002 * (GasSpeed - 300), 1.2));
  if (IntakeEndPressure > 1100000)
    increment += 3 * OpenLossBase * (IntakeEndPressure - 1100000) / 1000000;
  return increment;
}

double BurnEnergyRate(const BurnEnergyInputs& in) {
  // A 60-degree burn at 6000 rpm lasts 1/600 s; the rpm and duration terms give 1200 per second,
  // twice its reciprocal.
  const double perSecond =
      in.BurnEfficiency * in.FuelHeatValue * 0.068 * in.Rpm *
      CheckedDiv(720, in.BurnDuration * 60);
  // The fuel's heat value already carries its energy factor. Gaseous fuel
  // displaces air: the charge keeps the share of air the gas leaves it, not
  // more. Nitrous brings oxygen for more fuel; and both, with the liquid
  // fuel, take room from the charge.
  const double charge = in.FuelAirDisplacement + 1.2 * in.OxidiserRatio;
  return perSecond * charge * (1 - 0.35 * (in.OxidiserRatio + in.FuelAirRatio));
}

double ValveTrainLossFactor(const ValveTrainLossInputs& in) {
  double factor = 1;
  if (in.Dynamics) {
    const double k = in.IntakeProfileType <= 3 ? 0.75 : 0.35;
    // Exhaust toss weighs half as much as intake toss. With k = 0.75, a toss of a tenth of the
    // valve lift leaves 0.9625 for the exhaust and 0.925 for the intake.
    factor =
        (1 - CheckedDiv(0.5 * in.ExhaustToss, in.ExhaustLobeLift * in.ExhaustRockerRatio) * k) *
        (1 - CheckedDiv(in.IntakeToss, in.IntakeLobeLift * in.IntakeRockerRatio) * k);
    if (in.IntakeProfileType < 4 && factor < 0.99) factor *= 0.99;
  } else if (in.PumpUpActive && in.Rpm > in.PumpUpRpm) {
    // 1400 rpm over the limit gives f = 0.16 and a factor of 0.68; the cap on f keeps the factor
    // at 0.4 or more.
    const double f = std::min(std::pow((in.Rpm - in.PumpUpRpm) / 3500, 2), 0.3);
    factor = 1 - 2 * f;
  }
  // Comes last because it overrides the result of either branch above.
  if (in.IgnoreTossOfSolidLifters && in.IntakeProfileType > 3) factor = 1;
  return factor;
}

double ApproxVolumetricEff(double CycleAirMass, double CylinderDisplacement, double BaroPressurePsi,
                           double InletAirTemp, double OxidiserRatio, double FuelAirRatio) {
  const double ideal =
      CylinderDisplacement * 4.42e-5 * (BaroPressurePsi / 14.7) * CheckedDiv(520, InletAirTemp);
  return 100 * CheckedDiv(CycleAirMass, ideal) * (1 - 0.35 * (OxidiserRatio + FuelAirRatio));
}

}  // namespace vm
