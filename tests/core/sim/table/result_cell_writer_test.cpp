/*
 * Checks how calculated figures become cell text in two places at once: the run's table, indexed
 * by point and then row, and the grid, indexed by row and then column, with column 0 holding the
 * row titles. A writer is bound to one point and one chain step; step 0 keeps the ordinary row
 * numbers, while later steps fold torque and power into three rows each. The supercharger rows 43
 * to 49 go through a separate free function, which picks its rows from a type code and can also
 * change the compressor power passed to it. Expected texts are exact, so rounding, dropped leading
 * zeros and padding all count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/table/result_cell_writer.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

// The thresholds apply to the absolute value: below 50 gives two decimals, from 50 to below 100
// one, and from 100 none. Both sides of the edge at 50 are tried because the comparison there is
// inclusive.
TEST(AutoDecimals, JudgesTheMagnitude) {
  struct Case {
    double value;
    int decimals;
  } cases[] = {{49.999, 2},  {50, 1},  {99.99, 1}, {100, 0},
               {-49.999, 2}, {-50, 1}, {-100, 0},  {0, 2}};
  for (const Case& c : cases) EXPECT_EQ(AutoDecimals(c.value), c.decimals) << c.value;
}

class CellWriterTest : public ::testing::Test {
 protected:
  RunResults results;
  // 21 columns leave 1 to 20 for points beside the title column, so column 21 is the first one
  // outside.
  ResultsGrid grid{111, 21};
  ChainRunLabels labels{"Chain #  3", "CR=10.5", "CAM=108"};
};

TEST_F(CellWriterTest, WritesTheSameTextIntoTableAndGrid) {
  // The decimals are given here, so 49.999 at two rounds up to 50.00. A fraction loses its zero
  // before the point, as in .0935.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{49.999, 2, "50.00"}, {3.14159, 3, "3.142"}, {0.0935, 4, ".0935"},
               {5000, 0, "5000"},    {-12.34, 1, "-12.3"},  {1234567, 0, "1234567"}};
  ReductionCellWriter writer(results, grid, 4, 0, labels);
  for (const Case& c : cases) {
    ASSERT_EQ(writer.Write(c.value, row::VolEffRow, c.decimals),
              ReductionCellWriter::Outcome::Written);
    EXPECT_EQ(grid.Text(row::VolEffRow, 4), c.text);
    std::string cell = c.text;
    // The table holds text left-aligned and padded to eight characters, while the grid gives it
    // back without the padding.
    cell.resize(8, ' ');
    EXPECT_EQ(results.ResultsTable[4][row::VolEffRow], cell);
  }
}

// The number of decimals is chosen before rounding: 49.999 still counts as below 50 and prints as
// 50.00, whereas 50 itself prints as 50.0.
TEST_F(CellWriterTest, AutomaticDecimalsFollowTheValue) {
  ReductionCellWriter writer(results, grid, 1, 0, labels);
  writer.WriteAuto(49.999, row::TorqueRow);
  writer.WriteAuto(50, row::PowerRow);
  writer.WriteAuto(-100.4, row::PumpingPowerRow);
  EXPECT_EQ(grid.Text(row::TorqueRow, 1), "50.00");
  EXPECT_EQ(grid.Text(row::PowerRow, 1), "50.0");
  EXPECT_EQ(grid.Text(row::PumpingPowerRow, 1), "-100");
}

TEST_F(CellWriterTest, BlankCodeOverwritesANumberWithEightBlanks) {
  ReductionCellWriter writer(results, grid, 2, 0, labels);
  writer.Write(12.5, row::InjectorDutyRow, 1);
  // A decimals code of -1 blanks the cell whatever the value, so the 12.5 written just before must
  // not survive.
  writer.Write(12.5, row::InjectorDutyRow, -1);
  EXPECT_EQ(results.ResultsTable[2][row::InjectorDutyRow], std::string(8, ' '));
  EXPECT_EQ(grid.Text(row::InjectorDutyRow, 2), "");
  EXPECT_EQ(writer.TargetRow(), row::InjectorDutyRow);
}

// Step k owns rows 3k-2 to 3k: for step 3, row 7 carries just the chain label, row 8 torque and
// row 9 power. RPM and the other figures have no row there and are refused as NotMapped.
TEST_F(CellWriterTest, ChainStepThreeUsesItsThreeRowsOnly) {
  ReductionCellWriter writer(results, grid, 1, 3, labels);
  EXPECT_EQ(writer.Write(5000, row::RpmRow, 0), ReductionCellWriter::Outcome::NotMapped);
  EXPECT_EQ(writer.Write(92.1, row::VolEffRow, 1), ReductionCellWriter::Outcome::NotMapped);
  EXPECT_EQ(writer.Write(410, row::TorqueRow, 0), ReductionCellWriter::Outcome::Written);
  EXPECT_EQ(writer.Write(390, row::PowerRow, 0), ReductionCellWriter::Outcome::Written);
  EXPECT_EQ(writer.TargetRow(), 9);
  EXPECT_EQ(grid.Text(8, 1), "410");
  EXPECT_EQ(grid.Text(9, 1), "390");
  EXPECT_EQ(grid.Text(7, 0), "Chain #  3");
  EXPECT_EQ(grid.Text(8, 0), "CR=10.5    Tq");
  EXPECT_EQ(grid.Text(9, 0), "CAM=108    HP");
  EXPECT_EQ(results.ResultRowTitles[7], "Chain #  3");
  EXPECT_EQ(results.ResultRowTitles[8], "CR=10.5    Tq");
  EXPECT_EQ(results.ResultRowTitles[9], "CAM=108    HP");
  // The label row 7 gets a title but no value, so it must count as unwritten too.
  for (int r = 0; r < kResultRowCapacity; ++r) {
    if (r == 8 || r == 9) continue;
    EXPECT_FALSE(ResultCellWritten(results, 1, r)) << r;
  }
}

TEST_F(CellWriterTest, ChainRowsMapForEveryStep) {
  for (int k = 1; k <= 6; ++k) {
    ReductionCellWriter writer(results, grid, 2, k, labels);
    writer.Write(300 + k, row::TorqueRow, 0);
    EXPECT_EQ(writer.TargetRow(), 3 * k - 1);
    writer.Write(200 + k, row::PowerRow, 0);
    EXPECT_EQ(writer.TargetRow(), 3 * k);
  }
}

TEST_F(CellWriterTest, OnlyTheFirstChainStepWritesTheRpms) {
  ReductionCellWriter first(results, grid, 2, 1, labels);
  EXPECT_EQ(first.Write(3000, row::RpmRow, 0), ReductionCellWriter::Outcome::Written);
  EXPECT_EQ(grid.Text(0, 2), "3000");
}

// Titles are shared by all points of a step, so a writer for point 2 leaves them blank even though
// its torque goes to row 5.
TEST_F(CellWriterTest, ChainTitlesComeWithTheFirstPointOnly) {
  ReductionCellWriter second(results, grid, 2, 2, labels);
  second.Write(410, row::TorqueRow, 0);
  EXPECT_EQ(grid.Text(5, 0), "");
  EXPECT_EQ(results.ResultRowTitles[4], "");
}

TEST_F(CellWriterTest, AColumnOutsideTheTableWritesNothing) {
  ReductionCellWriter writer(results, grid, 21, 0, labels);
  EXPECT_EQ(writer.Write(1, row::RpmRow, 0), ReductionCellWriter::Outcome::OutOfRange);
  // A refused column leaves the target row at -1, so it can't be mistaken for row 0, the RPM row.
  EXPECT_EQ(writer.TargetRow(), -1);
}

struct ScCase {
  const char* code;
  std::vector<int> rows;
};

TEST(WriteResultCell, EachSuperchargerWritesItsOwnRows) {
  const ScCase cases[] = {{"R", {43, 44, 45, 46, 47}},
                          {"C", {43, 44, 45, 46}},
                          {"CR", {43, 44, 45, 46}},
                          {"T", {43, 44, 45, 48, 49}}};
  for (const ScCase& c : cases) {
    // Fresh tables for each code keep one type's cells from passing as another's.
    RunResults results;
    ResultsGrid grid;
    double compressorPower = 30;
    ASSERT_EQ(WriteResultCell(c.code, 0.72, 1.85, 12, compressorPower, 40, 55, 2.5, 6000, 0.9, 15,
                              3, results, grid),
              0);
    for (int r = 43; r <= 49; ++r) {
      // Comparing both ways catches a row written for the wrong type as well as one left out.
      bool expected = std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end();
      EXPECT_EQ(ResultCellWritten(results, 3, r), expected) << c.code << " row " << r;
      EXPECT_EQ(!grid.Text(r, 3).empty(), expected) << c.code << " row " << r;
    }
  }
}

TEST(WriteResultCell, RootsCellTexts) {
  RunResults results;
  ResultsGrid grid;
  double compressorPower = 0;
  // Efficiencies come in as fractions and print as percentages, and row 46 is the product 2.5 x
  // 6000 = 15000. The tie 48.25 rounds up to 48.3. For this type row 45 shows the seventh power
  // argument, not compressorPower.
  WriteResultCell("R", 0.6234, 1.456, 0, compressorPower, 0, 48.25, 2.5, 6000, 0.875, 0, 1, results,
                  grid);
  EXPECT_EQ(results.ResultsTable[1][43], "62.3    ");
  EXPECT_EQ(results.ResultsTable[1][44], "1.46    ");
  EXPECT_EQ(results.ResultsTable[1][45], "48.3    ");
  EXPECT_EQ(results.ResultsTable[1][46], "15000   ");
  EXPECT_EQ(results.ResultsTable[1][47], "87.5    ");
}

TEST(WriteResultCell, TurboWithTheWastegateShutShowsTheTurbinePower) {
  RunResults results;
  ResultsGrid grid;
  double compressorPower = 30;
  WriteResultCell("T", 0.7, 2, 0, compressorPower, 42.5, 0, 0, 5000, 0, 80, 2, results, grid);
  // With a wastegate figure of 0 the compressor power is replaced by the turbine's 42.5, in the
  // caller's variable as well as in row 45.
  EXPECT_EQ(compressorPower, 42.5);
  EXPECT_EQ(grid.Text(45, 2), "42.5");
  EXPECT_EQ(grid.Text(48, 2), "0.0");

  // The first call overwrote the variable, so it is set again; with 17.5 at the wastegate it must
  // stay at 30.
  compressorPower = 30;
  WriteResultCell("T", 0.7, 2, 17.5, compressorPower, 42.5, 0, 0, 5000, 0, 80, 2, results, grid);
  EXPECT_EQ(compressorPower, 30);
  EXPECT_EQ(grid.Text(45, 2), "30.0");
  EXPECT_EQ(grid.Text(48, 2), "17.5");
}

TEST(WriteResultCell, AColumnBeyondTheTableIsASubscriptError) {
  RunResults results;
  ResultsGrid grid;
  double compressorPower = 30;
  EXPECT_EQ(
      WriteResultCell("T", 0.7, 2, 0, compressorPower, 42.5, 0, 0, 5000, 0, 80, 21, results, grid),
      9);
  // A wastegate figure of 0 would otherwise turn this into 42.5, so the column has to be rejected
  // before the caller's variable is touched.
  EXPECT_EQ(compressorPower, 30);
}

}  // namespace
}  // namespace vm
