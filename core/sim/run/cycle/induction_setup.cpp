// The end of the pass set-up: friction of the runners, the intake tuning
// estimates, the carburettor's metering and the signal its plenum gives it.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "filelib/combo_list.h"
#include "sim/models/model_math.h"
#include "sim/run/cycle/engine_setup.h"
#include "sim/run/cycle/spec_values.h"

namespace vm {
namespace {

// Per manifold code 1..7: cylinders sharing a plenum (as a share of n, or
// one each) and the two intake loss bases.
struct ManifoldLosses {
  double shareOfCylinders;  // 0: one cylinder per plenum
  double lossBase;
  double lossBase2;
};

constexpr std::array<ManifoldLosses, 8> kManifoldLosses = {{
    {0, 0, 0},  // no code 0
    {0.5, 0.5, 0.25},
    {1, 0.6, 0.35},
    {1, 0.85, 0.5},
    {1, 0.75, 0.4},
    {1, 0.75, 0.4},
    {0, 0.95, 1},
    {0, 0.95, 1},
}};

// Choice list of the power valve: menu 4 (fuel delivery), spec 10.
constexpr int kPowerValveMenu = 4;
constexpr int kPowerValveSpec = 10;

void SetUpRunnerLosses(EngineModel& m, const SpecValues& s) {
  RunnerValues& r = m.runners;
  const double n = m.crank.CylinderCount;
  const double flow = m.intake.RunnerFlowValue;
  r.RunnerLossCoef[2] = r.RunnerLossCoefAlt[2] =
      (0.2 + CheckedDiv(0.65, s.Value(slot::ExhaustRunnerFlowCoef))) * 0.5 * 0.2;
  const int k = m.induction.ManifoldCode;
  if (k >= 1 && k <= 7) {
    const ManifoldLosses& row = kManifoldLosses[static_cast<size_t>(k)];
    m.induction.CylindersPerPlenum = row.shareOfCylinders == 0 ? 1 : n * row.shareOfCylinders;
    r.IntakeLossBase = row.lossBase;
    r.IntakeLossBase2 = row.lossBase2;
  }
  r.IntakeLossBase *= ((4 + flow) / 7) * 6.0 / (m.intake.IntakePorts + 5);
  r.IntakeLossBase2 *= ((4 + flow) / 7) * CheckedDiv(5, 4 + n);
  r.RunnerLossCoef[1] = 0.15 + CheckedDiv(0.1, r.IntakeLossBase);
  r.IntakeLossDivisor = CheckedSqrt(CheckedDiv(r.IntakeLossBase2, r.IntakeLossBase)) * 1.3;
  r.RunnerLossCoefAlt[1] = CheckedDiv(r.RunnerLossCoef[1], r.IntakeLossDivisor);

  // A port wider than the runner's end loses more where the flow narrows.
  const double dp2 = m.intake.IntakePortDiameter * m.intake.IntakePortDiameter;
  const double de = m.intake.RunnerPortEndDia;
  const double dr = m.intake.RunnerDiameter;
  double factor = 1;
  if (m.intake.IntakePortDiameter > de) {
    factor = 1 + (CheckedDiv(dp2, de * de) - 1);
    if (m.intake.IntakePortDiameter > dr) factor *= 1 + 0.5 * (CheckedDiv(dp2, dr * dr) - 1);
  } else if (m.intake.IntakePortDiameter > dr) {
    factor = 1 + (CheckedDiv(dp2, dr * dr) - 1);
  }
  r.RunnerLossCoef[1] *= factor;
  r.RunnerLossCoefAlt[1] *= factor;
}

void SetUpIntakeTuning(EngineModel& m) {
  RunnerValues& r = m.runners;
  const double CR = m.crank.CompressionRatio;
  r.SoundSpeedFps = 49 * CheckedSqrt(m.atmosphere.InletAirTemp);
  r.TuningFactor = 2.789 - 0.00877 * (m.valveTables.IntakeCloseAngle - 540);
  r.HelmholtzConstant =
      CheckedDiv(162, r.TuningFactor) * r.SoundSpeedFps * CheckedSqrt(CheckedDiv(CR - 1, CR + 1));
  r.TargetIntakeVelocity = 200 + CheckedDiv(563, m.intake.IntakeLength);
  r.HelmholtzRpm =
      r.HelmholtzConstant *
      CheckedSqrt(CheckedDiv(m.intake.MeanIntakeArea, m.intake.IntakeLength * m.crank.SweptVolume));
}

void SetUpVenturis(CarbMetering& c, const SpecValues& s) {
  c.PrimaryVenturis = s.Value(slot::PrimaryVenturiCount);
  if (c.PrimaryVenturis <= 0) c.PrimaryVenturis = 1;
  c.VenturiCd = s.Value(slot::VenturiDischargeCoef);
  c.PrimaryVenturiDia = s.Length(slot::PrimaryVenturiDiameter);
  if (c.PrimaryVenturiDia <= 0) c.PrimaryVenturiDia = 0.5;
  if (c.VenturiCd <= 0) c.VenturiCd = 0.2;
  c.AirBleedFactor = 1 - (s.Value(slot::AirBleed) * 20) / 100;
}

// The power valve's channel diameter from its choice text (".06 in
// Channels, Pri+Sec"): the reduction takes it off the jet area. The value
// is inches in either unit mode: the list is the same for both, so no
// length conversion applies to it.
void SetUpPowerValve(CarbMetering& c, const SpecValues& s, const ShellState& shell,
                     const std::filesystem::path& folder) {
  std::array<std::string, kMaxComboLines + 2> list;
  int count = 0;
  LoadComboList(list, kPowerValveMenu, kPowerValveSpec, count, shell, folder);
  const double choice = s.Value(slot::PowerValve);
  if (choice > 0)
    c.PowerValveText =
        list[static_cast<size_t>(CheckedIndex(CheckedInt16(choice), kMaxComboLines + 1))];
  if (c.PowerValveText.size() > 3) c.PowerValveValue = LeadingNumber(c.PowerValveText.substr(0, 3));
  c.PowerValveSecondary =
      c.PowerValveText.find("Pri+Sec") != std::string::npos ? c.PowerValveValue : 0;
}

void SetUpMetering(EngineModel& m, const SpecValues& s) {
  CarbMetering& c = m.carb;
  InductionValues& ind = m.induction;
  const double n = m.crank.CylinderCount;
  c.SecondaryVenturiRatio = CheckedDiv(s.Value(slot::SecondaryVenturiCount), c.PrimaryVenturis);
  c.SecondaryVenturiDia = s.Length(slot::SecondaryVenturiDiameter);
  IntakeRestriction restriction;
  SetupIntakeRestriction(s.Specs(), ind.ManifoldCode, ind.FuelInjected, restriction);
  c.SecondaryOpenRpm = restriction.SecondaryOpenRpm;
  c.RestrictionFlow = restriction.RestrictionCfm;
  c.FuelStartSignal = 0.5 + 0.2;
  c.MainJetSignal = 1.5;
  c.JetDiameter = 0.07;

  // Behind a draw-through supercharger all cylinders share its one inlet.
  if (m.supercharger.ThrottleLocationCode == "D") ind.CylindersPerPlenum = n;
  ind.PlenumPulseInterval = CheckedDiv(720, ind.CylindersPerPlenum);
  const double g = CheckedDiv(n, ind.CylindersPerPlenum);
  ind.PlenumGroups = g;
  const double jetArea = c.PrimaryVenturis * 3.1416 / 4 * c.JetDiameter * c.JetDiameter;
  c.PrimaryJetArea = CheckedDiv(jetArea, g);
  c.SecondaryJetArea = c.PrimaryJetArea * c.SecondaryVenturiRatio;
  c.PrimaryVenturiArea = c.PrimaryVenturis * 3.1416 / 4 * c.PrimaryVenturiDia * c.PrimaryVenturiDia;
  c.SecondaryVenturiArea = c.PrimaryVenturis * c.SecondaryVenturiRatio * 3.1416 / 4 *
                           c.SecondaryVenturiDia * c.SecondaryVenturiDia;
  c.TotalVenturiArea = c.PrimaryVenturiArea + c.SecondaryVenturiArea;
  // The rated flow at the rating depression of 0.737 psi, for air of
  // 0.0764 lb/ft3.
  c.CarbFlowArea = (ind.CarbCfm * 0.0764 / 60) / std::sqrt(2 * 0.0764 * 0.737);
  c.VenturiFlowCoef = CheckedDiv(c.CarbFlowArea, c.TotalVenturiArea);
  c.PrimaryVenturiArea /= g;
  c.SecondaryVenturiArea /= g;
}

// A small plenum shared by few cylinders gives the carburettor a stronger
// signal.
void SetUpSignal(EngineModel& m) {
  const InductionValues& ind = m.induction;
  const double n = m.crank.CylinderCount;
  double P = 1;
  if (!(ind.ManifoldCode > 4 || n == 1)) {
    const double r = CheckedPow(CheckedDiv(ind.PlenumVolume, m.crank.SweptVolume * n), 0.1);
    P = ind.CylindersPerPlenum < 4
            ? (0.15 + r) * 1.05
            : (0.15 + r) * CheckedDiv(1.13, CheckedPow(ind.CylindersPerPlenum, 0.05));
  }
  if (P < 1) P = 1;
  m.carb.SignalFactor = 1 / P;
}

void SetUpCarbPlenumCorrection(EngineModel& m) {
  InductionValues& ind = m.induction;
  CarbSizing sizing{ind.PlenumVolume, ind.CarbLength, ind.CarbArea, ind.CarbCfm,
                    ind.CarbModelValue};
  SetupCarbFlowArea(ind.ManifoldCode, m.crank.CylinderCount, ind.EstimatePlenum,
                    m.crank.SweptVolume, m.intake.MeanRunnerDiameter, 0, sizing);
  ind.PlenumVolume = sizing.PlenumVolume;
  ind.CarbLength = sizing.CarbLength;
  ind.CarbArea = sizing.CarbFlowArea;
  ind.CarbCfm = sizing.CarbCfm;
  ind.CarbModelValue = sizing.CylindersPerPlenum;
}

}  // namespace

void SetUpInduction(EngineModel& m, RunState& run) {
  const SpecValues s(run.engine, run.units);
  run.Guard([&] { SetUpRunnerLosses(m, s); });
  m.carb.LastCarbArea = 0;
  run.Guard([&] { SetUpIntakeTuning(m); });
  run.results.AnalysisRefs = {m.runners.TargetIntakeVelocity, m.runners.HelmholtzRpm};

  run.Block = kBlockCarburettor;
  run.Guard([&] { SetUpVenturis(m.carb, s); });
  run.Guard([&] { SetUpPowerValve(m.carb, s, run.shell, run.folder); });
  run.Guard([&] { SetUpMetering(m, s); });

  m.start.IntakeMeanPressure = m.atmosphere.BaroPressurePsi;
  m.supercharger.BoostRatio = 1;
  m.supercharger.ChargeTempR = m.atmosphere.InletAirTemp;
  run.Guard([&] { SetUpSignal(m); });
  run.Guard([&] { SetUpCarbPlenumCorrection(m); });
}

}  // namespace vm
