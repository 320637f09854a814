// The rest of each crank step after its sub-steps: ring blow-by, the
// valve flows' sums, the carburettor's metering, the burn and knock
// bookkeeping, the peaks, the values of a recorded step, the work
// integral and the charge trapped at intake closing; and the end of the
// cycle.
#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "platform/unit_factors.h"
#include "sim/models/held_value_fault.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/carb_metering.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {
namespace {

// Gas escaping past the rings while the pressure is high, from firing on.
void BlowBy(EngineModel& m, double pressure, double tempR) {
  CycleState& c = m.cycle;
  c.start.PistonHeadTemp = m.heat.ChamberSurfaceTemp + m.heat.SurfaceTempSwing;
  const double r = std::clamp(m.atmosphere.BaroPressurePsi / pressure, 0.5283, 1.0);
  const double rate = 2.214 * pressure / CheckedSqrt(tempR) * m.crank.LeakArea *
                      CheckedSqrt(std::pow(r, 1.429) - std::pow(r, 1.714));
  // lb/s over the step's time.
  const double mass = rate * c.start.TimePerCrankStep;
  m.cyl.CylMass = ToSingle(std::max(m.cyl.CylMass - mass * units::kGramsPerPound, 0.0001));
  c.sums.BlowbyTotal += mass;
}

// The air the carburettor passes at this intake step: this cylinder's own
// flow and, a firing interval apart, what the cylinders that share the
// carburettor drew at their steps of the cycle before. It meters the fuel
// by the signal that flow raises.
void Carburettor(EngineModel& m, const RunState& run, double intakeMass) {
  CycleState& c = m.cycle;
  MeteringState& meter = c.metering;
  const int i = CheckedIndex(c.sums.Intake.LiftIndex - 1, kFlowHistorySize);
  const double own = CheckedDiv(intakeMass, c.step.TimeStep * run.SubStepCount);
  meter.FlowHistory[i] = own;
  const double firing = CheckedDiv(720, m.induction.CylindersPerPlenum);
  const int k = ToInt16Checked(firing / run.CrankStep);
  const int last = std::min(m.valveTables.IntakeOpenDuration / run.CrankStep + 1, kFlowHistorySize);
  double air = own;
  if (i - k > 0) air += meter.PrevFlowHistory[i - k];
  if (i - 2 * k > 0) air += meter.PrevFlowHistory[i - 2 * k];
  if (i + k < last) air += meter.PrevFlowHistory[i + k];
  if (i + 2 * k < last) air += meter.PrevFlowHistory[i + 2 * k];

  if (m.induction.FuelInjected == 0) {
    const double ratio = std::fabs(CheckedDiv(air, c.start.CarbReferenceFlow));
    c.step.CarbSignal =
        MeteringSignal(ratio, c.boundary.CarbInletPressure, false) * m.carb.SignalFactor;
    // The power circuit is leaned by the air bleed.
    meter.FuelFlow =
        JetFuelFlow(c.step.CarbSignal, m.point.ActiveJetArea, m.carb.AirBleedFactor, 0);
  }
  // The metering window: the firing interval around the intake stroke's
  // middle.
  const double angle = run.CrankAngle;
  if (std::floor(450 - firing / 2 + 0.5) < angle && angle <= std::floor(450 + firing / 2 + 0.5)) {
    c.sums.CarbAirSum += air;
    c.sums.CarbFuelSum += meter.FuelFlow;
    c.sums.CarbSteps += 1;
  }
}

// The temperature term of the end gas's ignition delay. Far past the RPM
// where the engine makes power the burned gas, expanding faster than the
// valves can fill the cylinder, cools to a few degrees above absolute zero,
// and the term runs out of range: the fault says so.
double EndGasDelayFactor(double tempR) {
  const double factor = std::exp(CheckedDiv(7400, tempR));
  if (std::isinf(factor))
    RaiseHeldValueFault(kErrOverflow,
                        "the end gas's ignition delay: the gas in the cylinder "
                        "cooled to " +
                            PlainText(std::round(tempR)) +
                            " deg R as it expanded, far colder than in any "
                            "engine that runs");
  return factor;
}

// The burn's end-gas and pressure sums over its degrees, and the knock
// integral of the end gas's ignition delay.
void BurnAndKnock(EngineModel& m, const RunState& run, double pressure, double tempR) {
  CycleSums& sums = m.cycle.sums;
  const double ignition = m.cycle.start.BurnStartAngle;
  const double duration = m.start.BurnDuration;
  const double angle = run.CrankAngle;
  if (!(angle > ignition && sums.DegreesBurned < duration)) return;
  double degrees = run.CrankStep;
  if (sums.DegreesBurned == 0) {
    degrees = angle - ignition;
    if (sums.EndGasTemp == 0) sums.EndGasTemp = tempR;
  }
  if (duration - sums.DegreesBurned <= run.CrankStep) degrees = duration - sums.DegreesBurned;
  sums.DegreesBurned += degrees;
  if (!(sums.DegreesBurned > 0 && sums.DegreesBurned <= duration)) return;
  sums.EndGasTemp *= CheckedPow(CheckedDiv(pressure, m.cycle.step.PrevCylPressurePsi), 0.286);
  const double octane = m.fuel.FuelOctaneInUse;
  const double delayMs = octane > 0
                             ? 17.68 * std::pow(octane / 100, 3.402) *
                                   CheckedPow(pressure / 14.7, -1.7) * EndGasDelayFactor(tempR)
                             : 1;
  sums.KnockIntegral += CheckedDiv(m.cycle.start.HeatTimePerCrankStep, delayMs / 1000);
  sums.BurnTempSum += sums.EndGasTemp * degrees;
  sums.BurnPressureSum += pressure * degrees;
  if (sums.DegreesBurned >= duration) sums.DegreesBurned = duration + 200;
}

// At intake closing: the charge the cylinder holds for the burn, with its
// fuel, and the gas brought back toward the state the trapped mass gives
// (`r` the gas constant of the cylinder gas, erg/(g K)).
void TrapCharge(EngineModel& m, double r) {
  CycleState& c = m.cycle;
  CylinderState& cyl = m.cyl;
  double trapped = m.start.FreshChargeTotal * units::kPoundsPerGram;
  const double least = m.crank.BlowByConstant;
  if (trapped < least) {
    trapped = least;
    m.start.FreshChargeTotal = least / units::kPoundsPerGram;
  }
  const double total = cyl.CylMass * units::kPoundsPerGram;
  c.trapping.BlowThrough = trapped - total;
  const double residual = std::min(static_cast<double>(cyl.ResidualFraction), 0.95);
  const double fresh = total * (1 - residual);
  cyl.BurnRateFactor = ToSingle(trapped == 0 ? 1 : std::min(fresh / trapped, 1.0));
  c.trapping.ShortCircuitLb = cyl.ShortCircuitMass * units::kPoundsPerGram;
  // The fuel comes in at the ratio the fuel set-up aims for.
  const double fuelAir = m.fuel.FuelAirRatio;
  const double newTotal = residual * total + fresh * (1 + fuelAir);
  const double oldMass = cyl.CylMass;
  cyl.CylMass = ToSingle(newTotal / units::kPoundsPerGram);

  const double volume = c.step.Volume * units::kCm3PerIn3;
  const double idealTemp = CheckedDiv(cyl.CylPressure * volume, r * cyl.CylMass);
  const double correction = 0.5 * (cyl.CylTemp - idealTemp);
  cyl.CylTemp = ToSingle(std::max(cyl.CylTemp - correction, 70.0));
  cyl.CylPressure = ToSingle(CheckedDiv(cyl.CylMass * r * cyl.CylTemp, volume));
  cyl.CylSpecEnergy = ToSingle(cyl.CylSpecEnergy * CheckedDiv(oldMass, cyl.CylMass));

  c.trapping.TempCorrection = correction;
  c.trapping.FuelAirRatio = fuelAir;
  c.trapping.CycleResidualFraction = residual;
  c.sums.CycleAirMass = trapped;
  c.sums.Trapped = true;
}

// The gas of the step where the temperature rows weigh it: the intake
// port's cell the charge comes through, the exhaust port's, the cylinder.
void ReadGas(GasReadings& gas, const EngineModel& m, const DuctMeshes& ducts, double cylTempR,
             double cylPsi) {
  const CrankStepState& st = m.cycle.step;
  gas.intakePort.Step(ducts.DuctCellTemp(1, kIntakeDuct) / units::kKelvinPerRankine,
                      ducts.DuctCellPressure(1, kIntakeDuct) * units::kPsiPerDyn, st.IntakeMass);
  gas.exhaustPort.Step(ducts.DuctCellTemp(2, kExhaustDuct) / units::kKelvinPerRankine,
                       ducts.DuctCellPressure(2, kExhaustDuct) * units::kPsiPerDyn, st.ExhaustMass);
  gas.cylinder.Step(cylTempR, cylPsi, 0);
}

}  // namespace

