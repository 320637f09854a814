// The crank step up to its sub-steps, and the sub-step itself: the
// cylinder's geometry at the angle, the collector wave, a stable duct time
// step, both valves through their lift tables, and then the cylinder and
// both ducts advanced sub-step by sub-step.
#include <algorithm>

#include "platform/unit_factors.h"
#include "sim/models/cylinder/cylinder_step.h"
#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/ducts/duct_step.h"
#include "sim/models/ducts/runner_loss.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/collector_pulse.h"
#include "sim/run/cycle/crank_step_math.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {
namespace {

// What one side's valve does at this crank step.
struct ValveSide {
  const LiftTable& lifts;
  const FlowAreaTable& flows;
  double maxFlowArea;
  double valveArea;
  double checkLift200;
  double centreAngle;
  bool countAtCheck;
  const ValveTrainInputs& inputs;
  ValveTrainState& state;
  double frictionForce;
  double portPressure;  // psi behind the valve
  ValveEventWalk& walk;
  double& flowValue;
  double& actualLift;
  double& lifterForce;
};

// An open step of one side: its sums and crossings, and the flow area the
// cylinder sees, through the valve-train dynamics when they are on.
// Returns the table flow area of the step.
double OpenStep(EngineModel& m, const RunState& run, ValveSide& v, CalcErrorLog& log) {
  const int index = CheckedIndex(v.walk.LiftIndex, kLiftTableLast + 1);
  const double lift = v.lifts[index];
  const double flow = v.flows[CheckedIndex(index, kFlowAreaTableLast + 1)];
  NoteOpenStep(v.walk, run.CrankAngle, run.CrankStep, lift, flow,
               {m.cam.AdvertisedLiftThreshold, v.checkLift200}, v.centreAngle, v.countAtCheck);
  if (m.cam.CalcValveTrainDynamics == 0) {
    v.flowValue = flow;
    v.actualLift = lift;
    v.lifterForce = 0;
  } else {
    if (index == 1) ResetValveTrainDynamics(v.state);
    ValveTrainStep step;
    step.ValveArea = v.valveArea;
    step.LiftPrev = v.lifts[index - 1];
    step.LiftNow = lift;
    step.CylinderPressure = m.cyl.CylPressure * units::kPsiPerDyn;
    step.PortPressure = v.portPressure;
    step.DampingCoef = m.valveTrain.DampingCoef;
    step.FrictionForce = v.frictionForce;
    step.SubstepTime = m.cycle.start.DynamicsTimeStep;
    step.SubstepCount = m.cycle.start.DynamicsSteps;
    double closingForce = 0;
    StepValveTrainDynamics(
        v.inputs, step, v.state, v.lifterForce, closingForce,
        {m.valveTrain.ValveTossReported, run.prefs.Prefs[kPrefWriteErrorLog], log});
    v.actualLift = v.state.ValvePosition;
    // The table's flow area scaled to where the valve really is; a step
    // the cam holds shut passes nothing however the valve moves.
    v.flowValue = lift > 0 ? std::min(flow * v.actualLift / lift, v.maxFlowArea) : 0;
    v.state.MaxValveAboveCam =
        std::max(v.state.MaxValveAboveCam, v.actualLift - v.state.CamDisplacement);
  }
  v.state.StepFlowArea = v.flowValue;
  v.walk.FlowAreaSum += v.flowValue;
  v.walk.FlowAreaSteps += 1;
  v.walk.LiftIndex += 1;
  return flow;
}

void Shut(double& flowValue, double& actualLift, double& lifterForce) {
  flowValue = 0;
  actualLift = 0;
  lifterForce = 0;
}

}  // namespace

