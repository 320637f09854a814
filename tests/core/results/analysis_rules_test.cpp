// The rules of the analysis report: which paragraphs a set of results
// calls for, in which order, and with which grade word, number and RPM.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "results/analysis_paragraph.h"

namespace vm {
namespace {

using testing::AnalysisCase;
using Keys = std::vector<std::string>;

// Returns a copy of the first request with the keyword, so calling it on the temporary that
// Requests() returns leaves nothing dangling. A paragraph that was not chosen gives an empty
// optional, which a caller must rule out before reading a field.
std::optional<ParagraphRequest> Find(const std::vector<ParagraphRequest>& requests,
                                     const std::string& keyword) {
  for (const ParagraphRequest& r : requests)
    if (r.Keyword == keyword) return r;
  return std::nullopt;
}

// Runs the rules again on every call, so the answer reflects the facts as they stand at that
// moment.
bool Has(const AnalysisCase& c, const std::string& keyword) {
  return Find(c.Requests(), keyword).has_value();
}

// The grade word a request's paragraph gets; "-" when it is not written.
std::string WordOf(const AnalysisCase& c, const std::string& keyword) {
  // VolumeText is passed along because for the fuel layout the word is that text and not a grade.
  // A paragraph without a grade gives a single blank, which differs from the dash for no
  // paragraph.
  auto r = Find(c.Requests(), keyword);
  return r ? GradeWord(r->Grade, r->VolumeText) : "-";
}

TEST(AnalysisRules, QuietResultsGetOnlyTheAlwaysWrittenParagraphs) {
  AnalysisCase c;
  // Comparing the whole list checks order as well as content. HELMTQ is there because the
  // fixture's tuning at 5000 RPM is .83 of the desired 6000.
  EXPECT_EQ(c.Keywords(), (Keys{"EXHBPTYS", "EXHBPSF", "FUEL", "FUELSF", "HELMTQ"}));
}

TEST(AnalysisRules, PeaksAtTheEndsOfTheRangeOpenTheReport) {
  AnalysisCase c;
  // The largest torque moves to the first point and the largest power to the last, so neither is
  // shown to be a true peak. The spliced value is the RPM of that point, 3000 or 7000, and not the
  // torque or power.
  c.Row(row::TorqueRow, {400, 370, 380, 360, 320}).Row(row::PowerRow, {190, 280, 360, 410, 420});
  Keys keys = c.Keywords();
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0], "TQNOTPK");
  EXPECT_EQ(keys[1], "HPNOTPK");
  auto requests = c.Requests();
  EXPECT_EQ(requests[0].SpliceValue, 3000);
  EXPECT_EQ(requests[1].SpliceValue, 7000);
  EXPECT_EQ(GradeWord(requests[0].Grade, ""), " ");
}

TEST(AnalysisRules, TorquePerCubicInchIsGradedAboveOnePointOne) {
  // Divided by the fixture's 350 cubic inches, the four torques give 1.1, 1.143, 1.514 and 2.029.
  // The first equals the threshold and is left out, since it takes a larger figure to be graded.
  struct Case {
    double torque;
    const char* word;
  } cases[] = {{385, "-"}, {400, " somewhat "}, {530, " Very "}, {710, " EXTREMELY "}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.Row(row::TorqueRow, {330, 370, k.torque, 360, 320});
    EXPECT_EQ(WordOf(c, "HITQPCI"), k.word) << k.torque;
  }
  AnalysisCase c;
  c.Row(row::TorqueRow, {330, 370, 400, 360, 320});
  EXPECT_DOUBLE_EQ(Find(c.Requests(), "HITQPCI")->SpliceValue, 1.143);
}

TEST(AnalysisRules, ExhaustBackPressureByApplication) {
  // The keyword ends in a letter for the application: M for 0, S for 1 and R for 2. A pressure of
  // 0.5 is already high for application 2, while 1.0 is still low for application 0.
  struct Case {
    int app;
    double pressure;
    const char* keyword;
    const char* word;
  } cases[] = {
      {2, 0, "EXHBPTYR", " "},           {2, 0.5, "EXHBPHIR", " somewhat "},
      {2, 3, "EXHBPHIR", " EXTREMELY "}, {0, 1.0, "EXHBPLOM", " "},
      {0, 5, "EXHBPTYM", " "},           {0, 13, "EXHBPHIM", " Very "},
      {1, 0.4, "EXHBPLOS", " "},         {1, 6, "EXHBPHIS", " Very "},
  };
  for (const Case& k : cases) {
    AnalysisCase c;
    c.App(k.app).Flat(row::ExhaustBackPressureRow, k.pressure);
    auto requests = c.Requests();
    auto r = Find(requests, k.keyword);
    ASSERT_TRUE(r) << k.keyword << " " << k.pressure;
    EXPECT_EQ(GradeWord(r->Grade, ""), k.word) << k.keyword << " " << k.pressure;
    EXPECT_TRUE(Find(requests, "EXHBPSF"));
  }
}

