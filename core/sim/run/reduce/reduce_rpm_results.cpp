#include "sim/run/reduce/reduce_rpm_results.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "filelib/engine_inertia.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"
#include "sim/run/reduce/reduction_parts.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

using reduction::kMepPsiPerTorquePerIn3;
using reduction::kTorqueRpmPerHp;
using reduction::Maybe;
using reduction::Need;
using reduction::Try;

constexpr int kAuto = -2;
constexpr double kPowerConstant = 1.2625e-6;  // hp per (in lb x RPM) of one cylinder's cycle

// Temperatures: the cycle keeps degrees Rankine (and the exhaust sums
// kelvin); the results show degrees Fahrenheit. The exhaust temperature row
// has always rounded the kelvin to four places, not units::kKelvinPerRankine.
constexpr double kRankineAtZeroF = 460;
constexpr double kExhaustKelvinPerRankine = 0.5555;
// The exhaust temperature row has always shown 200 deg F above the
// mass-averaged temperature of the gas leaving the port; saved tests and
// the shipped results compare against figures made with it.
constexpr double kExhaustTempAddedF = 200;
// Peak cylinder pressure is shown as gauge pressure against a fixed
// atmosphere of 14.2 psi, whatever the day's barometer.
constexpr double kPeakPressureAtmospherePsi = 14.2;
// Blow-by is shown in cfm of standard air, 0.0764 lb/ft3.
constexpr double kStandardAirLbPerFt3 = 0.0764;
// The crank angle of top dead centre in the piston's acceleration formula
// (one turn, radians).
constexpr double kTdcRadians = 6.2832;
// Room the fuel and the nitrous take in the charge, per lb of each per lb
// of air, and the fuel a nitrous system adds per lb of nitrous over the
// mixture's own fuel-air ratio.
constexpr double kFuelAndNitrousVolumeShare = 0.35;
constexpr double kNitrousFuelFactor = 1.75;

// The valve-train status of the point: valve toss on either side with the
// dynamics calculated, else lifter pump-up when it cost power.
std::string ValveTossText(const RpmPointValues& p) {
  if (p.CalcDynamicsFlag == 0) return p.ValveTrainPowerFactor < 1 ? "PmpUp" : " ";
  bool exhaust = p.ExhaustMaxValveAboveCam >= 0.02;
  bool intake = p.IntakeMaxValveAboveCam >= 0.02;
  if (exhaust && intake) return "In&Ex";
  if (exhaust) return "Exh";
  if (intake) return "Int";
  return "None";
}

// Writes the point's cells and remembers which rows ended up blank because
// their value could not be computed.
class PointCells {
 public:
  PointCells(RunResults& results, ResultsGrid& grid, int column, int chainFlag,
             const ChainRunLabels& labels)
      : results_(results),
        grid_(grid),
        writer_(results, grid, column, chainFlag, labels),
        column_(column) {}

  void Put(Maybe value, int row, int decimals) {
    if (value && !std::isfinite(*value)) value.reset();
    int d = !value ? -1 : decimals == kAuto ? AutoDecimals(*value) : decimals;
    if (writer_.Write(value.value_or(0), row, d) == ReductionCellWriter::Outcome::Written)
      failed_[writer_.TargetRow()] = !value;
  }
  void Blank(int row) {
    if (writer_.Write(0, row, -1) == ReductionCellWriter::Outcome::Written)
      failed_[writer_.TargetRow()] = false;
  }
  // A text that goes into the table only; the grid shows it when the
  // results display is rebuilt from the table.
  void TableText(int row, const std::string& text) {
    if (SetResultCell(results_, column_, row, text)) failed_[row] = false;
  }
  // Replaces a written number without moving the last-written row.
  void Rewrite(int row, double value, int decimals) {
    std::string text = FormatWithDecimals(value, decimals);
    if (SetResultCell(results_, column_, row, text)) grid_.SetText(row, column_, text);
  }

  bool AnyFailed() const {
    return std::any_of(failed_.begin(), failed_.end(), [](bool f) { return f; });
  }
  int TargetRow() const { return writer_.TargetRow(); }

 private:
  RunResults& results_;
  ResultsGrid& grid_;
  ReductionCellWriter writer_;
  int column_;
  std::array<bool, kResultRowCapacity> failed_{};
};

// The figures of a point from which its rows are written; each is missing
// when it cannot be computed. Torques ft lb, powers hp, flows lb/h or cfm,
// temperatures deg F.
struct PointFigures {
  Maybe disp;  // in3, the whole engine
  Maybe inertiaTorque;
  Maybe indicatedPower;
  Maybe indicatedTorque;
  Maybe airFlowCfm;
  Maybe scTorque;
  Maybe fuelFlow;
  Maybe nitrousFuelFlow;
  Maybe totalFuelFlow;
  Maybe volEff;  // %
  Maybe exhaustTempF;
  Maybe pumpingPower;
  Maybe frictionTorque;
  Maybe frictionPower;
  Maybe brakeTorque;
  Maybe brakePower;
  Maybe netPower;
};