void RealCycleModels::BeginCrankStep(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  CrankStepState& st = c.step;
  const CycleStartState& cs = c.start;
  const float angle = run.CrankAngle;

  const int a = CheckedIndex(TableAngle(angle), kCrankTableSize);
  m.heat.CylWallArea = ToSingle(m.crank.WallAreaTable[a]);
  st.Volume = m.crank.CylinderVolumeTable[a];
  run.CycleWork += st.WorkCarried;
  st.WorkCarried = 0;

  if (m.exhaust.CollectorModel == 1 && angle > cs.PulseBegin) {
    const CollectorPulse pulse{cs.PulseBegin, cs.PulsePeriod, cs.PulseAmplitude, 0};
    ducts_.DuctStartPressure[kExhaustDuct] =
        ToSingle(cs.ExhaustBasePressure + CollectorPulseAt(pulse, angle) / units::kPsiPerDyn);
    SetDuctEndState(ducts_);
  }

  const ValveTables& t = m.valveTables;
  double timeStep = st.TimeStep;
  CalcSoundSpeedAndStepLimit(ducts_, timeStep);
  timeStep *= run.repeatability.TimeStepFactor *
              StepTimeFactor(angle, t.IntakeOpenAngle, t.ExhaustCloseAngle, m.cam.OverlapFactor);
  st.TimeStep = timeStep;
  run.SubStepCount = SubStepsToCatchUp(st.NominalTimeInCycle, st.SimTimeInCycle, timeStep);

  if (angle == 360) c.start.PistonHeadTemp = m.heat.ChamberSurfaceTemp - m.heat.SurfaceTempSwing;

  ValveTrainValues& vt = m.valveTrain;
  auto& friction = ducts_.DuctFrictionCoeff;
  const auto& loss = m.runners;
  if (angle >= t.ExhaustOpenAngle && angle <= t.ExhaustCloseAngle) {
    ValveSide exhaust{t.ExhaustLiftTable,
                      t.ExhaustFlowAreaTable,
                      t.ExhaustMaxFlowArea,
                      t.ExhaustValveTotalArea,
                      m.cam.ExhaustValveLiftAt200,
                      180 + m.cam.ExhaustCam.Centre,
                      false,
                      vt.Inputs.Exhaust,
                      vt.ExhaustState,
                      vt.ExhaustFrictionForce,
                      c.boundary.ExhaustSidePressure,
                      c.sums.Exhaust,
                      st.ExhaustFlowValue,
                      st.ExhaustActualLift,
                      st.ExhaustLifterForce};
    OpenStep(m, run, exhaust, log_);
    if (angle == 360) vt.ExhaustLiftAtTdc = t.ExhaustLiftTable[c.sums.Exhaust.LiftIndex - 1];
    friction[kExhaustDuct] = ToSingle(loss.RunnerLossCoef[kExhaustDuct] + cs.ExhaustLossIncrement);
  } else {
    Shut(st.ExhaustFlowValue, st.ExhaustActualLift, st.ExhaustLifterForce);
    friction[kExhaustDuct] =
        ToSingle(loss.RunnerLossCoefAlt[kExhaustDuct] + cs.ExhaustLossIncrement);
  }

  if (angle >= t.IntakeOpenAngle && angle <= t.IntakeCloseAngle) {
    ValveSide intake{t.IntakeLiftTable,
                     t.IntakeFlowAreaTable,
                     t.IntakeMaxFlowArea,
                     t.IntakeValveTotalArea,
                     m.cam.IntakeValveLiftAt200,
                     360 + m.cam.IntakeCam.Centre,
                     true,
                     vt.Inputs.Intake,
                     vt.IntakeState,
                     vt.IntakeFrictionForce,
                     m.start.ManifoldPressure,
                     c.sums.Intake,
                     st.IntakeFlowValue,
                     st.IntakeActualLift,
                     st.IntakeLifterForce};
    const double tableFlow = OpenStep(m, run, intake, log_);
    if (angle == 360) vt.IntakeLiftAtTdc = t.IntakeLiftTable[c.sums.Intake.LiftIndex - 1];
    // Both valves open: the overlap's flow area.
    if (st.ExhaustFlowValue >= 0.005) {
      c.sums.OverlapFlowSum += std::min(st.ExhaustFlowValue, tableFlow);
      c.sums.OverlapSteps += 1;
    }
    SetRunnerLoss(ducts_, kIntakeDuct, loss.RunnerLossCoef[kIntakeDuct] + cs.IntakeLossIncrement);
  } else {
    if (angle > t.IntakeCloseAngle) {
      // A valve that never passed a checking lift closes at the event's end.
      for (double& close : c.sums.Intake.CloseAngle)
        if (close == 0) close = t.IntakeCloseAngle;
    }
    Shut(st.IntakeFlowValue, st.IntakeActualLift, st.IntakeLifterForce);
    SetRunnerLoss(ducts_, kIntakeDuct,
                  loss.RunnerLossCoefAlt[kIntakeDuct] + cs.IntakeLossIncrement);
  }

  // The piston's path over the sub-steps, continuous from the step before:
  // the step's travel from PrevVolume to Volume, which the piston reaches at
  // the nominal end of the step, so that the volume of every sub-step is the
  // crank's at the sub-step's own time.
  const double dv = st.Volume - st.PrevVolume;
  const double f =
      CheckedDiv(st.SimTimeInCycle + timeStep - st.NominalTimeInCycle, cs.TimePerCrankStep);
  st.SubStepEndVolume = st.Volume + dv * f;
  st.VolumeIncrement = CheckedDiv(dv, cs.TimePerCrankStep) * timeStep;
  st.ExhaustMass = 0;
  st.IntakeMass = 0;
}