TEST(AnalysisRules, ATurboGetsItsOwnBackPressureParagraphAndNoAdvice) {
  AnalysisCase c;
  c.facts.SuperchargerType = 3;
  c.facts.WastegateLimit = 30;
  // Once a supercharger type is set, the vacuum row is read as boost; the limit of 30 keeps a
  // boost of 10 clear of the limit rule.
  c.Flat(row::ExhaustBackPressureRow, 20).Flat(row::IntakeVacuumRow, 10);
  auto requests = c.Requests();
  auto r = Find(requests, "EXHTURBO");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Grade, -1);
  EXPECT_EQ(r->SpliceValue, 20);
  EXPECT_FALSE(Find(requests, "EXHBPSF"));
}

TEST(AnalysisRules, IntakeVacuumOnlyForNaturallyAspiratedEngines) {
  AnalysisCase c;
  EXPECT_FALSE(Has(c, "INT14"));  // largest vacuum below 1
  c.Flat(row::IntakeVacuumRow, 3.5);
  EXPECT_EQ(WordOf(c, "INT14"), " Very ");
  // Manifold type 5 swaps INT14 for INTIR and keeps the grade. Setting a supercharger type then
  // removes the paragraph, because the same row now counts as boost instead of vacuum.
  c.facts.ManifoldType = 5;
  EXPECT_EQ(WordOf(c, "INTIR"), " Very ");
  c.facts.SuperchargerType = 1;
  c.facts.RootsMaxBoost = 50;
  EXPECT_FALSE(Has(c, "INTIR"));
  // And a naturally aspirated engine never reaches the boost rules.
  AnalysisCase na;
  na.Flat(row::IntakeVacuumRow, 12);
  for (const std::string& k : na.Keywords()) EXPECT_NE(k.rfind("SC", 0), 0u) << k;
}

TEST(AnalysisRules, BoostIsGradedByApplicationAndInduction) {
  // Types are 1 for Roots, 2 for centrifugal and 3 for turbo, with the advice SCRSF, SCCSF or
  // SCTSF. A boost within its band, such as 25 for Full Race, gets the advice without a grade
  // paragraph. In these cases RANDM comes with high Roots boost, and SANDR with low boost and no
  // leakage.
  struct Case {
    int app;
    double type;
    double leakage;
    double boost;
    Keys boostKeys;  // the rule's paragraphs in order
  } cases[] = {
      {0, 1, 3, 11, {"SCBHISM", "SCRSF", "SCSF", "RANDM"}},
      {0, 3, 3, 11, {"SCBHITM", "SCTSF", "SCSF"}},
      {2, 1, 3, 25, {"SCRSF", "SCSF"}},
      {2, 1, 0, 8, {"SCBLOSR", "SCRSF", "SCSF", "SANDR"}},
      {1, 2, 3, 8, {"SCBLOSS", "SCCSF", "SCSF"}},
      {1, 3, 3, 12, {"SCBLOTS", "SCTSF", "SCSF"}},
  };
  for (const Case& k : cases) {
    AnalysisCase c;
    c.App(k.app).Flat(row::IntakeVacuumRow, k.boost);
    c.facts.SuperchargerType = k.type;
    c.facts.RootsLeakage = k.leakage;
    // Limits of 100 are far above 1.1 x 25 = 27.5, so no limit paragraph mixes into the lists. The
    // fixture's small overlap likewise keeps out SCOVLP, which the filter below would let through.
    c.facts.RootsMaxBoost = c.facts.CentMaxBoost = c.facts.WastegateLimit = 100;
    Keys got;
    for (const std::string& key : c.Keywords())
      if (key.rfind("SC", 0) == 0 || key == "RANDM" || key == "SANDR") got.push_back(key);
    EXPECT_EQ(got, k.boostKeys) << k.app << " " << k.type << " " << k.boost;
  }
  AnalysisCase c;
  c.App(0).Flat(row::IntakeVacuumRow, 4);
  c.facts.SuperchargerType = 1;
  c.facts.RootsMaxBoost = 100;
  EXPECT_EQ(WordOf(c, "SCBLOSM"), " EXTREMELY ");
}

