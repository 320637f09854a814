#include "sim/models/cylinder/cylinder_step.h"

#include <algorithm>
#include <cmath>

#include "platform/unit_factors.h"
#include "sim/models/burn/burn_law.h"
#include "sim/models/model_math.h"

namespace vm {

namespace {

// A valve's flow averaged with its last two smoothed values, which keeps the
// duct boundary from ringing at the sub-step rate. The weights stay the ones
// the model was tuned with (0.3333 exhaust, 0.333 intake), not a third.
float SmoothedFlow(double raw, double weight, float& history1, float& history2) {
  float m = 0;
  if (raw != 0) m = ToSingle(weight * (raw + history1 + history2));
  history2 = history1;
  history1 = m;
  return m;
}

// How far into the burn the sub-step's crank angle is, in the burn law's
// own measure: 0..pi for sin², 0..1 for Wiebe.
double BurnLawAngle(const CylinderStepInputs& in) {
  return (in.CrankAngle - in.BurnStartAngle) * in.BurnAngleScale;
}

// Fraction of the charge's heat released per unit time at crank angle c.
double BurnIncrement(CylinderState& cyl, const CylinderStepInputs& in) {
  double x = BurnLawAngle(in);
  if (in.FuelKind < kFirstDieselFuelKind) return SinSquaredRate(x);
  const WiebeLaw& w = cyl.Wiebe;
  double q = Finite(w.WiebeScale * WiebeBurned(w, x));
  // Every sub-step of a crank step gets the rise of the cumulative value over
  // the last crank step.
  if (static_cast<float>(in.CrankAngle) != cyl.LastBurnCrankAngle) {
    cyl.PrevAngleWiebeHeat = cyl.LastWiebeHeat;
    cyl.LastBurnCrankAngle = ToSingle(in.CrankAngle);
  }
  double increment = q - cyl.PrevAngleWiebeHeat;
  cyl.LastWiebeHeat = ToSingle(q);
  return increment < 0 ? 0 : increment;
}

// Share of this cycle's charge burned by the crank angle of the sub-step: the
// burn law's cumulative form, 0 before the burn starts and 1 once it ends.
double BurnedShare(const CylinderState& cyl, const CylinderStepInputs& in) {
  if (in.CrankAngle < in.BurnStartAngle) return 0;
  if (in.CrankAngle >= in.BurnEndAngle) return 1;
  const double x = BurnLawAngle(in);
  if (in.FuelKind < kFirstDieselFuelKind) return SinSquaredBurnedShare(x);
  return WiebeBurnedShare(cyl.Wiebe, x);
}

}  // namespace

PortGas PortGasAtValve(const DuctMeshes& ducts, int Duct) {
  PortGas port;
  port.Pressure = ducts.DuctCellPressure(1, Duct);
  port.Density = ducts.DuctCellDensity(1, Duct);
  port.Temp = ducts.DuctCellTemp(1, Duct);
  port.SpecEnergy = ducts.DuctCellSpecEnergy(1, Duct);
  port.SoundSpeed = ducts.DuctCellSoundSpeed(1, Duct);
  port.Velocity1 = ducts.DuctNodeVelocity(1, Duct);
  port.Velocity2 = ducts.DuctNodeVelocity(2, Duct);
  return port;
}

CylinderStepResults StepCylinder(CylinderState& cyl, const CylinderStepInputs& in,
                                 const DuctMeshes& ducts, const ValveFlowFactors& factors,
                                 double& IntakeChargeMass, double& WallHeatLoss) {
  CylinderStepResults out;
  const double dt = in.TimeStep;
  double netMassOut = 0;
  double dV = in.CylVolumeNow - in.CylVolumePrev;

  // Both valves see the cylinder as it was at the start of the sub-step.
  double raw = 0, enthalpy = 0;
  cyl.ValveMassFlow[kExhaustValve] = 0;
  CalcValveFlow(kExhaustValve, in.ExhaustValveArea, raw, enthalpy,
                PortGasAtValve(ducts, kExhaustDuct), cyl, factors);
  cyl.ExhaustEnthalpyFlow = ToSingle(enthalpy);
  float exhaust = SmoothedFlow(raw, 0.3333, cyl.ExhaustFlowHistory1, cyl.ExhaustFlowHistory2);
  cyl.ValveMassFlow[kExhaustValve] = exhaust;
  out.ExhaustStepMassLb = dt * exhaust * units::kPoundsPerGram;
  netMassOut += exhaust;

  cyl.ValveMassFlow[kIntakeValve] = 0;
  CalcValveFlow(kIntakeValve, in.IntakeValveArea, raw, enthalpy,
                PortGasAtValve(ducts, kIntakeDuct), cyl, factors);
  cyl.IntakeEnthalpyFlow = ToSingle(enthalpy);
  float intake = SmoothedFlow(raw, 0.333, cyl.IntakeFlowHistory1, cyl.IntakeFlowHistory2);
  cyl.ValveMassFlow[kIntakeValve] = intake;
  out.IntakeStepMassLb = dt * intake * units::kPoundsPerGram;
  netMassOut += intake;

  IntakeChargeMass -= dt * intake;
  // Fresh charge blown straight through during the overlap.
  if (cyl.ResidualFraction < 1 && exhaust > 0)
    cyl.ShortCircuitMass = ToSingle(cyl.ShortCircuitMass +
                                    (1 - cyl.ResidualFraction) * exhaust * dt);

  const double startPressure = cyl.CylPressure;
  double massOut = dt * netMassOut;
  // The raw enthalpy flows leave the cylinder while the smoothed mass flows
  // do: the energy balance is close, the mass balance exact.
  double enthalpyOut = static_cast<double>(cyl.ExhaustEnthalpyFlow) + cyl.IntakeEnthalpyFlow;
  cyl.CylMass = ToSingle(cyl.CylMass - massOut);

  double burnRate = 0;
  if (in.CrankAngle >= in.BurnStartAngle && in.CrankAngle < in.BurnEndAngle)
    burnRate = Finite(BurnIncrement(cyl, in) * cyl.BurnRateFactor * IntakeChargeMass *
                      in.BurnHeatScale);
  cyl.BurnRate = ToSingle(burnRate);

  out.WallHeatRate = Finite(cyl.CylHeatCoeff * in.WallHeatArea * (cyl.CylTemp - in.WallTemp) +
                            cyl.CylHeatCoeffReduced * in.BoreHeatArea *
                                (cyl.CylTemp - in.BoreSurfaceTemp));
  WallHeatLoss = Finite(WallHeatLoss + dt * out.WallHeatRate);
  cyl.HeatReleased = ToSingle(cyl.HeatReleased + cyl.BurnRate * dt);

  // The gas is the residual burned gas plus the part of the fresh charge
  // burned so far; the blend of the two fits gives its temperature and
  // pressure. Burned gas holds more energy per degree, so taking the
  // fresh-charge fit through the burn would overstate the pressure by about
  // a fifth. The fit raises the specific energy to its floor when it falls
  // below it; the total energy keeps its value.
  const double residual = std::clamp(static_cast<double>(cyl.ResidualFraction), 0.0, 1.0);
  const double burned = residual + (1 - residual) * BurnedShare(cyl, in);
  const double energyBeforeWork =
      cyl.CylEnergy + dt * (cyl.BurnRate - out.WallHeatRate - enthalpyOut);
  cyl.CylDensity = ToSingle(CheckedDiv(cyl.CylMass, in.CylVolumeNow));
  auto afterWork = [&](double work) {
    cyl.CylEnergy = ToSingle(energyBeforeWork - work);
    cyl.CylSpecEnergy = ToSingle(CheckedDiv(cyl.CylEnergy, cyl.CylMass));
    return CalcGasProperty(cyl.CylDensity, cyl.CylSpecEnergy, burned, ducts.DuctGasConstant);
  };
  // The piston's work over the sub-step at the mean of the start and end
  // pressures, the end pressure first predicted with the start pressure's
  // work: with the start pressure alone a sub-step of half a crank degree
  // or more overstates the work of the burn and the expansion by one or
  // two per cent.
  const double predicted = afterWork(Finite(startPressure * dV)).Pressure;
  out.PistonWork = Finite(0.5 * (startPressure + predicted) * dV);
  const GasProperty gas = afterWork(out.PistonWork);
  cyl.CylPressure = ToSingle(gas.Pressure);
  cyl.CylTemp = ToSingle(gas.Temperature);
  return out;
}

}  // namespace vm