void RealCycleModels::SubStep(RunState& run) {
  EngineModel& m = model_;
  CycleState& c = m.cycle;
  CrankStepState& st = c.step;
  const CycleStartState& cs = c.start;

  CylinderStepInputs in;
  in.TimeStep = st.TimeStep;
  in.CylVolumeNow = st.SubStepEndVolume * units::kCm3PerIn3;
  in.CylVolumePrev = st.SubStepStartVolume * units::kCm3PerIn3;
  in.ExhaustValveArea = st.ExhaustFlowValue * units::kCm2PerIn2;
  in.IntakeValveArea = st.IntakeFlowValue * units::kCm2PerIn2;
  in.WallHeatArea = m.heat.CylWallArea;
  in.BurnEndAngle = cs.BurnEndAngle;
  in.BurnStartAngle = cs.BurnStartAngle;
  in.CrankAngle = run.CrankAngle;
  in.BurnAngleScale = cs.BurnAngleFactor;
  in.BurnHeatScale = cs.BurnEnergyRate;
  in.BoreHeatArea = m.heat.ChamberHeatArea;
  in.BoreSurfaceTemp = cs.PistonHeadTemp;
  in.WallTemp = m.heat.CylWallTemp;
  in.FuelKind = m.fuel.FuelKind;
  const CylinderStepResults out =
      StepCylinder(m.cyl, in, ducts_, m.flowFactors, m.start.FreshChargeTotal, c.sums.HeatLossSum);
  st.LastSubStepWork = out.PistonWork * units::kPsiPerDyn / units::kCm3PerIn3;
  run.CycleWork += st.LastSubStepWork;
  st.ExhaustMass += out.ExhaustStepMassLb;
  st.IntakeMass -= out.IntakeStepMassLb;
  st.WallHeatRate = out.WallHeatRate;

  DuctStepInputs duct;
  duct.TimeStep = st.TimeStep;
  duct.ValveMassFlow = {0, m.cyl.ValveMassFlow[kIntakeDuct], m.cyl.ValveMassFlow[kExhaustDuct]};
  duct.CylSpecEnergy = m.cyl.CylSpecEnergy;
  duct.WriteErrorLog = run.prefs.Prefs[kPrefWriteErrorLog];
  StepDucts(ducts_, duct, c.sums.ExhaustPortHeat, log_);
  if (st.IntakeFlowValue > 0) NotePortFlow(ducts_, kIntakeDuct, duct.TimeStep);

  st.SubStepStartVolume = st.SubStepEndVolume;
  st.SubStepEndVolume += st.VolumeIncrement;
}

}  // namespace vm