TEST(AnalysisRules, BoostNearItsLimitGetsTheLimitParagraph) {
  AnalysisCase c;
  c.Flat(row::IntakeVacuumRow, 11);
  c.facts.SuperchargerType = 3;
  c.facts.WastegateLimit = 12;  // 1.1 x 11 reaches it
  Keys keys = c.Keywords();
  auto at = std::find(keys.begin(), keys.end(), "SCTLIM");
  ASSERT_NE(at, keys.end());
  EXPECT_EQ(*(at + 1), "SCTSF");
  c.facts.WastegateLimit = 12.2;
  EXPECT_FALSE(Has(c, "SCTLIM"));
  // A centrifugal type is held against CentMaxBoost and not the wastegate limit, and its paragraph
  // is SCLIM.
  c.facts.SuperchargerType = 2;
  c.facts.CentMaxBoost = 12;
  EXPECT_TRUE(Has(c, "SCLIM"));
}

TEST(AnalysisRules, OverlapOfASuperchargedEngineIsGradedPerCylinder) {
  // Taken over 43.75, the overlaps come to about .091, .103, .206 and .366, so the first limit
  // lies between the first two.
  struct Case {
    double overlap;
    const char* word;
  } cases[] = {{4.0, "-"}, {4.5, " somewhat "}, {9, " Very "}, {16, " EXTREMELY "}};
  for (const Case& k : cases) {
    AnalysisCase c;  // 350 cu in over 8 cylinders: 43.75 per cylinder
    c.facts.SuperchargerType = 1;
    c.facts.RootsMaxBoost = 100;
    c.Flat(row::IntakeVacuumRow, 8);
    c.facts.OverlapTimeArea = k.overlap;
    EXPECT_EQ(WordOf(c, "SCOVLP"), k.word) << k.overlap;
  }
}

TEST(AnalysisRules, VolumetricEfficiencyAgainstTheApplicationsTarget) {
  // Street/Strip is held to 90, the number in the keyword: 90 meets it and gets nothing, while 85
  // falls short. The advice VESF appears together with the finding.
  struct Case {
    double ve;
    const char* word;
  } cases[] = {{85, " somewhat "}, {80, " Very "}, {60, " EXTREMELY "}, {90, "-"}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.Flat(row::VolEffRow, k.ve);
    EXPECT_EQ(WordOf(c, "VELO90"), k.word) << k.ve;
    EXPECT_EQ(Has(c, "VESF"), std::string(k.word) != "-");
  }
  AnalysisCase blown;
  blown.facts.SuperchargerType = 2;
  blown.facts.CentMaxBoost = 100;
  // 125 would pass the target of 90, yet a blown engine is held to 130; its advice is VESCSF
  // instead of VESF.
  blown.Flat(row::IntakeVacuumRow, 8).Flat(row::VolEffRow, 125);
  EXPECT_EQ(WordOf(blown, "VELO130"), " somewhat ");
  EXPECT_TRUE(Has(blown, "VESCSF"));
}

TEST(AnalysisRules, TheShortFormLeavesOutItsOptionalParagraphs) {
  AnalysisCase c;
  c.Flat(row::VolEffRow, 60);
  c.facts.EstimateStartingPoints = 1;
  EXPECT_TRUE(Has(c, "VESF"));
  EXPECT_TRUE(Has(c, "NMTCRPMC"));
  EXPECT_TRUE(Has(c, "NMTCRPMR"));
  // This shortening happens while paragraphs are chosen, before a file is read; the assembler then
  // drops the indented lines of those that remain. The finding VELO90 stays while its advice goes.
  c.entries.ShortForm = true;
  Keys keys = c.Keywords();
  for (const char* left : {"VESF", "VESCSF", "MTCRPMC", "NMTCRPMC", "MTCRPMR", "NMTCRPMR"})
    EXPECT_EQ(std::count(keys.begin(), keys.end(), left), 0) << left;
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "VELO90"), 1);
}

TEST(AnalysisRules, StartingPointParagraphsTellWhetherTheRpmMatches) {
  AnalysisCase c;
  c.facts.EstimateStartingPoints = 1;
  // The fixture's entry of 6000 equals the recommendation, which picks the MTC pair; an entry of
  // 6500 picks the NMTC pair.
  c.facts.RecommendationRpm = 6000;
  EXPECT_TRUE(Has(c, "MTCRPMC"));
  EXPECT_TRUE(Has(c, "MTCRPMR"));
  c.entries.RpmEntry = "6500";
  EXPECT_TRUE(Has(c, "NMTCRPMC"));
  EXPECT_TRUE(Has(c, "NMTCRPMR"));
}

