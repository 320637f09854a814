// The whole report: the RPM entry it accepts, its heading, and the report
// the shipped paragraphs make of a street V8's results.
#include "results/analysis_report.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "platform/scripted_prompter.h"
#include "results/analysis_options.h"
#include "results/analysis_print.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::AnalysisCase;

class AnalysisReportTest : public ::testing::Test {
 protected:
  ScriptedPrompter prompter_;
  // Declared after prompter_, which it is built from; members are destroyed in reverse order, so
  // it goes first.
  ScopedPrompter scoped_{prompter_};
  testing::TempFolder folder_;
};

TEST_F(AnalysisReportTest, DesiredRpmOutsideItsRangeIsRefused) {
  // Values just outside both ends are refused, and so are entries with no number in them; the ends
  // themselves, 1500 and 30000, are accepted further down.
  for (const char* entry : {"1499.9", "30000.1", "0", "abc", ""}) {
    AnalysisCase c;
    c.entries.RpmEntry = entry;
    // The prompter outlives each pass of the loop, so the message for the previous entry must go
    // or the count of one below would fail.
    prompter_.shown.clear();
    EXPECT_FALSE(BuildAnalysisReport(c.entries, c.facts, folder_.path())) << entry;
    ASSERT_EQ(prompter_.shown.size(), 1u) << entry;
    EXPECT_EQ(prompter_.shown[0].text,
              "You must enter a 'Desired HP Peak RPM' between 1500 and 30000 to produce an "
              "Analysis Report.");
    EXPECT_EQ(prompter_.shown[0].buttons, Buttons::OK);
  }
  for (const char* entry : {"1500", "30000"}) {
    AnalysisCase c;
    c.entries.RpmEntry = entry;
    // The folder holds no paragraph files, and that does not stop a report from being built.
    EXPECT_TRUE(BuildAnalysisReport(c.entries, c.facts, folder_.path())) << entry;
  }
}

TEST_F(AnalysisReportTest, ResultsWithoutAnyPointAreRefused) {
  AnalysisCase c;
  // The entries keep their valid 6000, so the refusal comes from the empty facts and not from the
  // RPM.
  c.facts = AnalysisFacts{};
  EXPECT_FALSE(BuildAnalysisReport(c.entries, c.facts, folder_.path()));
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, kNoResultsMessage);
}

TEST_F(AnalysisReportTest, HeadingAndClosingLines) {
  AnalysisCase c;
  // Both peaks lie at the third point, 5000 RPM: 450 / 350 = 1.286, written 1.29, and 360 / 350 =
  // 1.029, written 1.03. The entered 6000.5 appears in the heading as typed.
  c.Row(row::TorqueRow, {330, 370, 450, 360, 320}).Row(row::PowerRow, {190, 280, 360, 332.5, 300});
  c.entries.RpmEntry = "6000.5";
  auto report = BuildAnalysisReport(c.entries, c.facts, folder_.path());
  ASSERT_TRUE(report);
  const std::string& text = report->ReportText;
  const std::string heading =
      "\r\nAnalysis Report for Street/Strip Engine with Desired HP Peak at 6000.5 RPM"
      "\r\n "
      "\r\n  Peak Tq =450. @ 5000 RPM      1.29  Ft Lbs per CuIn"
      "\r\n  Peak HP =360. @ 5000 RPM      1.03  HP per CuIn";
  EXPECT_EQ(text.substr(0, heading.size()), heading);
  const std::string closing = "\r\nEnd of Analysis Report";
  EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
  EXPECT_EQ(report->ReportPageCount(), 1);

  // 332.5 / 350 = 0.95 is written without its leading zero. The peak itself shows its fraction,
  // where a whole number such as 450 ends in a bare point.
  c.Row(row::PowerRow, {190, 280, 332.5, 300, 250});
  c.Row(row::TorqueRow, {300, 330, 332.5, 320, 310});
  report = BuildAnalysisReport(c.entries, c.facts, folder_.path());
  EXPECT_NE(report->ReportText.find("  Peak HP =332.5 @ 5000 RPM      .95  HP per CuIn"),
            std::string::npos);
}

