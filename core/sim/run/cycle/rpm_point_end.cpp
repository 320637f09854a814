// The end of an RPM point, turning the last cycle's sums into the figures
// of the point's results column, and the Special Calculations at the end
// of a single run.
#include <algorithm>
#include <cmath>

#include "platform/unit_factors.h"
#include "sim/models/burn/combustion_model.h"
#include "sim/models/checked_int.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/carb_metering.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/reduce/reduce_rpm_results.h"
#include "sim/run/reduce/special_calcs.h"

namespace vm {
namespace {

// The carburettor's air and fuel of the point. Metered ahead of the
// compressor, from the cycle's mean flow; otherwise the metering window's
// sums.
void CarbAirAndFuel(const EngineModel& m, const RunState& run, RpmPointValues& p) {
  const CycleState& c = m.cycle;
  // For location "D" CompleteCrankStep skips the per-step metering, so the window's sums gather
  // nothing and the figures must be worked out below.
  if (m.supercharger.ThrottleLocationCode != "D") {
    p.CarbAirMass = c.sums.CarbAirSum;
    p.CarbMeteringFlow = c.sums.CarbFuelSum;
    return;
  }
  const double airPerCycle = run.convergence.AirMass * m.crank.CylinderCount;
  // 720 over the crank step is the number of steps in a cycle, so the divisor is the cycle's time
  // in seconds and the result the whole engine's air in lb/s.
  const double meanFlow =
      CheckedDiv(airPerCycle, (720.0 / run.CrankStep) * c.start.TimePerCrankStep);
  const double ratio = CheckedDiv(meanFlow, c.start.CarbReferenceFlow);
  const double signal = MeteringSignal(ratio, c.boundary.CarbInletPressure, true);
  const double fuelFlow = JetFuelFlow(signal, m.point.ActiveJetArea, m.carb.AirBleedFactor, 1e-10);
  p.CarbAirMass = airPerCycle;
  // Fuel flow over air flow is the mixture ratio, which turns the air of a cycle into its fuel.
  // This branch gives pounds per cycle, the other sums of per-step flows, so the two share a ratio
  // but not a scale.
  p.CarbMeteringFlow = fuelFlow / meanFlow * airPerCycle;
}

// The share of the first cycle's mean table flow area each valve gave the
// cylinder this cycle, %.
double FlowAreaFigure(const ValveEventWalk& now, const ValveEventWalk& first, double scale) {
  // The same scale divides both means and so cancels in the result: means of 1.8 now and 2.0 in
  // the first cycle give 90 whatever the valve area.
  const double mean = CheckedDiv(now.FlowAreaSum, now.FlowAreaSteps) / scale;
  const double firstMean = CheckedDiv(first.FlowSum, first.StepsAboveCheck) / scale;
  return 100 * CheckedDiv(mean, firstMean);
}

// How hard the valve train loads the cam, for its friction.
double ValveSpringFactor(const EngineModel& m) {
  const CamValues& cam = m.cam;
  const double li = m.valveTables.IntakeLobeLiftInUse;
  const double le = m.valveTables.ExhaustLobeLiftInUse;
  double factor = 0;
  if (cam.CalcValveTrainDynamics != 0) {
    const ValveTrainInputs& in = m.valveTrain.Inputs.Intake;
    const ValveTrainInputs& ex = m.valveTrain.Inputs.Exhaust;
    // Each valve adds its seated force twice and the spring's gain at full valve lift once, so a
    // quarter of the total is the mean of four forces, closed and open. With rate 400, ratio 1.5,
    // lobe lift 0.35 and seated force 100 on both sides, each valve gives 410, the mean is 205 and
    // the factor 1.46.
    factor = ((in.SpringRate * cam.IntakeRockerRatio * li + 2 * in.SeatedForce +
               ex.SpringRate * cam.ExhaustRockerRatio * le + 2 * ex.SeatedForce) /
              4) /
             140;
  } else {
    // Only the valve lift beyond a quarter of the valve's diameter counts. A lift of 0.6 on a 2.0
    // valve gives 0.05, and on a 1.6 valve 0.125.
    const double a =
        std::max(CheckedDiv(cam.IntakeRockerRatio * li, m.intake.IntakeValveDiameter) - 0.25, 0.0);
    const double b = std::max(
        CheckedDiv(cam.ExhaustRockerRatio * le, m.exhaust.ExhaustValveDiameter) - 0.25, 0.0);
    // The geometric mean leaves the factor at exactly 1 unless both valves pass the quarter; 0.05
    // and 0.125 give 1.079. The floors at zero also keep the root's argument from going negative.
    factor = 1 + std::sqrt(a * b);
  }
  // Beyond 1.5 only three tenths of the excess counts, so 2.5 becomes 1.8. The two parts meet at
  // 1.5 without a jump.
  if (factor > 1.5) factor = 1.5 + 0.3 * (factor - 1.5);
  return factor;
}

// The port flow figure: the RPM against the RPM at which the mean intake
// flow area of the cycle before would reach a reference port speed.
double PortFlowFigure(const EngineModel& m, double rpm) {
  const CycleSums& sums = m.cycle.sums;
  if (sums.PrevIntakeFlowAreaSteps == 0) return 0;
  const double area = sums.PrevIntakeFlowAreaSum / sums.PrevIntakeFlowAreaSteps;
  // Flow area over piston area turns the port speed into a piston speed; two strokes a revolution
  // make that an RPM, and a longer opening raises it in proportion. Area 2, piston area 12, stroke
  // 3.5 and 240 degrees give about 26,514, so 6000 RPM yields a figure near 0.27.
  const double portRpm = CheckedDiv(area * 1160 * 12, m.crank.PistonArea) * 60 /
                         (2 * m.crank.Stroke) * (m.valveTables.IntakeOpenDuration / 180.0);
  return CheckedDiv(1.2 * rpm, portRpm);
}

// The supercharger rows of the point.
void WriteSuperchargerCells(EngineModel& m, RunState& run) {
  const BoundaryState& b = m.cycle.boundary;
  const SuperchargerValues& sc = m.supercharger;
  const std::string& kind = sc.SuperchargerKind;
  // Figures that the kind in use does not have stay zero and are still handed on to the results
  // cell writer.
  double efficiency = 0, compressorPower = 0, turbinePower = 0, wastegate = 0, surge = 0;
  double flowRatio = 0;
  if (kind == "R") {
    efficiency = b.roots.AdiabaticEff;
    flowRatio = b.roots.FlowRatio;
  } else if (kind == "C" || kind == "CR") {
    efficiency = b.centrifugal.AdiabaticEff;
  } else {
    // Every kind not named above lands here and is read as a turbocharger, so the caller has to
    // keep "N" out.
    efficiency = b.turbo.CompressorEff;
    compressorPower = b.turbo.CompressorPower;
    turbinePower = b.turbine.TurbinePower;
    wastegate = b.turbine.WastegateState;
    surge = b.turbo.SurgePercent;
  }
  WriteResultCell(kind, efficiency, b.PressureRatio, wastegate, compressorPower, turbinePower,
                  b.DrivePower, sc.ScDriveRatio, run.PointRpm, flowRatio, surge,
                  run.RpmPointCount(), run.results, run.grid);
}

}  // namespace

// Gathers the finished cycle's state into one set of values, reduces it to the results column,
// then hands the air mass to the next point. EndCycle must have run first: it sets the air mass,
// the mean intake temperature and the first-cycle valve figures read here.
void RealCycleModels::EndRpmPoint(RunState& run) {
  EngineModel& m = model_;
  const CycleState& c = m.cycle;
  const CycleSums& sums = c.sums;
  const BoundaryState& b = c.boundary;
  const double rpm = run.PointRpm;

  RpmPointValues p;
  // FinishCrankStep has already taken off the share of the last sub-step that ran past the step's
  // nominal end.
  p.IndicatedWork = run.CycleWork;
  p.PointRpm = rpm;
  p.ChargePerCylinder = run.convergence.AirMass;
  p.DrivePower = b.DrivePower;
  p.ExhaustPressure = b.ExhaustSidePressure;
  p.BaroPressurePsi = m.atmosphere.BaroPressurePsi;
  // Goes negative when the manifold is above atmospheric pressure: 14.7 less 20 gives -5.3.
  p.ManifoldVacuum = m.atmosphere.BaroPressurePsi - m.start.ManifoldPressure;
  CarbAirAndFuel(m, run, p);
  p.VaporMassFraction = m.atmosphere.VaporMassFraction;
  p.JetFlowConstant = m.carb.JetDiameter;
  p.SecondaryVenturiRatio = m.carb.SecondaryVenturiRatio;
  p.SecondaryVenturiDia = m.carb.SecondaryVenturiDia;
  p.PrimaryVenturiDia = m.carb.PrimaryVenturiDia;
  p.FuelInjectedRun = m.induction.FuelInjected;
  p.CylinderDisplacement = m.crank.SweptVolume;
  // The cylinder mass is kept in grams and counts all the gas: TrapCharge adds the fuel to it and
  // BlowBy takes the leakage off, so it differs from the charge per cylinder above.
  p.TrappedCharge = m.cyl.CylMass * units::kPoundsPerGram;
  // Divided by the mass sum that follows, this gives the exhaust temperature weighted by flow: 1
  // part at 900 and 3 at 1100 make 1050.
  p.ExhaustMassTempSum = sums.ExhaustMassTempSum;
  p.ExhaustMassSum = sums.CycleExhaustMass;
  p.PeakCylPressure = sums.PeakPressure;
  p.PeakCylTemp = sums.PeakTemp;
  p.PistonAccelScale = c.start.PistonAccelScale;
  p.CrankRodRatio = m.crank.CrankRodRatio;
  p.WallHeatLoss = sums.HeatLossSum;
  p.BlowbyMass = sums.BlowbyTotal;
  // EndCycle leaves this at zero when the cylinder took in no fresh charge.
  p.IntakeChargeTemp = sums.MeanIntakeTempR;
  p.Gas = sums.Gas;
  // This is the work at 540 degrees less the work at 180. FinishCrankStep tests both angles for
  // equality, so the crank step has to land on each.
  p.PumpingWork = sums.PumpingWork;
  p.IntakeValveDia = m.intake.IntakeValveDiameter;
  p.IntakeValvesPerCyl = static_cast<int16_t>(m.intake.IntakeValves);
  p.ValveSpringFactor = ValveSpringFactor(m);
  // The first-cycle walk is stored once a run, so every RPM point is measured against the same
  // base.
  p.IntakeValveFigure =
      FlowAreaFigure(sums.Intake, m.totals.IntakeFirstCycle, m.valveTables.IntakeValveTotalArea);
  p.ExhaustValveFigure =
      FlowAreaFigure(sums.Exhaust, m.totals.ExhaustFirstCycle, m.valveTables.ExhaustValveTotalArea);
  // TrapCharge sets this and the residual fraction at intake closing, the latter capped at 0.95.
  p.ShortCircuitLb = c.trapping.ShortCircuitLb;
  p.CycleResidualFraction = c.trapping.CycleResidualFraction;
  p.IntakeMachIndex = PortFlowFigure(m, rpm);
  // The figure grows in proportion to RPM for a given flow area, so the quotient takes the speed
  // out. It outlives the point, and FinishSingleRun reads the last one stored.
  m.totals.MachIndexPerRpm = p.IntakeMachIndex / rpm;
  p.ExhaustMaxValveAboveCam = m.valveTrain.ExhaustState.MaxValveAboveCam;
  p.IntakeMaxValveAboveCam = m.valveTrain.IntakeState.MaxValveAboveCam;
  // Chamber kind 3 is the most prone to knock.
  p.KnockValue = sums.KnockIntegral * (m.burn.ChamberKind == 3 ? 1.5 : 1);
  p.BurnStartAngle = c.start.BurnStartAngle;
  p.BurnDuration = m.start.BurnDuration;
  p.RpmPointCount = run.RpmPointCount();
  p.NitrousPerCylinder = m.point.NitrousPerCycle;
  p.FuelAirRatio = m.fuel.FuelAirRatio;
  p.IntakeMeanDiameter = m.intake.IntakeEquivDiameter;
  p.ExhaustMeanDiameter = m.exhaust.ExhaustEquivDiameter;
  p.CalcErrorValue = run.convergence.PointCalcError;
  // The mean of port less manifold pressure from 540 degrees to intake closing. With no step in
  // that span the field keeps its initial value and nothing is divided by zero.
  if (sums.PortPressureSteps > 0) p.PortDepression = sums.PortPressureSum / sums.PortPressureSteps;
  p.AirDensity = m.atmosphere.AirDensity;
  p.MixtureQuality = b.MixtureQuality;
  p.CalcDynamicsFlag = static_cast<int16_t>(m.cam.CalcValveTrainDynamics);
  p.InductionCode = m.supercharger.SuperchargerKind;
  p.ValveTrainPowerFactor = c.start.ValveTrainLossFactor;
  p.SecondaryPowerValveDia = m.carb.PowerValveSecondary;
  p.PowerValveDia = m.carb.PowerValveValue;
  p.FuelKind = static_cast<int16_t>(m.fuel.FuelKind);
  p.FuelClass = static_cast<int16_t>(m.fuel.FuelClass);

  ReduceRpmResults(p, run.engine, run.prefs, run.ChainFlag(), run.chainRunLabels, run.results,
                   run.grid);
  // The next point starts from the air this one settled at.
  run.convergence.AirMass = p.ChargePerCylinder;

  // "N" has to be excluded because WriteSuperchargerCells would read it as a turbocharger.
  if (m.supercharger.SuperchargerKind != "N" && !run.ChainRun()) WriteSuperchargerCells(m, run);
}

// Combines the first cycle's valve figures with values left by the last RPM point, so it has to
// follow at least one completed point.
void RealCycleModels::FinishSingleRun(RunState& run) {
  EngineModel& m = model_;
  const std::string& kind = m.supercharger.SuperchargerKind;
  const bool crankDriven = kind == "C" || kind == "R" || kind == "CR";
  // The nitrous power is that of the last point set up, so a system not yet delivering at that RPM
  // does not count. The result is passed on as the exhaust sizing factor.
  const double efficiency = crankDriven || m.point.NitrousHp != 0 ? 0.85 : 0.75;

  // The mixture quality at fixed reference conditions, for the report.
  CombustionInputs ref;
  ref.UseSparkCurve = m.UseSparkCurve;
  ref.SparkSetsBurnRate = m.SparkSetsBurnRateOut;
  ref.SparkAdvance = m.point.SparkAdvance;
  ref.CycleResidualFraction = 0.1;
  ref.BurnPressureSum = m.start.PressureIntegral;
  ref.BurnTempSum = m.start.TempIntegral;
  ref.IntakeFlowAreaTable = m.valveTables.IntakeFlowAreaTable;
  ref.IntakeOpenDuration = m.valveTables.IntakeOpenDuration;
  ref.CrankDegreesPerEntry = run.CrankStep;
  ref.TrappedCharge = m.cyl.CylMass * units::kPoundsPerGram;
  ref.ClearanceVolume = m.crank.ClearanceVolume;
  ref.Bore = m.crank.Bore;
  ref.Stroke = m.crank.Stroke;
  ref.CompressionRatio = m.crank.CompressionRatio;
  // Speed, supply pressure, temperatures and residual fraction are constants here, whatever was
  // run; the burn sums, spark and cylinder mass still come from the last point.
  ref.Rpm = 1500;
  ref.NitrousAirRatio = 0;
  ref.PlenumVolume = m.induction.PlenumVolume;
  // Truncating before the conversion drops a fraction instead of rounding it: 5.8 gives 5.
  ref.CylinderCount = CheckedWhole(std::trunc(m.crank.CylinderCount));
  ref.IntakePathVolume = m.intake.MeanIntakeArea * m.intake.IntakeLength;
  ref.IntakeTempEstimate = 560;
  ref.IntakePortArea = m.intake.IntakePortArea;
  ref.FuelInjected = m.induction.FuelInjected;
  ref.SwirlFactor = m.burn.SwirlFactor;
  ref.ChamberBurnAdjust = m.burn.ChamberBurnAdjust;
  ref.CylinderDisplacement = m.crank.SweptVolume;
  // This is half the carburettor's rating if the last point lay below the secondaries' opening
  // RPM: 375 of 750.
  ref.CarbCfmInUse = m.point.ActiveCarbCfm;
  ref.ManifoldCode = m.induction.ManifoldCode;
  ref.IntakePortCount = m.intake.IntakePorts;
  ref.IntakeSupplyPressure = 14.7;
  ref.IntakeSupplyTemp = 560;
  ref.FuelKind = m.fuel.FuelKind;
  ref.FuelOctaneInUse = m.fuel.FuelOctaneInUse;
  ref.ThrottleLocationCode = "B";
  // Overrides the engine's own supercharger kind for this one evaluation.
  ref.InductionCode = "N";
  ref.EvaluationMode = 1;
  ref.ChamberKind = m.burn.ChamberKind;
  ref.FuelClass = m.fuel.FuelClass;
  // The burn duration and Wiebe law are passed as local copies, so the model keeps its own. Only
  // the mixture quality is used afterwards.
  double duration = m.start.BurnDuration, advance = 0, mixtureQuality = 1;
  WiebeLaw wiebe = m.cyl.Wiebe;
  CalcCombustionModel(ref, duration, advance, mixtureQuality, wiebe);

  const PassTotals& t = m.totals;
  const ValveEventWalk& in = t.IntakeFirstCycle;
  const ValveEventWalk& ex = t.ExhaustFirstCycle;
  const double step = run.CrankStep;
  SpecialCalcInputs s;
  // Step width times the summed flow areas is the area under the curve in crank degrees: a step of
  // 2 and a sum of 300 give 600.
  s.IntakeTimeArea = step * in.FlowSum;
  s.ExhaustTimeArea = step * ex.FlowSum;
  s.OverlapTimeArea = step * t.OverlapFlowSum;
  s.IntakeAdvertisedClose = in.CloseAngle[0];
  s.ExhaustAdvertisedClose = ex.CloseAngle[0];
  s.IntakeLastOpenAngle = in.LastOpenAngle;
  s.CrankDegreesPerEntry = step;
  s.IntakeLastOpenLift = in.LastOpenLift;
  s.ExhaustLastOpenAngle = ex.LastOpenAngle;
  s.ExhaustLastOpenLift = ex.LastOpenLift;
  // A mean per step, so the crank step drops out: 300 over 120 steps is 2.5, and 0.625 of a total
  // valve area of 4.
  s.IntakeMeanAreaRatio =
      CheckedDiv(in.FlowSum, in.StepsAboveCheck) / m.valveTables.IntakeValveTotalArea;
  s.ExhaustMeanAreaRatio =
      CheckedDiv(ex.FlowSum, ex.StepsAboveCheck) / m.valveTables.ExhaustValveTotalArea;
  // The rocker ratio brings valve lift back to lobe lift, and the half turns crank degrees into
  // cam degrees: 2 times 60, over 1.5, over 2, is 40.
  s.IntakeLobeArea = step * in.LiftSum / m.cam.IntakeRockerRatio / 2;
  s.ExhaustLobeArea = step * ex.LiftSum / m.cam.ExhaustRockerRatio / 2;
  s.IntakeCentre = m.cam.IntakeCam.Centre;
  s.ExhaustCentre = m.cam.ExhaustCam.Centre;
  s.IntakeAdvertisedOpen = in.OpenAngle[0];
  s.ExhaustAdvertisedOpen = ex.OpenAngle[0];
  s.IntakeOpening = m.cam.IntakeCam.Opening;
  s.ExhaustOpening = m.cam.ExhaustCam.Opening;
  s.IntakeClosing = m.cam.IntakeCam.Closing;
  s.ExhaustClosing = m.cam.ExhaustCam.Closing;
  s.CylinderDisplacement = m.crank.SweptVolume;
  s.CompressionRatio = m.crank.CompressionRatio;
  s.StrokeInches = m.crank.Stroke;
  s.RodToCrankRadius = m.crank.RodCrankRatio;
  s.CylinderCount = m.crank.CylinderCount;
  s.BaroPressurePsi = m.atmosphere.BaroPressurePsi;
  s.IntakePortCount = m.intake.IntakePorts;
  s.IntakePathLength = m.intake.IntakeLength;
  s.RunnerTuningConstant = m.runners.HelmholtzConstant;
  s.ExhaustPortCount = m.exhaust.ExhaustPorts;
  s.PistonArea = m.crank.PistonArea;
  s.ExhaustLobeLiftInUse = m.valveTables.ExhaustLobeLiftInUse;
  s.IntakeLobeLiftInUse = m.valveTables.IntakeLobeLiftInUse;
  // SetUpPlenumTuning renews this only when the open carburettor area changes, so it belongs to
  // the area in use at the last point.
  s.TuningPeakRpm = m.point.PlenumTuning.TuningPeakRpm;
  s.MachIndexPerRpm = t.MachIndexPerRpm;
  s.ExhaustSizingFactor = efficiency;
  // Entry 1 of the angle arrays holds this second pair of valve events; entry 0 supplied the
  // advertised ones above.
  s.ExhaustOpen200 = ex.OpenAngle[1];
  s.ExhaustClose200 = ex.CloseAngle[1];
  s.IntakeOpen200 = in.OpenAngle[1];
  s.IntakeClose200 = in.CloseAngle[1];
  // From the reference evaluation above, not the boundary state's mixture quality that went into
  // the RPM columns.
  s.MixtureQuality = mixtureQuality;
  s.IntakeRockerRatio = m.cam.IntakeRockerRatio;
  s.ExhaustRockerRatio = m.cam.ExhaustRockerRatio;
  s.IntakeLashInUse = m.cam.IntakeLash;
  s.ExhaustLashInUse = m.cam.ExhaustLash;
  s.IntakeLiftAtTdc = m.valveTrain.IntakeLiftAtTdc;
  s.ExhaustLiftAtTdc = m.valveTrain.ExhaustLiftAtTdc;
  BuildSpecialCalcs(s, run.engine, run.prefs, run.results, run.folder);
}

}  // namespace vm
