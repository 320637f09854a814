// Axis scales: the general rule with its split at zero, the crank-degree
// rule with its TDC and BDC labels, and the multiplier texts.
#include "graphs/axis_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {
namespace {

struct GeneralCase {
  double min, max;
  double axisMin, axisMax;
  int divisions;
  double step;
  // The data limits as the call leaves them: it takes both by reference and sets one to zero when
  // the scale is split there.
  double dataMinAfter, dataMaxAfter;
};

class GeneralRule : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralRule, GivesLimitsDivisionsStepAndDataLimits) {
  const GeneralCase& c = GetParam();
  double dataMax = c.max, dataMin = c.min;
  // The maximum comes before the minimum, both in this call and in the declaration above it.
  AxisScale s = ComputeAxisScale(dataMax, dataMin, kValueAxis, false, true);
  EXPECT_NEAR(s.axisMin, c.axisMin, 1e-9);
  EXPECT_NEAR(s.axisMax, c.axisMax, 1e-9);
  EXPECT_EQ(s.divisions, c.divisions);
  EXPECT_NEAR(s.step, c.step, 1e-12);
  // The data limits are compared exactly, since they are either left alone or set to zero; the
  // computed limits and the step get a tolerance.
  EXPECT_EQ(dataMin, c.dataMinAfter);
  EXPECT_EQ(dataMax, c.dataMaxAfter);
  EXPECT_TRUE(s.tickLabels.empty());
}

// Each limit is a multiple of the step: 12.7 to 46.2 with step 5 becomes 10 to 50, and 40 / 5
// gives 8 divisions. For a split scale divisions times step covers one side alone: -40 to 70 has 7
// divisions of 10, not 11. Data without a span gets 8 steps of 0.25 upward, so 100 gives 100 to
// 102.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralRule,
    ::testing::Values(GeneralCase{0, 150, 0, 150, 6, 25, 0, 150},
                      GeneralCase{0, 100, 0, 100, 8, 12.5, 0, 100},
                      GeneralCase{0, 99, 0, 100, 10, 10, 0, 99},
                      GeneralCase{12.7, 46.2, 10, 50, 8, 5, 12.7, 46.2},
                      GeneralCase{80, 350, 60, 360, 10, 30, 80, 350},
                      GeneralCase{1000, 3500, 1000, 3500, 10, 250, 1000, 3500},
                      GeneralCase{0.0012, 0.0123, 0, 0.014, 7, 0.002, 0.0012, 0.0123},
                      GeneralCase{-50, -10, -50, -10, 8, 5, -50, -10},
                      // Split, positive side larger: divisions count zero .. max.
                      GeneralCase{-30, 70, -40, 70, 7, 10, 0, 70},
                      // Split, equal sides: divisions count min .. zero.
                      GeneralCase{-1000, 1000, -1000, 1000, 4, 250, -1000, 0},
                      // The maximum rounds to the nearest step, below the data.
                      GeneralCase{-39.62, 10.506, -40, 10, 8, 5, -39.62, 0},
                      GeneralCase{100, 100, 100, 102, 8, 0.25, 100, 100},
                      GeneralCase{0, 0, 0, 2, 8, 0.25, 0, 0}));

TEST(GeneralRule, XAxisOfRpmGraphsUsesIt) {
  double dataMax = 3500, dataMin = 1000;
  // With the crank flag off, the x axis follows the same rule as the value axis and gets no labels
  // of its own.
  AxisScale s = ComputeAxisScale(dataMax, dataMin, kXAxis, false, true);
  EXPECT_EQ(s.axisMin, 1000);
  EXPECT_EQ(s.axisMax, 3500);
  EXPECT_TRUE(s.tickLabels.empty());
}

struct CrankCase {
  double min, max;
  double axisMin, axisMax;
  int divisions;
  double step;
  // One label for each tick, both ends included, so there is one more label than there are
  // divisions.
  std::vector<std::string> labels;
};

class CrankDegreeRule : public ::testing::TestWithParam<CrankCase> {};