// A 350 cubic inch street V8 with a mild cam, a dual plane intake and a
// four barrel carburettor, with the results such an engine shows.
AnalysisCase StreetV8() {
  AnalysisCase c;
  c.Row(row::RpmRow, {2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500});
  c.Row(row::TorqueRow, {352, 371, 389, 401, 405, 398, 381, 356, 322});
  c.Row(row::PowerRow, {167.6, 211.9, 259.2, 305.4, 347.0, 378.9, 399.0, 406.7, 398.5});
  c.Row(row::ExhaustBackPressureRow, {0.8, 1.1, 1.5, 2.0, 2.5, 3.1, 3.7, 4.3, 4.9});
  c.Row(row::IntakeVacuumRow, {0.3, 0.4, 0.6, 0.8, 1.0, 1.2, 1.5, 1.7, 2.0});
  c.Row(row::VolEffRow, {82.1, 85.6, 88.9, 90.8, 91.4, 90.2, 87.5, 83.4, 78.2});
  c.Row(row::FuelFlowRow, {88.1, 110.3, 134.0, 156.7, 176.9, 192.5, 203.6, 210.1, 211.8});
  c.Row(row::MixtureQualityRow, {86.5, 89.2, 91.5, 93.0, 94.1, 94.8, 95.2, 95.5, 95.6});
  c.Row(row::MechanicalEfficiencyRow, {91.2, 90.1, 89.0, 87.8, 86.5, 85.1, 83.6, 82.0, 80.3});
  c.Row(row::ShortCircuitRow, {3.5, 3.1, 2.6, 2.2, 1.8, 1.5, 1.2, 1.0, 0.8});
  c.Row(row::PistonSpeedRow, {1450, 1740, 2030, 2320, 2610, 2900, 3190, 3480, 3770});
  c.Row(row::PortDepressionRow, {0.9, 1.2, 1.6, 2.1, 2.6, 3.2, 3.8, 4.5, 5.2});
  c.Row(row::IntakeVelocityRow, {126, 151, 176, 201, 226, 251, 276, 301, 326});
  c.Row(row::ExhaustVelocityRow, {150, 180, 210, 240, 270, 300, 330, 360, 390});
  c.Row(row::MachIndexRow, {0.232, 0.279, 0.325, 0.371, 0.418, 0.464, 0.511, 0.557, 0.603});
  c.Row(row::KnockIndexRow, {1.25, 1.18, 1.10, 1.02, 0.95, 0.9, 0.86, 0.83, 0.81});
  // Just the ninth point, 6500 RPM, names a valve, which gives the single toss point that the
  // report counts.
  for (int p = 1; p <= 9; ++p) c.facts.ValveTossTexts[p] = p == 9 ? "Int     " : "None    ";
  // The rows above hold nine values where the base case has five, so the count must grow with them
  // to take in the points from 5000 to 6500 RPM.
  c.facts.RpmPointCount = 9;
  c.facts.CylinderCount = 8;
  c.facts.TargetIntakeVelocity = 232;
  c.facts.HelmholtzRpm = 4380;
  c.facts.OverlapTimeArea = 1.6;
  c.facts.ExhaustToIntakeAreaPercent = 76.4;
  c.facts.DynamicCompressionRatio = 8.13;
  c.facts.EngineDisplacement = 350.0;
  c.facts.IdleVacuumInHg = 14.2;
  c.entries.RpmEntry = "6000";
  c.App(1);
  return c;
}

