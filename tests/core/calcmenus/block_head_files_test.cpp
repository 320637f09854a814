// The description files of the short block, head, port, runner and flow
// coefficient calculators: the rows each computation reads are there with
// the kind it reads them as, every choice it indexes has an entry, the
// outputs it writes are shown, and the worked results of engines lie in
// the normal range and their entries within the row limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shipped_calculator.h"

namespace vm {
namespace {

struct Shape {
  const char* file;
  const char* kinds;         // per row: T text, C choice
  std::vector<int> entries;  // least entries of each choice row, in order
  int outputs;
  bool note;
};

const std::vector<Shape> kShapes = {
    {"BRNGCOEF", "TTTTTTTTTC", {2}, 1, true},
    {"INERTIA", "CTTTT", {3}, 2, true},
    {"BORE", "TTT", {}, 1, false},
    {"STROKE", "TTT", {}, 1, false},
    {"COMPRT", "TTTTTCTT", {2}, 2, true},
    {"VlvAngle", "TTTTTTTT", {}, 2, false},
    {"ANTIRV", "TT", {}, 1, false},
    {"RDIA", "CTTTTCTTT", {4, 3}, 1, true},
    {"VLVCOEF", "TTTTTCTTTT", {3}, 2, true},
    {"RUNCOEF", "TTTTTTT", {}, 1, true},
};

TEST(BlockHeadEstimatorFiles, RowsOutputsAndNotesAsTheComputationsReadThem) {
  for (const Shape& s : kShapes) {
    for (const bool metric : {false, true}) {
      const CalcDescription d = testing::ShippedDescription(s.file, metric);
      const std::string where = std::string(s.file) + (metric ? " (mm)" : "");
      ASSERT_EQ(d.rows.size(), std::string(s.kinds).size()) << where;
      std::size_t choice = 0;
      for (std::size_t k = 0; k < d.rows.size(); ++k) {
        const CalcRowDescription& row = d.rows[k];
        EXPECT_EQ(row.choice, s.kinds[k] == 'C') << where << " row " << k + 1;
        if (row.choice) {
          EXPECT_GE(row.entries.size(), static_cast<std::size_t>(s.entries[choice++]))
              << where << " row " << k + 1;
        } else {
          EXPECT_TRUE(row.high && row.low && *row.low < *row.high) << where << " row " << k + 1;
        }
      }
      EXPECT_EQ(d.outputCount, s.outputs) << where;
      EXPECT_EQ(d.hasNote, s.note) << where;
      EXPECT_EQ(d.bottomRow, static_cast<int>(d.rows.size())) << where;
      // The window lays it out without a row past its last control.
      const CalcForm form = BuildCalcForm(d, 0, 0);
      EXPECT_GT(form.layout.buttonTop, form.Row(d.bottomRow).top) << where;
    }
  }
}

// A worked result of a real engine, and the entries that gave it.
struct Worked {
  const char* file;
  bool metric;
  double result;
  std::vector<std::pair<int, double>> entries;  // row, value
};

TEST(BlockHeadEstimatorFiles, WorkedEnginesLieInsideTheLimitsAndTheNormalRange) {
  const std::vector<Worked> worked = {
      {"BRNGCOEF",
       false,
       .71,
       {{1, 5}, {2, 2.45}, {3, .9}, {4, 8}, {5, 2.1}, {6, .85}, {7, 5}, {8, 1.9}, {9, .8}}},
      {"BRNGCOEF", false, .24, {}},
      {"INERTIA", false, 2.55, {}},
      {"INERTIA", false, 7.65, {{2, 30}, {3, 14}}},
      {"INERTIA", false, 1.53, {}},
      {"INERTIA", true, 7.65, {{2, 30}, {3, 355.6}}},
      {"BORE", false, 4.001, {{1, 350}, {2, 3.48}, {3, 8}}},
      {"BORE", true, 101.6, {{1, 5735}, {2, 88.4}, {3, 8}}},
      {"STROKE", false, 3.482, {{1, 350}, {2, 4}, {3, 8}}},
      {"COMPRT", false, 10.84, {{1, 64}, {2, 5}, {3, .04}, {4, 4.1}, {5, .025}}},
      {"COMPRT", false, 10.76, {{7, .3}, {8, 3.98}}},
      {"COMPRT", false, 9.66, {{2, -5}}},
      {"COMPRT", true, 10.84, {{1, 64}, {2, 5}, {3, 1.016}, {4, 104.14}, {5, .635}}},
      {"VlvAngle", false, 14.5, {{1, 14}, {2, 4}}},
      {"VlvAngle", false, 12, {{1, 12}}},
      {"ANTIRV", false, 27, {{1, 150}, {2, 110}}},
      {"RDIA", false, 1.60, {{4, 2}, {5, 1}}},
      {"RDIA", false, 1.51, {}},
      {"RDIA", false, 1.00, {{4, 1}, {5, 1}}},
      {"RDIA", false, 1.25, {{2, 5}, {3, 100}}},
      {"RDIA", true, 31.66, {{2, 127}, {3, 100}}},
      {"RDIA", false, 1.62, {{8, 1.75}, {9, .065}}},
      {"VLVCOEF", false, .556, {{1, 28}, {2, 1}, {3, 2}, {4, .4}, {5, 250}}},
      {"VLVCOEF", false, .553, {{7, .5}, {8, 280}, {9, .6}, {10, 300}}},
      {"RUNCOEF", false, 1.87, {{1, 28}, {3, 1.6}, {4, .5}, {5, 250}, {6, 1.75}, {7, 235}}},
  };
  for (const Worked& w : worked) {
    const CalcDescription d = testing::ShippedDescription(w.file, w.metric);
    const std::string where = std::string(w.file) + (w.metric ? " (mm)" : "");
    ASSERT_TRUE(d.normalHigh && d.normalLow) << where;
    EXPECT_LE(*d.normalLow, w.result) << where;
    EXPECT_GE(*d.normalHigh, w.result) << where;
    for (const auto& [row, value] : w.entries) {
      const CalcRowDescription& r = d.rows[static_cast<std::size_t>(row - 1)];
      ASSERT_TRUE(r.high && r.low) << where << " row " << row;
      EXPECT_LE(*r.low, value) << where << " row " << row;
      EXPECT_GE(*r.high, value) << where << " row " << row;
    }
  }
}

}  // namespace
}  // namespace vm
