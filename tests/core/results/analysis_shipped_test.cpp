// The shipped ANALYS folder holds a paragraph for every keyword the rules
// can form, each laid out the way its rule splices it, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::AnalysisCase;

// Both tests work from one sampled map: random engines are run through the rules, and each keyword
// they form is kept with a request that formed it. The first test compares this set with the
// sampled keywords and then with the file names in ANALYS, so a new keyword needs an entry here as
// well as its file. The second reads each keyword's file and checks its shape against the kept
// request.
const std::set<std::string> kKeywords = {
    "TQNOTPK",  "HPNOTPK",  "HITQPCI",  "EXHBPTYM", "EXHBPTYS", "EXHBPTYR", "EXHBPLOM", "EXHBPLOS",
    "EXHBPHIM", "EXHBPHIS", "EXHBPHIR", "EXHTURBO", "EXHBPSF",  "INTIR",    "INT14",    "SCBLOTM",
    "SCBLOTS",  "SCBLOTR",  "SCBLOSM",  "SCBLOSS",  "SCBLOSR",  "SCBHITM",  "SCBHISM",  "SCTLIM",
    "SCLIM",    "SCRSF",    "SCCSF",    "SCTSF",    "SCSF",     "RANDM",    "SANDR",    "SCOVLP",
    "VELO80",   "VELO90",   "VELO100",  "VELO120",  "VELO130",  "VELO150",  "VESF",     "VESCSF",
    "FUEL",     "FUEL1",    "FUELSF",   "MXTR",     "MXTRSF",   "MECHEF",   "MECHEFSF", "SHRTCM",
    "SHRTCS",   "SHRTCR",   "SHRTCSC",  "MACHLO",   "MACHHI",   "MACHSF",   "MTCRPMC",  "NMTCRPMC",
    "PSSPD",    "PSSPDMX",  "PSSPDSFM", "PSSPDSFS", "PSSPDSFR", "NOHELM",   "INVELLO",  "INVELHI",
    "INVELSF",  "HELMLO",   "HELMTQ",   "HELMHP",   "HELMHI",   "INTNPM",   "INTNPS",   "INTNPR",
    "INTNPSF",  "MTCRPMR",  "NMTCRPMR", "EXVELLO",  "EXVELHI",  "VLVTSS",   "VLVTSSSF", "SPKR",
    "SPKRL",    "SPKRT",    "SPKRTL",   "SPKRSF",   "INJCTOR",  "CENTRPM",  "SURGE",    "PEPILO75",
    "PEPIHI75", "PEPILO85", "PEPIHI85", "PEPISFLO", "PEPISFHI", "DYNCRLO",  "DYNCRHI",  "IDLELOM",
    "IDLELOS",  "IDLEHIS",  "IDLEHIR",  "IDLELOSF", "IDLEHISF"};

// Many engines at once: every figure the rules grade drawn across its
// thresholds, with a fixed seed so each run sees the same engines.
std::map<std::string, ParagraphRequest> DrawKeywords() {
  // The standard fixes the numbers mt19937 yields but not how the distributions use them, so
  // another standard library may draw other engines from this seed. Adding or moving a draw also
  // shifts every draw after it.
  std::mt19937 random(18);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(random); };
  // Yields 0 to n - 1, so pick(2) serves as a coin flip and pick(10) is zero about one time in
  // ten.
  auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(random); };
  std::map<std::string, ParagraphRequest> formed;
  for (int i = 0; i < 20000; ++i) {
    AnalysisCase c;
    // The columns filled run from 1 to 5; column 0 is left as the case set it up.
    for (int p = 1; p <= 5; ++p) {
      c.facts.Rows[row::TorqueRow][p] = u(200, 600);
      c.facts.Rows[row::PowerRow][p] = u(100, 700);
      c.facts.Rows[row::MechanicalEfficiencyRow][p] = u(60, 95);
      const char* toss[] = {"None", "Int", "Exh", "In&Ex", "PmpUp", " "};
      // Three draws in four give "None" outright and the rest take any of the six texts, so valve
      // toss stays the exception: "None" comes up in about 19 of 24 points.
      c.facts.ValveTossTexts[p] = pick(4) ? "None" : toss[pick(6)];
    }
    // An exact zero practically never comes out of a continuous draw, so about one engine in five
    // is given it outright. Surge, target intake velocity and Helmholtz RPM get their zeros the
    // same way.
    c.Flat(row::ExhaustBackPressureRow, pick(5) ? u(0, 20) : 0)
        .Flat(row::IntakeVacuumRow, u(0, 30));
    c.Flat(row::VolEffRow, u(40, 170)).Flat(row::FuelFlowRow, u(50, 400));
    c.Flat(row::MixtureQualityRow, u(50, 100)).Flat(row::ShortCircuitRow, u(0, 8));
    c.Flat(row::PistonSpeedRow, u(2000, 4500)).Flat(row::PortDepressionRow, u(0, 8));
    c.Flat(row::IntakeVelocityRow, u(100, 600)).Flat(row::ExhaustVelocityRow, u(100, 700));
    c.Flat(row::MachIndexRow, u(0.2, 0.9)).Flat(row::KnockIndexRow, u(0, 6));
    c.Flat(row::InjectorDutyRow, u(50, 200)).Flat(row::ImpellerRpmRow, u(20000, 90000));
    c.Flat(row::SurgePercentRow, pick(2) ? 0 : u(0, 60));
    c.facts.OverlapTimeArea = u(0, 20);
    c.facts.ExhaustToIntakeAreaPercent = u(40, 120);
    c.facts.DynamicCompressionRatio = u(4, 12);
    c.facts.IdleVacuumInHg = u(0, 25);
    c.facts.TargetIntakeVelocity = pick(10) ? u(200, 400) : 0;
    c.facts.HelmholtzRpm = pick(10) ? u(2000, 9000) : 0;
    // One draw is shared, so the three boost limits are equal within an engine.
    c.facts.WastegateLimit = c.facts.CentMaxBoost = c.facts.RootsMaxBoost = u(5, 40);
    c.facts.ManifoldType = pick(8);
    c.facts.FuelType = pick(3);
    c.facts.NitrousOff = pick(2);
    c.facts.SuperchargerType = pick(4);
    c.facts.RootsLeakage = pick(7);
    c.facts.MaxSafeImpellerRpm = u(40000, 70000);
    c.facts.EstimateStartingPoints = pick(2);
    c.facts.FuelInjectedFlag = pick(2);
    // Whole steps of 500 from 4000 to 8000, for example 4000 + 500 * 8 = 8000.
    int d = 4000 + 500 * pick(9);
    c.entries.RpmEntry = std::to_string(d);
    // Half the engines are recommended at the entered RPM and the others at 5000, so both matching
    // and differing pairs occur; they also match when d happens to be 5000.
    c.facts.RecommendationRpm = pick(2) ? d : 5000;
    c.entries.ShortForm = pick(2);
    c.App(pick(4) - 1);
    // emplace keeps the first request seen for a keyword and ignores later ones, so the layout
    // test judges a file by the Grade and SpliceRpm of that first request.
    for (const ParagraphRequest& r : c.Requests()) formed.emplace(r.Keyword, r);
  }
  return formed;
}