// The fuel and the nitrous take up room the air would otherwise fill.
// False when the corrected charge cannot be computed; the charge is then
// left as it was.
bool CorrectChargeForFuelAndNitrous(RpmPointValues& point) {
  double charge = point.ChargePerCylinder;
  Maybe corrected = Try([&] {
    double r = point.NitrousPerCylinder / charge;
    return charge * (1 - kFuelAndNitrousVolumeShare * (point.FuelAirRatio + r));
  });
  if (!corrected) return false;
  point.ChargePerCylinder = *corrected;
  return true;
}

PointFigures ComputeFigures(const reduction::ReductionSpecs& s, const RpmPointValues& p,
                            const EngineData& engine, const Preferences& prefs) {
  const double rpm = p.PointRpm, n = s.CylinderCount, charge = p.ChargePerCylinder;
  PointFigures f;
  f.disp = Try([&] { return n * p.CylinderDisplacement; });
  // Torque spent accelerating the engine's own rotating parts at the test's rate.
  f.inertiaTorque = Try([&] {
    double inertia = EstimateEngineInertia(n * p.CylinderDisplacement,
                                           engine.SpecStore[slot::RotatingInertia], prefs);
    return 0.00325 * s.AccelRateValue * inertia;
  });
  // The indicated work is the cycle's own p dV: how completely the charge
  // burned is already in the heat the cycle released.
  f.indicatedPower = Try([&] { return p.IndicatedWork * rpm * n * kPowerConstant; });
  f.indicatedTorque = Try([&] { return Need(f.indicatedPower) * kTorqueRpmPerHp / rpm; });
  f.airFlowCfm = Try([&] { return charge * rpm / 2 * n / p.AirDensity; });
  f.scTorque = Try([&] { return p.DrivePower * kTorqueRpmPerHp / rpm; });
  f.fuelFlow = Try([&] { return 60 * charge * rpm / 2 * n * p.FuelAirRatio; });
  f.nitrousFuelFlow = Try([&] {
    return p.NitrousPerCylinder * rpm / 2 * n * 60 * kNitrousFuelFactor * p.FuelAirRatio;
  });
  f.totalFuelFlow = Try([&] { return Need(f.fuelFlow) + Need(f.nitrousFuelFlow); });

  f.volEff = Try([&] {
    double ratio = charge >= p.TrappedCharge ? p.TrappedCharge / charge : 1;
    return 100 * ratio * Need(f.airFlowCfm) /
           (p.CylinderDisplacement * n * rpm / 2 / units::kIn3PerFt3);
  });
  f.exhaustTempF = Try([&] {
    return p.ExhaustMassTempSum / p.ExhaustMassSum / kExhaustKelvinPerRankine - kRankineAtZeroF +
           kExhaustTempAddedF;
  });
  f.pumpingPower = Try([&] { return p.PumpingWork * rpm * n * kPowerConstant; });
  f.frictionTorque = reduction::FrictionTorque(s, p, f.volEff);
  f.frictionPower = Try([&] { return Need(f.frictionTorque) * rpm / kTorqueRpmPerHp; });
  // Brake figures; a chassis dyno measures at the wheels, which only the
  // torque and power rows report.
  f.brakeTorque = Try([&] {
    return Need(f.indicatedTorque) - Need(f.inertiaTorque) - Need(f.frictionTorque) -
           Need(f.scTorque);
  });
  f.brakePower = Try([&] {
    double accelPower = Need(f.inertiaTorque) * rpm / kTorqueRpmPerHp;
    return Need(f.indicatedPower) - accelPower - Need(f.frictionPower) - p.DrivePower;
  });
  f.netPower =
      Try([&] { return Need(f.indicatedPower) - Need(f.frictionPower) - p.DrivePower; });
  return f;
}

// Torque and power that are no numbers, or air, fuel or volumetric
// efficiency below zero, can not come from a sound cycle.
bool ImpossibleForASoundCycle(const PointFigures& f) {
  auto unusable = [](const Maybe& v) { return !v || !std::isfinite(*v); };
  auto negative = [](const Maybe& v) { return v && *v < 0; };
  return unusable(f.brakeTorque) || unusable(f.brakePower) || unusable(f.airFlowCfm) ||
         negative(f.airFlowCfm) || negative(f.volEff) || negative(f.fuelFlow);
}