void RealCycleModels::CompleteCrankStep(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  CycleSums& sums = c.sums;
  const double angle = run.CrankAngle;
  const double pressure = m.cyl.CylPressure * units::kPsiPerDyn;
  const double tempR = m.cyl.CylTemp * 1.8;
  m.start.CylPressurePsi = pressure;
  m.start.CylTempR = tempR;

  if (angle >= 720) BlowBy(m, pressure, tempR);

  const double exhaustMass = c.step.ExhaustMass;
  sums.CycleExhaustMass += exhaustMass;
  sums.ExhaustMassTempSum += exhaustMass * ducts_.DuctCellTemp(2, kExhaustDuct);

  const double charge = m.cyl.CylMass * units::kPoundsPerGram;
  c.step.CarbSignal = 0;
  const double intakeMass = c.step.IntakeMass;
  if (intakeMass != 0) {
    // Fresh charge dilutes the burned gas left in the cylinder.
    if (m.start.FreshChargeTotal > 0)
      m.cyl.ResidualFraction =
          ToSingle(m.cyl.ResidualFraction * CheckedDiv(charge - intakeMass, charge));
    sums.CycleAirMass += intakeMass;
    sums.IntakeMassTempSum += intakeMass * ducts_.DuctCellTemp(1, kIntakeDuct);
    // A carburettor ahead of the compressor is metered once a cycle instead.
    if (m.supercharger.ThrottleLocationCode != "D") Carburettor(m, run, intakeMass);
  }

  ReadGas(sums.Gas, m, ducts_, tempR, pressure);

  if (angle >= 540 && angle < m.valveTables.IntakeCloseAngle) {
    sums.PortPressureSum +=
        ducts_.DuctCellPressure(1, kIntakeDuct) * units::kPsiPerDyn - m.start.ManifoldPressure;
    sums.PortPressureSteps += 1;
  }

  BurnAndKnock(m, run, pressure, tempR);
  sums.PeakPressure = std::max(sums.PeakPressure, pressure);
  sums.PeakTemp = std::max(sums.PeakTemp, tempR);
}