// The static local is filled on the first call, so the 20000 engines are drawn once and both tests
// see the same map.
const std::map<std::string, ParagraphRequest>& FormedKeywords() {
  static const auto formed = DrawKeywords();
  return formed;
}

// The items of each line of a file.
std::vector<std::vector<std::string>> LineItems(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> lines;
  // A file that does not open gives no lines, which the layout test reports as an empty file under
  // its keyword.
  auto file = TextReader::Open(path);
  std::string line;
  while (file && file->ReadLine(line)) {
    TextReader items(line);
    std::vector<std::string> parts;
    std::string item;
    while (!items.AtEnd() && items.ReadItem(item)) parts.push_back(item);
    // An empty line is recorded as one empty item, because the layout test expects a width of 1
    // from a line without splices.
    if (line.empty()) parts.push_back("");
    lines.push_back(parts);
  }
  return lines;
}

TEST(ShippedParagraphs, EveryKeywordTheRulesFormHasItsFile) {
  const auto folder = testing::ShippedDataDir() / "ANALYS";
  const auto& formed = FormedKeywords();
  std::set<std::string> names;
  for (const auto& [keyword, request] : formed) names.insert(keyword);
  // Set equality fails both ways: on a keyword the rules form that is not listed, and on a listed
  // one that no drawn engine reached. After changing a threshold, check that the ranges in
  // DrawKeywords still straddle it.
  EXPECT_EQ(names, kKeywords);
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.insert(entry.path().filename().string());
  // Every directory entry counts, so a stray file or subfolder in ANALYS fails here just as a
  // missing paragraph does.
  EXPECT_EQ(files, kKeywords);
}

TEST(ShippedParagraphs, EachFileIsLaidOutForItsSplices) {
  const auto folder = testing::ShippedDataDir() / "ANALYS";
  for (const auto& [keyword, request] : FormedKeywords()) {
    auto lines = LineItems(folder / keyword);
    // The ASSERT checks end the whole test at the first bad file, since the indexing below relies
    // on them; the EXPECT checks let the remaining files be examined.
    ASSERT_FALSE(lines.empty()) << keyword;
    ASSERT_LE(lines.size(), 30u) << keyword;
    // One item per line is the default, and a verbatim paragraph keeps it throughout. The other
    // grades raise the count on the lines where values are spliced between items.
    std::vector<std::size_t> widths(lines.size(), 1);
    if (request.Grade != kGradeVerbatim) {
      ASSERT_GE(lines.size(), 3u) << keyword;
      widths[1] = 2;
      // The third line holds four items when an RPM is spliced in as well, otherwise two.
      widths[2] = request.SpliceRpm ? 4 : 2;
      // Only three lines are assured at this point, so at() is used for the fifth: a shorter file
      // throws and fails the test rather than writing past the vector.
      if (request.Grade == kGradeFuelLayout) widths.at(4) = 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), widths[i]) << keyword << " line " << i + 1;
      // A spliced line must never be one the short report drops.
      if (widths[i] > 1) {
        // rfind with position 0 tests only the start of the text, so this fails when the first
        // item begins with four blanks.
        EXPECT_NE(lines[i][0].rfind("    ", 0), 0u) << keyword << " " << i + 1;
      }
      for (const std::string& item : lines[i]) EXPECT_LE(item.size(), 76u) << keyword;
    }
  }
}

}  // namespace
}  // namespace vm
