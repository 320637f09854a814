// The engine input specs printed after the report: engine variants made
// from the shipped V8 and what each prints, every item of every table, the
// column layout, and when the specs are left out of the report.
#include <gtest/gtest.h>

#include <map>

#include "engine/spec_help_file.h"
#include "engine/spec_slots.h"
#include "specs_fixture.h"

namespace vm {
namespace {

using testing::SpecsFixture;

// Runs the shipped engine unchanged, so each title expected here comes from the file's own
// settings. The titles of the short block and the calculation conditions are checked with their
// file names, the others only up to "File: ".
TEST(SpecsPrintout, TheShippedV8PrintsEverySectionItUsesOnPagesOfTheirOwn) {
  SpecsFixture f;
  ASSERT_EQ(f.Print(), PrintOutcome::Printed);
  for (const char* title :
       {"Short Block, File: 350 SB V8 Street", "Head(s), File: ", "Intake System, File: ",
        "Fuel Delivery, File: ", "Exhaust System, File: ", "Cam/Valve Train, File: ",
        "Valve Train Dynamics, File: ", "Calculation Conditions, File: 350 SB V8 Street.QRV"}) {
    EXPECT_TRUE(f.Has(title)) << title;
  }
  // The comma matters: "Use Nitrous Oxide" is a row of the calculation conditions and prints even
  // with no nitrous in use, so only "Nitrous Oxide," picks out the section's title.
  EXPECT_FALSE(f.Has("Roots S/C"));
  EXPECT_FALSE(f.Has("Nitrous Oxide,"));
  EXPECT_TRUE(f.prompter.shown.empty());
  EXPECT_TRUE(f.canvas.Finished());
  // The results page, then specs pages that each open with their header
  // and close with the double box.
  ASSERT_GE(f.canvas.Pages(), 3);
  // Page 1 holds the results, so the specs start on page 2. The two texts looked for must be whole
  // texts of the page, not parts of longer ones.
  const std::vector<std::string> second = f.canvas.Texts(2);
  EXPECT_NE(std::find(second.begin(), second.end(), "Engine Input Specs"), second.end());
  EXPECT_NE(std::find(second.begin(), second.end(), "Page: 2"), second.end());
  // A double box is two rectangles, so the total must be twice the page count, the results page
  // included. With 3 pages that makes 6.
  int boxes = 0;
  for (const CanvasOp& op : f.canvas.Ops()) boxes += op.kind == CanvasOp::Rectangle;
  EXPECT_EQ(boxes, 2 * f.canvas.Pages());
  // The last operation of all being a rectangle shows that the last page was closed with its box
  // too, and that nothing was drawn after it.
  EXPECT_EQ(f.canvas.Ops().back().kind, CanvasOp::Rectangle);
}

// Positions in the strings count from 0, so left edge column 8 is index 7. A name at +4 is then
// index 11, its value at +33 index 40, the right part at +40 index 47 and the right value at +73
// index 80.
TEST(SpecsPrintout, RowsStandInTheirCharacterColumns) {
  SpecsFixture f;
  // In the expected Bore row, 11 blanks, 8 letters and 21 blanks reach index 40. The 5 characters
  // of "4.000" and 6 blanks then reach 51, which is the right part's 47 plus the same indent of 4.
  f.Print();
  // Name at +4, value at +33, right part from +40 with its value at +73;
  // the left edge is column 8.
  EXPECT_EQ(f.LineWith("Bore, in"), std::string(11, ' ') + "Bore, in" + std::string(21, ' ') +
                                        "4.000" + std::string(6, ' ') +
                                        "Fan Type: No Fan (Engine Dyno)");
  // The same sums for a right-hand row: its name at 47 + 4 = 51 and its value at 7 + 73 = 80.
  const std::string stroke = f.LineWith("Lobe Separation");
  EXPECT_EQ(stroke.find("Lobe Separation"), 51u);
  EXPECT_EQ(stroke.find("110.0"), 80u);
  EXPECT_EQ(f.LineWith("Short Block, File:").find("Short"), 7u);
  EXPECT_EQ(f.LineWith("Block/Pistons/Rods").find("Block"), 9u);
  // Group headings are indented by 2, not 4: the left one starts at 7 + 2 = 9. Its 18 letters and
  // 20 blanks reach 47, where the right part starts with its own two blanks.
  EXPECT_EQ(f.LineWith("Combustion Chamber"),
            std::string(9, ' ') + "Combustion Chamber" + std::string(20, ' ') + "  Miscellaneous");
}

// Section titles and column headers stand over the rules drawn under them
// and never on the line printed before them.
TEST(SpecsPrintout, NoPrintedLineOverlapsAnother) {
  // A comment adds a line and a rule below a title, which changes the spacing there, so the
  // distances are checked both with and without one.
  for (bool comments : {false, true}) {
    SpecsFixture f;
    f.options.IncludeEngineComments = comments;
    f.engine.ComponentComments[kHead] = "Ported and flowed";
    f.Print();
    // Heights start afresh on each page, so texts may be compared only with others of the same
    // page. The pointers point into the canvas's list, which must not change while they are in
    // use.
    std::map<int, std::vector<const CanvasOp*>> pages;
    for (const CanvasOp& op : f.canvas.Ops()) {
      if (op.kind == CanvasOp::Text) pages[op.page].push_back(&op);
    }
    for (auto& [page, texts] : pages) {
      std::sort(texts.begin(), texts.end(),
                [](const CanvasOp* a, const CanvasOp* b) { return a->y < b->y; });
      for (std::size_t i = 1; i < texts.size(); ++i) {
        const CanvasOp& above = *texts[i - 1];
        const CanvasOp& below = *texts[i];
        // Texts at exactly the same height are the parts of one printed line and may stand side by
        // side, so they are not measured against each other.
        if (below.y == above.y) continue;
        // A line needs 1.2 times its font size, at 20 units to the point: 11 x 20 x 1.2 = 264
        // units at 11 points. The size of the upper text counts, as it is the one that could be
        // printed over. The 1e-6 takes up floating-point rounding.
        EXPECT_GE(below.y - above.y + 1e-6, above.size * 20 * 1.2)
            << "page " << page << ": \"" << below.text << "\" on \"" << above.text << "\"";
      }
    }
    // The double rule runs under the title, below its line and above the
    // line printed next.
    const auto title =
        std::find_if(f.canvas.Ops().begin(), f.canvas.Ops().end(),
                     [](const CanvasOp& op) { return op.text.rfind("Head(s), File:", 0) == 0; });
    ASSERT_NE(title, f.canvas.Ops().end());
    // This relies on drawing order: the two lines of the double rule must be the very next
    // operations after the title's text. The two kind checks below fail if anything is drawn
    // between them.
    const CanvasOp& rule = *(title + 1);
    const CanvasOp& second = *(title + 2);
    ASSERT_EQ(rule.kind, CanvasOp::Line);
    ASSERT_EQ(second.kind, CanvasOp::Line);
    // The search starts one past the title, as it would otherwise find the title itself. With
    // comments on, the text found is the head's comment; without them, the first text of the
    // table.
    const auto next = std::find_if(title + 1, f.canvas.Ops().end(),
                                   [](const CanvasOp& op) { return op.kind == CanvasOp::Text; });
    ASSERT_NE(next, f.canvas.Ops().end());
    // 264 is the height of one line at 11 points (11 x 20 x 1.2), so the rule can not cross the
    // title's letters.
    EXPECT_GE(rule.y, title->y + 264);
    EXPECT_LE(second.y, next->y);
  }
}

TEST(SpecsPrintout, DotMatrixMovesTheTablesLeft) {
  SpecsFixture f;
  f.options.DotMatrix = true;
  f.Print();
  // Compared with the normal layout the title goes from index 7 to 3, but the names go from 11 to
  // 5, so their indent under the title shrinks from 4 to 2 as well.
  EXPECT_EQ(f.LineWith("Short Block, File:").find("Short"), 3u);
  EXPECT_EQ(f.LineWith("Bore, in").find("Bore"), 5u);
}

// A long left value is printed whole; the right part of its row follows on
// the next line, in its own column.
TEST(SpecsPrintout, ALongLeftValueIsPrintedWholeAndTheRightPartFollowsIt) {
  SpecsFixture f;
  // Twelve characters starting at index 40 run up to index 51, past the right part's start at 47,
  // so the two can not share a line.
  f.engine.SpecStore[slot::Bore] = "4.0000000001";
  f.Print();
  const std::string bore = f.LineWith("Bore, in");
  EXPECT_EQ(bore.find("Bore"), 11u);
  EXPECT_EQ(bore.find("4.0000000001"), 40u);
  const std::string fan = f.LineWith("Fan Type:");
  // The right part keeps its four blanks of indent on the line of its own: they start at 47 and
  // the label at 51, just as when it shares a row.
  EXPECT_EQ(fan.find("    Fan Type:"), 47u);
  EXPECT_EQ(fan.find("Bore"), std::string::npos);
}

// A right-column text too long for the frame goes on under its first
// letter on the next line; nothing of it is lost.
TEST(SpecsPrintout, ARightTextLongerThanTheFrameWrapsWhole) {
  SpecsFixture f;
  f.engine.SpecStore[slot::CrankDesign] = "2";
  f.Print();
  const std::vector<std::string> lines = f.Lines();
  // The lines are ordered by page and then by height, so the element after the one found is the
  // line printed just below it.
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Crank Design: Knife-Edged") != std::string::npos;
  });
  ASSERT_NE(first, lines.end());
  ASSERT_NE(first + 1, lines.end());
  const std::size_t label = first->find("Crank Design:");
  std::string whole = first->substr(label);
  const std::string& next = *(first + 1);
  EXPECT_EQ(next.find_first_not_of(' '), label) << next;
  // The blank at which the text was broken is gone from the end of the first line, as trailing
  // blanks are dropped, so one is put back before the two halves are compared with the full
  // wording.
  whole += " " + next.substr(label);
  EXPECT_EQ(whole, "Crank Design: Knife-Edged Crank, Tray and Scraper");
}

