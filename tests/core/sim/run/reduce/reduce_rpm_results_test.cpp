/*
 * Reduces the raw values of one RPM point to the text cells of the results table and checks them
 * against formulas worked out by hand. Each test alters the sound base case of the fixture, calls
 * Reduce and reads cells back as text or numbers; the on-screen grid is compared where it matters.
 * The point values are input and output at once: reducing scales the charge, replaces the knock
 * value by its index and sets the error value. A test that reduces twice therefore restores what
 * its second result depends on. The point count selects the table column, and a chain flag other
 * than 0 selects a different row layout.
 */
#include "sim/run/reduce/reduce_rpm_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/number_forms.h"
#include "filelib/engine_inertia.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

// The base case is the first point of a single run: an eight-cylinder engine of 4 by 3.5 inches at
// 5000 RPM, carburetted and steady. Many expected figures below are worked from these numbers, so
// changing one here means reworking them.
class ReduceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto set = [&](int slot, const char* text) { engine.SpecStore[slot] = text; };
    set(slot::Bore, "4");
    set(slot::Stroke, "3.5");
    set(slot::CylinderCount, "8");
    set(slot::PistonRings, "1");
    set(slot::RodLength, "5.7");
    set(slot::PistonSkirt, "1");
    set(slot::BearingSize, "2.0 Std Bearings");
    set(slot::CoolingFan, "2");
    set(slot::WaterPumpDrive, "2");
    set(slot::CrankDesign, "0");
    set(slot::ExhaustPortLength, "5");
    set(slot::CompressionRatio, "10");
    set(slot::FuelOctane, "93");
    set(slot::FuelCalcOff, "0");
    set(slot::InjectorRating, "30");
    set(slot::InjectorRatedPressure, "43.5");
    set(slot::FuelPressure, "43.5");
    set(slot::FuelPressureControl, "0");
    set(slot::InjectorCount, "8");
    set(slot::InjectorFiring, "0");
    set(slot::CoolingSystem, "0");
    set(slot::CoolantTemp, "180");
    set(slot::AccelRate, "0");
    set(slot::ChassisDynoLoss, "10");
    set(slot::RotatingInertia, "Eng Only, Std Flywhl");

    p.IndicatedWork = 8400;
    p.PointRpm = 5000;
    p.ChargePerCylinder = 0.002;
    p.ExhaustPressure = 16.2;
    p.BaroPressurePsi = 14.7;
    p.ManifoldVacuum = 0.5;
    // The numerator is 0.09 squared, because a jet's flow goes with its area and so with the
    // square of its diameter.
    p.CarbAirMass = 0.0081 / (0.07 * 0.07 * 0.08);  // a primary jet of 0.09 in
    p.CarbMeteringFlow = 1;
    // Agrees with the bore and stroke set above: pi / 4 x 4 x 4 x 3.5 = 43.98 cubic inches. Change
    // them together.
    p.CylinderDisplacement = 43.98;
    p.TrappedCharge = 0.0018;
    // The mean exhaust temperature is the ratio of the two sums, 1.6 / 0.0016 = 1000.
    p.ExhaustMassSum = 0.0016;
    p.ExhaustMassTempSum = 1.6;  // 1000 K
    p.PeakCylPressure = 1100;
    p.PeakCylTemp = 4800;
    p.PistonAccelScale = 1000;
    p.CrankRodRatio = 0.307;
    p.WallHeatLoss = 2e9;
    p.BlowbyMass = 1e-5;
    p.IntakeChargeTemp = 560;
    p.PumpingWork = -300;
    p.IntakeValveDia = 2.02;
    p.IntakeValveFigure = 85;
    p.ExhaustValveFigure = 80;
    p.ShortCircuitLb = 0.00005;
    p.CycleResidualFraction = 0.06;
    p.IntakeMachIndex = 0.45;
    p.KnockValue = 12;
    p.BurnStartAngle = 690;
    p.BurnDuration = 50;
    p.RpmPointCount = 1;
    p.FuelAirRatio = 0.08;
    p.IntakeMeanDiameter = 2.2;
    p.ExhaustMeanDiameter = 1.8;
    p.PortDepression = 1.5;
    p.AirDensity = 0.0765;
    p.MixtureQuality = 0.93;
  }

  // Flag 0 is a single run; a chain run passes its step number, counted from 1. The call changes
  // p, so a second call does not start from the same charge or knock value.
  void Reduce(int chainFlag = 0) {
    ReduceRpmResults(p, engine, prefs, chainFlag, labels, results, grid);
  }
  // The table is indexed by column first, then row, and its cells are padded with blanks. A cell
  // of blanks only gives an empty string: find_last_not_of returns npos, and npos + 1 wraps to 0.
  std::string Cell(int row, int column = 1) const {
    std::string text = results.ResultsTable[column][row];
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  double Value(int row, int column = 1) const { return LeadingNumber(Cell(row, column)); }

  EngineData engine;
  Preferences prefs;
  RpmPointValues p;
  ChainRunLabels labels{"Chain #  1", "CR=10", "      "};
  RunResults results;
  ResultsGrid grid;
};

