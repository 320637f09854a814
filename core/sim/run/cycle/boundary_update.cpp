/*
 * Carries the engine from one cycle's trapped air to the pressures, temperatures and burn the next
 * cycle starts from. UpdateBoundaries sets an air estimate, then runs the stages in order: exhaust
 * side, compressor, intercooler, metering, manifold heating, duct ends and combustion. The stages
 * hand results on through the shared Update, the model and its BoundaryState, so the later ones
 * rely on those before them. That state lives in the model and outlasts the call, so values such
 * as the turbine exit temperature carry over to the next cycle.
 */
#include "sim/run/cycle/boundary_update.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"
#include "sim/models/burn/combustion_model.h"
#include "sim/models/checked_int.h"
#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/boundary_stages.h"
#include "sim/run/cycle/induction_boundary.h"

namespace vm {
namespace boundary {
void Update::Report(bool& reported, const std::string& what) {
  // A trial returns before the flag is set, so the real pass can still report the same trouble.
  if (reported || trial) return;
  reported = true;
  ReportCalcError(log, run.prefs.Prefs[kPrefWriteErrorLog], "RPM:" + SignedText(rpm) + "  " + what);
}

// The air estimate, with the engine's air flow and the inlet restriction's
// drop that follow from it.
void SetAir(Update& u, double air) {
  u.air = air;
  // Each cylinder draws once in two turns: 0.001 lb in each of 8 cylinders at 6000 rpm is 0.001 *
  // 8 * 6000 / 2 / 60 = 0.4 lb/s.
  u.airFlow = air * u.n * u.rpm / 2 / 60;
  const double pAmb = u.m.atmosphere.BaroPressurePsi;
  u.b.PressureAfterRestriction =
      pAmb - InletRestrictionDrop(u.m.carb.RestrictionFlow, u.airFlow, pAmb);
}

// The exhaust gas and the pressure it leaves against.
void ExhaustSide(Update& u) {
  auto& b = u.b;
  const auto& m = u.m;
  const auto& sums = m.cycle.sums;
  const auto& trapping = m.cycle.trapping;
  // A reference into the start state: the back pressure left by the last update feeds the solve
  // below, and the new one stays there for the next.
  double& backPressure = u.m.start.ExhaustBackPressure;
  if (sums.CycleExhaustMass == 0 || sums.ExhaustMassTempSum == 0) {
    // With no exhaust summed yet, the cylinder gas is expanded adiabatically to the back pressure;
    // a pressure ratio of 0.25 leaves 0.25^0.286, about 0.67, of its temperature.
    b.ExhaustTemp =
        m.start.CylTempR * CheckedPow(CheckedDiv(backPressure, m.start.CylPressurePsi), 0.286);
  } else {
    // The mass-weighted mean is in kelvin; dividing by 0.5555 makes it Rankine, 1000 K becoming
    // about 1800.
    b.ExhaustTemp = sums.ExhaustMassTempSum / sums.CycleExhaustMass / 0.5555;
  }
  // Fuel burns at the ratio the fuel set-up aims for (no additive rides
  // with any fuel the models know).
  const double exhaustMass = u.air * (1 + m.fuel.FuelAirRatio);
  if (trapping.BlowThrough > 0) {
    // Charge blown through the overlap burns in the exhaust.
    b.ExhaustTemp += trapping.BlowThrough *
                     ((1 - m.fuel.FuelAirDisplacement) + 1.5 * trapping.FuelAirRatio) *
                     CheckedDiv(m.fuel.FuelConstantD, exhaustMass * 0.27);
  }
  // A turbocharger keeps the temperature its turbine left in the pipe.
  if (m.supercharger.SuperchargerKind != "T" || b.turbine.TurbineExitTemp == 0)
    b.turbine.TurbineExitTemp = b.ExhaustTemp;

  u.exhaustFlow = exhaustMass * u.n * u.rpm / 2 / 60;
  // Opening counts before bottom centre and closing after top centre, so 70 and 30 make 280
  // degrees.
  const double exhaustDuration = m.cam.ExhaustOpening + 180 + m.cam.ExhaustClosing;
  const BackPressureResult result = ExhaustBackPressure(
      backPressure, m.atmosphere.BaroPressurePsi, u.exhaustFlow, b.turbine.TurbineExitTemp,
      m.exhaust.ExhaustRestriction, u.n, exhaustDuration, kBoundaryIterationPasses);
  if (!result.Settled)
    u.Report(b.BackPressureReported, "Exhaust back pressure did not settle; results are rough");
  // Kept even when unsettled; DuctEnds reads the pressure again as ExhaustSidePressure.
  backPressure = result.BackPressure;
  u.backPressure = backPressure;
  b.ExhaustSidePressure = backPressure;
}

// The air entering the compressor, behind a carburettor or throttle
// upstream of it.
void CompressorInlet(Update& u) {
  auto& b = u.b;
  const auto& m = u.m;
  b.CompressorInletPressure = b.PressureAfterRestriction;
  if (m.supercharger.ThrottleLocationCode == "D") {
    const double drop = CarbPressureDrop(u.air, u.n, u.rpm, m.point.ActiveCarbCfm,
                                         b.PressureAfterRestriction, m.atmosphere.InletAirTemp, 1) *
                        CarbDropFactor(m.cam.IntakeOpening, m.cam.IntakeClosing, 100,
                                       m.induction.CylindersPerPlenum);
    b.CompressorInletPressure -= drop;
  }
  b.CompressorInletTemp = m.atmosphere.InletAirTemp;
  // The starting charge temperature; without a compressor it goes unchanged to the intercooler
  // step.
  b.ChargeTemp = m.atmosphere.InletAirTemp;
}

namespace {

// Marks the point unreliable when a blower's solve did not settle.
void NoteUnsettledBlower(Update& u, bool settled) {
  // The larger mark is kept, so a higher one already noted for the point survives.
  if (!settled) u.run.convergence.PointCalcError = std::max(u.run.convergence.PointCalcError, 1.0);
}

// The crank-driven superchargers; "CR" also does its own
// intercooling. False when the centrifugal map cannot be used.
bool CrankDrivenStages(Update& u, bool& intercooled) {
  // Kind "R" runs the roots blower alone; the other kinds that get here run the centrifugal stage,
  // and "CR" adds a roots stage fed by it. An unsettled roots solve still returns true with its
  // figures in use, while an unusable centrifugal map ends the update.
  auto& b = u.b;
  auto& sc = u.m.supercharger;
  const double pAmb = u.m.atmosphere.BaroPressurePsi;
  const std::string& kind = sc.SuperchargerKind;
  if (kind == "R") {
    NoteUnsettledBlower(u, CalcRootsSupercharger(sc.Roots, u.rpm, b.CompressorInletTemp,
                                                 sc.MaxBoostPsi, pAmb, b.CompressorInletPressure,
                                                 u.n, u.air, sc.IntercoolerCfm, b.roots));
    b.PressureRatio = b.roots.PressureRatio;
    b.ChargeTemp = b.roots.OutletTemp;
    b.DrivePower = b.roots.DrivePower;
    return true;
  }
  if (!CalcCentrifugalSupercharger(sc.Centrifugal, pAmb, u.air, u.n, u.rpm,
                                   b.CompressorInletPressure, b.CompressorInletTemp, b.centrifugal,
                                   sc.MapFlags))
    return false;
  b.PressureRatio = b.centrifugal.PressureRatio;
  b.ChargeTemp = b.centrifugal.OutletTemp;
  b.DrivePower = b.centrifugal.DrivePower;
  if (kind != "CR") return true;

  // The roots stage behind the centrifugal one, each with its own
  // intercooler.
  const EngineData& engine = u.run.engine;
  const double tIn = u.m.atmosphere.InletAirTemp;
  // Cooling comes first because the roots stage takes this temperature as its inlet.
  b.ChargeTemp = Intercool(b.ChargeTemp, tIn, sc.IntercoolerEffect);
  // Sets up the second stage from the specs, so it must precede the reading of its intercooler
  // effect.
  SetupRootsSupercharger(engine, sc.RootsStage2);
  const double coolerCfm =
      sc.RootsStage2.IntercoolerEffect > 0 ? engine.Number(slot::RootsIntercoolerCfm) : 100000;
  NoteUnsettledBlower(
      u,
      CalcRootsSupercharger(sc.RootsStage2, u.rpm, b.ChargeTemp, engine.Number(slot::RootsMaxBoost),
                            pAmb, b.CompressorInletPressure * b.centrifugal.PressureRatio, u.n,
                            u.air, coolerCfm, b.rootsStage2));
  // Ratios in series multiply and drive powers add: ratios of 1.5 and 1.4 give 2.1.
  b.PressureRatio = b.centrifugal.PressureRatio * b.rootsStage2.PressureRatio;
  b.ChargeTemp = Intercool(b.rootsStage2.OutletTemp, tIn, sc.RootsStage2.IntercoolerEffect);
  b.DrivePower = b.centrifugal.DrivePower + b.rootsStage2.DrivePower;
  // Tells UpdateBoundaries not to cool the charge a second time.
  intercooled = true;
  return true;
}

// The carburettor or throttle and the manifold pressure.
void Metering(Update& u) {
  auto& b = u.b;
  auto& m = u.m;
  if (m.supercharger.ThrottleLocationCode == "D") {
    b.CarbInletPressure = b.PressureAfterRestriction;
    b.CarbInletTemp = m.atmosphere.InletAirTemp;
    // The throttle's drop is already off the compressor inlet pressure, so none is taken here: 13
    // psi at a ratio of 1.5 gives 19.5.
    m.start.ManifoldPressure = b.CompressorInletPressure * b.PressureRatio;
    return;
  }
  // Without a compressor the ratio is 1, so the same lines serve an unblown engine.
  b.CarbInletPressure = b.PressureAfterRestriction * b.PressureRatio;
  // Taken before HeatCharge warms the charge, so the carburettor sees the air ahead of the
  // runners.
  b.CarbInletTemp = b.ChargeTemp;
  const double drop = CarbPressureDrop(u.air, u.n, u.rpm, m.point.ActiveCarbCfm,
                                       b.CarbInletPressure, b.CarbInletTemp, 1);
  const double f = DownstreamCarbDropFactor(CarbDropFactor(m.cam.IntakeOpening, m.cam.IntakeClosing,
                                                           -100, m.induction.CylindersPerPlenum),
                                            drop);
  m.start.ManifoldPressure = b.CarbInletPressure - drop * f;
}

// The runner walls warm the charge.
void HeatCharge(Update& u) {
  auto& b = u.b;
  const auto& m = u.m;
  const ManifoldWall wall = ManifoldWallTemp(m.atmosphere.InletAirTemp, m.induction.IntakeHeatCode,
                                             b.ChargeTemp, u.n * m.intake.IntakePorts);
  b.ManifoldWallTemp = wall.WallTemp;
  const WallHeating heated = HeatChargeInManifold(b.ChargeTemp, wall.WallTemp, wall.RunnerFactor,
                                                  u.air, u.rpm, m.intake.IntakeEquivDiameter,
                                                  m.intake.IntakeValves, kBoundaryIterationPasses);
  if (!heated.Settled)
    u.Report(b.WallHeatingReported, "Intake wall heating did not settle; results are rough");
  // An unsettled temperature is still passed on, to DuctEnds and Combustion.
  b.ChargeTemp = heated.ChargeTemp;
}

// The reservoirs beyond both ducts' open ends.
void DuctEnds(Update& u) {
  auto& b = u.b;
  auto& m = u.m;
  auto& ducts = u.ducts;
  const IntakeTuning& tuning = m.point.PlenumTuning;
  const double tuningPressure =
      IntakeTuningPressure(u.rpm, tuning.TuningStartRpm, tuning.TuningEndRpm,
                           tuning.TuningAmplitude, tuning.TuningHalfWidth);
  ducts.DuctStartPressure[kIntakeDuct] =
      ToSingle((m.start.ManifoldPressure + tuningPressure) / units::kPsiPerDyn);

  // The charge cools by the last trapping's correction and by the fuel
  // that evaporates in it.
  const auto& trapping = m.cycle.trapping;
  double cooling = trapping.TempCorrection;
  // Takes the place of the fuel term below while the trapped mixture ratio is 0; a FuelClass of 3
  // adds 30 * 2 = 60 degrees. With a ratio known, the term below does the work, 0.08 giving 16.
  if (trapping.FuelAirRatio == 0 && m.fuel.FuelKind == 1)
    cooling += 30 * std::sqrt(m.fuel.FuelClass + 1.0);
  cooling += trapping.FuelAirRatio * 200;
  // The cooling is in Rankine degrees, so it comes off before the conversion to kelvin.
  ducts.DuctStartTemp[kIntakeDuct] =
      ToSingle(SoftenIntakeEndTemp((b.ChargeTemp - cooling) * units::kKelvinPerRankine));
  ducts.IntakeWallTemp = ToSingle(b.ManifoldWallTemp * units::kKelvinPerRankine);

  ducts.DuctStartTemp[kExhaustDuct] = ToSingle(b.ExhaustTemp * units::kKelvinPerRankine);
  double exhaustEnd = b.ExhaustSidePressure / units::kPsiPerDyn;
  // A full exhaust system holds its end half a psi above the pipe's own drop.
  if (!SwitchOn(u.run.engine, slot::OpenHeaders)) exhaustEnd += 0.5 / units::kPsiPerDyn;
  ducts.DuctStartPressure[kExhaustDuct] = ToSingle(exhaustEnd);
  m.cycle.start.ExhaustBasePressure = ducts.DuctStartPressure[kExhaustDuct];
  // Called last, once both ducts have their end pressures and temperatures.
  SetDuctEndState(ducts);
}

// How the coming cycle burns.
void Combustion(Update& u) {
  // Mixes two ages of data: the residual fraction comes from the last trapping, while the charge
  // and supply conditions are those the stages before have just set. The outcome of
  // CalcCombustionModel reaches the cycle through the arguments after the inputs, as no return
  // value is used.
  auto& m = u.m;
  auto& b = u.b;
  CombustionInputs in;
  in.UseSparkCurve = m.UseSparkCurve;
  in.SparkSetsBurnRate = m.SparkSetsBurnRateOut;
  in.SparkAdvance = m.point.SparkAdvance;
  in.CycleResidualFraction = m.cycle.trapping.CycleResidualFraction;
  in.BurnPressureSum = m.start.PressureIntegral;
  in.BurnTempSum = m.start.TempIntegral;
  in.IntakeFlowAreaTable = m.valveTables.IntakeFlowAreaTable;
  in.IntakeOpenDuration = m.valveTables.IntakeOpenDuration;
  in.CrankDegreesPerEntry = u.run.CrankStep;
  in.TrappedCharge = m.cyl.CylMass * units::kPoundsPerGram;
  in.ClearanceVolume = m.crank.ClearanceVolume;
  in.Bore = m.crank.Bore;
  in.Stroke = m.crank.Stroke;
  in.CompressionRatio = m.crank.CompressionRatio;
  in.Rpm = u.rpm;
  in.NitrousAirRatio = CheckedDiv(m.point.NitrousPerCycle, u.air);
  in.PlenumVolume = m.induction.PlenumVolume;
  in.CylinderCount = CheckedWhole(std::trunc(u.n));
  in.IntakePathVolume = m.intake.MeanIntakeArea * m.intake.IntakeLength;
  in.IntakeTempEstimate = b.ChargeTemp;
  in.IntakePortArea = m.intake.IntakePortArea;
  in.FuelInjected = m.induction.FuelInjected;
  in.SwirlFactor = m.burn.SwirlFactor;
  in.ChamberBurnAdjust = m.burn.ChamberBurnAdjust;
  in.CylinderDisplacement = m.crank.SweptVolume;
  in.CarbCfmInUse = m.point.ActiveCarbCfm;
  in.ManifoldCode = m.induction.ManifoldCode;
  in.IntakePortCount = m.intake.IntakePorts;
  in.IntakeSupplyPressure = b.CarbInletPressure;
  in.IntakeSupplyTemp = b.CarbInletTemp;
  in.FuelKind = m.fuel.FuelKind;
  in.FuelOctaneInUse = m.fuel.FuelOctaneInUse;
  in.ThrottleLocationCode = m.supercharger.ThrottleLocationCode;
  in.InductionCode = m.supercharger.SuperchargerKind;
  in.EvaluationMode = 0;
  in.ChamberKind = m.burn.ChamberKind;
  in.FuelClass = m.fuel.FuelClass;
  CalcCombustionModel(in, m.start.BurnDuration, b.BurnStartAdvance, b.MixtureQuality, m.cyl.Wiebe);
}

}  // namespace
}  // namespace boundary

bool UpdateBoundaries(EngineModel& model, DuctMeshes& ducts, RunState& run, CalcErrorLog& log) {
  using namespace boundary;
  const double n = model.crank.CylinderCount;
  const double rpm = run.PointRpm;
  // The least air the update works from: a twentieth of a full charge.
  const double leastAir = 4.42e-5 * model.crank.SweptVolume * 0.05;
  // The floor keeps later divisions by the air away from zero; for 50 in3 it is 4.42e-5 * 50 *
  // 0.05, about 0.00011 lb.
  double air = std::max(run.convergence.AirMass, leastAir);
  Update u{model, ducts, run, log, model.cycle.boundary, rpm, n, air, 0};
  auto& b = u.b;
  const std::string& kind = model.supercharger.SuperchargerKind;
  if (kind == "T") {
    const double trapped = run.convergence.TrappedAirMass;
    // Must run before DeliveredDensity is overwritten below, while it still holds the figure from
    // the earlier update.
    MeasureTrappingExponent(b, trapped);
    air = std::max(MatchedTurboAir(u, air, trapped), leastAir);
  }
  // After a turbocharger match this sets the flow and the restriction's drop anew from the air
  // finally chosen.
  SetAir(u, air);

  ExhaustSide(u);

  bool intercooled = false;
  if (kind == "T") {
    if (!SettleTurbocharger(u)) return false;
    b.DeliveredDensity = DeliveredDensity(u);
  } else {
    CompressorInlet(u);
    // Reset because the state outlasts the call; a blower overwrites both, kind "N" keeps them.
    b.PressureRatio = 1;
    b.DrivePower = 0;
    if (kind != "N" && !CrankDrivenStages(u, intercooled)) return false;
  }
  if (!intercooled)
    b.ChargeTemp = Intercool(b.ChargeTemp, model.atmosphere.InletAirTemp,
                             model.supercharger.IntercoolerEffect);

  Metering(u);
  HeatCharge(u);
  DuctEnds(u);
  Combustion(u);
  return true;
}

}  // namespace vm
