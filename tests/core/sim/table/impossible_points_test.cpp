// What the results table calls a point no engine can give: the figures the
// field runs left at the editors' limits are, and those of real engines,
// boosted ones far above 100 % volumetric efficiency and ones past their
// power peak with negative torque, are not.
#include "sim/table/impossible_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_slots.h"
#include "filelib/engine_file_apart.h"
#include "platform/trim_blanks.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using Cells = std::vector<std::pair<int, const char*>>;

// A street V8 of 350 in3 at 4000 RPM (its friction torque and mean
// pressure give the displacement), with `changes` written over it.
void FillPoint(RunResults& results, const Cells& changes) {
  const Cells sound = {{row::RpmRow, "4000"},
                       {row::TorqueRow, "337"},
                       {row::PowerRow, "256"},
                       {row::VolEffRow, "86.1"},
                       {row::AirFlowRow, "349"},
                       {row::ThermalEfficiencyRow, "31.56"},
                       {row::ImepRow, "170"},
                       {row::FrictionTorqueRow, "40.0"},
                       {row::FmepRow, "17.23"},
                       {row::IntakeVacuumRow, "1.2"},
                       {row::MechanicalEfficiencyRow, "84.3"},
                       {row::BsfcRow, ".452"},
                       {row::ExhaustTempRow, "1320"},
                       {row::FuelFlowRow, "152"},
                       {row::IntakeTempRow, "95"},
                       {row::PeakTempRow, "4450"},
                       {row::PeakPressureRow, "820"},
                       {row::KnockIndexRow, "2.1"},
                       {row::BmepRow, "146"},
                       {row::InjectorDutyRow, ".0712"}};
  for (const auto& [row, text] : sound) SetResultCell(results, 1, row, text);
  for (const auto& [row, text] : changes) SetResultCell(results, 1, row, text);
  results.RpmPointCount = 1;
}

// The gas a run read behind the temperature rows: the intake port's
// coldest at `tempR` and `psi`, its flow in at 166 deg F with a quarter
// flowing back at 711 deg F; a warm exhaust port and cylinder.
GasReadings PortGasAt(double tempR, double psi) {
  GasReadings gas;
  gas.intakePort.Step(626, 14.4, 1.0);
  gas.intakePort.Step(1171, 15.2, -0.255);
  gas.intakePort.Step(tempR, psi, 0);
  gas.exhaustPort.Step(1900, 16, 1.2);
  gas.cylinder.Step(700, 14, 0);
  return gas;
}

// A street V8 at 4000 RPM, with `changes` written over it.
bool Impossible(const Cells& changes) {
  RunResults results;
  EraseResults(results);
  FillPoint(results, changes);
  return PointImpossible(results, BoundsOfUnreadSpecs(), 1);
}

