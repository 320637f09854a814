// The second half of the pass set-up, up to the cylinder at the start of
// the first cycle; the supercharger and the induction follow in their own
// files. As in the first half, each stretch runs as one statement under the
// run's error trap.
#include <algorithm>
#include <cmath>

#include "platform/unit_factors.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/engine_setup.h"
#include "sim/run/cycle/spec_values.h"

namespace vm {
namespace {

// The program's own constants: degrees to radians for the piston motion,
// and kelvin per degree Fahrenheit (a little less than 5 / 9).
// Never reached: no pump-up.
constexpr double kNoPumpUp = 1000000;

// `angle` rounded down to a whole number of crank steps.
int FloorToStep(int angle, int step) {
  return static_cast<int>(std::floor(static_cast<double>(angle) / step)) * step;
}

// Pulses meet in the collector from one bank of a V engine, or from all
// cylinders of a small one.
void SetUpCollector(EngineModel& m, const SpecValues& s) {
  const double n = m.crank.CylinderCount;
  const double perCollector = n > 4 ? n / 2 : n;
  m.start.CollectorPulseInterval = ToInt16Checked(CheckedDiv(720, perCollector));
  m.exhaust.CollectorLen = s.Length(slot::CollectorLength);
  m.start.CollectorWaveTime = 4 * m.exhaust.CollectorLen / 18000;
}

void SetUpTemperatures(EngineModel& m) {
  HeatValues& h = m.heat;
  const double coolant = m.atmosphere.CoolantTempF;
  const double HeadCoolingFactor = m.burn.HeadCoolingFactor;
  const double BurnHeatFactor = m.burn.BurnHeatFactor;
  const double PistonTopFactor = m.crank.PistonTopFactor;
  const double bore = m.crank.Bore;
  h.CylWallTemp = ToSingle((0.9 * coolant + 80 + 460) * units::kKelvinPerRankine);
  const double exhaustArea = m.exhaust.ExhaustValves * 3.1416 / 4 * m.exhaust.ExhaustValveDiameter *
                             m.exhaust.ExhaustValveDiameter;
  // The bore area passes through single precision, as the chamber area
  // that is made from it does.
  h.ChamberHeatArea = ToSingle(3.1416 / 4 * bore * bore);
  const double boreArea = h.ChamberHeatArea;
  // The exhaust valves run hot; the rest of the head and the piston crown
  // follow the coolant.
  const double surfaceF =
      CheckedDiv(1350 * exhaustArea +
                     (1.2 * boreArea - exhaustArea) * ((2 - HeadCoolingFactor) * coolant + 40) +
                     boreArea * (0.4 * coolant + 455),
                 2.2 * boreArea) +
      250 * BurnHeatFactor + 250 * PistonTopFactor;
  h.ChamberSurfaceTemp = (surfaceF + 460) * units::kKelvinPerRankine;
  h.SurfaceTempSwing = (90 * BurnHeatFactor + 90 * PistonTopFactor) * units::kKelvinPerRankine;
  h.WallTempStart = h.CylWallTemp;
  h.CoolantTempStart = coolant;
  h.ChamberSurfaceTempStart = h.ChamberSurfaceTemp;
  h.ChamberHeatArea = ToSingle(boreArea * m.burn.ChamberAreaRatio * units::kCm2PerIn2);
}

void FillCamSides(EngineModel& m) {
  const CamValues& c = m.cam;
  CamSideSpecs& x = m.cam.ExhaustCam;
  x = CamSideSpecs{};
  x.Opening = c.ExhaustOpening;
  x.Closing = c.ExhaustClosing;
  x.Lash = c.ExhaustLash;
  x.ValveDiameter = m.exhaust.ExhaustValveDiameter;
  x.ValveCount = static_cast<int16_t>(m.exhaust.ExhaustValves);
  x.RunnerDiameter = m.exhaust.HeaderDiameter;
  x.PortCount = static_cast<int16_t>(m.exhaust.ExhaustPorts);
  x.LobeLift = c.ExhaustLobeLift;
  x.RockerRatio = c.ExhaustRockerRatio;
  x.RunnerFlowCoef = m.exhaust.ExhaustRunnerFlowCoef;
  x.SingleFlowCoef = m.exhaust.ExhaustSingleFlowCoef;
  x.ProfileType = static_cast<int16_t>(c.ExhaustProfileType);
  CamSideSpecs& i = m.cam.IntakeCam;
  i = CamSideSpecs{};
  i.Opening = c.IntakeOpening;
  i.Closing = c.IntakeClosing;
  i.Lash = c.IntakeLash;
  i.ValveDiameter = m.intake.IntakeValveDiameter;
  i.ValveCount = static_cast<int16_t>(m.intake.IntakeValves);
  i.RunnerDiameter = m.intake.RunnerDiameter;
  i.PortCount = static_cast<int16_t>(m.intake.IntakePorts);
  i.LobeLift = c.IntakeLobeLift;
  i.RockerRatio = c.IntakeRockerRatio;
  i.RunnerFlowCoef = m.intake.RunnerFlowValue;
  i.SingleFlowCoef = m.intake.IntakeSingleFlowCoef;
  i.ProfileType = static_cast<int16_t>(c.IntakeProfileType);
}

double ValveLiftAt200(const CamSideSpecs& side) {
  return (0.2 - CheckedDiv(side.Lash, side.RockerRatio)) * side.RockerRatio;
}

// The speed at which a hydraulic lifter starts to pump up: the valve
// spring can no longer hold the lifter's plunger down over the nose.
void SetUpPumpUp(EngineModel& m, const SpecValues& s) {
  ValveTrainValues& vt = m.valveTrain;
  vt.PumpUpActive = 0;
  if (m.cam.CalcValveTrainDynamics != 0) {
    vt.PumpUpRpm = kNoPumpUp;
    return;
  }
  const double ratio = m.cam.IntakeRockerRatio;
  const double lobe = m.valveTables.IntakeLobeLiftInUse;
  double D = s.Value(slot::IntakeDuration);
  if (D <= 0) D = m.cam.IntakeCam.Opening + m.cam.IntakeCam.Closing + 180;
  if (D <= 0) D = 50;
  const double velocity = 1000 * ratio * lobe / D;
  const double A = 0.0384 * velocity * velocity;
  double B = 0.12 * CheckedPow(m.intake.IntakeValveDiameter, 0.3);
  if (ratio > 1.5) B *= 1 + (ratio - 1.5) * 0.5;
  vt.PumpUpBaseRpm = 60 * CheckedSqrt(CheckedDiv(100 + 350 * ratio * lobe, A * B));
  const int profile = m.cam.IntakeProfileType;
  vt.PumpUpRpm = profile > 3 ? kNoPumpUp : vt.PumpUpBaseRpm * (profile * 0.06 + 1);
}

void SetUpCrankTables(CrankGeometry& g, int CrankStep, float& CylWallArea) {
  const double CR = g.CompressionRatio;
  g.CrankRadius = g.Stroke / 2;
  g.ClearanceHeight = CheckedDiv(g.Stroke, CR - 1);
  g.ClearanceVolume = CheckedDiv(g.SweptVolume, CR - 1);
  CylWallArea = ToSingle(0.7854 * g.Bore * g.Bore);
  g.CylinderVolumeTable.fill(0);
  g.WallAreaTable.fill(0);
  const double R = g.CrankRadius;
  const double L = g.RodLength;
  for (int angle = 0; angle <= 180; angle += CrankStep) {
    const double a = angle * units::kRadiansPerDegree;
    const double sinA = std::sin(a);
    const double x = (L + R) - R * std::cos(a) - CheckedSqrt(L * L - R * R * sinA * sinA);
    g.CylinderVolumeTable[static_cast<size_t>(angle)] = x * CylWallArea + g.ClearanceVolume;
    g.WallAreaTable[static_cast<size_t>(angle)] =
        g.Bore * 3.1416 * (x + g.ClearanceHeight) * units::kCm2PerIn2;
  }
}

// The first cycle starts just after the exhaust opens, with the cylinder
// holding a burned charge expanded from the clearance volume.
void SetUpCycleStart(EngineModel& m, RunState& run, const DuctMeshes& ducts) {
  CycleStartValues& c = m.start;
  const CrankGeometry& g = m.crank;
  const double Tin = m.atmosphere.InletAirTemp;
  const double pin = m.atmosphere.BaroPressurePsi;
  const double Vd = g.SweptVolume;
  const int step = run.CrankStep;

  c.FreshChargeTempR = Tin;
  c.CarbOutletPressure = c.CarbInletPressure = c.IntakeMeanPressure = pin;
  c.ManifoldPressure = c.ExhaustPressure = c.ExhaustBackPressure = pin;
  c.ResidualTempR = 1600;
  c.BurnDuration = 40;
  c.BurnStartAngle = 20;
  c.HeatReleaseSum = 0;
  c.TempIntegral = 60000;
  c.PressureIntegral = 18000;
  c.IntakeLifterCollapse = 0;
  c.ExhaustLifterCollapse = 0;
  c.FreshChargeFraction = 0.7;
  c.ExpansionExponent = 0.286;
  c.PrevAirMass = -1;
  c.PrevAirMass2 = -1;
  c.PlenumPressureStart = pin;

  c.FreshChargeMass = CheckedDiv(520, c.FreshChargeTempR) * CheckedDiv(c.IntakeMeanPressure, pin) *
                      4.42e-05 * (Vd + g.ClearanceVolume) * c.FreshChargeFraction;
  c.ResidualMass = (1 - c.FreshChargeFraction) * (Vd + g.ClearanceVolume) *
                   (560 / c.ResidualTempR) * (c.ExhaustPressure / 14.7) * 4.42e-05;
  c.ChargeMass = c.FreshChargeMass + c.ResidualMass;
  c.MixTempR = CheckedDiv(c.FreshChargeMass * c.FreshChargeTempR + c.ResidualMass * c.ResidualTempR,
                          c.ChargeMass);
  c.AirMassPerCycle = c.FreshChargeMass;

  c.CompressionStartOffset = CompressionStartOffsetFor(m.valveTables.IntakeCloseAngle, step);
  const double closedVolume =
      g.CylinderVolumeTable[static_cast<size_t>(180 - c.CompressionStartOffset)];
  c.CompressedTempR = c.MixTempR * CheckedPow(CheckedDiv(closedVolume, g.ClearanceVolume), 0.4);
  c.BurnedTempR = c.CompressedTempR +
                  CheckedDiv(0.85 * c.FreshChargeMass / 14.6 * 19000, c.ChargeMass * 0.1736);

  run.CrankStartOffset = CrankStartOffsetFor(m.valveTables.ExhaustOpenAngle, step);
  c.StartVolume = g.CylinderVolumeTable[static_cast<size_t>(180 - run.CrankStartOffset)];
  m.cyl.ResidualFraction = 1;

  c.StartTempR = c.BurnedTempR * CheckedPow(CheckedDiv(g.ClearanceVolume, closedVolume), 0.4);
  c.StartPressurePsi =
      CheckedDiv(m.fuel.FreshGasConstant * c.ChargeMass, closedVolume) * c.StartTempR;
  c.CylPressurePsi = c.StartPressurePsi;
  c.CylTempR = c.StartTempR;
  c.CylMassLb = c.ChargeMass;

  CylinderState& cyl = m.cyl;
  cyl.CylTemp = ToSingle(c.StartTempR * 5 / 9);
  cyl.CylPressure = ToSingle(c.StartPressurePsi / 1.4505e-05);
  cyl.CylDensity =
      ToSingle(CheckedDiv(cyl.CylPressure, double(cyl.CylTemp) * ducts.DuctGasConstant[2]));
  cyl.CylSpecEnergy = ToSingle(CheckedDiv(cyl.CylPressure, double(cyl.CylDensity) * (1.35 - 1.0)));
  cyl.CylMass = ToSingle(double(cyl.CylDensity) * c.StartVolume * units::kCmPerInch *
                         units::kCmPerInch * units::kCmPerInch);
  cyl.CylEnergy = ToSingle(double(cyl.CylSpecEnergy) * cyl.CylMass);

  m.cam.OverlapFactor =
      std::min(0.5, 0.005 * (m.valveTables.ExhaustCloseAngle - m.valveTables.IntakeOpenAngle));
}

}  // namespace

int CompressionStartOffsetFor(int IntakeCloseAngle, int CrankStep) {
  const int closing = std::min(IntakeCloseAngle, 700);
  return std::min(160, 720 - FloorToStep(closing, CrankStep));
}

int CrankStartOffsetFor(int ExhaustOpenAngle, int CrankStep) {
  // An exhaust opening after BDC starts the cycle 2 degrees before it; one
  // before TDC (a damaged cam spec) at TDC, where the crank tables begin.
  return std::clamp(180 - FloorToStep(ExhaustOpenAngle, CrankStep), 2, 180);
}

bool SetUpEngineModelII(EngineModel& m, RunState& run, DuctMeshes& ducts) {
  const SpecValues s(run.engine, run.units);
  run.Block = kBlockCamTables;
  if (s.Value(slot::CollectorModel) != 0) run.Guard([&] { SetUpCollector(m, s); });
  run.Guard([&] { SetUpTemperatures(m); });

  FillCamSides(m);
  int16_t camStatus = 0;
  run.Guard([&] {
    PrepareCamAndFlowTables(m.cam.ExhaustCam, m.cam.IntakeCam, run.engine, run.prefs, run.folder,
                            static_cast<int16_t>(run.CrankStep), m.valveTables, camStatus);
  });
  if (camStatus < 0) {
    run.results.Status = {RunFailure::UnusableCamOrFlowTable};
    return false;
  }

  run.Block = kBlockCycleStart;
  run.Guard([&] { m.cam.ExhaustValveLiftAt200 = ValveLiftAt200(m.cam.ExhaustCam); });
  run.Guard([&] { m.cam.IntakeValveLiftAt200 = ValveLiftAt200(m.cam.IntakeCam); });
  m.flowFactors.ExhaustFlowExponent =
      std::clamp(1 + 0.7 * (0.65 - m.valveTables.ExhaustQuarterLiftFlowCoef), 1.0, 1.2);
  run.Guard([&] { SetUpPumpUp(m, s); });
  run.Guard([&] { SetUpCrankTables(m.crank, run.CrankStep, m.heat.CylWallArea); });
  run.Guard([&] { SetUpCycleStart(m, run, ducts); });
  run.convergence.AirMass = m.start.AirMassPerCycle;

  run.Block = kBlockSupercharger;
  SetUpSupercharger(m, run);
  SetUpInduction(m, run);
  m.totals = PassTotals{};
  return true;
}

}  // namespace vm