TEST(AnalysisRules, FuelParagraphCarriesItsLayoutTexts) {
  AnalysisCase c;
  // 300 pounds shared by 8 cylinders is 37.5, written 38. The same flow reads 51.3 as a volume of
  // GAS and 45.6 as ALCOHOL, so the volume text must follow the fuel type.
  c.Row(row::FuelFlowRow, {90, 130, 170, 300, 295});
  auto r = Find(c.Requests(), "FUEL");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Grade, kGradeFuelLayout);
  EXPECT_EQ(r->SpliceValue, 300);
  EXPECT_EQ(r->FuelKindWord, "GAS.");
  EXPECT_EQ(r->VolumeText, "51.3");
  EXPECT_EQ(r->PerCylinderText, "38");
  EXPECT_EQ(GradeWord(r->Grade, r->VolumeText), "51.3");
  EXPECT_FALSE(Has(c, "FUEL1"));
  c.facts.FuelType = 1;
  c.facts.NitrousOff = 0;
  r = Find(c.Requests(), "FUEL");
  EXPECT_EQ(r->FuelKindWord, "ALCOHOL.");
  EXPECT_EQ(r->VolumeText, "45.6");
  Keys keys = c.Keywords();
  auto at = std::find(keys.begin(), keys.end(), "FUEL");
  ASSERT_LT(at + 2, keys.end());
  EXPECT_EQ(*(at + 1), "FUEL1");
  EXPECT_EQ(*(at + 2), "FUELSF");
}

TEST(AnalysisRules, MixtureQualityCountsOnlyTheRpmThatMatters) {
  AnalysisCase c;  // power peaks at 6000: Full Race looks above 3600
  // Only the first point, 3000 RPM, is poor. It lies below 3600 and is passed over for Full Race,
  // but above 2700 and so counts for Street/Strip.
  c.App(2).Row(row::MixtureQualityRow, {50, 95, 95, 95, 95});
  EXPECT_EQ(WordOf(c, "MXTR"), "-");
  c.App(1);  // Street/Strip looks above 2700
  EXPECT_EQ(WordOf(c, "MXTR"), " EXTREMELY ");
  c.App(0).Row(row::MixtureQualityRow, {80, 95, 95, 95, 95});  // street: every point
  EXPECT_EQ(WordOf(c, "MXTR"), " somewhat ");
  EXPECT_TRUE(Has(c, "MXTRSF"));
}

TEST(AnalysisRules, MechanicalEfficiencyAtThePowerPeakSplicesItsRpm) {
  struct Case {
    double eff;
    const char* word;
  } cases[] = {{75, " somewhat "}, {65, " Very "}, {82, "-"}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.Row(row::MechanicalEfficiencyRow, {92, 90, 88, k.eff, 80});
    EXPECT_EQ(WordOf(c, "MECHEF"), k.word) << k.eff;
  }
  AnalysisCase c;
  c.Row(row::MechanicalEfficiencyRow, {92, 90, 88, 75, 80});
  // The desired RPM and the power peak now differ, so their texts can be told apart: MECHEF
  // carries the 6000 of the power peak, and PSSPD, written later, must carry 6500 again.
  c.entries.RpmEntry = "6500";
  c.Flat(row::PistonSpeedRow, 3000);  // the next paragraph with an RPM
  auto requests = c.Requests();
  auto mechef = Find(requests, "MECHEF");
  ASSERT_TRUE(mechef);
  EXPECT_TRUE(mechef->SpliceRpm);
  EXPECT_EQ(mechef->RpmText, " 6000");
  auto next = Find(requests, "PSSPD");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->RpmText, " 6500");
}

TEST(AnalysisRules, ShortCircuitThresholdDependsOnTheBoost) {
  AnalysisCase c;
  c.Flat(row::ShortCircuitRow, 4);
  EXPECT_EQ(WordOf(c, "SHRTCS"), " somewhat ");
  c.Flat(row::ShortCircuitRow, 5.5);
  EXPECT_EQ(WordOf(c, "SHRTCS"), " Very ");
  EXPECT_FALSE(Has(c, "SHRTCSC"));
  c.facts.SuperchargerType = 1;
  c.facts.RootsMaxBoost = 100;
  // With boost a figure of 2 earns the word that took 4 without it, and SHRTCSC joins in.
  c.Flat(row::IntakeVacuumRow, 8).Flat(row::ShortCircuitRow, 2);
  EXPECT_EQ(WordOf(c, "SHRTCS"), " somewhat ");
  EXPECT_TRUE(Has(c, "SHRTCSC"));
}