TEST(ImpossiblePointsTest, OnlyFiguresNoEngineCanGiveAreImpossible) {
  const struct {
    const char* name;
    Cells changes;
    bool impossible;
  } cases[] = {
      {"a sound point", {}, false},
      {"past the power peak",
       {{row::TorqueRow, "-68.4"}, {row::BmepRow, "-29.5"}, {row::ImepRow, "-40"}},
       false},
      {"boosted, 243 % at a ratio of 2",
       {{row::VolEffRow, "243"}, {row::AirFlowRow, "985"}, {row::ScPressureRatioRow, "2.00"}},
       false},
      {"unboosted at 243 %", {{row::VolEffRow, "243"}}, true},
      {"torque never written", {{row::TorqueRow, ""}}, true},
      {"air flow no number", {{row::AirFlowRow, "*****"}}, true},
      {"negative air flow", {{row::AirFlowRow, "-3"}}, true},
      {"more work than the fuel's heat", {{row::ThermalEfficiencyRow, "163"}}, true},
      {"a pumping loop of 2000 psi", {{row::TorqueRow, "-84254"}, {row::ImepRow, "-2002"}}, true},
      {"exactly 100 % thermal efficiency", {{row::ThermalEfficiencyRow, "100"}}, false},
      {"exactly -150 psi",
       {{row::ImepRow, "-150"},
        {row::TorqueRow, "0.5"},
        {row::PowerRow, "0.4"},
        {row::BmepRow, "0.2"}},
       false},
      {"a BMEP past the indicated less friction", {{row::BmepRow, "160"}}, true},
      {"torque from no air", {{row::AirFlowRow, "0.00"}}, true},
      {"torque from no fuel", {{row::FuelFlowRow, "0.00"}}, true},
      {"a sound point's fuel", {{row::FuelFlowRow, "97.6"}}, false},
      {"motored with no air and no fuel",
       {{row::TorqueRow, "-53.9"},
        {row::PowerRow, "-25.65"},
        {row::AirFlowRow, "0.00"},
        {row::FuelFlowRow, "0.00"},
        {row::VolEffRow, "0.0"}},
       false},
      {"an efficiency that could not be formed", {{row::ThermalEfficiencyRow, ""}}, true},
      // Each row's bounds and its agreement with its neighbours.
      {"a vacuum beyond the atmosphere", {{row::IntakeVacuumRow, "67.8"}}, true},
      {"a closed throttle's vacuum", {{row::IntakeVacuumRow, "22.5"}}, false},
      {"a volumetric efficiency the air flow does not give", {{row::VolEffRow, "0.6"}}, true},
      {"more drawn in than the air flow", {{row::VolEffRow, "95.0"}}, true},
      {"a mechanical efficiency above 100 %", {{row::MechanicalEfficiencyRow, "467.2"}}, true},
      {"work spent, not gained, from the fuel", {{row::ThermalEfficiencyRow, "-3.1"}}, true},
      // A quotient of signed step masses: marked alone, the point standing.
      {"an exhaust row below absolute zero", {{row::ExhaustTempRow, "-512"}}, false},
      // Quotients of signed step masses: marked alone.
      {"a residual fraction of 120 %", {{row::ResidualFractionRow, "120.0"}}, false},
      {"a short-circuited share of 340 %", {{row::ShortCircuitRow, "340.0"}}, false},
      {"a negative BSFC beside power", {{row::BsfcRow, "-.31"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Impossible(c.changes), c.impossible);
  }
}

// Figures runs gave with a setting at an end of its range, each judged by
// the bounds of its own engine's specs and weather: a charge colder than
// the inlet air less all its fuel's evaporation makes it, power, torque
// or BMEP beyond what the air flow burnt at the Otto efficiency gives, a
// volumetric efficiency beyond tuning without boost, a thermal efficiency
// past the Otto limit of the compression ratio, a BSFC below what that
// cycle needs, an exhaust colder than the charge where fuel burns, a peak
// pressure below the manifold's and the exhaust's, a jet below 0 and a
// knock index of a sign no charge and air give (both marked alone, the
// point's other figures standing). Beside them the figures the formulas
// give from sound inputs: a cold day's charge and its knock index below 0,
// a humid day's knock index below 0, a pumping loop against a choked
// exhaust's back pressure. The street V8's figures at 4000 RPM are no mark
// with any of the engines' specs.
TEST(ImpossiblePointsTest, FiguresBeyondWhatTheEngineCanReachAreMarked) {
  testing::TempFolder home;
  const std::string sc = "Example Total Engine Files/383 SB V8 Centrifugal SC.QRV";
  const std::string turbo = "Example Total Engine Files/2.0L 16V Turbo.QRV";
  const std::string street = "CURENGPR.QRV";
  using Settings = std::vector<std::pair<int, const char*>>;
  // Custom weather at the ends of the editors' ranges.
  const Settings coldDay = {{slot::WeatherMode, "2"},
                            {slot::BaroPressure, "29.92"},
                            {slot::IntakeAirTemp, "-40"},
                            {slot::DewPoint, "-60"}};
  const Settings humidDay = {{slot::WeatherMode, "2"},
                             {slot::BaroPressure, "29.92"},
                             {slot::IntakeAirTemp, "150"},
                             {slot::DewPoint, "140"}};
  const struct {
    std::string engine;
    const char* what;
    Settings settings;
    Cells changes;
    std::vector<int> rows;  // the figures found outside
    bool voidsPoint;
    // The gas behind the temperature rows, where the run read it.
    std::optional<GasReadings> gas = std::nullopt;
  } cases[] = {
      {sc, "as shipped", {}, {}, {}, false},
      {turbo, "as shipped", {}, {}, {}, false},
      {street, "as shipped", {}, {}, {}, false},
      {sc,
       "the 383 with ports of 0.5 in at 500 RPM, its port's gas at 2.4 deg R",
       {},
       {{row::IntakeTempRow, "-458"}, {row::KnockIndexRow, "-16.6"}},
       {row::IntakeTempRow, row::IntakeTempRow},
       true,
       PortGasAt(2.4, 13.9)},
      {sc,
       "the same figures, the gas unread (a test put back)",
       {},
       {{row::IntakeTempRow, "-458"}, {row::KnockIndexRow, "-16.6"}},
       {row::IntakeTempRow},
       false},
      {turbo,
       "the 2.0 litre turbo with runners of 0.5 in at 1000 RPM",
       {},
       {{row::BmepRow, "1422"},
        {row::ThermalEfficiencyRow, "93.5"},
        {row::BsfcRow, ".145"},
        {row::IntakeTempRow, "-458"},
        {row::KnockIndexRow, "-5.6"}},
       {row::IntakeTempRow, row::BmepRow, row::ThermalEfficiencyRow, row::BsfcRow},
       true},
      {street,
       "an intake row of -458 deg F that back flow gives, the gas flowing in warm",
       {},
       {{row::IntakeTempRow, "-458"}, {row::KnockIndexRow, "-5.1"}},
       {row::IntakeTempRow},
       false,
       PortGasAt(580, 14.1)},
      {street,
       "the street V8 at 60 cfm and 5500 RPM",
       {},
       {{row::ExhaustTempRow, "-258"}},
       {row::ExhaustTempRow},
       false},
      {street,
       "a peak pressure below the manifold's and the exhaust's",
       {},
       {{row::PeakPressureRow, "-8"}, {row::ExhaustBackPressureRow, "1.5"}},
       {row::PeakPressureRow},
       true},
      {street,
       "the street V8 at 188 cfm",
       {},
       {{row::InjectorDutyRow, "-.0384"}},
       {row::InjectorDutyRow},
       false},
      {street,
       "an intake row colder than the inlet air less the fuel's evaporation",
       {},
       {{row::IntakeTempRow, "-35"}, {row::KnockIndexRow, "-0.2"}},
       {row::IntakeTempRow},
       false},
      {street,
       "an IMEP beyond the heat of the air flow at the Otto efficiency",
       {},
       {{row::ImepRow, "420"}},
       {row::ImepRow},
       true},
      {street,
       "an IMEP of 230 psi at 60 lb/h of fuel: a lean mixture releases its share of the heat",
       {},
       {{row::ImepRow, "230"}, {row::FuelFlowRow, "60"}},
       {row::ImepRow},
       true},
      {street, "that IMEP at the fuel of a sound point", {}, {{row::ImepRow, "230"}}, {}, false},
      {street,
       "four times the torque the air flow gives, power and BMEP alike",
       {},
       {{row::TorqueRow, "1348"}, {row::PowerRow, "1027"}, {row::BmepRow, "581"}},
       {row::TorqueRow, row::PowerRow, row::BmepRow},
       true},
      {street,
       "a volumetric efficiency of 199 % without boost",
       {},
       {{row::VolEffRow, "199.0"}, {row::AirFlowRow, "807"}},
       {row::VolEffRow},
       true},
      {street,
       "a knock index below 0 beside a warm charge in dry air",
       {},
       {{row::KnockIndexRow, "-0.3"}},
       {row::KnockIndexRow},
       false},
      {street,
       "a knock index above 0 beside a charge of -60 deg F in dry air",
       coldDay,
       {{row::IntakeTempRow, "-60"}, {row::KnockIndexRow, "0.4"}},
       {row::KnockIndexRow},
       false},
      {street,
       "a knock index below 1 beside nitrous",
       {},
       {{row::NitrousFlowRow, "95.3"}, {row::KnockIndexRow, "0.4"}},
       {row::KnockIndexRow},
       false},
      {street,
       "a cold day's charge and its knock index below 0",
       coldDay,
       {{row::IntakeTempRow, "-60"}, {row::KnockIndexRow, "-0.3"}},
       {},
       false},
      {street,
       "a humid day's knock index below 0",
       humidDay,
       {{row::IntakeTempRow, "160"}, {row::KnockIndexRow, "-0.5"}},
       {},
       false},
      {street,
       "a pumping loop against an exhaust choked to 272.9 psi",
       {},
       {{row::ImepRow, "-151"},
        {row::ExhaustBackPressureRow, "272.9"},
        {row::TorqueRow, "0.5"},
        {row::PowerRow, "0.4"},
        {row::BmepRow, "0.2"}},
       {},
       false},
      {street,
       "a pumping loop of ten atmospheres against a free exhaust",
       {},
       {{row::ImepRow, "-151"},
        {row::ExhaustBackPressureRow, "1.5"},
        {row::PeakPressureRow, "60"},
        {row::TorqueRow, "0.5"},
        {row::PowerRow, "0.4"},
        {row::BmepRow, "0.2"}},
       {row::ImepRow},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineApart specs = ReadTotalEngineApart(testing::ShippedDataDir() / c.engine, home.path());
    ASSERT_TRUE(specs.engine) << specs.problem;
    for (const auto& [slot, text] : c.settings) specs.engine->SpecStore[slot] = text;
    const FigureBounds bounds = BoundsOf(*specs.engine);
    RunResults results;
    EraseResults(results);
    FillPoint(results, c.changes);
    results.Gas[1] = c.gas;
    std::vector<int> found;
    for (const NotPhysicalFigure& f : NotPhysicalFigures(results, bounds, 1)) {
      found.push_back(f.row);
      // The temperature rows' quotients, the knock index and the metering
      // are marked alone; the gas itself and every other figure void.
      const bool alone = ((f.row == row::IntakeTempRow || f.row == row::ExhaustTempRow) &&
                          f.what.find("(the table's)") != std::string::npos) ||
                         f.row == row::KnockIndexRow || f.row == row::InjectorDutyRow;
      EXPECT_EQ(f.voidsPoint, !alone) << f.what;
    }
    std::sort(found.begin(), found.end());
    std::vector<int> rows = c.rows;
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(found, rows);
    EXPECT_EQ(PointImpossible(results, bounds, 1), c.voidsPoint);
    const auto marked = NotPhysicalCells(results, bounds)[1];
    for (const int row : c.rows) EXPECT_TRUE(marked.test(static_cast<std::size_t>(row))) << row;
    if (!c.voidsPoint) {
      EXPECT_EQ(marked.count(), c.rows.size());
    }
    // The figures stay as the calculation wrote them.
    for (const auto& [row, text] : c.changes)
      EXPECT_EQ(TrimBlanks(results.ResultsTable[1][static_cast<std::size_t>(row)]), text);
  }
}

// A boost reads in psi above the atmosphere: one that leaves less than a
// vacuum behind is no engine's.
TEST(ImpossiblePointsTest, ABoostBelowAVacuumIsImpossible) {
  RunResults results;
  EraseResults(results);
  results.ResultRowTitles[row::IntakeVacuumRow] = "Boost, PSI";
  FillPoint(results, {{row::IntakeVacuumRow, "-4.5"}});
  EXPECT_FALSE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  FillPoint(results, {{row::IntakeVacuumRow, "-16.2"}});
  EXPECT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));

  // A run's own table keeps no titles: its specs tell a boost of 35 psi
  // from a vacuum of 35 "Hg, which no atmosphere holds.
  results.ResultRowTitles[row::IntakeVacuumRow].clear();
  FillPoint(results, {{row::IntakeVacuumRow, "35.0"}});
  EXPECT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  auto supercharged = std::make_shared<EngineData>();
  supercharged->SpecStore[SectionStart[9] - 1] = "1";
  EXPECT_FALSE(PointImpossible(results, BoundsOf(*supercharged), 1));
}

// Past its power an engine's torque and power are physical; the figures
// formed from a brake power it does not make are not defined, and only
// they are marked. A point marked as a whole has every written cell
// marked, its RPM aside.
TEST(ImpossiblePointsTest, FiguresFormedFromNoBrakePowerAreMarkedAlone) {
  RunResults results;
  EraseResults(results);
  FillPoint(results, {{row::TorqueRow, "-12.4"},
                      {row::PowerRow, "-21.6"},
                      {row::MechanicalEfficiencyRow, "-6.1"},
                      {row::BsfcRow, "-8.214"}});
  EXPECT_FALSE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  const auto alone = NotPhysicalCells(results, BoundsOfUnreadSpecs())[1];
  EXPECT_TRUE(alone.test(row::MechanicalEfficiencyRow));
  EXPECT_TRUE(alone.test(row::BsfcRow));
  EXPECT_EQ(alone.count(), 2U);

  FillPoint(results, {{row::IntakeVacuumRow, "67.8"}});
  EXPECT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  const auto whole = NotPhysicalCells(results, BoundsOfUnreadSpecs())[1];
  EXPECT_FALSE(whole.test(row::RpmRow));
  EXPECT_TRUE(whole.test(row::TorqueRow));
  EXPECT_TRUE(whole.test(row::ExhaustTempRow));
  EXPECT_FALSE(whole.test(row::PistonSpeedRow));  // never written
}

// On a point marked as a whole, the rows that are no figure of the cycle
// stand: the error count, the valve toss, the piston's speed and
// acceleration, the supercharger's speed (none of them is marked, shown
// struck or read out as not physical), while every figure of the cycle is
// marked.
TEST(ImpossiblePointsTest, RowsThatAreNoFigureOfTheCycleStandOnAVoidedPoint) {
  RunResults results;
  EraseResults(results);
  const Cells standing = {{row::CalcErrorRow, "1"},
                          {row::ValveTossRow, "None"},
                          {row::PistonSpeedRow, "2333"},
                          {row::PistonAccelRow, "71230"},
                          {row::ImpellerRpmRow, "41000"}};
  Cells changes = standing;
  changes.push_back({row::IntakeVacuumRow, "67.8"});
  FillPoint(results, changes);
  ASSERT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  const auto marked = NotPhysicalCells(results, BoundsOfUnreadSpecs())[1];
  for (const auto& [row, text] : standing)
    EXPECT_FALSE(marked.test(static_cast<std::size_t>(row))) << row;
  for (const int row : {row::TorqueRow, row::PowerRow, row::VolEffRow, row::KnockIndexRow,
                        row::IntakeTempRow, row::InjectorDutyRow})
    EXPECT_TRUE(marked.test(static_cast<std::size_t>(row))) << row;
}

// Where the run said it could not hold a value of the cycle, the point is
// not physical whatever its figures read; the figures themselves are not
// listed as what the table shows, and erasing forgets what was held.
TEST(ImpossiblePointsTest, APointTheRunSaidTheEngineCanNotRunAtIsImpossible) {
  RunResults results;
  EraseResults(results);
  for (int p = 1; p <= 2; ++p) {
    for (const auto& [row, text] : Cells{{row::TorqueRow, "174"},
                                         {row::PowerRow, "133"},
                                         {row::VolEffRow, "31.2"},
                                         {row::AirFlowRow, "127"},
                                         {row::ThermalEfficiencyRow, "29.8"}})
      SetResultCell(results, p, row, text);
  }
  results.SaidCanNotRun.set(2);
  results.CouldNotHold[2] = "the end gas's ignition delay";
  EXPECT_FALSE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  EXPECT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 2));
  EXPECT_TRUE(SaidCanNotHold(results, 2));
  EXPECT_TRUE(ImpossibleFigures(results, BoundsOfUnreadSpecs(), 2).empty());
  EraseResults(results);
  EXPECT_FALSE(results.SaidCanNotRun.any());
  EXPECT_TRUE(results.CouldNotHold[2].empty());
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The words of a temperature row marked alone give the table's figure with
// its unit, the bound with its own, and what the run read of the gas: the
// gas flowing in and the share flowing back, each with its temperature.
TEST(ImpossiblePointsTest, ATemperatureRowMarkedAloneSaysWhoseFigureAndTheGasRead) {
  testing::TempFolder home;
  EngineApart specs = ReadTotalEngineApart(testing::ShippedDataDir() / "CURENGPR.QRV", home.path());
  ASSERT_TRUE(specs.engine) << specs.problem;
  const FigureBounds bounds = BoundsOf(*specs.engine);
  RunResults results;
  EraseResults(results);
  FillPoint(results, {{row::IntakeTempRow, "-458"}, {row::KnockIndexRow, "-5.1"}});
  results.Gas[1] = PortGasAt(580, 14.1);
  const std::vector<NotPhysicalFigure> found = NotPhysicalFigures(results, bounds, 1);
  ASSERT_EQ(found.size(), 1U);
  const std::string& what = found[0].what;
  EXPECT_EQ(what.rfind("an intake temperature of -458 deg F (the table's), below the coldest gas "
                       "this engine's air and fuel give (",
                       0),
            0U)
      << what;
  EXPECT_NE(what.find(" deg F): the row weighs the gas flowing back into the port against the "
                      "charge; the gas flowing in is at 166 deg F, and 25.5 % of it flows back, "
                      "at 711 deg F"),
            std::string::npos)
      << what;
  EXPECT_FALSE(found[0].voidsPoint);

  // The port's gas itself at 2.4 deg R: named with its units, and the point
  // is void.
  results.Gas[1] = PortGasAt(2.4, 13.9);
  bool named = false;
  for (const NotPhysicalFigure& f : NotPhysicalFigures(results, bounds, 1))
    if (f.voidsPoint) {
      named = true;
      EXPECT_EQ(f.what.rfind("an intake temperature drawn from the intake port's gas, which the "
                             "run read at 2.4 deg R (-458 deg F) and 13.9 psia, under half of ",
                             0),
                0U)
          << f.what;
    }
  EXPECT_TRUE(named);
}

