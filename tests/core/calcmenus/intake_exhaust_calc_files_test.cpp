// The shipped description files of the carburettor, air cleaner, venturi,
// plenum, exhaust, collector and taper calculators, in both sets: their
// rows stand where the computations read them, their choice items say
// what the computations take from them, and the worked examples fit
// inside their row limits.
#include <gtest/gtest.h>

#include <cctype>

#include "calcmenus/calc_catalogue.h"
#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalcDescription;

struct Shape {
  int number;
  const char* kinds;  // C choice, T text, in row order
  int outputs;
  bool note;
};

const Shape kShapes[] = {
    {9, "CTTTTCTTT", 1, false}, {22, "TTC", 1, false}, {10, "CTTCCTT", 1, false},
    {29, "CTTTTT", 1, true},    {11, "TTT", 1, true},  {12, "CCTTTTC", 1, true},
    {16, "TC", 1, true},        {17, "TTC", 1, false}, {24, "CTTTTCTTTT", 1, true},
};

bool StartsWithNumber(const std::string& text) {
  return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) != 0);
}

TEST(IntakeExhaustCalcFiles, RowsStandWhereTheComputationsReadThem) {
  for (const bool metric : {false, true}) {
    for (const Shape& s : kShapes) {
      const CalcDescription d = ShippedCalcDescription(s.number, metric);
      std::string kinds;
      for (const CalcRowDescription& row : d.rows) kinds += row.choice ? 'C' : 'T';
      EXPECT_EQ(kinds, s.kinds) << s.number << " " << metric;
      EXPECT_EQ(d.outputCount, s.outputs) << s.number;
      EXPECT_EQ(d.hasNote, s.note) << s.number;
      EXPECT_EQ(d.bottomRow, static_cast<int>(d.rows.size())) << s.number;
      EXPECT_TRUE(CalcMenuAvailable(s.number)) << s.number;
    }
  }
}

TEST(IntakeExhaustCalcFiles, ChoiceItemsCarryWhatTheComputationsTake) {
  for (const bool metric : {false, true}) {
    const auto rows = [&](int number) { return ShippedCalcDescription(number, metric).rows; };
    // The carburettor's throttle kinds with a bore allowance.
    const auto carb = rows(9);
    ASSERT_GE(carb[0].entries.size(), 4u);
    EXPECT_NE(carb[0].entries[2].find(metric ? "1.5 mm" : ".06"), std::string::npos);
    EXPECT_NE(carb[0].entries[3].find(metric ? "2.5 mm" : ".10"), std::string::npos);
    EXPECT_EQ(carb[5].entries.size(), 3u);
    // Every share of a flow bench reading, and every plenum percentage,
    // begins with its number and a percent sign.
    const auto bench = rows(22);
    const auto plenum = rows(12);
    for (const std::string& item : bench[2].entries) {
      EXPECT_TRUE(StartsWithNumber(item) && item.find('%') != std::string::npos) << item;
    }
    for (const std::string& item : plenum[6].entries) {
      EXPECT_TRUE(StartsWithNumber(item) && item.find('%') != std::string::npos) << item;
    }
    EXPECT_EQ(plenum[0].entries.size(), 2u);
    EXPECT_EQ(plenum[1].entries.size(), 4u);
    // The air cleaner: none, round, other, measured; the oiled element
    // and the side-flow lid where their factors are read.
    const auto air = rows(10);
    ASSERT_GE(air[0].entries.size(), 4u);
    EXPECT_NE(air[0].entries[0].find("No air cleaner"), std::string::npos);
    EXPECT_NE(air[0].entries[1].find("Round"), std::string::npos);
    EXPECT_NE(air[0].entries[3].find("Measured"), std::string::npos);
    EXPECT_NE(air[3].entries[1].find("x1.4"), std::string::npos);
    EXPECT_NE(air[4].entries[0].find("x.7"), std::string::npos);
    // The exhaust system's kinds name their factors in order.
    const auto exhaust = rows(16)[1].entries;
    const char* factors[] = {"(x8)", "(x2.4)", "(x1.6)", "(x.8)", "(x1.6)"};
    ASSERT_EQ(exhaust.size(), 5u);
    for (std::size_t i = 0; i < exhaust.size(); ++i) {
      EXPECT_NE(exhaust[i].find(factors[i]), std::string::npos) << exhaust[i];
    }
    // Collector sizes: three smaller, then larger ones.
    const auto sizes = rows(17)[2].entries;
    ASSERT_GT(sizes.size(), 3u);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_TRUE(StartsWithNumber(sizes[i])) << sizes[i];
      EXPECT_NE(sizes[i].find(i < 3 ? "% smaller" : "% larger"), std::string::npos) << sizes[i];
    }
    EXPECT_EQ(sizes[3].rfind("0% larger", 0), 0u);
    // The taper's five kinds of section at each end.
    const auto taper = rows(24);
    EXPECT_EQ(taper[0].entries.size(), 5u);
    EXPECT_EQ(taper[5].entries, taper[0].entries);
  }
}

TEST(IntakeExhaustCalcFiles, WorkedExamplesFitInsideTheRowLimits) {
  struct Example {
    int number;
    bool metric;
    int row;
    double value;
  };
  const Example examples[] = {
      {9, false, 3, 3},      {9, false, 3, 1.6875}, {9, false, 8, 0.1},  {9, false, 9, 0},
      {9, true, 3, 42.8625}, {22, false, 1, 300},   {22, false, 2, 28},  {10, false, 2, 14},
      {10, false, 3, 3},     {10, false, 6, 400},   {10, false, 7, 1.5}, {10, false, 7, 0},
      {29, false, 2, 750},   {29, false, 6, 1.75},  {29, true, 4, 43},   {11, false, 1, 1.5},
      {11, false, 2, 400},   {11, false, 3, 40},    {11, false, 3, 2},   {11, true, 1, 1.375},
      {16, false, 1, 100},   {17, false, 1, 1.75},  {17, false, 2, 4},   {24, false, 7, 3.5},
      {24, true, 3, 10},     {24, false, 4, 2},     {12, true, 3, 100},
  };
  for (const Example& e : examples) {
    const CalcDescription d = ShippedCalcDescription(e.number, e.metric);
    const CalcRowDescription& row = d.rows.at(static_cast<std::size_t>(e.row - 1));
    ASSERT_FALSE(row.choice) << e.number << " row " << e.row;
    EXPECT_LE(*row.low, e.value) << e.number << " row " << e.row;
    EXPECT_GE(*row.high, e.value) << e.number << " row " << e.row;
  }
}

TEST(IntakeExhaustCalcFiles, MillimetreSetsSpeakMillimetres) {
  for (const Shape& s : kShapes) {
    const CalcDescription d = ShippedCalcDescription(s.number, true);
    for (const CalcRowDescription& row : d.rows) {
      // The venturi's diameter is in inches in both sets.
      if (s.number == 11) continue;
      const std::string& label = row.label;
      EXPECT_FALSE(label.size() >= 4 && label.compare(label.size() - 4, 4, ", in") == 0)
          << s.number << " " << label;
    }
  }
}

}  // namespace
}  // namespace vm
