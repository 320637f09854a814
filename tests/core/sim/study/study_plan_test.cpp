/*
 * Checks how study arguments become a plan of engine changes, and how a run's results become the
 * figures and table that compare variants. The parser tests pass argument lists and read back
 * either the filled plan or the refusal text. ApplyChanges then writes a plan's changes into an
 * engine's specs. Both figure tests start from ThreePoints, a small table whose peaks are known in
 * advance.
 */
#include "sim/study/study_plan.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "sim/study/study_figures.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

TEST(StudyPlan, ReadsSharedChangesVariantsSweepsAndEngineFiles) {
  StudyPlan plan;
  std::string problem;
  ASSERT_TRUE(ParseStudyArgs(
      {"v8.QRV", "--set", "CarbCfmRating=650", "--vary", "CompressionRatio=11", "--sweep",
       "IntakeRunnerLength=4,10,14", "--vary", "IntakeDuration=254,ExhaustDuration=264", "--csv"},
      plan, problem))
      << problem;
  EXPECT_EQ(plan.engineFiles, std::vector<std::string>{"v8.QRV"});
  ASSERT_EQ(plan.shared.size(), 1u);
  EXPECT_EQ(plan.shared[0].slot, slot::CarbCfmRating);
  EXPECT_EQ(plan.shared[0].value, "650");
  // One variant from the first --vary, three from the sweep's values and one from the last --vary
  // make 5, kept in argument order: the sweep holds indexes 1 to 3.
  ASSERT_EQ(plan.variants.size(), 5u);
  // A comma in --vary joins changes into one variant, while in --sweep it separates values that
  // each get their own.
  ASSERT_EQ(plan.variants[4].changes.size(), 2u);
  EXPECT_EQ(plan.variants[4].changes[1].slot, slot::ExhaustDuration);
  EXPECT_EQ(plan.variants[4].changes[1].value, "264");
  EXPECT_EQ(plan.variants[0].label, "CompressionRatio=11");
  EXPECT_EQ(plan.variants[3].label, "IntakeRunnerLength=14");
  ASSERT_EQ(plan.variants[3].changes.size(), 1u);
  EXPECT_EQ(plan.variants[3].changes[0].slot, slot::IntakeRunnerLength);
  EXPECT_EQ(plan.variants[3].changes[0].value, "14");
  EXPECT_TRUE(plan.csv);

  EngineData engine;
  ApplyChanges(engine, plan.shared);
  // Variant 1 is the sweep's first value, 4. It touches another slot than the shared change, so
  // both must survive.
  ApplyChanges(engine, plan.variants[1].changes);
  EXPECT_EQ(engine.SpecStore[slot::CarbCfmRating], "650");
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], "4");
}

TEST(StudyPlan, RefusesWhatItCannotUseAndSaysWhy) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--vary", "Bore"}, "\"Bore\" is not NAME=VALUE"},
      {{"--vary", "Boer=4"}, "no spec is named \"Boer\""},
      {{"--vary", "Bore="}, "\"Bore=\" has no value"},
      {{"--vary", "Bore=4,Stroke"}, "\"Stroke\" is not NAME=VALUE"},
      {{"--sweep", "Bore=4,,4.1"}, "the sweep \"Bore=4,,4.1\" has an empty value"},
      {{"--sweep"}, "--sweep needs NAME=VALUE after it"},
      {{"--fast"}, "unknown option \"--fast\""},
  };
  for (const auto& c : cases) {
    StudyPlan plan;
    std::string problem;
    EXPECT_FALSE(ParseStudyArgs(c.args, plan, problem));
    EXPECT_EQ(problem, c.problem);
    // Holds even where the first part was good, as in "Bore=4,Stroke": a refused argument leaves
    // no partial variant behind.
    EXPECT_TRUE(plan.variants.empty());
  }
}

// A table of three points whose torque and power peak at different RPMs.
RunResults ThreePoints() {
  RunResults r;
  EraseResults(r);
  const char* cells[][5] = {{"2000", "300", "114", "88", "75"},
                            {"3000", "350", "200", "95", "80"},
                            {"4000", "320", "244", "93", "82"}};
  for (int c = 1; c <= 3; ++c) {
    const int rows[] = {row::RpmRow, row::TorqueRow, row::PowerRow, row::VolEffRow,
                        row::IntakeTempRow};
    // Result columns count points from 1 but the cells array starts at 0, hence c - 1. Each inner
    // list must keep the order of rows.
    for (int i = 0; i < 5; ++i) SetResultCell(r, c, rows[i], cells[c - 1][i]);
  }
  r.RpmPointCount = 3;
  return r;
}

TEST(StudyFigures, PicksEachPeakWithItsRpmAndTheLowestPointsChargeTemperature) {
  const VariantFigures f = PickFigures(ThreePoints());
  EXPECT_TRUE(f.ran);
  EXPECT_EQ(f.peakTorque, 350);
  EXPECT_EQ(f.torqueRpm, 3000);
  EXPECT_EQ(f.volEffAtTorquePeak, 95);
  EXPECT_EQ(f.peakPower, 244);
  EXPECT_EQ(f.powerRpm, 4000);
  // 75 belongs to 2000 RPM, the lowest point; the torque and power peaks would give 80 and 82.
  EXPECT_EQ(f.chargeTempAtLowRpm, 75);

  RunResults none;
  EraseResults(none);
  EXPECT_FALSE(PickFigures(none).ran);
}

TEST(StudyFigures, TheTableSetsEachVariantAgainstTheBase) {
  VariantFigures base = PickFigures(ThreePoints());
  VariantFigures more = base;
  // 385 is 350 raised by 10 %, and 256.2 below is 244 raised by 5 %, which gives the round changes
  // expected in the table.
  more.peakTorque = 385;
  more.peakPower = 256.2;
  const std::string csv =
      StudyTable({{"base", base}, {"CompressionRatio=11", more}, {"Bore=9", {}}}, true);
  EXPECT_EQ(csv,
            "variant,torque,torque_rpm,power,power_rpm,ve_at_torque_peak,charge_temp_low_rpm,"
            "torque_change_pct,power_change_pct,ve_change_pct\n"
            "base,350,3000,244,4000,95,75,0,0,0\n"
            "CompressionRatio=11,385,3000,256.2,4000,95,75,10,5,0\n"
            "Bore=9,no result\n");
  const std::string aligned = StudyTable({{"base", base}, {"CompressionRatio=11", more}}, false);
  EXPECT_NE(aligned.find("CompressionRatio=11    385.0   3000    256.2   4000    95.0    75.0"
                         "   +10.0%   +5.0%   +0.0%\n"),
            std::string::npos)
      << aligned;
  // Every line has the heading's width.
  const auto first = aligned.find('\n');
  // The first newline's position is the heading's length; the gap to the second, less one, is the
  // base row's.
  EXPECT_EQ(aligned.find('\n', first + 1) - first - 1, first);
}

}  // namespace
}  // namespace vm
