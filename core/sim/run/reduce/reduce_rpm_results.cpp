#include "sim/run/reduce/reduce_rpm_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/number_forms.h"
#include "filelib/engine_inertia.h"
#include "sim/run/reduce/reduction_parts.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

using reduction::Maybe;
using reduction::Need;
using reduction::Try;

constexpr int kAuto = -2;
constexpr double kPowerConstant = 1.2625e-6;  // hp per (in lb x RPM) of one cylinder's cycle

// The pause after each RPM point that the tuning window offers. Closing
// that window or asking the run to stop ends the pause too, so a run never
// waits on a window that is gone.
void PauseAfterPoint(TuningFlags& tuning, RunHost& host) {
  if (!host.IsVisible(RunWindow::Tuning) || tuning.TuneRunMode != 3) return;
  host.ShowPausePanel(true);
  tuning.TuneResumeFlag = 0;
  host.WaitWhile([&] {
    return tuning.TuneResumeFlag != 1 && host.IsVisible(RunWindow::Tuning) &&
           host.StopRequest() == 0;
  });
  host.ShowPausePanel(false);
  host.PumpEvents();
}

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

}  // namespace

void ReduceRpmResults(RpmPointValues& point, const EngineData& engine, const Preferences& prefs,
                      int chainFlag, const ChainRunLabels& chainRunLabels, int& tunePressuresFlag,
                      TuningFlags& tuning, RunHost& host, RunResults& results, ResultsGrid& grid) {
  PauseAfterPoint(tuning, host);

  // The fuel and the nitrous take up room the air would otherwise fill.
  bool pointFailed = false;
  {
    double charge = point.ChargePerCylinder;
    Maybe corrected = Try([&] {
      double r = point.NitrousPerCylinder / charge;
      return charge * (1 - 0.35 * (point.FuelAirRatio + r));
    });
    if (corrected)
      point.ChargePerCylinder = *corrected;
    else
      pointFailed = true;
  }

  const bool progressIsLive = tunePressuresFlag == 0 || chainFlag != 0;
  host.SetEnabled(progressIsLive ? RunWindow::Progress : RunWindow::Tuning, false);
  grid.SetEnabled(true);

  const reduction::ReductionSpecs s = reduction::ReadReductionSpecs(engine, prefs);
  const RpmPointValues& p = point;
  const double rpm = p.PointRpm, n = s.CylinderCount, charge = p.ChargePerCylinder;
  const reduction::FuelConstants fuel = reduction::FuelConstantsFor(p.FuelKind);

  Maybe disp = Try([&] { return n * p.CylinderDisplacement; });
  // Torque spent accelerating the engine's own rotating parts at the test's rate.
  Maybe inertiaTorque = Try([&] {
    double inertia = EstimateEngineInertia(n * p.CylinderDisplacement,
                                           engine.SpecStore[slot::RotatingInertia], prefs);
    return 0.00325 * s.AccelRateValue * inertia;
  });
  Maybe indicatedPower = Try([&] {
    double combustion = std::max(0.99 - 0.00003 * p.PeakCylPressure,
                                 0.95 - 0.01 * std::max(s.CompressionRatio - 10, 0.0));
    return combustion * p.IndicatedWork * rpm * n * kPowerConstant;
  });
  Maybe indicatedTorque = Try([&] { return Need(indicatedPower) * 5252 / rpm; });
  Maybe airFlowCfm = Try([&] { return charge * rpm / 2 * n / p.AirDensity; });
  Maybe scTorque = Try([&] { return p.DrivePower * 5252 / rpm; });
  Maybe fuelFlow = Try([&] { return 60 * charge * rpm / 2 * n * p.FuelAirRatio; });
  Maybe nitrousFuelFlow =
      Try([&] { return p.NitrousPerCylinder * rpm / 2 * n * 60 * 1.75 * p.FuelAirRatio; });
  Maybe totalFuelFlow = Try([&] { return Need(fuelFlow) + Need(nitrousFuelFlow); });

  Maybe volEff = Try([&] {
    double ratio = charge >= p.TrappedCharge ? p.TrappedCharge / charge : 1;
    return 100 * ratio * Need(airFlowCfm) / (p.CylinderDisplacement * n * rpm / 2 / 1728);
  });
  Maybe exhaustTempF =
      Try([&] { return p.ExhaustMassTempSum / p.ExhaustMassSum / 0.5555 - 460 + 200; });
  Maybe pumpingPower = Try([&] { return p.PumpingWork * rpm * n * kPowerConstant; });
  Maybe frictionTorque = reduction::FrictionTorque(s, p, volEff);
  Maybe frictionPower = Try([&] { return Need(frictionTorque) * rpm / 5252; });
  // Brake figures; a chassis dyno measures at the wheels, which only the
  // torque and power rows report.
  Maybe brakeTorque = Try([&] {
    return Need(indicatedTorque) - Need(inertiaTorque) - Need(frictionTorque) - Need(scTorque);
  });
  Maybe brakePower = Try([&] {
    double accelPower = Need(inertiaTorque) * rpm / 5252;
    return Need(indicatedPower) - accelPower - Need(frictionPower) - p.DrivePower;
  });
  Maybe netPower = Try([&] { return Need(indicatedPower) - Need(frictionPower) - p.DrivePower; });

  // Torque and power that are no numbers, or air, fuel or volumetric
  // efficiency below zero, can not come from a sound cycle.
  auto unusable = [](const Maybe& v) { return !v || !std::isfinite(*v); };
  auto negative = [](const Maybe& v) { return v && *v < 0; };
  const bool impossible = unusable(brakeTorque) || unusable(brakePower) || unusable(airFlowCfm) ||
                          negative(airFlowCfm) || negative(volEff) || negative(fuelFlow);

  PointCells cells(results, grid, p.RpmPointCount, chainFlag, chainRunLabels);
  cells.Put(rpm, row::RpmRow, 0);
  cells.Put(Try([&] { return p.ExhaustPressure - p.BaroPressurePsi; }), row::ExhaustBackPressureRow,
            1);
  cells.Put(
      Try([&] { return p.InductionCode != "N" ? -p.ManifoldVacuum : p.ManifoldVacuum * 2.036; }),
      row::IntakeVacuumRow, 1);

  reduction::FuelMeteringCells metering = reduction::FuelMetering(s, p, fuelFlow);
  if (metering.Off) {
    cells.Blank(row::InjectorDutyRow);
    cells.Blank(row::InjectorPulseRow);
  } else {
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

  cells.Put(volEff, row::VolEffRow, 1);
  cells.Put(Try([&] { return 150.8 * Need(indicatedTorque) / Need(disp); }), row::ImepRow, 0);
  cells.Put(exhaustTempF, row::ExhaustTempRow, 0);
  cells.Put(Try([&] { return p.PeakCylPressure - 14.2; }), row::PeakPressureRow, 0);
  cells.Put(Try([&] { return p.PeakCylTemp - 460; }), row::PeakTempRow, 0);
  cells.Put(Try([&] {
              // Acceleration at TDC, where it peaks.
              double a =
                  p.PistonAccelScale * (std::cos(6.2832) + p.CrankRodRatio * std::cos(2 * 6.2832));
              return std::floor(a / 10 + 0.5) * 10;
            }),
            row::PistonAccelRow, 0);
  cells.Put(Try([&] { return s.Stroke * rpm * 2 / 12; }), row::PistonSpeedRow, 0);
  cells.Put(Try([&] { return p.BlowbyMass * rpm / 2 * n / 0.0764; }), row::BlowbyRow, 1);
  cells.Put(p.PortDepression, row::PortDepressionRow, 1);
  cells.Put(Try([&] { return p.IntakeChargeTemp - 460; }), row::IntakeTempRow, 0);
  cells.Put(pumpingPower, row::PumpingPowerRow, kAuto);
  cells.Put(Try([&] {
              return Need(indicatedPower) * 2545 * 100 /
                     (Need(totalFuelFlow) * fuel.HeatPerAirLb / fuel.StoichFuelAir);
            }),
            row::ThermalEfficiencyRow, kAuto);
  cells.Put(Try([&] { return Need(brakeTorque) * s.ChassisDynoFactor; }), row::TorqueRow, kAuto);
  cells.Put(Try([&] { return Need(brakeTorque) * 150.8 / Need(disp); }), row::BmepRow, kAuto);
  cells.Put(Try([&] { return Need(brakePower) * s.ChassisDynoFactor; }), row::PowerRow, kAuto);
  cells.Put(Try([&] {
              double wallHeat = p.WallHeatLoss * n * rpm / 2 / 60 * 1.341e-10;
              double extra = 0;
              if (s.OldCalcMatch)
                extra =
                    0.7 * (0.15 * wallHeat + 0.2 * wallHeat * (Need(exhaustTempF) - s.CoolantTemp) /
                                                 1105 * s.ExhaustPortLength / 3.5);
              return wallHeat + extra + 0.2 * Need(frictionPower);
            }),
            row::CoolantHeatRow, kAuto);

  if (chainFlag == 0) {
    Maybe meanPistonSpeedMs = Try([&] { return rpm * s.Stroke * 2 * 0.0254 / 60; });
    auto gasVelocity = [&](double meanDiameter) {
      return Try([&] {
        return s.Bore * s.Bore / (meanDiameter * meanDiameter) * Need(meanPistonSpeedMs) * 3.281;
      });
    };
    cells.Put(gasVelocity(p.IntakeMeanDiameter), row::IntakeVelocityRow, 0);
    cells.Put(gasVelocity(p.ExhaustMeanDiameter), row::ExhaustVelocityRow, 0);
    cells.Put(Try([&] { return Need(frictionTorque) * 150.8 / Need(disp); }), row::FmepRow, kAuto);
    cells.Put(Try([&] { return 100 * Need(netPower) / Need(indicatedPower); }),
              row::MechanicalEfficiencyRow, 1);
    cells.Put(Try([&] { return Need(totalFuelFlow) / Need(netPower); }), row::BsfcRow, 3);
    cells.Put(frictionTorque, row::FrictionTorqueRow, kAuto);
    cells.Put(Try([&] { return p.CycleResidualFraction * 100; }), row::ResidualFractionRow, 1);
    cells.Put(p.IntakeMachIndex, row::MachIndexRow, 3);
    cells.TableText(row::ValveTossRow, ValveTossText(p));
    Maybe knock = reduction::KnockIndex(s, p);
    if (knock) point.KnockValue = *knock;
    cells.Put(knock, row::KnockIndexRow, 1);
    cells.Put(Try([&] { return (720 - p.BurnStartAngle) + 0.1 * p.BurnDuration; }),
              row::SparkTimingRow, 1);
    cells.Put(frictionTorque, row::FrictionTorqueRow, kAuto);
    cells.Put(frictionPower, row::FrictionPowerRow, kAuto);
    cells.Put(Try([&] { return Need(frictionPower) + p.DrivePower - Need(pumpingPower); }),
              row::TotalLossPowerRow, kAuto);
    cells.Put(airFlowCfm, row::AirFlowRow, kAuto);
    cells.Put(fuelFlow, row::FuelFlowRow, kAuto);
    cells.Put(Try([&] { return p.NitrousPerCylinder * rpm / 2 * n * 60; }), row::NitrousFlowRow,
              kAuto);
    cells.Put(nitrousFuelFlow, row::NitrousFuelRow, kAuto);
    cells.Put(p.CalcErrorValue + 0.1, row::CalcErrorRow, 0);
    cells.Put(p.IntakeValveFigure, row::IntakeValveFigureRow, 1);
    cells.Put(p.ExhaustValveFigure, row::ExhaustValveFigureRow, 1);
    cells.Put(Try([&] { return 100 * p.ShortCircuitLb / charge; }), row::ShortCircuitRow, 1);
    cells.Put(Try([&] { return p.MixtureQuality * 100; }), row::MixtureQualityRow, 1);
  }

  // A point with results that could not be computed is not to be trusted.
  if ((pointFailed || impossible || cells.AnyFailed()) && point.CalcErrorValue < 1) {
    point.CalcErrorValue = 1;
    if (chainFlag == 0) cells.Rewrite(row::CalcErrorRow, point.CalcErrorValue + 0.1, 0);
  }

  grid.SetEnabled(false);
  if (progressIsLive) {
    host.SetEnabled(RunWindow::Progress, true);
    host.Show(RunWindow::Progress);
  } else {
    tunePressuresFlag = -std::abs(tunePressuresFlag);
    host.SetEnabled(RunWindow::Tuning, true);
    host.Show(RunWindow::Tuning);
  }
  if (cells.TargetRow() >= 0) results.ResultRowCount = static_cast<int16_t>(cells.TargetRow() + 1);
}

}  // namespace vm