// The carburettor's jets or the injectors' duty and pulse width.
void WriteFuelMetering(PointCells& cells, const reduction::ReductionSpecs& s,
                       const RpmPointValues& p, const PointFigures& f, int chainFlag) {
  reduction::FuelMeteringCells metering = reduction::FuelMetering(s, p, f.fuelFlow);
  if (metering.Off) {
    cells.Blank(row::InjectorDutyRow);
    cells.Blank(row::InjectorPulseRow);
    return;
  }
  cells.Put(metering.PrimaryJet, row::InjectorDutyRow, metering.JetDecimals);
  cells.Put(metering.SecondaryJet, row::InjectorPulseRow, metering.JetDecimals);
  if (metering.Injected && metering.PressureTooLow) {
    if (chainFlag == 0) {
      cells.TableText(row::InjectorDutyRow, "999.99");
      cells.TableText(row::InjectorPulseRow, "999.99");
    }
  } else if (metering.Injected) {
    cells.Put(metering.Duty, row::InjectorDutyRow, 1);
    cells.Put(metering.PulseWidth, row::InjectorPulseRow, 1);
  }
}

// The rows every run writes (a chain run keeps only its RPM, torque and
// power of them).
void WriteCommonRows(PointCells& cells, const reduction::ReductionSpecs& s, const RpmPointValues& p,
                     const PointFigures& f, int chainFlag) {
  const double rpm = p.PointRpm, n = s.CylinderCount;
  const reduction::FuelConstants fuel = reduction::FuelConstantsFor(p.FuelKind);
  cells.Put(rpm, row::RpmRow, 0);
  cells.Put(Try([&] { return p.ExhaustPressure - p.BaroPressurePsi; }), row::ExhaustBackPressureRow,
            1);
  cells.Put(Try([&] {
              return p.InductionCode != "N" ? -p.ManifoldVacuum
                                            : p.ManifoldVacuum * units::kInHgPerPsi;
            }),
            row::IntakeVacuumRow, 1);
  WriteFuelMetering(cells, s, p, f, chainFlag);

  cells.Put(f.volEff, row::VolEffRow, 1);
  cells.Put(Try([&] { return kMepPsiPerTorquePerIn3 * Need(f.indicatedTorque) / Need(f.disp); }),
            row::ImepRow, 0);
  cells.Put(f.exhaustTempF, row::ExhaustTempRow, 0);
  cells.Put(Try([&] { return p.PeakCylPressure - kPeakPressureAtmospherePsi; }),
            row::PeakPressureRow, 0);
  cells.Put(Try([&] { return p.PeakCylTemp - kRankineAtZeroF; }), row::PeakTempRow, 0);
  cells.Put(Try([&] {
              // Acceleration at TDC, where it peaks.
              double a = p.PistonAccelScale *
                         (std::cos(kTdcRadians) + p.CrankRodRatio * std::cos(2 * kTdcRadians));
              return std::floor(a / 10 + 0.5) * 10;
            }),
            row::PistonAccelRow, 0);
  cells.Put(Try([&] { return s.Stroke * rpm * 2 / units::kInchesPerFoot; }), row::PistonSpeedRow,
            0);
  cells.Put(Try([&] { return p.BlowbyMass * rpm / 2 * n / kStandardAirLbPerFt3; }), row::BlowbyRow,
            1);
  cells.Put(p.PortDepression, row::PortDepressionRow, 1);
  cells.Put(Try([&] { return p.IntakeChargeTemp - kRankineAtZeroF; }), row::IntakeTempRow, 0);
  cells.Put(f.pumpingPower, row::PumpingPowerRow, kAuto);
  cells.Put(Try([&] {
              return Need(f.indicatedPower) * units::kBtuPerHourPerHp * 100 /
                     (Need(f.totalFuelFlow) * fuel.HeatPerAirLb / fuel.StoichFuelAir);
            }),
            row::ThermalEfficiencyRow, kAuto);
  cells.Put(Try([&] { return Need(f.brakeTorque) * s.ChassisDynoFactor; }), row::TorqueRow, kAuto);
  cells.Put(Try([&] { return Need(f.brakeTorque) * kMepPsiPerTorquePerIn3 / Need(f.disp); }),
            row::BmepRow, kAuto);
  cells.Put(Try([&] { return Need(f.brakePower) * s.ChassisDynoFactor; }), row::PowerRow, kAuto);
  cells.Put(Try([&] {
              double wallHeat = p.WallHeatLoss * n * rpm / 2 / 60 * units::kHpPerErgPerSecond;
              double extra = 0;
              if (s.OldCalcMatch)
                extra = 0.7 *
                        (0.15 * wallHeat + 0.2 * wallHeat * (Need(f.exhaustTempF) - s.CoolantTemp) /
                                               1105 * s.ExhaustPortLength / 3.5);
              return wallHeat + extra + 0.2 * Need(f.frictionPower);
            }),
            row::CoolantHeatRow, kAuto);
}

