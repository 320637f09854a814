// The peak summary read from the grid's torque and power rows.
#include "results/peak_summary.h"

#include <gtest/gtest.h>

#include "results/not_physical_marks.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

ResultsGrid Grid(std::vector<const char*> rpm, std::vector<const char*> torque,
                 std::vector<const char*> power) {
  ResultsGrid grid;
  grid.SetText(0, 0, "Engine RPM");
  grid.SetText(1, 0, "Brk Tq, ft lb");
  grid.SetText(2, 0, "Brake HP");
  for (std::size_t i = 0; i < rpm.size(); ++i) grid.SetText(0, static_cast<int>(i) + 1, rpm[i]);
  for (std::size_t i = 0; i < torque.size(); ++i)
    grid.SetText(1, static_cast<int>(i) + 1, torque[i]);
  for (std::size_t i = 0; i < power.size(); ++i) grid.SetText(2, static_cast<int>(i) + 1, power[i]);
  return grid;
}

TEST(PeakSummary, PeaksAndAveragesOverTheValuesThatAreNotZero) {
  const ResultsGrid grid = Grid({"3000    ", "4000    ", "5000    ", "6000    "},
                                {"350.5   ", "401.2   ", "0       ", "401.2   "},
                                {"200.2   ", "305.4   ", "", "458.4   "});
  PeakSummary peaks;
  std::string label;
  ShowPeakSummary(grid, 0, {}, peaks, label);
  EXPECT_FLOAT_EQ(peaks.PeakTorque, 401.2f);
  EXPECT_EQ(peaks.PeakTorqueRpm, " 4000");  // the leftmost of equal peaks
  EXPECT_FLOAT_EQ(peaks.AvgTorque, static_cast<float>((350.5 + 401.2 + 401.2) / 3));
  EXPECT_EQ(peaks.PeakPowerRpm, " 6000");
  EXPECT_EQ(label, "PkTq=401@4000  Avg=384\rPkHP=458@6000  Avg=321");
}

TEST(PeakSummary, LabelFormatsByMagnitude) {
  const ResultsGrid grid = Grid({"2000", "2500"}, {"100", "100"}, {"9.994", "10"});
  PeakSummary peaks;
  std::string label;
  ShowPeakSummary(grid, 0, {}, peaks, label);
  EXPECT_EQ(label, "PkTq=100.0@2000  Avg=100.0\rPkHP=10.00@2500  Avg=10.00");
}

TEST(PeakSummary, NegativeValuesCountAndAnEmptyRowKeepsTheLabel) {
  PeakSummary peaks;
  peaks.AvgPower = 77;
  std::string label = "earlier";
  ShowPeakSummary(Grid({"2000", "2500"}, {"-20", "-10"}, {"0", ""}), 0, {}, peaks, label);
  EXPECT_FLOAT_EQ(peaks.PeakTorque, -10);
  EXPECT_FLOAT_EQ(peaks.AvgTorque, -15);
  EXPECT_FLOAT_EQ(peaks.PeakPower, -10000);
  EXPECT_EQ(peaks.PeakPowerRpm, " 0");
  EXPECT_FLOAT_EQ(peaks.AvgPower, 77);
  EXPECT_EQ(label, "earlier");
}