// The gas floor, generated around its edge for each place the run reads:
// the coldest charge at rest expanded reversibly from the higher of the
// station's and the manifold's pressure to the gas's own, halved for the
// model's own steps. A port's gas just below voids its point, just above it
// stands, at every pressure; the cylinder's gas, which the model's own
// step takes below that floor on sound engines, stands either side. Any
// gas at 0 deg R or below, or at no pressure, voids it.
TEST(ImpossiblePointsTest, GasBelowTheFloorOfItsPressureVoidsThePointAndAboveStands) {
  testing::TempFolder home;
  EngineApart specs = ReadTotalEngineApart(testing::ShippedDataDir() / "CURENGPR.QRV", home.path());
  ASSERT_TRUE(specs.engine) << specs.problem;
  const FigureBounds bounds = BoundsOf(*specs.engine);
  ASSERT_TRUE(bounds.coldestChargeF && bounds.stationPsi);
  const double restR = *bounds.coldestChargeF + 460;
  // The sound point's vacuum of 1.2 "Hg leaves the manifold below the
  // station: the station is the source.
  const double sourcePsi = *bounds.stationPsi;
  long checked = 0;
  for (GasAtPlace GasReadings::*place :
       {&GasReadings::intakePort, &GasReadings::exhaustPort, &GasReadings::cylinder}) {
    const bool cylinder = place == &GasReadings::cylinder;
    for (const double psi : {0.5, 2.0, 5.0, 9.7, 14.0, 30.0, 200.0}) {
      const double floorR =
          restR * std::pow(std::min(psi / sourcePsi, 1.0), kExpansionExponent) * 0.5;
      for (const double share : {0.9, 0.99, 1.01, 1.1, 3.0}) {
        const double tempR = floorR * share - (share < 1 ? 1 : 0);
        GasReadings gas;
        gas.intakePort.Step(600, 14, 1);
        gas.exhaustPort.Step(1800, 16, 1);
        gas.cylinder.Step(900, 40, 0);
        ((gas).*place).Step(tempR, psi, 0);
        RunResults results;
        EraseResults(results);
        FillPoint(results, {});
        results.Gas[1] = gas;
        SCOPED_TRACE(std::to_string(psi) + " psia at " + std::to_string(share) + " of the floor");
        EXPECT_EQ(PointImpossible(results, bounds, 1), share < 1 && !cylinder);
        ++checked;
      }
    }
    for (const auto& [tempR, psi] :
         std::vector<std::pair<double, double>>{{0, 14}, {-3, 14}, {500, 0}, {500, -2}}) {
      GasReadings gas;
      ((gas).*place).Step(tempR, psi, 0);
      RunResults results;
      EraseResults(results);
      FillPoint(results, {});
      results.Gas[1] = gas;
      EXPECT_TRUE(PointImpossible(results, bounds, 1)) << tempR << " R at " << psi << " psia";
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3 * (7 * 5 + 4));
}

// The nitrous rows are the nitrous system's setting at the RPM, and its
// fuel: with no nitrous flowing both read 0 whatever the cycle gave, and a
// voided point leaves them unmarked; where nitrous flows, its fuel follows
// the mixture and falls with the point, the flow standing.
TEST(ImpossiblePointsTest, NoNitrousReadsZeroUnmarkedOnAVoidedPoint) {
  RunResults results;
  EraseResults(results);
  FillPoint(results, {{row::IntakeVacuumRow, "67.8"},
                      {row::NitrousFlowRow, "0.00"},
                      {row::NitrousFuelRow, "0.00"}});
  ASSERT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  auto marked = NotPhysicalCells(results, BoundsOfUnreadSpecs())[1];
  EXPECT_FALSE(marked.test(row::NitrousFlowRow));
  EXPECT_FALSE(marked.test(row::NitrousFuelRow));
  EXPECT_TRUE(marked.test(row::FuelFlowRow));

  FillPoint(results, {{row::IntakeVacuumRow, "67.8"},
                      {row::NitrousFlowRow, "95.3"},
                      {row::NitrousFuelRow, "12.1"}});
  ASSERT_TRUE(PointImpossible(results, BoundsOfUnreadSpecs(), 1));
  marked = NotPhysicalCells(results, BoundsOfUnreadSpecs())[1];
  EXPECT_FALSE(marked.test(row::NitrousFlowRow));
  EXPECT_TRUE(marked.test(row::NitrousFuelRow));
}

}  // namespace
}  // namespace vm
