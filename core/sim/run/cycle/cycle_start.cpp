// The start of every simulated cycle: what the cycle before left is turned
// into this cycle's inputs of the cylinder and duct models.
#include <algorithm>
#include <cmath>

#include "platform/unit_factors.h"
#include "sim/models/cylinder/air_cooled_temps.h"
#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/ducts/runner_loss.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/boundary_update.h"
#include "sim/run/cycle/carb_metering.h"
#include "sim/run/cycle/collector_pulse.h"
#include "sim/run/cycle/cycle_start_math.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/cycle_progress.h"

namespace vm {
namespace {

// Crank-step times, the valve-train dynamics' step, and the crank
// kinematics of the cycle records.
void TimeTheCycle(EngineModel& m, const RunState& run) {
  auto& s = m.cycle.start;
  const double rpm = run.PointRpm;
  const double stroke = m.crank.Stroke;
  s.TimePerCrankStep = run.CrankStep * 60 / (360 * rpm);
  // The knock integral steps by a time that grows less with falling RPM.
  s.HeatTimePerCrankStep = run.prefs.Prefs[kPrefOldCalcMatch] == 1
                               ? s.TimePerCrankStep
                               : run.CrankStep * 60 / (360 * 0.5 * (rpm + 3000));
  s.DynamicsSteps = ToInt16Checked(std::floor(400 / std::sqrt(rpm) + 0.5) *
                                   m.valveTrain.Inputs.ValveTrainSubstepFactor);
  if (s.DynamicsSteps > 0) s.DynamicsTimeStep = s.TimePerCrankStep / s.DynamicsSteps;
  s.PistonVelocityScale = 2 * 3.1416 * rpm * stroke / 2 / 12;
  s.HalfCrankRodRatio = CheckedDiv(stroke / 4, m.crank.RodLength);
  s.PistonAccelScale = 2 * 3.1416 * 3.1416 * rpm * rpm * stroke / 12 / 3600 / 32.2;
  s.CrankRodRatio = CheckedDiv(stroke / 2, m.crank.RodLength);
  s.GasTorqueFactor = (1.0 / 12) / run.CrankStep * 57.3;
}

// The exhaust's extra friction from how fast the last cycle's exhaust
// left, and the collector's pressure pulse on the exhaust end.
void ExhaustFlowLoss(EngineModel& m, DuctMeshes& ducts, const RunState& run) {
  auto& s = m.cycle.start;
  const double rpm = run.PointRpm;
  const auto& ex = m.exhaust;
  const double d =
      ex.HeaderPrimaryDiameter != 0 ? ex.HeaderPrimaryDiameter : ex.ExhaustPortDiameter;
  // The index may fall by at most a tenth a cycle, so one light cycle does
  // not undo the friction of the flow the point runs at.
  const double index = CheckedDiv(rpm * m.cycle.sums.CycleExhaustMass, d * d);
  s.ExhaustVelocityIndex = std::max(index, 0.9 * s.ExhaustVelocityIndex);
  const double bore = m.crank.Bore;
  const double speed = CheckedDiv(bore * bore, ex.ExhaustEquivDiameter * ex.ExhaustEquivDiameter) *
                       m.crank.Stroke * 2 * rpm / 12 / 60;
  s.ExhaustLossIncrement = ExhaustLossIncrement(s.ExhaustVelocityIndex, speed);

  if (ex.CollectorModel == 0) return;
  CollectorPulseInputs in;
  in.Rpm = rpm;
  in.SystemLength = ex.HeaderPrimaryLength + ex.HeaderSection2Length + ex.HeaderSection3Length;
  in.ExhaustOpening = m.cam.ExhaustOpening;
  in.ExhaustClosing = m.cam.ExhaustClosing;
  in.WaveTime = m.start.CollectorWaveTime;
  in.VelocityIndex = s.ExhaustVelocityIndex;
  in.PulseInterval = m.start.CollectorPulseInterval;
  in.Stroke = m.crank.Stroke;
  in.CollectorModel = ex.CollectorModel;
  const CollectorPulse pulse = CollectorPulseAtCycleStart(in);
  s.PulseBegin = pulse.Begin;
  s.PulsePeriod = pulse.Period;
  s.PulseAmplitude = pulse.Amplitude;
  ducts.DuctStartPressure[kExhaustDuct] =
      ToSingle(ducts.DuctStartPressure[kExhaustDuct] + pulse.OverlapBump / units::kPsiPerDyn);
  s.ExhaustBasePressure = ducts.DuctStartPressure[kExhaustDuct];
  SetDuctEndState(ducts);
}

// The intake's extra friction from the last cycle's air and the boost.
void IntakeFlowLoss(EngineModel& m, const DuctMeshes& ducts, const RunState& run) {
  const double d3 = m.intake.IntakeEquivDiameter;
  const double index = CheckedDiv(m.cycle.sums.CycleAirMass, d3 * d3) * 4000;
  const double bore = m.crank.Bore;
  const double speed =
      CheckedDiv(bore * bore, d3 * d3) * run.PointRpm * m.crank.Stroke * 2 / 60 / 12;
  m.cycle.start.IntakeLossIncrement = IntakeLossIncrement(
      index, speed, ducts.DuctStartPressure[kIntakeDuct], m.runners.RunnerLossCoef[kIntakeDuct]);
}

// The sums of the new cycle start empty; the intake flow area of the cycle
// just ended is kept as the one before.
void ClearCycleSums(EngineModel& m) {
  CycleSums& sums = m.cycle.sums;
  const double prevAreaSum = sums.Intake.FlowAreaSum;
  const int prevAreaSteps = sums.Intake.FlowAreaSteps;
  sums = CycleSums{};
  sums.PrevIntakeFlowAreaSum = prevAreaSum;
  sums.PrevIntakeFlowAreaSteps = prevAreaSteps;
  // Never a zero fuel sum: the reduction divides the carburettor's air by it.
  sums.CarbFuelSum = 1e-10;
}

// When and how hard the charge burns, and what the valve train lets it keep.
void SetUpBurn(EngineModel& m, const RunState& run, double oxidiserRatio) {
  auto& s = m.cycle.start;
  const auto& b = m.cycle.boundary;
  const double duration = m.start.BurnDuration;
  s.BurnStartAngle = ToSingle(720 - b.BurnStartAdvance);
  s.BurnEndAngle = ToSingle(s.BurnStartAngle + duration);
  s.BurnAngleFactor = m.fuel.FuelKind >= kFirstDieselFuelKind ? CheckedDiv(1, duration)
                                                              : CheckedDiv(3.1415927, duration);
  BurnEnergyInputs burn;
  burn.BurnEfficiency = m.heat.BurnEfficiency;
  burn.FuelHeatValue = m.fuel.FuelHeatValue;
  burn.Rpm = run.PointRpm;
  burn.BurnDuration = duration;
  burn.FuelAirDisplacement = m.fuel.FuelAirDisplacement;
  burn.OxidiserRatio = oxidiserRatio;
  burn.FuelAirRatio = m.fuel.FuelAirRatio;

  ValveTrainLossInputs vt;
  vt.Dynamics = m.cam.CalcValveTrainDynamics != 0;
  vt.IntakeProfileType = m.cam.IntakeProfileType;
  vt.ExhaustToss = m.valveTrain.ExhaustState.MaxValveAboveCam;
  vt.IntakeToss = m.valveTrain.IntakeState.MaxValveAboveCam;
  vt.ExhaustLobeLift = m.valveTables.ExhaustLobeLiftInUse;
  vt.ExhaustRockerRatio = m.cam.ExhaustRockerRatio;
  vt.IntakeLobeLift = m.valveTables.IntakeLobeLiftInUse;
  vt.IntakeRockerRatio = m.cam.IntakeRockerRatio;
  vt.PumpUpActive = m.valveTrain.PumpUpActive != 0;
  vt.Rpm = run.PointRpm;
  vt.PumpUpRpm = m.valveTrain.PumpUpRpm;
  vt.IgnoreTossOfSolidLifters = run.prefs.Prefs[kPrefValveTossLossMode] == 1;
  s.ValveTrainLossFactor = ValveTrainLossFactor(vt);
  // The heat released follows how completely the mixture burns.
  s.BurnEnergyRate = BurnEnergyRate(burn) * CheckedSqrt(b.MixtureQuality) * s.ValveTrainLossFactor;
}

}  // namespace

bool RealCycleModels::StartCycle(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  const double rpm = run.PointRpm;

  if (m.atmosphere.AirCoolingKind > 0) {
    double wall = m.heat.CylWallTemp;
    CorrectAirCooledTemps(m.atmosphere.AirCoolingKind, m.heat.WallTempStart, wall,
                          m.heat.CoolantTempStart, m.atmosphere.CoolantTempF,
                          m.heat.ChamberSurfaceTempStart, m.heat.ChamberSurfaceTemp, run.CycleWork,
                          rpm, m.crank.SweptVolume);
    m.heat.CylWallTemp = ToSingle(wall);
  }
  c.start.PistonHeadTemp = m.heat.ChamberSurfaceTemp + m.heat.SurfaceTempSwing;
  TimeTheCycle(m, run);

  // The first cycle of a run starts the volume path where the set-up put
  // the cylinder.
  if (c.step.PrevVolume == 0) {
    c.step.PrevVolume = m.start.StartVolume;
    c.step.SubStepStartVolume = m.start.StartVolume;
  }

  const double x = run.convergence.AirMass;
  const double oxidiserRatio = x > 0 ? m.point.NitrousPerCycle / x : 0;
  const double ve =
      ApproxVolumetricEff(c.sums.CycleAirMass, m.crank.SweptVolume, m.atmosphere.BaroPressurePsi,
                          m.atmosphere.InletAirTemp, oxidiserRatio, m.fuel.FuelAirRatio);
  ShowCycleProgress(run, m.point.CycleProgressText, ve);
  ShowChainTimeEstimate(run, c.ChainEstimates);

  // The carburettor's flows of the cycle before, for the neighbours' pulses.
  std::copy(c.metering.FlowHistory.begin(), c.metering.FlowHistory.end() - 1,
            c.metering.PrevFlowHistory.begin());

  const bool oldMatch = run.prefs.Prefs[kPrefOldCalcMatch] == 1;
  m.cyl.CylHeatCoeff = ToSingle(CylinderHeatCoeff(rpm, m.burn.SwirlFactor, oldMatch));
  double reduced = m.cyl.CylHeatCoeff;
  if (m.burn.HeadCoolingFactor != 0) reduced *= 0.85;
  if (m.burn.BurnHeatFactor != 0) reduced *= 0.85;
  m.cyl.CylHeatCoeffReduced = ToSingle(reduced);

  if (!UpdateBoundaries(m, ducts_, run, log_)) return false;

  ExhaustFlowLoss(m, ducts_, run);
  IntakeFlowLoss(m, ducts_, run);

  c.step.PrevCylPressurePsi = m.start.CylPressurePsi;
  ClearCycleSums(m);
  run.CycleWork = 0;
  m.cyl.HeatReleased = 0;

  // The carburettor's reference flow: what its venturis pass choked.
  const auto& b = c.boundary;
  c.start.CarbReferenceFlow = ChokedVenturiFlow(m.point.ActiveVenturiArea * m.carb.VenturiFlowCoef,
                                                b.CarbInletPressure, b.CarbInletTemp);

  SetUpBurn(m, run, oxidiserRatio);

  run.RecordStepIndex = 0;
  m.cyl.ResidualFraction = 1;
  m.cyl.ShortCircuitMass = 0;

  SetRunnerLoss(ducts_, kIntakeDuct,
                m.runners.RunnerLossCoefAlt[kIntakeDuct] + c.start.IntakeLossIncrement);
  StartPortFlowCycle(ducts_, kIntakeDuct);
  ducts_.DuctFrictionCoeff[kExhaustDuct] =
      ToSingle(m.runners.RunnerLossCoef[kExhaustDuct] + c.start.ExhaustLossIncrement);
  // The cycle's clock runs on from where the last sub-step of the cycle
  // before ended, to the nominal end of the first crank step.
  c.step.SimTimeInCycle = c.step.StepOvershoot;
  c.step.NominalTimeInCycle = c.start.TimePerCrankStep;
  return true;
}

}  // namespace vm