void RealCycleModels::FillRecordInputs(const RunState&, CycleStepInputs& in) {
  const EngineModel& m = model_;
  const CycleState& c = m.cycle;
  const CrankStepState& st = c.step;
  const ValveTables& t = m.valveTables;
  in.StepCylVolume = st.Volume;
  in.CylPressurePsi = m.start.CylPressurePsi;
  in.CylTempRankine = m.start.CylTempR;
  in.IntakeCloseAngle = t.IntakeCloseAngle;
  in.IntakeLiftIndex = c.sums.Intake.LiftIndex;
  in.IntakeLiftTable = t.IntakeLiftTable;
  in.IntakeRockerRatio = m.cam.IntakeRockerRatio;
  in.IntakeValvePosition = st.IntakeActualLift;
  in.IntakeStepFlowArea = st.IntakeFlowValue;
  in.IntakeLifterForce = st.IntakeLifterForce;
  in.ExhaustCloseAngle = t.ExhaustCloseAngle;
  in.ExhaustLiftIndex = c.sums.Exhaust.LiftIndex;
  in.ExhaustLiftTable = t.ExhaustLiftTable;
  in.ExhaustRockerRatio = m.cam.ExhaustRockerRatio;
  in.ExhaustValvePosition = st.ExhaustActualLift;
  in.ExhaustStepFlowArea = st.ExhaustFlowValue;
  in.ExhaustLifterForce = st.ExhaustLifterForce;
  in.PistonVelocityScale = c.start.PistonVelocityScale;
  in.HalfCrankRodRatio = c.start.HalfCrankRodRatio;
  in.PistonAccelScale = c.start.PistonAccelScale;
  in.CrankRodRatio = c.start.CrankRodRatio;
  in.StrokeInches = m.crank.Stroke;
  in.RodLengthInches = m.crank.RodLength;
  in.BaroPressurePsi = m.atmosphere.BaroPressurePsi;
  in.PistonArea = m.crank.PistonArea;
  in.CarbSignal = st.CarbSignal;
  in.ClearanceVolume = m.crank.ClearanceVolume;
  in.PrevStepCylVolume = st.PrevVolume;
  in.FuelInjected = m.induction.FuelInjected;
  in.GasTorqueFactor = c.start.GasTorqueFactor;
  in.WallHeatRate = st.WallHeatRate;
  in.HeatReleased = m.cyl.HeatReleased;
  in.IntakePortPressure = ducts_.DuctCellPressure(1, kIntakeDuct);
  in.ExhaustPortPressure = ducts_.DuctCellPressure(1, kExhaustDuct);
  in.IntakeNodeVelocity = ducts_.DuctNodeVelocity(1, kIntakeDuct);
  in.ExhaustNodeVelocity = ducts_.DuctNodeVelocity(1, kExhaustDuct);
  in.IntakeVelocityScale = m.velocityScales.IntakeVelocityScale;
  in.ExhaustVelocityScale = m.velocityScales.ExhaustVelocityScale;
  // What only the live tuning display reads: where its graphs start and
  // mark the valve events, and the engine sketch's lobes and flame.
  in.ExhaustOpenAngle = t.ExhaustOpenAngle;
  in.IntakeOpenAngle = t.IntakeOpenAngle;
  in.ExhaustLobeLiftInUse = t.ExhaustLobeLiftInUse;
  in.IntakeLobeLiftInUse = t.IntakeLobeLiftInUse;
  in.BurnStartAngle = c.start.BurnStartAngle;
  in.BurnDuration = m.start.BurnDuration;
}