// One change to the shipped V8 and its effect on the printed specs. An empty list of specs means
// the engine is printed as shipped.
struct Variant {
  // Also becomes the test's name, with everything but letters and digits turned into underscores,
  // so two variants must still differ after that.
  const char* what;
  // Slot numbers with the text to put there. Slots not listed keep the value from the engine file.
  std::vector<std::pair<int, std::string>> specs;
  // Pairs of a text and what its line holds besides ("" just the text).
  std::vector<std::pair<std::string, std::string>> printed;
  // Texts that must not occur anywhere in the printed lines, not even as part of a longer one.
  std::vector<std::string> absent;
};

class SpecsVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(SpecsVariant, PrintsItsLines) {
  SpecsFixture f;
  for (const auto& [s, value] : GetParam().specs)
    f.engine.SpecStore[static_cast<std::size_t>(s)] = value;
  f.Print();
  // Only the first line holding the text is looked at. "Actual Valve Lash, in" is also part of
  // "Exh Actual Valve Lash, in", so for such names the order of printing decides which row is
  // tested.
  for (const auto& [text, holds] : GetParam().printed) {
    const std::string line = f.LineWith(text);
    // This check is needed beside the next one: searching for "" succeeds even in an empty line,
    // so a missing row with nothing else to hold would otherwise pass.
    EXPECT_FALSE(line.empty()) << text;
    EXPECT_NE(line.find(holds), std::string::npos) << line << " lacks " << holds;
  }
  for (const std::string& text : GetParam().absent) EXPECT_FALSE(f.Has(text)) << text;
}

