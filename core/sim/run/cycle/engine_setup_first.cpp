// The first half of the pass set-up. Each numbered stretch below runs as
// one statement under the run's error trap: a damaged spec (a zero length
// that divides, say) is reported, and when the user goes on the set-up
// continues with the next stretch, the values of the failed one left as
// they were.
#include <algorithm>
#include <cmath>

#include "engine/valve_counts.h"
#include "platform/unit_factors.h"
#include "sim/models/burn/combustion_efficiency.h"
#include "sim/models/burn/wiebe_law.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/engine_setup.h"
#include "sim/run/cycle/spec_values.h"

namespace vm {
namespace {

// Degrees to radians for the tangents of the tapers: the program's own
// constant, a little less than pi / 180.

double EquivalentDiameter(double meanArea) { return 2 * CheckedSqrt(meanArea / 3.1416); }

// Gathers the exhaust valve and port figures for one cylinder. The anti-reversion spec is a
// percentage taken off the flow factor, so 10 leaves 0.9 and 0 leaves the flow as it is.
void SetUpExhaust(ExhaustGeometry& x, ValveFlowFactors& factors, const SpecValues& s) {
  GetValveCounts(s.Whole(slot::ExhaustValvesPorts), x.ExhaustValves, x.ExhaustPorts);
  x.ExhaustValveDiameter = s.Length(slot::ExhaustValveDiameter);
  x.ExhaustPortDiameter = s.Length(slot::ExhaustPortDiameter);
  x.ExhaustPortLength = s.Length(slot::ExhaustPortLength);
  x.ExhaustSingleFlowCoef =
      s.On(slot::ExhaustUseSingleFlowCoef) ? s.Value(slot::ExhaustFlowCoef) : 0;
  factors.ExhaustFlowFactor = 1 - s.Value(slot::ExhaustAntiReversion) / 100;
}

// Lays out the header by design: 0 is one straight section, 1 a taper, 3 three steps, and other
// values two steps. HeaderDiameter ends up as the diameter of the last section and HeaderLength as
// the sum of the sections, which SetUpExhaustPath then uses.
void SetUpHeader(ExhaustGeometry& x, const SpecValues& s) {
  const double d1 = s.Length(slot::HeaderPrimaryDiameter);
  const double L1 = s.Length(slot::HeaderPrimaryLength);
  x.HeaderPrimaryDiameter = d1;
  x.HeaderPrimaryLength = L1;
  x.ExhaustRunnerFlowCoef = s.Value(slot::ExhaustRunnerFlowCoef);
  x.CollectorModel = s.Whole(slot::CollectorModel);
  // The model outlives a pass, so the optional sections are cleared first. Without this, a stepped
  // header of one chain run would leave its lengths behind for a straight header in the next.
  x.HeaderSection2Length = 0;
  x.HeaderSection2Diameter = 0;
  x.HeaderSection3Length = 0;
  x.HeaderTaper = 0;
  x.HeaderDiameter = d1;
  x.HeaderLength = L1;
  const double design = s.Value(slot::ExhaustDesign);
  if (design == 1) {
    // The tangent is the growth in diameter per inch of length, not the slope of one wall. Growing
    // from 1.75 to 2.0 in over 30 in gives atan(0.25 / 30), about 0.0083 radians. HeaderDiameter
    // stays at the entry diameter here, and the angle carries the widening.
    x.HeaderTaper = std::atan(CheckedDiv(s.Length(slot::HeaderSection2Diameter) - d1, L1));
  } else if (design != 0) {
    x.HeaderSection2Length = s.Length(slot::HeaderSection2Length);
    x.HeaderSection2Diameter = s.Length(slot::HeaderSection2Diameter);
    x.HeaderLength = L1 + x.HeaderSection2Length;
    x.HeaderDiameter = x.HeaderSection2Diameter;
    if (design == 3) {
      x.HeaderSection3Length = s.Length(slot::HeaderSection3Length);
      x.HeaderDiameter = s.Length(slot::HeaderSection3Diameter);
      x.HeaderLength = L1 + x.HeaderSection2Length + x.HeaderSection3Length;
    }
  }
  if (x.CollectorModel == 2) {
    x.CollectorLen = s.Length(slot::CollectorLength);
    x.CollectorDia = s.Length(slot::CollectorDiameter);
    x.CollectorTaper = s.Value(slot::CollectorTaper);
  } else {
    x.CollectorLen = 0;
    x.CollectorDia = 1;
    x.CollectorTaper = 0;
  }
}

// Reduces port and header to one pipe of the same volume and length, so it must follow
// SetUpExhaust and SetUpHeader. With one port of 1.5 in by 3 in and a header of 1.75 in by 30 in,
// the volume is about 77.5 cubic inches; over 33 in that is a mean area of 2.35 and an equivalent
// diameter of 1.73. Two ports double the area, as they flow side by side.
void SetUpExhaustPath(ExhaustGeometry& x) {
  x.ExhaustPathLength = x.ExhaustPortLength + x.HeaderLength;
  const double volume = 0.7854 * x.ExhaustPorts *
                        (x.ExhaustPortDiameter * x.ExhaustPortDiameter * x.ExhaustPortLength +
                         x.HeaderDiameter * x.HeaderDiameter * x.HeaderLength);
  x.ExhaustMeanArea = CheckedDiv(volume, x.ExhaustPathLength);
  x.ExhaustEquivDiameter = EquivalentDiameter(x.ExhaustMeanArea);
}

void SetUpIntakePort(IntakeGeometry& in, ValveFlowFactors& factors, const SpecValues& s) {
  GetValveCounts(s.Whole(slot::IntakeValvesPorts), in.IntakeValves, in.IntakePorts);
  in.IntakeValveDiameter = s.Length(slot::IntakeValveDiameter);
  in.IntakePortDiameter = s.Length(slot::IntakePortDiameter);
  in.IntakePortLength = s.Length(slot::IntakePortLength);
  // The area of a single port; the number of ports only enters in SetUpIntakePath.
  in.IntakePortArea = 0.7854 * in.IntakePortDiameter * in.IntakePortDiameter;
  in.IntakeSingleFlowCoef = s.On(slot::IntakeUseSingleFlowCoef) ? s.Value(slot::IntakeFlowCoef) : 0;
  factors.IntakeFlowFactor = 1 - s.Value(slot::IntakeAntiReversion) / 100;
}

// Derives the runner's flow value and its diameters at the start, middle and port end. With a flow
// coefficient of 2, a 6 in runner gets 2 * 1.25 = 2.5, while a 12 in runner would get 3.8 and is
// held at 3.
void SetUpRunner(IntakeGeometry& in, const SpecValues& s) {
  in.RunnerDiameter = s.Length(slot::IntakeRunnerDiameter);
  in.RunnerDesign = s.Whole(slot::IntakeRunnerDesign);
  in.RunnerLength = s.Length(slot::IntakeRunnerLength);
  // A longer runner flows better, up to a limit.
  in.RunnerFlowValue =
      std::min(3.0, s.Value(slot::IntakeRunnerFlowCoef) * (0.6 + 0.65 * in.RunnerLength / 6));
  // A runner that is not tapered gets angle 0, so the widening is 0 and the three diameters are
  // equal, whatever taper value the specs still hold.
  in.RunnerTaper = in.RunnerDesign == 1 ? s.Value(slot::IntakeRunnerTaper) : 0;
  // As with the header, the angle gives growth in diameter, but it is kept in degrees and
  // converted here. One degree over 12 in widens a 2 in runner by about 0.21 in, giving 2.105 in
  // the middle and 2.21 at the port.
  const double widening = in.RunnerLength * std::tan(in.RunnerTaper * units::kRadiansPerDegree);
  in.MeanRunnerDiameter = in.RunnerDiameter + widening / 2;
  in.RunnerPortEndDia = in.RunnerDiameter + widening;
}

// The intake counterpart of SetUpExhaustPath, with the runner counted at its mean diameter.
// SetUpIntakePort and SetUpRunner have to run first.
void SetUpIntakePath(IntakeGeometry& in) {
  in.IntakeLength = in.IntakePortLength + in.RunnerLength;
  const double volume = 0.7854 * in.IntakePorts *
                        (in.IntakePortDiameter * in.IntakePortDiameter * in.IntakePortLength +
                         in.MeanRunnerDiameter * in.MeanRunnerDiameter * in.RunnerLength);
  in.MeanIntakeArea = CheckedDiv(volume, in.IntakeLength);
  in.IntakeEquivDiameter = EquivalentDiameter(in.MeanIntakeArea);
}

// Codes 1, 2, 3 and 6 count as carburetted; 4, 5, 7 and 8 as injected. The supercharger remap
// splits the codes the same way, so a new code has to be placed in both.
bool IsCarburetted(int manifoldCode) { return manifoldCode < 4 || manifoldCode == 6; }

// Turns the manifold choice into the code the models use. The order matters: the supercharger
// remap comes first, then the tests on the code, and the folding of 8 into 3 last.
void SetUpInductionCodes(InductionValues& ind, double& FreshChargeTotal, int FuelKind,
                         const SpecValues& s) {
  ind.IntakeHeatCode = s.Whole(slot::IntakeHeat) + 1;
  ind.CarbCfm = s.Value(slot::CarbCfmRating);
  ind.PlenumVolume = s.Volume(slot::PlenumVolume);
  ind.CarbLength = s.Length(slot::CarbLength);
  ind.CarbArea = s.Area(slot::CarbArea);
  ind.EstimatePlenum = s.On(slot::EstimatePlenumSpecs) ? 1 : 0;
  int code = s.Whole(slot::ManifoldType) + 1;
  // A supercharger feeds either an injected manifold or a carburettor
  // plenum, whatever kind of manifold was chosen.
  if (s.Value(slot::SuperchargerType) > 0)
    code = (code == 4 || code == 5 || code == 7 || code == 8) ? 4 : 2;
  // CarbCfm was read afresh from the specs above, so the 5 percent cut does not build up from pass
  // to pass. A rating of 750 becomes 712.5.
  if (FuelKind == 1 && IsCarburetted(code)) ind.CarbCfm *= 0.95;
  FreshChargeTotal = 0;
  // This has to be settled before code 8 becomes 3, since 3 counts as carburetted and the
  // injection flag would be lost.
  ind.FuelInjected = IsCarburetted(code) ? 0 : 1;
  if (code == 8) code = 3;
  ind.ManifoldCode = code;
}

void SetUpCam(CamValues& c, const SpecValues& s) {
  c.IntakeLash = s.Length(slot::IntakeActualLash);
  c.IntakeLobeLift = s.Length(slot::IntakeLobeLift);
  c.ExhaustLash = s.Length(slot::ExhaustActualLash);
  c.ExhaustLobeLift = s.Length(slot::ExhaustLobeLift);
  c.IntakeProfileType = s.Whole(slot::IntakeProfileType);
  c.ExhaustProfileType = s.Whole(slot::ExhaustProfileType);
  // Hydraulic lifters take up the lash; the valve still sits a little
  // behind the lobe.
  if (c.IntakeProfileType < 4) c.IntakeLash = c.ExhaustLash = 0.006;
  // Events follow from the lobe centre plus or minus half the duration. An intake centreline of
  // 110 with 280 degrees opens 30 before TDC and closes 70 after BDC. A negative opening means the
  // valve opens after TDC.
  const double C = s.Value(slot::IntakeCenterline);
  const double D = s.Value(slot::IntakeDuration);
  c.IntakeOpening = D / 2 - C;
  c.IntakeClosing = C + D / 2 - 180;
  // The mirror image of the intake: the exhaust centreline counts back from TDC. A centreline of
  // 114 with 290 degrees opens 79 before BDC and closes 31 after TDC.
  const double E = s.Value(slot::ExhaustCenterline);
  const double F = s.Value(slot::ExhaustDuration);
  c.ExhaustClosing = F / 2 - E;
  c.ExhaustOpening = E + F / 2 - 180;
  c.IntakeRockerRatio = s.Value(slot::IntakeRockerRatio);
  c.ExhaustRockerRatio = s.Value(slot::ExhaustRockerRatio);
}

void SetUpShortBlock(CrankGeometry& g, const SpecValues& s) {
  g.Bore = s.Length(slot::Bore);
  g.Stroke = s.Length(slot::Stroke);
  g.CylinderCount = s.Value(slot::CylinderCount);
  g.CompressionRatio = s.Value(slot::CompressionRatio);
  g.RodLength = s.Length(slot::RodLength);
  g.PistonTopFactor = s.Value(slot::PistonTop);
  if (g.PistonTopFactor == 2) g.PistonTopFactor = 0.01;
  // Leakage is modelled as a round hole whose diameter is a fraction of the bore, and choice 4
  // means no hole. For a 4 in bore, choice 1 gives a 0.08 in hole of about 0.0050 square inches
  // and choice 2 a 0.04 in hole of a quarter of that area.
  const int leakage = s.Whole(slot::CylinderLeakage) + 1;
  const double leakDiameter = leakage == 4 ? 0 : CheckedDiv(g.Bore, leakage * 50.0);
  g.LeakArea = 0.7854 * leakDiameter * leakDiameter;
}

// Needs the bore, stroke and rod from SetUpShortBlock. A 4 in bore and 3.5 in stroke give a piston
// area of 12.57 and a swept volume of 43.98 cubic inches; a 6 in rod then gives a crank to rod
// ratio of 0.292.
void SetUpGeometry(CrankGeometry& g) {
  g.PistonArea = g.Bore * g.Bore / 4 * 3.14159;
  g.SweptVolume = g.PistonArea * g.Stroke;
  g.CrankRodRatio = CheckedDiv(g.Stroke / 2, g.RodLength);
  g.RodCrankRatio = CheckedDiv(g.RodLength, g.Stroke / 2);
  g.BlowByConstant = g.SweptVolume * 0.03 * 4.42e-5;
}

// Passes the induction values through a CarbSizing struct that SetupCarbFlowArea may change, then
// copies them all back. Both the swept volume and the mean runner diameter must already be set.
void SetUpCarbSizing(InductionValues& ind, const CrankGeometry& g, double MeanRunnerDiameter,
                     int Mode) {
  CarbSizing sizing{ind.PlenumVolume, ind.CarbLength, ind.CarbArea, ind.CarbCfm,
                    ind.CarbModelValue};
  SetupCarbFlowArea(ind.ManifoldCode, g.CylinderCount, ind.EstimatePlenum, g.SweptVolume,
                    MeanRunnerDiameter, Mode, sizing);
  ind.PlenumVolume = sizing.PlenumVolume;
  ind.CarbLength = sizing.CarbLength;
  ind.CarbArea = sizing.CarbFlowArea;
  ind.CarbCfm = sizing.CarbCfm;
  ind.CarbModelValue = sizing.CylindersPerPlenum;
}

// The share of the oxygen-limited fuel energy the charge releases. A
// spark-ignition charge releases what its mixture allows in the best
// chamber, and in any other chamber that share of it the chamber's figure
// holds against the best one's; a diesel, and the old calculation the
// preference matches, start from the chamber's figure. A compression ratio
// above what the chamber burns cleanly (more so in small cylinders) costs
// burn efficiency either way.
double CorrectedBurnEfficiency(const BurnParams& b, const CrankGeometry& g, const FuelProps& fuel,
                               int OldCalcMatch) {
  // Both curves below peak at under 90 cubic inches and fall beyond that. Holding the volume at
  // 100 stops large cylinders from being given an ever lower compression limit.
  const double Vc = std::min(g.SweptVolume, 100.0);
  // The comparison is exact, so a chamber whose figure differs at all from 0.87 takes the second
  // curve. At 44 cubic inches the first adds about 4.8 to the chamber's base compression and the
  // second about 15.9.
  const double threshold = b.ChamberBurnEfficiency == 0.87
                               ? b.ChamberBaseCompression + 1.5 * (0.0975 * Vc - 0.000562 * Vc * Vc)
                               : b.ChamberBaseCompression + 2.5 * (0.201 * Vc - 0.00129 * Vc * Vc);
  const bool diesel = fuel.FuelKind >= kFirstDieselFuelKind;
  double efficiency =
      OldCalcMatch == 0 && !diesel
          ? CombustionEfficiency(CheckedDiv(fuel.FuelAirRatio, fuel.StoichFuelAir)) *
                b.ChamberBurnShare
          : b.ChamberBurnEfficiency;
  // The penalty starts from 0 at the threshold, so there is no jump there. The sine takes radians:
  // a penalty of 0.02 at 2 ratios above the threshold takes off about 0.04.
  if (g.CompressionRatio > threshold)
    efficiency -= std::sin(b.ChamberCompressionPenalty * (g.CompressionRatio - threshold));
  // A diesel's heat value follows the fuel it holds, and its charge has
  // oxygen to spare: it releases the share of a lean charge.
  if (OldCalcMatch == 0 && diesel) efficiency *= 0.975 * CombustionEfficiency(1);
  return efficiency;
}

// Collects the finished geometry for InitGasState. It only copies, so any value derived after this
// call would not reach the ducts.
GasStateInputs GasStateFrom(const EngineModel& m, const Preferences& prefs) {
  const ExhaustGeometry& x = m.exhaust;
  const IntakeGeometry& in = m.intake;
  GasStateInputs g;
  g.ExhaustPortDiameter = x.ExhaustPortDiameter;
  g.ExhaustPortLength = x.ExhaustPortLength;
  g.HeaderDiameter = x.HeaderDiameter;
  g.HeaderLength = x.HeaderLength;
  g.IntakePortDiameter = in.IntakePortDiameter;
  g.IntakePortLength = in.IntakePortLength;
  g.IntakeRunnerDiameter = in.RunnerDiameter;
  g.IntakeRunnerLength = in.RunnerLength;
  // Each extra header block is laid out with the diameter of the section
  // before it.
  g.HeaderStep1Length = x.HeaderSection2Length;
  g.HeaderStep1Diameter = x.HeaderPrimaryDiameter;
  g.HeaderStep2Length = x.HeaderSection3Length;
  g.HeaderStep2Diameter = x.HeaderSection2Diameter;
  g.CollectorLength = x.CollectorLen;
  g.CollectorDiameter = x.CollectorDia;
  g.ExhaustPortCount = x.ExhaustPorts;
  g.IntakePortCount = in.IntakePorts;
  g.IntakeRunnerTaper = in.RunnerTaper;
  g.ExhaustMeanDiameter = x.ExhaustEquivDiameter;
  g.ExhaustPathLength = x.ExhaustPathLength;
  g.IntakeMeanDiameter = in.IntakeEquivDiameter;
  g.IntakePathLength = in.IntakeLength;
  // The header taper is in radians, while the runner and collector tapers are in degrees.
  g.HeaderTaper = x.HeaderTaper;
  g.CollectorTaper = x.CollectorTaper;
  g.IntakePortAreaReduction = prefs.Prefs[kPrefIntakePortAreaReduction];
  g.HeaderAntiReversion = prefs.Prefs[kPrefHeaderAntiReversion];
  return g;
}

}  // namespace

// The stretches run in order of dependence: fuel before the induction codes and burn, port and
// runner sizes before the path averages, the short block before the swept volume. When a stretch
// fails and the run goes on, later ones read what the model held before, possibly from the
// previous pass.
bool SetUpEngineModelI(EngineModel& m, RunState& run, DuctMeshes& ducts) {
  const SpecValues s(run.engine, run.units);
  const Preferences& prefs = run.prefs;
  run.Block = kBlockEngineSetup;

  run.Guard([&] { m.atmosphere = SetAtmosphere(run.engine); });
  run.Guard([&] { SetupNitrous(run.engine, m.nitrous); });
  int status = 0;
  run.Guard([&] { m.fuel = SetFuelProps(run.engine, m.atmosphere.VaporMassFraction, status); });
  // Only a status of -1 ends the set-up here; the duct state and all the geometry are then left
  // untouched.
  if (status == -1) {
    run.results.Status = {RunFailure::StoppedOnError};
    return false;
  }

  run.Guard([&] { SetUpExhaust(m.exhaust, m.flowFactors, s); });
  run.Guard([&] { SetUpHeader(m.exhaust, s); });
  run.Guard([&] { SetUpExhaustPath(m.exhaust); });
  run.Guard([&] { SetUpIntakePort(m.intake, m.flowFactors, s); });
  run.Guard([&] { SetUpRunner(m.intake, s); });
  run.Guard([&] { SetUpIntakePath(m.intake); });
  run.Guard(
      [&] { SetUpInductionCodes(m.induction, m.start.FreshChargeTotal, m.fuel.FuelKind, s); });
  run.Guard([&] {
    // Open headers are given a flow so large that the restriction all but vanishes, at about
    // 0.0000015. A system of 600 CFM gives 15115 / 360000, about 0.042. The square is taken in
    // double, as 100000 squared would not fit a 32-bit int.
    const double cfm = s.On(slot::OpenHeaders) ? 100000 : s.Value(slot::ExhaustSystemCfm);
    m.exhaust.ExhaustRestriction = CheckedDiv(15115, cfm * cfm);
  });
  run.Guard([&] { SetUpCam(m.cam, s); });
  run.Guard([&] { SetUpShortBlock(m.crank, s); });

  run.Guard(
      [&] { m.burn = SetBurnParams(run.engine, m.fuel.FuelKind, m.fuel.FuelClass, prefs, ducts); });
  m.cyl.BurnRateFactor = 1.0f;
  run.Guard([&] {
    SetValveTrainInputs(run.engine, prefs, m.cam.IntakeRockerRatio, m.cam.ExhaustRockerRatio,
                        m.valveTrain.Inputs);
  });
  // Called for its tables, flags and segment count; the value returned through the last argument
  // is not used.
  run.Guard([&] {
    double unused = 0;
    LookupSparkCurve(run.engine, m.sparkCurve, m.SparkSetsBurnRateOut, m.UseSparkCurve,
                     m.SparkCurveSegments, 0, 0, unused);
  });
  m.cam.CalcValveTrainDynamics = s.On(slot::CalcValveTrainDynamics) ? 1 : 0;

  // Two crank degrees per step matches the crank tables, which are filled at even indexes only.
  run.CrankStep = 2;
  run.repeatability = RepeatabilityFor(prefs.Prefs[kPrefCalcRepeatability]);
  m.cam.AdvertisedLiftThreshold = prefs.Prefs[kPrefAdvertisedLiftIndex] == 0 ? 0.003 : 0.0005;

  // This has to come before carburettor sizing and burn efficiency, as both read the swept volume.
  run.Guard([&] { SetUpGeometry(m.crank); });
  run.Guard([&] { SetUpCarbSizing(m.induction, m.crank, m.intake.MeanRunnerDiameter, 1); });
  run.Guard([&] {
    m.heat.BurnEfficiency =
        CorrectedBurnEfficiency(m.burn, m.crank, m.fuel, prefs.Prefs[kPrefOldCalcMatch]);
  });

  ValveTrainValues& vt = m.valveTrain;
  vt.DampingCoef = 0.1;
  // Friction is a tenth of each side's own seated force, so 120 gives 12. SetValveTrainInputs must
  // have filled the inputs first.
  vt.IntakeFrictionForce = 0.1 * vt.Inputs.Intake.SeatedForce;
  vt.ExhaustFrictionForce = 0.1 * vt.Inputs.Exhaust.SeatedForce;
  vt.IntakeLiftAtTdc = 0;
  vt.ExhaustLiftAtTdc = 0;

  // Comes last because it lays out the ducts from the port, header, runner and collector figures
  // set above.
  run.Guard([&] { m.velocityScales = InitGasState(ducts, GasStateFrom(m, prefs)); });
  return true;
}

}  // namespace vm