TEST_P(CrankDegreeRule, GivesLimitsStepAndLabels) {
  const CrankCase& c = GetParam();
  double dataMax = c.max, dataMin = c.min;
  AxisScale s = ComputeAxisScale(dataMax, dataMin, kXAxis, true, true);
  EXPECT_EQ(s.axisMin, c.axisMin);
  EXPECT_EQ(s.axisMax, c.axisMax);
  EXPECT_EQ(s.divisions, c.divisions);
  EXPECT_EQ(s.step, c.step);
  EXPECT_EQ(s.tickLabels, c.labels);
  // Unlike the general rule at a split, this one leaves the data limits as they came in.
  EXPECT_EQ(dataMax, c.max);
  EXPECT_EQ(dataMin, c.min);
}

// BDC stands at 180 and 540 and TDC at 360 and 720, while 0 keeps its number. A maximum that
// already lies on a tick gets one more division: 720 with step 90 ends at 810, and 600 with step
// 60 at 660, but 716 ends at 720. From 0 to 12, step 5 would give three divisions, so it becomes
// six of 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrankDegreeRule,
    ::testing::Values(
        CrankCase{
            0, 716, 0, 720, 8, 90, {"0", "90", "BDC", "270", "TDC", "450", "BDC", "630", "TDC"}},
        CrankCase{0,
                  720,
                  0,
                  810,
                  9,
                  90,
                  {"0", "90", "BDC", "270", "TDC", "450", "BDC", "630", "TDC", "810"}},
        CrankCase{
            180, 540, 180, 600, 7, 60, {"BDC", "240", "300", "TDC", "420", "480", "BDC", "600"}},
        CrankCase{0, 40, 0, 45, 9, 5, {"0", "5", "10", "15", "20", "25", "30", "35", "40", "45"}},
        CrankCase{
            0,
            600,
            0,
            660,
            11,
            60,
            {"0", "60", "120", "BDC", "240", "300", "TDC", "420", "480", "BDC", "600", "660"}},
        // Fewer than five divisions: twice as many of half the step.
        CrankCase{0, 12, 0, 15, 6, 2.5, {"0", "2.5", "5", "7.5", "10", "12.5", "15"}},
        CrankCase{-90, 45, -90, 60, 5, 30, {"-90", "-60", "-30", "0", "30", "60"}}));

TEST(CrankDegreeRule, WithoutMarkingSetsNoLabels) {
  double dataMax = 716, dataMin = 0;
  // The last argument controls the labels; the axis still ends at 720 as it does with marking on.
  AxisScale s = ComputeAxisScale(dataMax, dataMin, kXAxis, true, false);
  EXPECT_EQ(s.axisMax, 720);
  EXPECT_TRUE(s.tickLabels.empty());
}

TEST(CrankDegreeRule, ValueAxisOfACrankGraphUsesTheGeneralRule) {
  double dataMax = 716, dataMin = 0;
  AxisScale s = ComputeAxisScale(dataMax, dataMin, kValueAxis, true, true);
  // The same data on the x axis gives 8 divisions of 90. Here it is 9 of 80, which also end at
  // 720, so the axis kind decides and not the crank flag alone.
  EXPECT_EQ(s.step, 80);
  EXPECT_EQ(s.divisions, 9);
  EXPECT_TRUE(s.tickLabels.empty());
}

struct MultiplierCase {
  int code;
  double factor;
  const char* text;
};

class Multiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(Multiplier, GivesFactorAndText) {
  const MultiplierCase& c = GetParam();
  AxisMultiplier m = FormatAxisScale(c.code);
  EXPECT_DOUBLE_EQ(m.factor, c.factor);
  EXPECT_EQ(m.text, c.text);
}

// Code 0 means no multiplier and gives an empty text. The other texts begin with a blank, so they
// can be put straight behind a title.
INSTANTIATE_TEST_SUITE_P(
    Codes, Multiplier,
    ::testing::Values(MultiplierCase{0, 1, ""}, MultiplierCase{1, 0.0001, " x .0001"},
                      MultiplierCase{2, 0.001, " x .001"}, MultiplierCase{3, 0.01, " x .01"},
                      MultiplierCase{4, 0.1, " x .1"}, MultiplierCase{5, 10, " x 10."},
                      MultiplierCase{6, 100, " x 100."}, MultiplierCase{7, 1000, " x 1000."}));

}  // namespace
}  // namespace vm