// Some rows need more than one step. Blowby is 1e-5 x 2500 x 8 / 0.0765 = 2.6. The short-circuit
// row uses the charge after its fuel correction, 0.00005 / 0.001944 = 2.6 percent, where the
// uncorrected 0.002 would show 2.5. Peak and intake temperatures drop 460 to go from absolute to
// Fahrenheit, as 4800 to 4340.
TEST_F(ReduceTest, DirectRowsFollowTheirFormulas) {
  Reduce();
  struct Case {
    int row;
    const char* text;
  } cases[] = {
      {row::RpmRow, "5000"},
      {row::ExhaustBackPressureRow, "1.5"},
      {row::IntakeVacuumRow, "1.0"},  // 0.5 psi = 1.018 in Hg
      {row::ExhaustTempRow, "1540"},  // 1000 K / 0.5555 - 460 + 200
      {row::PeakPressureRow, "1086"},
      {row::PeakTempRow, "4340"},
      {row::IntakeTempRow, "100"},
      {row::PistonSpeedRow, "2917"},  // 2 x 3.5 x 5000 / 12
      {row::PistonAccelRow, "1310"},  // 1000 x (1 + 0.307), to tens
      {row::BlowbyRow, "2.6"},
      {row::PortDepressionRow, "1.5"},
      {row::ResidualFractionRow, "6.0"},
      {row::MachIndexRow, "0.450"},
      {row::IntakeValveFigureRow, "85.0"},
      {row::ExhaustValveFigureRow, "80.0"},
      {row::SparkTimingRow, "35.0"},  // 30 degrees before TDC + 5
      {row::CalcErrorRow, "0"},
      {row::ShortCircuitRow, "2.6"},
      {row::MixtureQualityRow, "93.0"},
      {row::NitrousFlowRow, "0.00"},
      {row::ValveTossRow, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell(c.row), c.text) << "row " << c.row;
  EXPECT_EQ(grid.Text(row::PistonSpeedRow, 1), "2917");
}

TEST_F(ReduceTest, ChargeIsCorrectedForTheFuelVolumeAndDrivesTheFlows) {
  Reduce();
  // Fuel takes up room in the charge: 0.002 x (1 - 0.028) = 0.001944.
  const double charge = 0.002 * (1 - 0.35 * 0.08);
  // The corrected charge is written back to the point, so reducing the same point again would
  // correct it twice.
  EXPECT_DOUBLE_EQ(p.ChargePerCylinder, charge);
  const double fuel = 60 * charge * 5000 / 2 * 8 * 0.08;  // 186.6 lb/hr
  const double air = charge * 5000 / 2 * 8 / 0.0765;      // 508.2 cfm
  // Volumetric efficiency counts only the trapped part of the charge: 100 x 0.0018 / 0.001944 =
  // 92.6, times 508.2 cfm over the 509.0 cfm the engine sweeps, gives about 92.4.
  const double volEff = 100 * (0.0018 / charge) * air / (43.98 * 8 * 5000 / 2 / 1728);
  EXPECT_EQ(Cell(row::FuelFlowRow), FormatWithDecimals(fuel, 0));
  EXPECT_EQ(Cell(row::AirFlowRow), FormatWithDecimals(air, 0));
  EXPECT_EQ(Cell(row::VolEffRow), FormatWithDecimals(volEff, 1));
}

TEST_F(ReduceTest, IndicatedFiguresFollowTheCycleWork) {
  Reduce();
  // The cycle's own work, with no further cut: the heat released already
  // holds how completely the charge burned.
  const double indicatedPower = 8400 * 5000 * 8 * 1.2625e-6;
  // The figures here are 424.2 hp and 445.6 lb-ft, which makes the mean pressure 150.8 x 445.6 /
  // 351.84 = 191.
  const double indicatedTorque = indicatedPower * 5252 / 5000;
  EXPECT_EQ(Cell(row::ImepRow), FormatWithDecimals(150.8 * indicatedTorque / (8 * 43.98), 0));
  // The charge in p is already corrected by the call above, so the factor for fuel volume must not
  // be applied again.
  const double fuel = 60 * p.ChargePerCylinder * 5000 / 2 * 8 * 0.08;
  EXPECT_EQ(Cell(row::ThermalEfficiencyRow),
            FormatWithDecimals(indicatedPower * 2545 * 100 / (fuel * 1290 / 0.068), 2));
  // Pumping work of -300 gives -15.15 hp; the row keeps the minus sign.
  EXPECT_EQ(Cell(row::PumpingPowerRow), FormatWithDecimals(-300 * 5000 * 8 * 1.2625e-6, 2));
}

TEST_F(ReduceTest, PowerIsTorqueTimesRpmOver5252) {
  engine.SpecStore[slot::AccelRate] = "3";  // inertia torque too
  p.DrivePower = 25;
  // At 5252 RPM torque and power are the same number, so even the rounded cells must match.
  p.PointRpm = 5252;
  Reduce();
  EXPECT_GT(Value(row::TorqueRow), 100);
  EXPECT_EQ(Cell(row::TorqueRow), Cell(row::PowerRow));

  p.PointRpm = 3000;
  p.RpmPointCount = 2;
  Reduce();
  // Both values come from one column, so the charge corrected twice by now does not matter. The
  // tolerance of 1 covers the rounding of the cells.
  EXPECT_NEAR(Value(row::PowerRow, 2), Value(row::TorqueRow, 2) * 3000 / 5252, 1);
}

TEST_F(ReduceTest, AcceleratingTheEngineCostsTorqueByItsInertia) {
  p.PointRpm = 2000;
  p.IndicatedWork = 1200;  // a torque below 50 shows two decimals
  auto torqueAt = [&](const char* accelRate) {
    engine.SpecStore[slot::AccelRate] = accelRate;
    // Without this reset each call would start from a smaller charge, and the differences would
    // not be due to inertia alone.
    p.ChargePerCylinder = 0.002;
    Reduce();
    return Value(row::TorqueRow);
  };
  const double steady = torqueAt("1");
  // The comparison below is to a hundredth, which needs the two decimals that only a torque under
  // 50 gets.
  ASSERT_LT(std::fabs(steady), 50);
  EXPECT_EQ(torqueAt("0"), steady);  // below 1 the rate is held at 0
  const double inertia = EstimateEngineInertia(8 * 43.98, "Eng Only, Std Flywhl", prefs);
  // Setting 3 stands for the 200 in this product, while settings 1 and 0 cost nothing. Two cells
  // rounded to two decimals can be off by 0.01 together, hence 0.011.
  EXPECT_NEAR(steady - torqueAt("3"), 0.00325 * 200 * inertia, 0.011);
}

TEST_F(ReduceTest, MeanEffectivePressuresAndEfficienciesAgreeWithTheirRows) {
  Reduce();
  const double disp = 8 * 43.98;
  const double torque = Value(row::TorqueRow), power = Value(row::PowerRow);
  const double friction = Value(row::FrictionTorqueRow),
               frictionPower = Value(row::FrictionPowerRow);
  EXPECT_NEAR(Value(row::BmepRow), 150.8 * torque / disp, 0.5);
  EXPECT_NEAR(Value(row::FmepRow), 150.8 * friction / disp, 0.05);
  EXPECT_NEAR(frictionPower, friction * 5000 / 5252, 0.05);
  EXPECT_GT(friction, 0);
  // Without inertia or supercharger the brake power is indicated less friction.
  EXPECT_NEAR(Value(row::BsfcRow), Value(row::FuelFlowRow) / power, 0.005);
  EXPECT_NEAR(Value(row::MechanicalEfficiencyRow), 100 * power / (power + frictionPower), 0.2);
  // Pumping power is negative, so subtracting it adds its 15.15 hp to the friction power.
  EXPECT_NEAR(Value(row::TotalLossPowerRow), frictionPower - Value(row::PumpingPowerRow), 0.6);
}

TEST_F(ReduceTest, ChassisDynoLossScalesTorqueAndPowerOnly) {
  Reduce();
  // A copy is needed because the next call writes the same column again.
  RunResults plain = results;
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
  p.ChargePerCylinder = 0.002;
  p.KnockValue = 12;
  Reduce();
  // Rows such as the mean pressure and fuel consumption must stay as they were, although they are
  // derived from torque and power: the loss of 10 percent touches only the two rows skipped here.
  for (int r = 0; r <= 42; ++r) {
    if (r == row::TorqueRow || r == row::PowerRow) continue;
    EXPECT_EQ(results.ResultsTable[1][r], plain.ResultsTable[1][r]) << "row " << r;
  }
  EXPECT_NEAR(Value(row::TorqueRow), 0.9 * LeadingNumber(plain.ResultsTable[1][1]), 1);
  EXPECT_NEAR(Value(row::PowerRow), 0.9 * LeadingNumber(plain.ResultsTable[1][2]), 1);
}

TEST_F(ReduceTest, JetsAsDiametersOrJetNumbers) {
  Reduce();
  // Without injection the two injector rows carry the jets instead, primary in the duty row and
  // secondary in the pulse row.
  EXPECT_EQ(Cell(row::InjectorDutyRow), ".0900");
  EXPECT_EQ(Cell(row::InjectorPulseRow), ".0000");
  prefs.Prefs[kPrefJetRecommendationStyle] = 1;
  Reduce();
  EXPECT_EQ(Cell(row::InjectorDutyRow), "80");  // 75.1 + 34.28 - 10.93 - 18.18
  EXPECT_EQ(Cell(row::InjectorPulseRow), "0");  // no secondaries: no jet number
}

TEST_F(ReduceTest, SecondariesShareTheJetAndPowerValvesTakeTheirPart) {
  p.SecondaryVenturiRatio = 1;
  p.PrimaryVenturiDia = 1;
  p.SecondaryVenturiDia = 1.2;
  p.PowerValveDia = 0.05;
  Reduce();
  // The primary jet is 0.09 / 1.2 = 0.075. The power valve takes 0.4 x 0.05 x 0.05 = 0.001 from
  // its square, leaving the root of 0.004625, or 0.0680. The secondary jet, 0.108, is not reduced.
  const double primary = 0.09 / 1.2;
  EXPECT_EQ(Cell(row::InjectorDutyRow),
            FormatWithDecimals(std::sqrt(primary * primary - 0.4 * 0.05 * 0.05), 4));
  EXPECT_EQ(Cell(row::InjectorPulseRow), FormatWithDecimals(0.09 * 1.2, 4));
}

TEST_F(ReduceTest, FuelCalculationsOffLeaveTheMeteringRowsBlank) {
  engine.SpecStore[slot::FuelCalcOff] = "1";
  p.CarbMeteringFlow = 0;  // would fail if the jets were sized
  Reduce();
  // Read from the table and not through Cell, which would not show that all eight blanks are
  // there.
  EXPECT_EQ(results.ResultsTable[1][row::InjectorDutyRow], std::string(8, ' '));
  EXPECT_EQ(results.ResultsTable[1][row::InjectorPulseRow], std::string(8, ' '));
  EXPECT_EQ(p.CalcErrorValue, 0);
}

TEST_F(ReduceTest, InjectorDutyUsesTheControlledPressure) {
  p.FuelInjectedRun = 1;
  p.CarbMeteringFlow = 0;  // an injected engine has no carburettor signal
  // With control 2 the manifold vacuum is added to the 43.5 psi rating point: 5 gives 48.5 and -5
  // gives 38.5.
  engine.SpecStore[slot::FuelPressureControl] = "2";
  const double fuel = 60 * 0.002 * (1 - 0.35 * 0.08) * 5000 / 2 * 8 * 0.08;
  struct Case {
    double vacuum, pressure;
  } cases[] = {{5, 48.5}, {-5, 38.5}};
  for (const Case& c : cases) {
    p.ChargePerCylinder = 0.002;
    p.ManifoldVacuum = c.vacuum;
    Reduce();
    // Flow goes with the root of the pressure ratio. At 48.5 psi this is 186.6 / (240 x 1.056) =
    // 73.6 percent; at 38.5 psi it is 82.7.
    const double duty = fuel / (8 * 30 * std::sqrt(c.pressure / 43.5));
    EXPECT_EQ(Cell(row::InjectorDutyRow), FormatWithDecimals(duty * 100, 1)) << c.vacuum;
    // 120 / 5000 s is the 24 ms of two revolutions, so a duty of 73.6 percent is a pulse of 17.7
    // ms.
    EXPECT_EQ(Cell(row::InjectorPulseRow), FormatWithDecimals(duty * 120 / 5000 / 1 * 1000, 1));
    EXPECT_EQ(p.CalcErrorValue, 0);
  }
}

TEST_F(ReduceTest, InjectorPressureOfOnePsiShows999InTheTableOnly) {
  p.FuelInjectedRun = 1;
  engine.SpecStore[slot::FuelPressure] = "1";
  Reduce();
  EXPECT_EQ(results.ResultsTable[1][row::InjectorDutyRow], "999.99  ");
  EXPECT_EQ(results.ResultsTable[1][row::InjectorPulseRow], "999.99  ");
  // The grid still shows the jet figure of the base case, so table and grid can not be taken as
  // equal for these rows.
  EXPECT_EQ(grid.Text(row::InjectorDutyRow, 1), ".0900");
}

TEST_F(ReduceTest, ValveTrainStatusText) {
  struct Case {
    int dynamics;
    double exhaust, intake, powerFactor;
    const char* cell;
  } cases[] = {{1, 0.02, 0.019, 1, "Exh     "}, {1, 0.019, 0.02, 1, "Int     "},
               {1, 0.02, 0.02, 1, "In&Ex   "},  {1, 0.019, 0.019, 1, "None    "},
               {0, 0.5, 0.5, 1, "        "},    {0, 0, 0, 0.97, "PmpUp   "}};
  // The limit of 0.02 is inclusive, 0.019 stays below it. With the dynamics flag at 0 the lifts
  // are ignored, even at 0.5, and only a power factor below 1 gives a text.
  for (const Case& c : cases) {
    p.CalcDynamicsFlag = static_cast<int16_t>(c.dynamics);
    p.ExhaustMaxValveAboveCam = c.exhaust;
    p.IntakeMaxValveAboveCam = c.intake;
    p.ValveTrainPowerFactor = c.powerFactor;
    Reduce();
    EXPECT_EQ(results.ResultsTable[1][row::ValveTossRow], c.cell);
    EXPECT_EQ(grid.Text(row::ValveTossRow, 1), "");  // the table only
  }
}

TEST_F(ReduceTest, KnockIndex) {
  p.KnockValue = 6;  // 6 / 12 x 0.8 = 0.4 at 610 R
  p.IntakeChargeTemp = 610;
  p.PeakCylPressure = 700;  // exactly 700 adds nothing
  Reduce();
  EXPECT_EQ(Cell(row::KnockIndexRow), "0.4");
  // The index replaces the raw knock value in p, which is why each case below sets 6 again.
  EXPECT_DOUBLE_EQ(p.KnockValue, 0.4);

  p.KnockValue = 6;
  p.NitrousPerCylinder = 0.0001;  // nitrous raises a low index to 1
  Reduce();
  EXPECT_EQ(Cell(row::KnockIndexRow), "1.0");
  EXPECT_EQ(p.KnockValue, 1);

  p.KnockValue = 6;
  p.NitrousPerCylinder = 0;
  p.PeakCylPressure = 1400;
  Reduce();
  EXPECT_GT(p.KnockValue, 0.4);
}

TEST_F(ReduceTest, AFailedValueBlanksItsRowsAndMarksThePoint) {
  Reduce();
  ASSERT_EQ(Cell(row::AirFlowRow), "508");
  p.RpmPointCount = 2;
  // Starting from the same charge as the first point makes the fuel flow cells of both columns
  // comparable.
  p.ChargePerCylinder = 0.002;
  p.AirDensity = 0;  // no air flow figure can be formed
  Reduce();
  EXPECT_EQ(results.ResultsTable[2][row::AirFlowRow], std::string(8, ' '));
  EXPECT_EQ(results.ResultsTable[2][row::VolEffRow], std::string(8, ' '));
  EXPECT_EQ(grid.Text(row::AirFlowRow, 2), "");
  EXPECT_EQ(Cell(row::FuelFlowRow, 2), Cell(row::FuelFlowRow, 1));
  EXPECT_GE(p.CalcErrorValue, 1);
  // The cell is a mark and not a count: it shows 1 while the error value may be higher.
  EXPECT_EQ(Cell(row::CalcErrorRow, 2), "1");
  EXPECT_EQ(grid.Text(row::CalcErrorRow, 2), "1");
  // The count was 12 after the first point, as the single-run test shows; now it reaches just past
  // the mixture quality row.
  EXPECT_EQ(results.ResultRowCount, row::MixtureQualityRow + 1);
}

TEST_F(ReduceTest, ImpossibleFlowsMarkThePointUnreliable) {
  struct Case {
    const char* name;
    double airDensity;
    double fuelAirRatio;
  } cases[] = {
      {"negative air density: negative air flow and VE", -0.07, 0.08},
      {"negative fuel-air ratio: negative fuel flow", 0.07, -0.08},
  };
  // The whole point is restored for each case, so neither the error value nor the corrected charge
  // of one case reaches the next.
  const RpmPointValues sound = p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p = sound;
    p.AirDensity = c.airDensity;
    p.FuelAirRatio = c.fuelAirRatio;
    Reduce();
    EXPECT_GE(p.CalcErrorValue, 1);
    EXPECT_EQ(Cell(row::CalcErrorRow), "1");
  }
}