void RealCycleModels::FinishCrankStep(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  CrankStepState& st = c.step;
  const double angle = run.CrankAngle;
  const double pressure = m.start.CylPressurePsi;
  // The cycle's work runs to the step's nominal end: the share of the last
  // sub-step that ran past it moves on to the next step.
  const double simTime = st.SimTimeInCycle + st.TimeStep * run.SubStepCount;
  st.StepOvershoot = simTime - st.NominalTimeInCycle;
  st.WorkCarried =
      st.LastSubStepWork * std::clamp(CheckedDiv(st.StepOvershoot, st.TimeStep), 0.0, 1.0);
  run.CycleWork -= st.WorkCarried;
  if (angle == 180) c.sums.PumpingStart = run.CycleWork;
  if (angle == 540) c.sums.PumpingWork = run.CycleWork - c.sums.PumpingStart;

  const int closing = m.valveTables.IntakeCloseAngle;
  if (!c.sums.Trapped && closing != 0 && angle >= closing)
    TrapCharge(m, ducts_.DuctGasConstant[kExhaustDuct]);

  st.PrevVolume = st.Volume;
  st.SimTimeInCycle = simTime;
  st.NominalTimeInCycle += c.start.TimePerCrankStep;
  st.PrevCylPressurePsi = pressure;
}

void RealCycleModels::EndCycle(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  const double x = m.start.FreshChargeTotal * units::kPoundsPerGram;
  m.start.FreshChargeTotal = 0;
  run.convergence.AirMass = x;
  c.sums.MeanIntakeTempR = x > 0 ? c.sums.IntakeMassTempSum / x / 0.55555 : 0;
  // The next cycle's burn starts from this one's.
  m.start.PressureIntegral = c.sums.BurnPressureSum;
  m.start.TempIntegral = c.sums.BurnTempSum;
  PassTotals& totals = m.totals;
  if (!totals.ValveFiguresTaken) {
    // The valves' figures of the run: from the table lifts and flows, the
    // same at every RPM, so the first cycle serves.
    totals.ValveFiguresTaken = true;
    totals.IntakeFirstCycle = c.sums.Intake;
    totals.ExhaustFirstCycle = c.sums.Exhaust;
    totals.OverlapFlowSum = c.sums.OverlapFlowSum;
  }
}

}  // namespace vm