TEST(AnalysisRules, MachIndexIsMovedToTheDesiredRpm) {
  AnalysisCase c;
  c.entries.RpmEntry = "7000";  // no scaling; piston speed 2700: target .4933
  // 7000 is the last point tested, so the index is judged as it stands. Against .4933, 0.6 is
  // high, 0.38 is low, and 0.5 is close enough to leave MACHSF out.
  c.Flat(row::MachIndexRow, 0.6);
  auto r = Find(c.Requests(), "MACHHI");
  ASSERT_TRUE(r);
  EXPECT_EQ(GradeWord(r->Grade, ""), " somewhat ");
  EXPECT_DOUBLE_EQ(r->SpliceValue, 0.6);
  EXPECT_TRUE(r->SpliceRpm);
  EXPECT_TRUE(Has(c, "MACHSF"));
  c.Flat(row::MachIndexRow, 0.68);
  EXPECT_EQ(WordOf(c, "MACHHI"), " EXTREMELY ");
  c.Flat(row::MachIndexRow, 0.38);
  EXPECT_EQ(WordOf(c, "MACHLO"), " ");
  c.Flat(row::MachIndexRow, 0.5);
  EXPECT_FALSE(Has(c, "MACHSF"));
}

TEST(AnalysisRules, PistonSpeedAtTheDesiredAndTheHighestRpm) {
  AnalysisCase c;
  c.Row(row::PistonSpeedRow, {1500, 2000, 2500, 3000, 3500});  // 3000 at 6000
  // One row feeds two paragraphs: PSSPD takes 3000 at the desired 6000 RPM, and PSSPDMX takes 3500
  // at the last point and names 7000 as its RPM.
  auto requests = c.Requests();
  auto atPeak = Find(requests, "PSSPD");
  auto atTop = Find(requests, "PSSPDMX");
  ASSERT_TRUE(atPeak && atTop);
  EXPECT_EQ(GradeWord(atPeak->Grade, ""), " somewhat ");
  EXPECT_EQ(atPeak->SpliceValue, 3000);
  EXPECT_EQ(GradeWord(atTop->Grade, ""), " Very ");
  EXPECT_EQ(atTop->RpmText, " 7000");
  Keys keys = c.Keywords();
  auto at = std::find(keys.begin(), keys.end(), "PSSPDMX");
  EXPECT_EQ(*(at + 1), "PSSPDSFS");
  // The RPM of the top point is put back for what follows.
  c.Flat(row::ExhaustVelocityRow, 560);
  EXPECT_EQ(Find(c.Requests(), "EXVELHI")->RpmText, " 6000");
}

TEST(AnalysisRules, IntakeVelocityAndTuning) {
  AnalysisCase c;
  c.entries.RpmEntry = "7000";
  // The order checked is finding, advice, then tuning. INVELSF splices the target of 300 and not
  // the velocity found, and it has no RPM to splice.
  c.Flat(row::IntakeVelocityRow, 420);  // target 300: 120 over
  Keys keys = c.Keywords();
  auto at = std::find(keys.begin(), keys.end(), "INVELHI");
  ASSERT_NE(at, keys.end());
  EXPECT_EQ(*(at + 1), "INVELSF");
  EXPECT_EQ(*(at + 2), "HELMTQ");  // 5000 is 0.71 of 7000
  auto requests = c.Requests();
  EXPECT_EQ(GradeWord(Find(requests, "INVELHI")->Grade, ""), " Very ");
  EXPECT_EQ(Find(requests, "INVELSF")->SpliceValue, 300);
  EXPECT_FALSE(Find(requests, "INVELSF")->SpliceRpm);
}

TEST(AnalysisRules, HelmholtzTuningAgainstTheDesiredRpm) {
  // As shares of 6000 the four tunings are 1.167, .857, .66 and .642, which fall in four bands.
  // The spliced figure is rounded to the nearest hundred with a half going up: 5140 gives 5100 and
  // 3850 gives 3900.
  struct Case {
    double helmholtz;
    const char* keyword;
    double spliced;
  } cases[] = {{7000, "HELMHI", 7000},
               {5140, "HELMHP", 5100},
               {3960, "HELMTQ", 4000},
               {3850, "HELMLO", 3900}};
  for (const Case& k : cases) {
    AnalysisCase c;  // desired 6000
    c.facts.HelmholtzRpm = k.helmholtz;
    auto r = Find(c.Requests(), k.keyword);
    ASSERT_TRUE(r) << k.helmholtz;
    EXPECT_EQ(r->SpliceValue, k.spliced);
    EXPECT_TRUE(r->SpliceRpm);
  }
  AnalysisCase none;
  none.facts.HelmholtzRpm = 0;
  Keys keys = none.Keywords();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "NOHELM"), keys.end());
  for (const std::string& k : keys) EXPECT_NE(k.rfind("HELM", 0), 0u) << k;
}