// Two expected texts are worked out from the specs. Centerlines of 110 exhaust and 106 intake give
// (110 - 106) / 2 = 2 degrees of advance; swapped they give the same retard, and equal ones
// "Straight Up". The 50-character intake cam path is cut to its last 30 characters behind two
// dots, so that the file's name stays readable.
INSTANTIATE_TEST_SUITE_P(
    EngineVariants, SpecsVariant,
    ::testing::Values(
        Variant{"calculated bearing and inertia values",
                {},
                {{"Brngs: .55 Typ Small Journal", ""},
                 {"Engine Inertia/Crank Design", ""},
                 {"Inertia: Eng Only", ""},
                 {"Crank Design: ", ""}},
                {"Bearing Size", "Pstn Skrt: .55"}},
        Variant{"typed bearing and inertia values",
                {{slot::BearingSize, "1.1"}, {slot::RotatingInertia, "2.5"}},
                {{"Bearing Size", "1.1"}, {"Inertia, Lb x Ft^2", "2.5"}},
                {"Brngs:", "Inertia:"}},
        Variant{"hydraulic lifters",
                {},
                {{"Actual Valve Lash, in", "hyd"},
                 {"Exh Actual Valve Lash, in", "hyd"},
                 {"Exh Designed Valve Lash, in", "hyd"}},
                {}},
        Variant{"no fuel calculation", {{slot::FuelCalcOff, "1"}}, {}, {"Fuel Delivery"}},
        Variant{"carburettor",
                {},
                {{"Injector Rating, lb/hr", "na"},
                 {"Total # Injectors on Engine", "na"},
                 {"Power Valve:", ""},
                 {"Air Bleed:", ""},
                 {"# Primary Venturis", "2"},
                 {"Carburetor(s)", "Manifold Specs (1 runner /cyl)"}},
                {"Pres Contrl:", "Firing:"}},
        Variant{"throttle bodies",
                {{slot::ManifoldType, "3"}},
                {{"Pres Contrl:", ""},
                 {"Firing:", ""},
                 {"# Primary Venturis", "na"},
                 {"Power Valve", "na"},
                 {"Throttle Body(s)", ""}},
                {"Air Bleed:"}},
        Variant{"roots supercharger",
                {{slot::SuperchargerType, "1"}},
                {{"Plenum not used: Supercharged", ""},
                 {"Plenum Volume, cu in", "na"},
                 {"Type for S/C:", ""},
                 {"Roots S/C, File: ", ""},
                 {"Leakage:", ""}},
                {"Centrifugal S/C", "Turbocharger"}},
        Variant{"centrifugal supercharger",
                {{slot::SuperchargerType, "2"}},
                {{"Centrifugal S/C, File: ", ""}, {"Island RPM", ""}, {"# Superchargers:", ""}},
                {"Roots S/C", "Turbocharger"}},
        Variant{"turbocharger",
                {{slot::SuperchargerType, "3"}},
                {{"Plenum not used: Turbocharged", ""},
                 {"Type for turbo:", ""},
                 {"Turbocharger, File: ", ""},
                 {"1st Stage Turbo", "General Specs"},
                 {"# Turbos/Stgs:", ""},
                 {"Intercooler CFM Rating", ""}},
                {"Roots S/C", "2nd Stage"}},
        Variant{"centrifugal into roots",
                {{slot::SuperchargerType, "4"}},
                {{"Roots S/C, File: ", ""}},
                {"Centrifugal S/C"}},
        Variant{"entered plenum",
                {{slot::EstimatePlenumSpecs, "0"}},
                {{"Plenum Volume, cu in", ""}, {"Eff Carb or TB Length, in", ""}},
                {}},
        Variant{"no secondaries",
                {{slot::HasSecondaryThrottles, "0"}},
                {{"Secondary Throttles", "na"}},
                {"Secondaries:"}},
        Variant{"header design 0",
                {{slot::ExhaustDesign, "0"}},
                {{"Section 2 or Exit Dia", "na"}, {"Section 3, Length, in", "na"}},
                {}},
        Variant{"header design 3",
                {{slot::ExhaustDesign, "3"}, {slot::HeaderSection3Length, "9.5"}},
                {{"Section 3, Length, in", "9.5"}},
                {}},
        Variant{"no collector",
                {{slot::CollectorModel, "0"}},
                {{"Collector (not used)", ""}, {"Collector Length, in", "na"}},
                {}},
        Variant{"detailed collector",
                {{slot::CollectorModel, "2"}, {slot::CollectorTaper, "7.5"}},
                {{"Collector (Detailed)", ""}, {"Collector Taper, deg", "7.5"}},
                {}},
        Variant{"open headers",
                {{slot::OpenHeaders, "1"}},
                {{"Exh System CFM Rating", "na"}, {"Open Exhaust System", ""}},
                {}},
        Variant{"cam advanced",
                {{slot::ExhaustCenterline, "110"}, {slot::IntakeCenterline, "106"}},
                {{"Total Cam Adv: 2. Advance", ""}},
                {}},
        Variant{"cam retarded",
                {{slot::ExhaustCenterline, "106"}, {slot::IntakeCenterline, "110"}},
                {{"Total Cam Adv: 2. Retard", ""}},
                {}},
        Variant{"cam straight up",
                {{slot::ExhaustCenterline, "108"}, {slot::IntakeCenterline, "108"}},
                {{"Total Cam Adv: Straight Up", ""}},
                {}},
        Variant{"solid lifters",
                {{slot::IntakeProfileType, "5"},
                 {slot::ExhaustProfileType, "5"},
                 {slot::IntakeActualLash, ".022"},
                 {slot::ExhaustActualLash, ".024"}},
                {{"Actual Valve Lash, in", ".022"}, {"Exh Actual Valve Lash, in", ".024"}},
                {}},
        Variant{"exhaust cam file only",
                {{slot::ExhaustUseCamFile, "1"}, {slot::ExhaustCamFile, "CAMFILES\\EXH.CAM"}},
                {{"Exh Use a Cam File", "Yes"},
                 {"Exhaust Duration", "na"},
                 {"Cam File: CAMFILES\\EXH.CAM", ""},
                 {"Overall Cam Specs", ""},
                 {"Lobe Separation", ""},
                 {"Lift for Rating:", ""}},
                {}},
        Variant{"intake cam file",
                {{slot::IntakeUseCamFile, "1"},
                 {slot::IntakeCamFile, "C:\\A VERY LONG FOLDER NAME\\OF CAM FILES\\INTAKE.CAM"},
                 {slot::IntakeProfileType, "5"}},
                {{"Use a Cam File", "Yes"},
                 {"Intake Duration", "na"},
                 {"Designed Valve Lash, in", "na"},
                 {"Cam File: ..R NAME\\OF CAM FILES\\INTAKE.CAM", ""},
                 {"Dwell Over Nose", "na"},
                 {"Lift for Rating:", ""}},
                {}},
        Variant{"no valve-train dynamics",
                {{slot::CalcValveTrainDynamics, "0"}},
                {},
                {"Valve Train Dynamics"}},
        Variant{"nitrous, one stage",
                {{slot::NitrousOff, "0"},
                 {slot::NitrousSystemType, "1"},
                 {SectionStart[kNitrousOxide] + 5, "3000"}},
                {{"Nitrous Oxide, File: ", ""},
                 {"Use Nitrous Oxide", "Yes"},
                 {"% of Full HP at Start of Inj", "na"},
                 {"1st Stage Starting RPM", "3000"},
                 {"2nd Stage Added HP", "na"}},
                {}},
        Variant{
            "user spark curve, one break point",
            {{slot::SparkMode, "1"}, {slot::SparkCurveType, "0"}, {slot::SparkSetsBurnRate, "1"}},
            {{"Use User Defined Spark Specs", ""},
             {"Spark Curve, File: ", ""},
             {"Specs Give Best Performance", ""},
             {"Advance 2, deg BTDC", "na"},
             {"RPM 4", "na"}},
            {"Program Sets Spark"}},
        Variant{"weather entered",
                {{slot::WeatherMode, "2"}, {slot::WeatherMode + 1, "29.1"}},
                {{"Barometric Pressure", "29.1"}},
                {}},
        Variant{"chassis losses not allowed", {}, {}, {"Chassis Dyno Losses"}}),
    [](const ::testing::TestParamInfo<Variant>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "nitrous, one
      // stage" becomes "nitrous__one_stage". The cast keeps isalnum defined for characters with a
      // negative value.
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Both switches must be on for the flow table to go. The intake coefficient must then print just
// as it was typed, ".62".
TEST(SpecsPrintout, BothFlowCoefficientsInUsePrintNoFlowTable) {
  SpecsFixture f;
  f.engine.SpecStore[slot::IntakeUseSingleFlowCoef] = "1";
  f.engine.SpecStore[slot::ExhaustUseSingleFlowCoef] = "1";
  f.engine.SpecStore[slot::IntakeFlowCoef] = ".62";
  f.Print();
  EXPECT_FALSE(f.Has("Head Flow @"));
  EXPECT_NE(f.LineWith("Int Single Flow Coef").find(".62"), std::string::npos);
}

TEST(SpecsPrintout, CalculationConditionsFollowTheRecommendationsAndChassisPreferences) {
  SpecsFixture f;
  f.Print();
  EXPECT_FALSE(f.Has("RPM for Recommendations"));
  EXPECT_FALSE(f.Has("RPM for HP Peak"));
  // The octane's name prints with no value.
  const std::string octane = f.LineWith("Fuel Octane (R+M)/2");
  // Comparing everything from the name to the end of the line proves that no value follows it,
  // since trailing blanks are already dropped.
  EXPECT_EQ(octane.substr(octane.find("Fuel Octane")), "Fuel Octane (R+M)/2");
  EXPECT_NE(f.LineWith("Use Nitrous Oxide").find("No"), std::string::npos);
  EXPECT_TRUE(f.Has("Program Sets Spark for Best Power"));
  EXPECT_FALSE(f.Has("Chassis Dyno Losses"));

  // A second fixture with both preferences on, so that nothing printed by the first can satisfy
  // these checks.
  SpecsFixture g;
  g.sources.EstimateStartingPoints = 1;
  g.sources.AllowChassisDynoLoss = 1;
  g.Print();
  EXPECT_TRUE(g.Has("  RPM for Recommendations"));
  EXPECT_TRUE(g.Has("RPM for HP Peak"));
  EXPECT_TRUE(g.Has("Chassis Dyno Losses, %"));
  // The expected octane is read from the engine itself, so the check holds whatever value the
  // shipped file has.
  EXPECT_NE(g.LineWith("Fuel Octane").find(g.engine.Item(kCalcConditions, 13)), std::string::npos);
  EXPECT_TRUE(g.Has("Use Nitrous Oxide"));
}

// With every switch set so that each item is reached, every item's name
// of every table prints: the right columns of the short block and the cam
// go on to their last items whatever the help files hold.
TEST(SpecsPrintout, EveryItemOfEveryTablePrintsWithTheShippedHelpFiles) {
  // An engine prints one kind of charger at a time, so the report is made three times, once for
  // each letter that the supercharger prompt is answered with.
  for (const char* letter : {"R", "C", "T"}) {
    SpecsFixture f;
    f.engine.SpecStore[slot::EstimatePlenumSpecs] = "0";
    f.engine.SpecStore[slot::ExhaustUseCamFile] = "1";
    f.engine.SpecStore[slot::ExhaustCamFile] = "CAMFILES\\EXH.CAM";
    f.sources.EstimateStartingPoints = 1;
    f.sources.AllowChassisDynoLoss = 1;
    // The answers are used up in the order of the prompts: the empty one is for the comment, the
    // letter for the supercharger.
    f.Worksheet({"", letter});
    // The number of the help file that belongs to the letter: 9 for R, 10 for C and 11 for T. Only
    // that one of the three is read in this round.
    const int charger = letter[0] == 'R' ? 9 : letter[0] == 'C' ? 10 : 11;
    for (int menu : {1, 2, 3, 4, 5, 6, 8, charger, 12, 13, 14}) {
      const auto specs = ReadSpecHelpFile(menu, false, f.sources.Folder);
      ASSERT_TRUE(specs);
      for (std::size_t item = 0; item < specs->size(); ++item) {
        if ((menu == 12 && item == 14) || (menu == 11 && item >= 6 && item <= 11)) continue;
        // Names start at +4 and values at +33, so 28 characters fit with a blank to spare. A
        // longer caption is compared by that much of it.
        const std::string name = (*specs)[item].caption.substr(0, 28);
        EXPECT_TRUE(f.Has(name)) << "help" << menu << " item " << item << " " << name;
      }
    }
  }
}

TEST(SpecsPrintout, EngineCommentsFollowTheTitlesOfComponentsWithFiles) {
  SpecsFixture f;
  f.options.IncludeEngineComments = true;
  f.engine.ComponentComments[kShortBlock] = "Fresh bore and hone";
  f.engine.ComponentComments[kCamValveTrain] = "Degreed in at 106";
  f.Print();
  const std::vector<std::string> texts = f.canvas.Texts();
  // Gives the index of the first text holding the words, or the number of texts when there is
  // none. A missing comment therefore can not pass as standing right after its title.
  const auto at = [&texts](const std::string& text) {
    return std::find_if(texts.begin(), texts.end(),
                        [&](const std::string& t) { return t.find(text) != std::string::npos; }) -
           texts.begin();
  };
  EXPECT_EQ(at("  Fresh bore and hone"), at("Short Block, File:") + 1);
  EXPECT_EQ(at("  Degreed in at 106"), at("Cam/Valve Train, File:") + 1);
  // Under the title's double rule, a single one of its own above the
  // comment.
  for (const char* comment : {"Fresh bore and hone", "Degreed in at 106"}) {
    SCOPED_TRACE(comment);
    const CanvasOp* title = nullptr;
    const CanvasOp* text = nullptr;
    // The operations are walked in drawing order and the walk stops at the comment, so `title` is
    // left at the last title drawn before it. Without the break it would move on to those of later
    // sections.
    for (const CanvasOp& op : f.canvas.Ops()) {
      if (op.kind != CanvasOp::Text) continue;
      if (op.text.find(comment) != std::string::npos) {
        text = &op;
        break;
      }
      if (op.text.find(", File:") != std::string::npos) title = &op;
    }
    ASSERT_TRUE(title && text);
    int rules = 0;
    for (const CanvasOp& op : f.canvas.Ops()) {
      // Counts the level lines between title and comment, on the comment's page only because
      // heights repeat from page to page. Two belong to the double rule and one to the comment,
      // hence 3.
      rules += op.kind == CanvasOp::Line && op.page == text->page && op.y == op.y2 &&
               op.y > title->y && op.y < text->y;
    }
    EXPECT_EQ(rules, 3);
  }
}

TEST(SpecsPrintout, SpecsOfASavedOrHistoryTestAreNotPrinted) {
  for (int state : {kResultsSavedTest, kResultsHistoryTest}) {
    SpecsFixture f;
    f.results.ResultsState = state;
    ASSERT_EQ(f.Print(), PrintOutcome::Printed);
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    // Only the start of the message is compared; rfind with position 0 matches nowhere but at the
    // beginning.
    EXPECT_EQ(f.prompter.shown[0].text.rfind("The engine specs which produced these test results "
                                             "are not available for printing",
                                             0),
              0u);
    EXPECT_FALSE(f.Has("Short Block"));
    // The report itself is still printed: its results page is there, and no specs page follows it.
    EXPECT_EQ(f.canvas.Pages(), 1);
    EXPECT_TRUE(f.canvas.Finished());
  }
}

// The specs kept with the shown results are those that made them, whatever
// engine is in front and whatever has changed since: printed in its place,
// with no word of their not being available or not matching.
TEST(SpecsPrintout, TheSpecsKeptWithTheResultsArePrintedInsteadOfTheEngineInFront) {
  // The state and the stale flag are those that lead to a message when no specs are kept with the
  // results; the last case has neither.
  struct Case {
    const char* what;
    int state;
    int stale;
  };
  const Case cases[] = {
      {"a saved test", kResultsSavedTest, 0},
      {"a history test", kResultsHistoryTest, 0},
      {"the run's own, specs changed since", kResultsCurrent, 1},
      {"a saved test, an engine opened since", kResultsCurrent, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpecsFixture f;
    EngineData kept = testing::ExampleEngine("454 BB V8 Roots Blown.QRV");
    // The name must differ from that of the engine in front, as the titles are how the two are
    // told apart below.
    kept.ComponentFileNames[kShortBlock] = "Kept Block";
    // The sources hold just a pointer, so the kept engine has to live until printing is done.
    f.sources.RunSpecs = &kept;
    f.results.ResultsState = c.state;
    f.results.StaleResultsFlag = c.stale;
    ASSERT_EQ(f.Print(), PrintOutcome::Printed);
    EXPECT_TRUE(f.prompter.shown.empty());
    EXPECT_TRUE(f.Has("Short Block, File: " + kept.ComponentFileNames[kShortBlock]));
    EXPECT_FALSE(f.Has("Short Block, File: " + f.engine.ComponentFileNames[kShortBlock]));
  }
}

// The chassis dyno losses are printed with the kept specs as their run
// applied them, whatever the preference is now; without the run's own
// preference kept, as the preference is now.
TEST(SpecsPrintout, TheKeptSpecsPrintTheDynoLossesAsTheirRunAppliedThem) {
  struct Case {
    int now;
    std::optional<int> atTheRun;
    bool printed;
  };
  // The first two cases set the run's preference against the present one, and the run's wins. In
  // the other two none was kept, and the present one decides.
  const Case cases[] = {
      {0, 1, true}, {1, 0, false}, {1, std::nullopt, true}, {0, std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) +
                 (c.atTheRun ? " at the run " + std::to_string(*c.atTheRun) : ""));
    SpecsFixture f;
    const EngineData kept = testing::ExampleEngine("454 BB V8 Roots Blown.QRV");
    f.sources.RunSpecs = &kept;
    f.sources.AllowChassisDynoLoss = c.now;
    f.sources.RunAllowChassisDynoLoss = c.atTheRun;
    ASSERT_EQ(f.Print(), PrintOutcome::Printed);
    // The same engine printed as the one in front, with the preference set to the expected
    // outcome. Comparing all lines shows a wrong dyno loss row, and also any other difference that
    // printing from kept specs would make.
    SpecsFixture reference;
    reference.sources.Engine = &kept;
    reference.sources.AllowChassisDynoLoss = c.printed ? 1 : 0;
    ASSERT_EQ(reference.Print(), PrintOutcome::Printed);
    EXPECT_EQ(f.Lines(), reference.Lines());
  }
}

TEST(SpecsPrintout, SpecsThatMayNotMatchArePrintedOnlyWhenTheUserSaysSo) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    SpecsFixture f;
    f.results.StaleResultsFlag = 1;
    // The answer has to be queued before printing, because the question comes up while the report
    // is made.
    f.prompter.answers.push_back(answer);
    f.Print();
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].title, "Engine Specs May Not Match");
    // The second button is the default. The specs print only for an answer of Yes, while No leaves
    // the rest of the report as it is.
    EXPECT_EQ(f.prompter.shown[0].defaultButton, 2);
    EXPECT_EQ(f.Has("Short Block"), answer == Answer::Yes);
  }
}

TEST(SpecsPrintout, SpecsAreLeftOutUnlessAskedFor) {
  SpecsFixture f;
  // Undoes what the fixture's constructor turns on; the engine and the data folder stay set, so
  // the option alone keeps the specs out.
  f.options.IncludeEngineSpecs = false;
  f.Print();
  EXPECT_FALSE(f.Has("Short Block"));
  EXPECT_EQ(f.canvas.Pages(), 1);
}

}  // namespace
}  // namespace vm
