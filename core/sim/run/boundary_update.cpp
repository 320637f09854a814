#include "sim/run/boundary_update.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/models/checked_int.h"
#include "sim/models/combustion_model.h"
#include "sim/models/duct_start_state.h"
#include "sim/models/model_math.h"
#include "sim/run/induction_boundary.h"
#include "sim/run/pressure_units.h"

namespace vm {
namespace {

constexpr double kKelvinPerRankine = 0.55555;
constexpr double kPoundsPerGram = 0.002205;

// The turbocharger match: a walk in steps of 5 % of the air, at most 15 of
// them (about twice or half the trapped air), then regula falsi to a
// thousandth of the air.
constexpr double kMatchWalkFactor = 1.05;
constexpr int kMatchWalkSteps = 15;
constexpr int kMatchPasses = 30;
constexpr double kMatchTolerance = 0.001;
// The turbocharger is run again until its efficiency and ratio move by
// less than a ten-thousandth, at most this many times.
constexpr double kTurboStill = 1e-4;
constexpr int kTurboPasses = 50;
// The trapped air's power of the density is measured only from a density
// step of 1 % or more, and kept between these bounds.
constexpr double kLeastDensityStep = 0.01;
constexpr double kLeastTrappingExponent = 0.5;
constexpr double kMostTrappingExponent = 1.5;

// What the stages of the update share.
struct Update {
  EngineModel& m;
  DuctMeshes& ducts;
  RunState& run;
  CalcErrorLog& log;
  BoundaryState& b;
  double rpm;
  double n;
  double air;      // lb per cylinder per cycle, the estimate
  double airFlow;  // lb/s of the engine
  double exhaustFlow = 0;
  double backPressure = 0;
  bool trial = false;  // a trial of the turbocharger match reports nothing