TEST(AnalysisRules, ASuperchargedEngineGetsOnlyMarkedlyHighIntakeVelocity) {
  AnalysisCase c;
  c.facts.SuperchargerType = 1;
  c.facts.RootsMaxBoost = 100;
  c.entries.RpmEntry = "7000";
  // 390 is 90 over the target of 300 and, at grade 0, is left out for a supercharged engine; 420
  // is 120 over and stays. The tuning paragraphs are absent in both cases' engine type, as the
  // last loop checks.
  c.Flat(row::IntakeVacuumRow, 8).Flat(row::IntakeVelocityRow, 390);  // grade 0
  EXPECT_FALSE(Has(c, "INVELHI"));
  c.Flat(row::IntakeVelocityRow, 420);  // grade 1
  EXPECT_TRUE(Has(c, "INVELHI"));
  EXPECT_TRUE(Has(c, "INVELSF"));
  for (const std::string& k : c.Keywords()) EXPECT_NE(k.rfind("HELM", 0), 0u) << k;
}

TEST(AnalysisRules, PortDepressionOnlyWithoutBoost) {
  AnalysisCase c;
  // The limit is 1.2, and 1.0 is under it. 2.5 clears that limit and still gets the mildest word,
  // while the fixture's own row, which rises to 4, gets no paragraph.
  c.Flat(row::PortDepressionRow, 1.0);  // Street/Strip: below 0.4 x 3
  EXPECT_EQ(WordOf(c, "INTNPS"), " EXTREMELY ");
  EXPECT_TRUE(Has(c, "INTNPSF"));
  c.Flat(row::PortDepressionRow, 2.5);
  EXPECT_EQ(WordOf(c, "INTNPS"), " somewhat ");
}

TEST(AnalysisRules, ExhaustVelocityGrades) {
  // The high side is graded in three steps; the low side, here 190, has a paragraph but no grade
  // word. The fixture's own row gets neither.
  struct Case {
    double velocity;
    const char* keyword;
    const char* word;
  } cases[] = {{560, "EXVELHI", " EXTREMELY "},
               {480, "EXVELHI", " Very "},
               {410, "EXVELHI", " somewhat "},
               {190, "EXVELLO", " "}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.entries.RpmEntry = "7000";
    c.Flat(row::ExhaustVelocityRow, k.velocity);
    EXPECT_EQ(WordOf(c, k.keyword), k.word) << k.velocity;
  }
}

TEST(AnalysisRules, ValveTossCountsPointsWithEitherValve) {
  AnalysisCase c;
  // PmpUp does not count as toss. Int, In&Ex and Exh do, and In&Ex counts once although it names
  // both valves, so the five points give 3.
  const char* texts[] = {"None    ", "PmpUp   ", "Int     ", "In&Ex   ", "Exh     "};
  for (int p = 1; p <= 5; ++p) c.facts.ValveTossTexts[p] = texts[p - 1];
  auto r = Find(c.Requests(), "VLVTSS");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->SpliceValue, 3);
  EXPECT_TRUE(Has(c, "VLVTSSSF"));
}

TEST(AnalysisRules, KnockBands) {
  // A T in the keyword marks a supercharged engine and a final L the low band. So 1.5 gives SPKRL
  // or SPKRTL without a grade word, and 3 gives SPKR or SPKRT with one.
  struct Case {
    double knock;
    double type;
    const char* keyword;
    const char* word;
  } cases[] = {{1.5, 0, "SPKRL", " "},
               {3, 0, "SPKR", " Very "},
               {5, 0, "SPKR", " EXTREMELY "},
               {1.5, 1, "SPKRTL", " "},
               {3, 1, "SPKRT", " Very "}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.facts.SuperchargerType = k.type;
    c.facts.RootsMaxBoost = 100;
    c.Flat(row::KnockIndexRow, k.knock);
    if (k.type) c.Flat(row::IntakeVacuumRow, 8);
    EXPECT_EQ(WordOf(c, k.keyword), k.word) << k.knock;
    EXPECT_TRUE(Has(c, "SPKRSF"));
  }
}

TEST(AnalysisRules, InjectorsOnlyWhenFuelInjected) {
  AnalysisCase c;
  c.Flat(row::InjectorDutyRow, 130);
  EXPECT_FALSE(Has(c, "INJCTOR"));
  // Without the flag a duty of 130 is ignored; with it 130 is graded, while 100 is not yet too
  // much.
  c.facts.FuelInjectedFlag = 1;
  EXPECT_EQ(WordOf(c, "INJCTOR"), " Very ");
  c.Flat(row::InjectorDutyRow, 100);
  EXPECT_FALSE(Has(c, "INJCTOR"));
}