TEST_F(ReduceTest, AZeroRpmPointNeitherStopsNorShowsNumbersItCannotHave) {
  p.PointRpm = 0;
  Reduce();
  EXPECT_EQ(Cell(row::RpmRow), "0");
  // Torque is power divided by speed, so at 0 RPM it can not be formed, and what depends on it
  // stays blank too.
  EXPECT_EQ(results.ResultsTable[1][row::TorqueRow], std::string(8, ' '));
  EXPECT_EQ(results.ResultsTable[1][row::BsfcRow], std::string(8, ' '));
  EXPECT_EQ(Cell(row::CalcErrorRow), "1");
}

TEST_F(ReduceTest, SingleRunLeavesTheRowCountAtTwelve) {
  Reduce();
  // The row count is not the number of rows filled: rows 0 to 42 are written while it stays at 12.
  EXPECT_EQ(results.ResultRowCount, 12);
  for (int r = 0; r <= 42; ++r) EXPECT_TRUE(ResultCellWritten(results, 1, r)) << r;
  for (int r = 43; r < kResultRowCapacity; ++r) EXPECT_FALSE(ResultCellWritten(results, 1, r)) << r;
}

TEST_F(ReduceTest, ChainStepsWriteOnlyTheirRpmTorqueAndPowerRows) {
  for (int k = 1; k <= 3; ++k) {
    labels[0] = "Chain # " + std::to_string(k);
    p.ChargePerCylinder = 0.002;
    p.KnockValue = 12;
    Reduce(k);
    // Step k uses three rows after the shared RPM row 0: a title in 3k - 2, torque in 3k - 1 and
    // power in 3k. Step 3 thus has rows 7, 8 and 9, and the count is 10.
    EXPECT_EQ(results.ResultRowCount, 3 * k + 1);
    EXPECT_EQ(p.KnockValue, 12);  // the knock index is not formed in chain runs
  }
  EXPECT_EQ(Cell(0), "5000");
  for (int r = 1; r <= 9; ++r) {
    bool value = r % 3 != 1;
    EXPECT_EQ(ResultCellWritten(results, 1, r), value) << r;
  }
  EXPECT_FALSE(ResultCellWritten(results, 1, 10));
  EXPECT_EQ(results.ResultRowTitles[7], "Chain # 3");
  EXPECT_EQ(results.ResultRowTitles[8], "CR=10    Tq");
  // Steps 1 and 3 reduce the same charge, so their torque cells must agree.
  EXPECT_EQ(Cell(8), Cell(2));
}

TEST_F(ReduceTest, TheGridIsDisabledOnceThePointIsWritten) {
  grid.SetEnabled(false);
  Reduce();
  // The grid was off before the call and must be off after it, while the table is filled all the
  // same.
  EXPECT_FALSE(grid.Enabled());
  EXPECT_EQ(Value(row::RpmRow), 5000);
}

}  // namespace
}  // namespace vm