// The rows only a single run writes. Sets the point's knock value.
void WriteSingleRunRows(PointCells& cells, const reduction::ReductionSpecs& s,
                        RpmPointValues& point, const PointFigures& f) {
  const RpmPointValues& p = point;
  const double rpm = p.PointRpm, n = s.CylinderCount, charge = p.ChargePerCylinder;
  Maybe meanPistonSpeedMs = Try([&] { return rpm * s.Stroke * 2 * units::kMetresPerInch / 60; });
  auto gasVelocity = [&](double meanDiameter) {
    return Try([&] {
      return s.Bore * s.Bore / (meanDiameter * meanDiameter) * Need(meanPistonSpeedMs) *
             units::kFeetPerMetre;
    });
  };
  cells.Put(gasVelocity(p.IntakeMeanDiameter), row::IntakeVelocityRow, 0);
  cells.Put(gasVelocity(p.ExhaustMeanDiameter), row::ExhaustVelocityRow, 0);
  cells.Put(Try([&] { return Need(f.frictionTorque) * kMepPsiPerTorquePerIn3 / Need(f.disp); }),
            row::FmepRow, kAuto);
  cells.Put(Try([&] { return 100 * Need(f.netPower) / Need(f.indicatedPower); }),
            row::MechanicalEfficiencyRow, 1);
  cells.Put(Try([&] { return Need(f.totalFuelFlow) / Need(f.netPower); }), row::BsfcRow, 3);
  cells.Put(Try([&] { return p.CycleResidualFraction * 100; }), row::ResidualFractionRow, 1);
  cells.Put(p.IntakeMachIndex, row::MachIndexRow, 3);
  cells.TableText(row::ValveTossRow, ValveTossText(p));
  Maybe knock = reduction::KnockIndex(s, p);
  if (knock) point.KnockValue = *knock;
  cells.Put(knock, row::KnockIndexRow, 1);
  cells.Put(Try([&] { return (720 - p.BurnStartAngle) + 0.1 * p.BurnDuration; }),
            row::SparkTimingRow, 1);
  cells.Put(f.frictionTorque, row::FrictionTorqueRow, kAuto);
  cells.Put(f.frictionPower, row::FrictionPowerRow, kAuto);
  cells.Put(Try([&] { return Need(f.frictionPower) + p.DrivePower - Need(f.pumpingPower); }),
            row::TotalLossPowerRow, kAuto);
  cells.Put(f.airFlowCfm, row::AirFlowRow, kAuto);
  cells.Put(f.fuelFlow, row::FuelFlowRow, kAuto);
  cells.Put(Try([&] { return p.NitrousPerCylinder * rpm / 2 * n * 60; }), row::NitrousFlowRow,
            kAuto);
  cells.Put(f.nitrousFuelFlow, row::NitrousFuelRow, kAuto);
  cells.Put(p.CalcErrorValue + 0.1, row::CalcErrorRow, 0);
  cells.Put(p.IntakeValveFigure, row::IntakeValveFigureRow, 1);
  cells.Put(p.ExhaustValveFigure, row::ExhaustValveFigureRow, 1);
  cells.Put(Try([&] { return 100 * p.ShortCircuitLb / charge; }), row::ShortCircuitRow, 1);
  cells.Put(Try([&] { return p.MixtureQuality * 100; }), row::MixtureQualityRow, 1);
}

}  // namespace

void ReduceRpmResults(RpmPointValues& point, const EngineData& engine, const Preferences& prefs,
                      int chainFlag, const ChainRunLabels& chainRunLabels, RunResults& results,
                      ResultsGrid& grid) {
  const bool chargeFailed = !CorrectChargeForFuelAndNitrous(point);
  grid.SetEnabled(true);

  const reduction::ReductionSpecs s = reduction::ReadReductionSpecs(engine, prefs);
  const PointFigures figures = ComputeFigures(s, point, engine, prefs);

  PointCells cells(results, grid, point.RpmPointCount, chainFlag, chainRunLabels);
  if (point.RpmPointCount > 0 && point.RpmPointCount < kResultColumnCount)
    results.Gas[static_cast<std::size_t>(point.RpmPointCount)] = point.Gas;
  WriteCommonRows(cells, s, point, figures, chainFlag);
  if (chainFlag == 0) WriteSingleRunRows(cells, s, point, figures);

  // A point with results that could not be computed is not to be trusted.
  if ((chargeFailed || ImpossibleForASoundCycle(figures) || cells.AnyFailed()) &&
      point.CalcErrorValue < 1) {
    point.CalcErrorValue = 1;
    if (chainFlag == 0) cells.Rewrite(row::CalcErrorRow, point.CalcErrorValue + 0.1, 0);
  }

  grid.SetEnabled(false);
  if (cells.TargetRow() >= 0) results.ResultRowCount = static_cast<int16_t>(cells.TargetRow() + 1);
}

}  // namespace vm