TEST(AnalysisRules, ImpellerSpeedSplicesTheStoredSafeSpeed) {
  AnalysisCase c;
  c.facts.SuperchargerType = 2;
  c.facts.CentMaxBoost = 100;
  c.facts.MaxSafeImpellerRpm = 50000;
  // This text goes into the request as stored, without the leading blank of the other RPM texts.
  // It must not stay behind: PEPILO85 comes later and carries 6000 again.
  c.facts.MaxSafeImpellerRpmText = "50000";
  c.Flat(row::IntakeVacuumRow, 8).Flat(row::ImpellerRpmRow, 60000);
  c.facts.ExhaustToIntakeAreaPercent = 60;  // a later paragraph, to see the RPM text put back
  auto requests = c.Requests();
  auto r = Find(requests, "CENTRPM");
  ASSERT_TRUE(r);
  EXPECT_EQ(GradeWord(r->Grade, ""), " Very ");
  EXPECT_EQ(r->RpmText, "50000");
  EXPECT_EQ(Find(requests, "PEPILO85")->RpmText, " 6000");
}

TEST(AnalysisRules, SurgeGrades) {
  AnalysisCase c;
  c.Flat(row::SurgePercentRow, 25);
  EXPECT_EQ(WordOf(c, "SURGE"), " Very ");
}

TEST(AnalysisRules, ExhaustToIntakeAreaReferenceDependsOnInductionAndNitrous) {
  // The reference is 75 for a naturally aspirated or turbocharged engine, and 85 for a centrifugal
  // supercharger or with nitrous on. The ratio 68 shows the effect: 7 under 75 is somewhat low, 17
  // under 85 is very low.
  struct Case {
    double ratio;
    double type;
    double nitrousOff;
    const char* keyword;
    const char* word;
  } cases[] = {
      {68, 0, 1, "PEPILO75", " somewhat "}, {92, 0, 1, "PEPIHI75", " Very "},
      {68, 0, 0, "PEPILO85", " Very "},     {49, 3, 1, "PEPILO75", " EXTREMELY "},
      {95, 2, 1, "PEPIHI85", " somewhat "},
  };
  for (const Case& k : cases) {
    AnalysisCase c;
    c.facts.SuperchargerType = k.type;
    c.facts.WastegateLimit = c.facts.CentMaxBoost = 100;
    c.facts.NitrousOff = k.nitrousOff;
    if (k.type) c.Flat(row::IntakeVacuumRow, 8);
    c.facts.ExhaustToIntakeAreaPercent = k.ratio;
    EXPECT_EQ(WordOf(c, k.keyword), k.word) << k.ratio;
    std::string side = std::string(k.keyword).substr(4, 2);
    EXPECT_TRUE(Has(c, "PEPISF" + side));
  }
}

TEST(AnalysisRules, DynamicCompressionBands) {
  // 9 is still quiet while 9.5 is high, so the upper limit lies between them. The dash marks a row
  // that expects neither paragraph.
  struct Case {
    double dcr;
    const char* keyword;
    const char* word;
  } cases[] = {{6.5, "DYNCRLO", " somewhat "},   {5.5, "DYNCRLO", " Very "},
               {4.9, "DYNCRLO", " EXTREMELY "},  {9.5, "DYNCRHI", " somewhat "},
               {11.5, "DYNCRHI", " EXTREMELY "}, {9, "-", "-"}};
  for (const Case& k : cases) {
    AnalysisCase c;
    c.facts.DynamicCompressionRatio = k.dcr;
    if (std::string(k.keyword) == "-") {
      EXPECT_FALSE(Has(c, "DYNCRLO") || Has(c, "DYNCRHI"));
      continue;
    }
    EXPECT_EQ(WordOf(c, k.keyword), k.word) << k.dcr;
  }
}

TEST(AnalysisRules, IdleVacuumByApplication) {
  struct Case {
    int app;
    double vacuum;
    const char* keyword;
    const char* word;
  } cases[] = {
      {0, 14, "IDLELOM", " somewhat "}, {0, 10, "IDLELOM", " Very "},
      {0, 8, "IDLELOM", " EXTREMELY "}, {0, 25, "-", "-"},
      {1, 8, "IDLELOS", " somewhat "},  {1, 19, "IDLEHIS", " Very "},
      {2, 13, "IDLEHIR", " Very "},     {2, 2, "-", "-"},
  };
  for (const Case& k : cases) {
    AnalysisCase c;
    c.App(k.app);
    c.facts.IdleVacuumInHg = k.vacuum;
    auto requests = c.Requests();
    bool any = false;
    for (const ParagraphRequest& r : requests) any |= r.Keyword.rfind("IDLE", 0) == 0;
    if (std::string(k.keyword) == "-") {
      EXPECT_FALSE(any) << k.app << " " << k.vacuum;
      continue;
    }
    EXPECT_EQ(WordOf(c, k.keyword), k.word) << k.app << " " << k.vacuum;
    std::string side = std::string(k.keyword).substr(4, 2);
    // The idle advice closes the list in these cases. LO or HI is taken from characters 4 and 5 of
    // the keyword, so IDLELOM goes with IDLELOSF.
    EXPECT_EQ(requests.back().Keyword, "IDLE" + side + "SF");
  }
}