TEST(PeakSummary, FiguresFromPointsNotPhysicalAreMarked) {
  // The third point's figures are not physical: its torque is the peak, and
  // every average counts it; the power peaks at a sound point.
  const ResultsGrid grid = Grid({"2500", "3000", "3500", "4000"}, {"300", "320", "1675", "310"},
                                {"143", "183", "116", "236"});
  const struct {
    std::vector<int> marked;
    bool peakTorque, avgTorque, peakPower, avgPower;
  } cases[] = {
      {{}, false, false, false, false},
      {{3}, true, true, false, true},
      {{4}, false, true, true, true},
      {{3, 4}, true, true, true, true},
  };
  for (const auto& c : cases) {
    std::bitset<kResultColumnCount> notPhysical;
    for (int column : c.marked) notPhysical.set(static_cast<std::size_t>(column));
    PeakSummary peaks;
    std::string label;
    ShowPeakSummary(grid, 0, notPhysical, peaks, label);
    SCOPED_TRACE(label);
    EXPECT_EQ(peaks.PeakTorqueNotPhysical, c.peakTorque);
    EXPECT_EQ(peaks.AvgTorqueNotPhysical, c.avgTorque);
    EXPECT_EQ(peaks.PeakPowerNotPhysical, c.peakPower);
    EXPECT_EQ(peaks.AvgPowerNotPhysical, c.avgPower);
    // The figures themselves are those of the table, marked or not.
    EXPECT_EQ(label, "PkTq=1675@3500  Avg=651\rPkHP=236@4000  Avg=170");
  }
}

// The printed results name the marked points' RPMs and struck peaks, then
// the figures marked alone, row by row, each kind on a line of its own
// telling what it is: those not defined without brake power or without
// indicated work, a knock index no charge and air give, a jet or injector
// figure below 0, an intake temperature that gas flowing back weighed
// below any gas.
TEST(PeakSummary, ThePrintedNoteTellsEachKindOfMark) {
  ResultsGrid grid = Grid({"2500", "3000", "3500", "4000"}, {"300", "320", "1675", "-10"},
                          {"143", "183", "116", "-8"});
  grid.SetText(row::BsfcRow, 0, "BSFC, lb/HP hr");
  grid.SetText(row::InjectorDutyRow, 0, "Primary Jet");
  grid.SetText(row::ThermalEfficiencyRow, 0, "Thermal Eff, %");
  grid.SetText(row::KnockIndexRow, 0, "Knock Index");
  grid.SetText(row::IntakeTempRow, 0, "Int Charge Temp, deg F");
  ResultsView view;
  view.NotPhysicalPoints.set(3);
  for (int r = 1; r < row::InjectorPulseRow; ++r) view.NotPhysicalCells[3].set(r);
  view.NotPhysicalCells[4].set(row::BsfcRow);
  view.NotPhysicalCells[1].set(row::InjectorDutyRow);
  view.NotPhysicalCells[2].set(row::InjectorDutyRow);
  view.NotPhysicalCells[4].set(row::ThermalEfficiencyRow);
  view.NotPhysicalCells[1].set(row::KnockIndexRow);
  view.NotPhysicalCells[2].set(row::IntakeTempRow);
  ShowPeakSummary(grid, 0, view.NotPhysicalPoints, view.Peaks, view.PeakLabel);
  EXPECT_EQ(NotPhysicalPrintedNote(grid, view),
            "Not physical, no results (see the Notes): the figures at 3500 RPM; PkTq=1675@3500, "
            "Avg=571 and Avg=109.\r"
            "Not physical, not defined without brake power (see the Notes): BSFC, lb/HP hr at "
            "4000 RPM.\r"
            "Not physical, not defined without indicated work (see the Notes): Thermal Eff, % at "
            "4000 RPM.\r"
            "Not physical, a knock index that no charge and air give: Knock Index at 2500 RPM.\r"
            "Not physical, a jet or injector figure below 0: Primary Jet at 2500 and 3000 RPM.\r"
            "Not physical, a temperature that gas flowing back weighed below any gas present: "
            "Int Charge Temp, deg F at 3000 RPM.");
}

TEST(PeakSummary, ChainResultsLeaveTheFigures) {
  PeakSummary peaks;
  peaks.PeakTorque = 123;
  std::string label;
  ShowPeakSummary(Grid({"2000"}, {"300"}, {"200"}), 4, {}, peaks, label);
  EXPECT_EQ(label, "Not available for\rchain calculations");
  EXPECT_FLOAT_EQ(peaks.PeakTorque, 123);
}

}  // namespace
}  // namespace vm