TEST_F(AnalysisReportTest, TheShippedParagraphsDescribeAStreetV8) {
  AnalysisCase c = StreetV8();
  // Reads the real paragraph files, so a change to their wording can fail this test. The figures
  // follow from the case: 405 / 350 = 1.157, shown as 1.16 in the heading; 211.8 / 8 = 26.475,
  // shown as 26; and 4380 rounded to 4400.
  auto report = BuildAnalysisReport(c.entries, c.facts, testing::ShippedDataDir());
  ASSERT_TRUE(report);
  const std::string& text = report->ReportText;
  for (const char* expected : {
           "Analysis Report for Street/Strip Engine with Desired HP Peak at 6000 RPM",
           "  Peak Tq =405. @ 4500 RPM      1.16  Ft Lbs per CuIn",
           "Peak torque works out to 1.157 ft-lb for every cubic inch of displacement.",
           "That is somewhat high torque for the engine's size.",
           "Exhaust back pressure reaches 4.9 psi at its highest.",
           "For a Street/Strip engine that is somewhat high.",
           "At full power the engine burns about 211.8 pounds per hour of GAS.",
           "That is roughly 36.2 gallons per hour at full throttle.",
           "Each cylinder needs about 26 pounds per hour of fuel.",
           "Mean piston speed at your desired power peak is 3480 ft/min",
           "Mean piston speed reaches 3770 ft/min",
           "at 6500 RPM, the highest RPM you calculated.",
           "Intake runner velocity at your desired power peak is 301 ft/s",
           "The runners' own resonance (Helmholtz) tuning peaks near 4400 RPM.",
           "This is the runners and ports alone. The 'Intake Tuning Peak' of the\r\n"
           "Special Calculations takes in the carb and plenum too, so it differs.",
           "A valve leaves its cam (valve toss) at 1 of the RPM points calculated.",
           "Detonation is possible, so tune with care.",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // Splicing leaves no doubled blanks inside a line.
  auto lines = ReportLines(text);
  ASSERT_GT(lines.size(), 5u);
  // Entry 0 is the empty text before the first break, and entries 1 to 4 are the heading, whose
  // columns are set apart by several blanks. The check therefore starts at the first paragraph.
  for (std::size_t i = 5; i < lines.size(); ++i) {
    // Indentation is skipped, as lines for the full report begin with blanks; a doubled blank
    // counts only after the first other character.
    std::size_t first = lines[i].find_first_not_of(' ');
    if (first != std::string::npos) {
      EXPECT_EQ(lines[i].find("  ", first), std::string::npos) << lines[i];
    }
  }
  // Page breaks fall only between paragraphs, at a line end.
  for (std::size_t k = 1; k < report->ReportPageStarts.size(); ++k)
    EXPECT_EQ(text.compare(report->ReportPageStarts[k], 2, "\r\n"), 0);

  c.entries.ShortForm = true;
  auto brief = BuildAnalysisReport(c.entries, c.facts, testing::ShippedDataDir());
  ASSERT_TRUE(brief);
  EXPECT_LT(brief->ReportText.size(), text.size() / 2);
  // Detail lines begin with four blanks, and the short form must keep none of them.
  EXPECT_EQ(brief->ReportText.find("\r\n    "), std::string::npos);
  // Even the short form tells the runners' figure from the Special
  // Calculations' tuning peak of the whole intake.
  EXPECT_NE(brief->ReportText.find("The 'Intake Tuning Peak' of the"), std::string::npos);
}

TEST(AnalysisOptionsStore, KeepsTheEntriesAsTheWindowShowsThem) {
  struct Case {
    const char* entry;
    int stored;
  } cases[] = {{"6500", 6500}, {"6500.9", 6500}, {"40000", 32767},   {"-50000", -32768},
               {"abc", 0},     {"", 0},          {" 7200rpm", 7200}, {"1e9", 32767}};
  for (const Case& c : cases) {
    // The entry is read as far as it forms a number, cut to a whole one and held within 16 signed
    // bits: 6500.9 gives 6500, 7200rpm gives 7200, and 1e9 is read with its exponent and ends at
    // 32767.
    ConfigData config;
    SaveAnalysisOptions(config, true, c.entry, 2);
    EXPECT_EQ(config.DesiredPeakRpm, c.stored) << c.entry;
    EXPECT_EQ(config.AnalysisShortForm[0], 1);
    EXPECT_EQ(config.ApplicationClass, 2);
  }
  ConfigData config;
  // -1 stands for nothing chosen and is stored unchanged; its letter is R, in step with the rules,
  // which treat it as Full Race.
  SaveAnalysisOptions(config, false, "6000", -1);
  EXPECT_EQ(config.AnalysisShortForm[0], 0);
  EXPECT_EQ(config.ApplicationClass, -1);
  EXPECT_EQ(DesiredPeakRpmText(config), "6000");
  EXPECT_EQ(ApplicationLetter(-1), 'R');
}

}  // namespace
}  // namespace vm