TEST(AnalysisRules, NothingChosenCountsAsFullRace) {
  AnalysisCase c;
  // An index of -1 is treated like 2, whose keywords end in R; at a pressure of 0 that gives
  // EXHBPTYR.
  c.App(-1).Flat(row::ExhaustBackPressureRow, 0);
  EXPECT_TRUE(Has(c, "EXHBPTYR"));
}

TEST(AnalysisRules, EmptyResultsDoNotDivideByZero) {
  AnalysisCase c;
  c.facts = AnalysisFacts{};
  // Gives the velocity and tuning rules a figure to compare with while the cylinder count, the
  // displacement and the rows stay empty.
  c.facts.TargetIntakeVelocity = 300;
  c.facts.HelmholtzRpm = 5000;
  auto requests = c.Requests();  // must not crash; every figure reads 0
  auto fuel = Find(requests, "FUEL");
  ASSERT_TRUE(fuel);
  EXPECT_EQ(fuel->PerCylinderText, "0");
}

// Results whose engine's specs could not be read (a test whose specs were
// lost): the report grades what the table shows and nothing that needs a
// spec, whatever the specs would have said.
TEST(AnalysisRules, WithoutItsSpecsTheReportTellsOnlyWhatTheTableShows) {
  // Boost, knock, an impeller over its speed and figures of the box that
  // the specs' rules would grade.
  const auto boosted = [] {
    AnalysisCase c;
    c.Flat(row::IntakeVacuumRow, 14).Flat(row::KnockIndexRow, 5).Flat(row::ImpellerRpmRow, 60000);
    c.facts.ExhaustToIntakeAreaPercent = 40;
    c.facts.DynamicCompressionRatio = 12;
    c.facts.IdleVacuumInHg = 2;
    c.facts.EstimateStartingPoints = 1;
    c.facts.RecommendationRpm = 6000;
    return c;
  };
  AnalysisCase centrifugal = boosted();
  centrifugal.facts.SuperchargerType = 2;
  centrifugal.facts.CentMaxBoost = 12;
  centrifugal.facts.MaxSafeImpellerRpm = 40000;
  centrifugal.facts.NitrousOff = 0;
  AnalysisCase diesel = boosted();
  diesel.facts.SuperchargerType = 3;
  diesel.facts.WastegateLimit = 30;
  diesel.facts.CompressionIgnition = true;
  // With their specs read the two engines differ, which gives the equality below its meaning: the
  // difference must vanish once SpecsRead is false.
  ASSERT_NE(centrifugal.Keywords(), diesel.Keywords());

  for (AnalysisCase* c : {&centrifugal, &diesel}) {
    c->facts.SpecsRead = false;
    c->facts.TableShowsBoost = true;
  }
  const Keys keys = centrifugal.Keywords();
  EXPECT_EQ(diesel.Keywords(), keys);
  const char* const ofSpecs[] = {"FUEL",    "INT14", "INTIR", "SCB",    "SCLIM",  "SCTLIM", "SCCSF",
                                 "SCTSF",   "SCRSF", "SCSF",  "SCOVLP", "RANDM",  "SANDR",  "SPKR",
                                 "CENTRPM", "PEPI",  "DYNCR", "IDLE",   "MTCRPM", "NMTCRPM"};
  // Matches by prefix, so SCB covers the boost grades, and SPKR the knock paragraphs with their
  // various endings.
  for (const char* start : ofSpecs)
    for (const std::string& key : keys) EXPECT_NE(key.rfind(start, 0), 0u) << key;
  // What the table shows of boost still counts: the supercharged targets.
  EXPECT_TRUE(Has(centrifugal, "VELO130"));
  // Without boost in its table the engine is graded as naturally aspirated.
  centrifugal.facts.TableShowsBoost = false;
  // The fixture's efficiency tops out at 95, short of 130 but past the 90 asked of a naturally
  // aspirated Street/Strip engine.
  EXPECT_FALSE(Has(centrifugal, "VELO130"));
}

}  // namespace
}  // namespace vm