  void Report(bool& reported, const std::string& what) {
    if (reported || trial) return;
    reported = true;
    ReportCalcError(log, run.prefs.Prefs[kPrefWriteErrorLog],
                    "RPM:" + SignedText(rpm) + "  " + what);
  }
};

// The exhaust gas and the pressure it leaves against.
void ExhaustSide(Update& u) {
  auto& b = u.b;
  const auto& m = u.m;
  const auto& sums = m.cycle.sums;
  const auto& trapping = m.cycle.trapping;
  double& backPressure = u.m.start.ExhaustBackPressure;
  if (sums.CycleExhaustMass == 0 || sums.ExhaustMassTempSum == 0) {
    b.ExhaustTemp =
        m.start.CylTempR * CheckedPow(CheckedDiv(backPressure, m.start.CylPressurePsi), 0.286);
  } else {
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
  const double exhaustDuration = m.cam.ExhaustOpening + 180 + m.cam.ExhaustClosing;
  const BackPressureResult result = ExhaustBackPressure(
      backPressure, m.atmosphere.BaroPressurePsi, u.exhaustFlow, b.turbine.TurbineExitTemp,
      m.exhaust.ExhaustRestriction, u.n, exhaustDuration, kBoundaryIterationPasses);
  if (!result.Settled)
    u.Report(b.BackPressureReported, "Exhaust back pressure did not settle; results are rough");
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
  b.ChargeTemp = m.atmosphere.InletAirTemp;
}

// The turbocharger: the turbine on the full exhaust flow,
// the compressor it drives, and, with the wastegate open, the turbine again
// on the share of the exhaust that meets the compressor's need. False when
// no operating point is found.
bool Turbocharger(Update& u) {
  auto& b = u.b;
  auto& sc = u.m.supercharger;
  // A failed solve must not leave its status in the run: the point ends
  // like any other the turbocharger cannot run.
  int16_t status = u.run.results.ResultRowCount;
  b.turbine.WastegateState = 0;
  CalcTurbineFlow(sc.Turbine, b.ExhaustTemp, u.backPressure, u.exhaustFlow, 0, b.turbine, status);
  if (b.turbine.Failure != 0) return false;
  b.ExhaustSidePressure = b.turbine.TurbineInletPressure;
  CompressorInlet(u);
  CalcTurbocharger(sc.Turbo, b.turbine.WastegateState, u.airFlow, u.m.atmosphere.InletAirTemp,
                   b.CompressorInletPressure, b.turbine.TurbinePower,
                   u.m.atmosphere.BaroPressurePsi, b.turbo);
  if (b.turbo.PressureRatio == -99) return false;
  if (b.turbine.WastegateState == 1) {
    CalcTurbineFlow(sc.Turbine, b.ExhaustTemp, u.backPressure, u.exhaustFlow,
                    b.turbo.CompressorPower, b.turbine, status);
    if (b.turbine.Failure != 0) return false;
    b.ExhaustSidePressure = b.turbine.TurbineInletPressure;
  }
  b.PressureRatio = b.turbo.PressureRatio;
  b.ChargeTemp = b.turbo.OutletTemp;
  b.DrivePower = 0;  // exhaust driven: its cost is in the back pressure
  return true;
}

// The turbocharger, run again from what each run leaves until its
// compressor efficiency and pressure ratio stand still. Each run starts from
// the efficiency the run before settled on, to within a hundredth; run once
// a cycle, the efficiency and with it the boost creep on by up to that
// much a cycle long after the air has settled. The exhaust side is run again
// with it, for the temperature the turbine leaves in the pipe.
bool SettleTurbocharger(Update& u) {
  const auto& turbo = u.b.turbo;
  for (int pass = 1;; ++pass) {
    const double eff = turbo.CompressorEff;
    const double ratio = turbo.PressureRatio;
    if (!Turbocharger(u)) return false;
    const bool still = std::fabs(turbo.CompressorEff - eff) <= kTurboStill * eff &&
                       std::fabs(turbo.PressureRatio - ratio) <= kTurboStill * ratio;
    if (still || pass == kTurboPasses) return true;
    ExhaustSide(u);
  }
}

// What a turbocharged cycle starts from that the turbocharger's solve
// changes: each trial of the match starts from it again.
struct TurboStart {
  TurbinePoint turbine;
  TurboPoint turbo;
  double backPressure;
};

// The air estimate, with the engine's air flow and the inlet restriction's
// drop that follow from it.
void SetAir(Update& u, double air) {
  u.air = air;
  u.airFlow = air * u.n * u.rpm / 2 / 60;
  const double pAmb = u.m.atmosphere.BaroPressurePsi;
  u.b.PressureAfterRestriction =
      pAmb - InletRestrictionDrop(u.m.carb.RestrictionFlow, u.airFlow, pAmb);
}

// The exhaust side and the turbocharger for an air estimate, from the state
// the last cycle left.
bool TurboAt(Update& u, const TurboStart& start, double air) {
  u.b.turbine = start.turbine;
  u.b.turbo = start.turbo;
  u.m.start.ExhaustBackPressure = start.backPressure;
  SetAir(u, air);
  ExhaustSide(u);
  return SettleTurbocharger(u);
}

// The density of the charge the compressor delivers: what the trapped air
// follows.
double DeliveredDensity(const Update& u) {
  const auto& m = u.m;
  const double temp =
      Intercool(u.b.ChargeTemp, m.atmosphere.InletAirTemp, m.supercharger.IntercoolerEffect);
  return CheckedDiv(u.b.CompressorInletPressure * u.b.PressureRatio, temp);
}

// How the trapped air has followed the delivered density over the last two
// cycles of the point, when the density moved enough to tell.
void MeasureTrappingExponent(BoundaryState& b, double trapped) {
  if (trapped > 0 && b.EarlierTrappedAir > 0 && b.EarlierDensity > 0 && b.DeliveredDensity > 0) {
    const double densityStep = std::log(b.DeliveredDensity / b.EarlierDensity);
    if (std::fabs(densityStep) > kLeastDensityStep)
      b.TrappingExponent = std::clamp(std::log(trapped / b.EarlierTrappedAir) / densityStep,
                                      kLeastTrappingExponent, kMostTrappingExponent);
  }
  b.EarlierTrappedAir = trapped;
  b.EarlierDensity = b.DeliveredDensity;
}

// The air the coming cycle will trap with the boost its own exhaust gives.
// Boost and air feed each other: more air drives the turbine harder, and
// more boost traps more air. Near where the boost comes in, each cycle's
// boost, computed from the air of the cycle before, moves the air by nearly
// as much as that air moved the boost, and cycle after cycle the point
// creeps towards its answer too slowly to settle within the cycle limit.
// So the boost is matched before the cycle runs: the trial air is the one
// that comes back to itself when last cycle's trapped air is scaled by the
// density the turbocharger delivers for it against the density that air
// was trapped at, to the power the point's cycles have shown. At a settled
// point that is the trapped air itself, so the answer is unchanged. Without
// a cycle of the point before, or when a trial finds no operating point,
// the estimate stands.
double MatchedTurboAir(Update& u, double estimate, double trapped) {
  const double lastDensity = u.b.DeliveredDensity;
  if (lastDensity <= 0 || trapped <= 0) return estimate;
  const TurboStart start{u.b.turbine, u.b.turbo, u.m.start.ExhaustBackPressure};
  u.trial = true;
  double result = estimate;
  // The gap between the air the delivered density traps and the trial air.
  auto gap = [&](double air, double& g) {
    if (!TurboAt(u, start, air)) return false;
    g = trapped * CheckedPow(DeliveredDensity(u) / lastDensity, u.b.TrappingExponent) - air;
    return true;
  };
  [&] {
    double near = trapped;
    double nearGap = 0;
    if (!gap(near, nearGap) || nearGap == 0) return;
    // Walk the way the gap points until it changes sign; the first change
    // is the match the cycles would creep to.
    const double factor = nearGap > 0 ? kMatchWalkFactor : 1 / kMatchWalkFactor;
    double far = near;
    double farGap = nearGap;
    for (int i = 0; i < kMatchWalkSteps; ++i) {
      far = near * factor;
      if (!gap(far, farGap)) return;
      if ((farGap > 0) != (nearGap > 0)) break;
      near = far;
      nearGap = farGap;
    }
    // No change of sign within the walk: the cycle starts from the
    // walk's end and the next one goes on from there.
    if ((farGap > 0) == (nearGap > 0)) {
      result = far;
      return;
    }
    // Regula falsi between the two sides, the stale side's gap halved.
    int stale = 0;
    for (int pass = 0; pass < kMatchPasses; ++pass) {
      const double air = far - farGap * (far - near) / (farGap - nearGap);
      double g = 0;
      if (!gap(air, g)) return;
      result = air;
      if (std::fabs(g) < kMatchTolerance * air) return;
      if ((g > 0) == (farGap > 0)) {
        far = air;
        farGap = g;
        if (stale == -1) nearGap /= 2;
        stale = -1;
      } else {
        near = air;
        nearGap = g;
        if (stale == 1) farGap /= 2;
        stale = 1;
      }
    }
  }();
  u.trial = false;
  u.b.turbine = start.turbine;
  u.b.turbo = start.turbo;
  u.m.start.ExhaustBackPressure = start.backPressure;
  return result;
}

// Marks the point unreliable when a blower's solve did not settle.
void NoteUnsettledBlower(Update& u, bool settled) {
  if (!settled) u.run.convergence.PointCalcError = std::max(u.run.convergence.PointCalcError, 1.0);
}

// The crank-driven superchargers; "CR" also does its own
// intercooling. False when the centrifugal map cannot be used.
bool CrankDrivenStages(Update& u, bool& intercooled) {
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
  b.ChargeTemp = Intercool(b.ChargeTemp, tIn, sc.IntercoolerEffect);
  SetupRootsSupercharger(engine, sc.RootsStage2);
  const double coolerCfm =
      sc.RootsStage2.IntercoolerEffect > 0 ? engine.Number(slot::RootsIntercoolerCfm) : 100000;
  NoteUnsettledBlower(
      u,
      CalcRootsSupercharger(sc.RootsStage2, u.rpm, b.ChargeTemp, engine.Number(slot::RootsMaxBoost),
                            pAmb, b.CompressorInletPressure * b.centrifugal.PressureRatio, u.n,
                            u.air, coolerCfm, b.rootsStage2));
  b.PressureRatio = b.centrifugal.PressureRatio * b.rootsStage2.PressureRatio;
  b.ChargeTemp = Intercool(b.rootsStage2.OutletTemp, tIn, sc.RootsStage2.IntercoolerEffect);
  b.DrivePower = b.centrifugal.DrivePower + b.rootsStage2.DrivePower;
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
    m.start.ManifoldPressure = b.CompressorInletPressure * b.PressureRatio;
    return;
  }
  b.CarbInletPressure = b.PressureAfterRestriction * b.PressureRatio;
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
      ToSingle((m.start.ManifoldPressure + tuningPressure) / kPsiPerDyn);

  // The charge cools by the last trapping's correction and by the fuel
  // that evaporates in it.
  const auto& trapping = m.cycle.trapping;
  double cooling = trapping.TempCorrection;
  if (trapping.FuelAirRatio == 0 && m.fuel.FuelKind == 1)
    cooling += 30 * std::sqrt(m.fuel.FuelClass + 1.0);
  cooling += trapping.FuelAirRatio * 200;
  ducts.DuctStartTemp[kIntakeDuct] =
      ToSingle(SoftenIntakeEndTemp((b.ChargeTemp - cooling) * kKelvinPerRankine));
  ducts.IntakeWallTemp = ToSingle(b.ManifoldWallTemp * kKelvinPerRankine);

  ducts.DuctStartTemp[kExhaustDuct] = ToSingle(b.ExhaustTemp * kKelvinPerRankine);
  double exhaustEnd = b.ExhaustSidePressure / kPsiPerDyn;
  // A full exhaust system holds its end half a psi above the pipe's own drop.
  if (u.run.engine.SpecStore[slot::OpenHeaders] != "1") exhaustEnd += 0.5 / kPsiPerDyn;
  ducts.DuctStartPressure[kExhaustDuct] = ToSingle(exhaustEnd);
  m.cycle.start.ExhaustBasePressure = ducts.DuctStartPressure[kExhaustDuct];
  SetDuctEndState(ducts);
}

// How the coming cycle burns.
void Combustion(Update& u) {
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
  in.TrappedCharge = m.cyl.CylMass * kPoundsPerGram;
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

bool UpdateBoundaries(EngineModel& model, DuctMeshes& ducts, RunState& run, CalcErrorLog& log) {
  const double n = model.crank.CylinderCount;
  const double rpm = run.PointRpm;
  // The least air the update works from: a twentieth of a full charge.
  const double leastAir = 4.42e-5 * model.crank.SweptVolume * 0.05;
  double air = std::max(run.convergence.AirMass, leastAir);
  Update u{model, ducts, run, log, model.cycle.boundary, rpm, n, air, 0};
  auto& b = u.b;
  const std::string& kind = model.supercharger.SuperchargerKind;
  if (kind == "T") {
    const double trapped = run.convergence.TrappedAirMass;
    MeasureTrappingExponent(b, trapped);
    air = std::max(MatchedTurboAir(u, air, trapped), leastAir);
  }
  SetAir(u, air);

  ExhaustSide(u);

  bool intercooled = false;
  if (kind == "T") {
    if (!SettleTurbocharger(u)) return false;
    b.DeliveredDensity = DeliveredDensity(u);
  } else {
    CompressorInlet(u);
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
