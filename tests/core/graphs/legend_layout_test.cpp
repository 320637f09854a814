// The legend's layout: sizes and row steps by the number of rows, the
// chain graph's title, shrinking of long names, frames, patterns and the
// cursor's foot line, measured with a fixed-width fake.
#include "graphs/legend_layout.h"

#include <gtest/gtest.h>

#include "settings/preferences.h"

namespace vm {
namespace {

// Every character is a tenth of the font size wide.
class FixedWidth : public LegendTextMeasure {
 public:
  double Width(std::string_view text, double fontSize) const override {
    return static_cast<double>(text.size()) * fontSize / 10;
  }
};

struct Legend {
  Legend(int tests, int types, int chain = 0) {
    state.GraphTestCount = tests;
    state.GraphLineCount = tests * types;
    state.TypesPerTest = types;
    for (int t = 0; t < tests; ++t) state.SetNames[t] = "Test";
    for (int n = 0; n < tests * types; ++n) state.LineTypeNames[n] = "Torque x .1";
    state.XAxisTitle = "Crank Degrees";
    in.state = &state;
    in.prefs = &prefs;
    in.chainFlag = chain;
  }
  LegendDrawing Make() { return MakeLegendLayout(in, FixedWidth()); }
  std::vector<const LegendItem*> Texts(const LegendDrawing& d) const {
    std::vector<const LegendItem*> out;
    for (const LegendItem& i : d.items)
      if (i.kind == LegendItem::Kind::Text) out.push_back(&i);
    return out;
  }
  GraphState state;
  Preferences prefs;
  LegendInput in;
};

struct SizeCase {
  int tests, types, chain;
  int size, step;
};

class LegendSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LegendSize, FollowsTheNumberOfRows) {
  const SizeCase& c = GetParam();
  Legend legend(c.tests, c.types, c.chain);
  LegendDrawing d = legend.Make();
  EXPECT_EQ(d.fontSize, c.size);
  EXPECT_EQ(d.rowStep, c.step);
}

INSTANTIATE_TEST_SUITE_P(Rows, LegendSize,
                         ::testing::Values(SizeCase{2, 3, 0, 100, 30}, SizeCase{10, 3, 0, 70, 20},
                                           SizeCase{8, 2, 0, 70, 20}, SizeCase{6, 2, 0, 85, 25},
                                           SizeCase{12, 1, 1, 77, 22}));

TEST(Legend, ChainNamesWithTwoEqualsSignsGetASmallerFont) {
  Legend legend(12, 1, 1);
  legend.state.LineTypeNames[0] = "Run 1 TQ=1 HP=2";
  LegendDrawing d = legend.Make();
  EXPECT_EQ(d.fontSize, 56);
  EXPECT_EQ(d.rowStep, 22);
}

TEST(Legend, ATallWindowNarrowsTheRows) {
  Legend legend(2, 3);
  legend.in.windowHeight = 15000;
  EXPECT_EQ(legend.Make().rowStep, 22);
}

TEST(Legend, ALongNameShrinksToFiftyNineAndTheNextRowStartsAfresh) {
  Legend legend(1, 2);
  legend.state.LineTypeNames[0] = std::string(60, 'N');  // never fits
  LegendDrawing d = legend.Make();
  auto texts = legend.Texts(d);
  // Title, the two names, the foot.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1]->fontSize, 59);
  EXPECT_EQ(texts[2]->fontSize, 100);
}

TEST(Legend, ATitleTooLongForTheSmallestSizeKeepsItsEndInsideTheFrame) {
  Legend legend(1, 2);
  // A cycle graph's title: the test's name, then the RPM of its cycle.
  legend.state.SetNames[0] = "8:18 am [ 2.0l 16v turbo intercooled compress ]  2500";
  LegendDrawing d = legend.Make();
  const LegendItem* title = legend.Texts(d)[0];
  EXPECT_TRUE(title->text.ends_with("]  2500 ")) << title->text;
  EXPECT_TRUE(title->text.starts_with(" 8:18 am [ 2.0l")) << title->text;
  EXPECT_NE(title->text.find(".."), std::string::npos) << title->text;
  // It ends before the frame's right side.
  EXPECT_LT(title->x + FixedWidth().Width(title->text, title->fontSize), 274);
}

TEST(Legend, AChainTitleTooLongKeepsItsEndInsideTheLegend) {
  Legend legend(12, 1, 1);
  legend.state.SetNames[0] = "8:20 am 350 sb v8 street with the ported heads";
  LegendDrawing d = legend.Make();
  const LegendItem* title = legend.Texts(d)[0];
  EXPECT_TRUE(title->text.ends_with("heads ")) << title->text;
  EXPECT_LT(title->x + FixedWidth().Width(title->text, title->fontSize), 274);
}

TEST(Legend, FramesTitlesAndRowsOfEachTest) {
  Legend legend(2, 3);
  legend.state.SetNames[1] = "Big Block";
  LegendDrawing d = legend.Make();
  // Each test's frame: its left side, and a top edge open where its title
  // stands, the gap as wide as the title.
  auto texts = legend.Texts(d);
  std::vector<const LegendItem*> sides, tops;
  for (const LegendItem& i : d.items) {
    if (i.kind != LegendItem::Kind::Line) continue;
    if (i.x == 1 && i.x2 == 1) sides.push_back(&i);
    if (i.y == i.y2 && i.x > 10 && i.x2 == 274) tops.push_back(&i);
  }
  ASSERT_EQ(sides.size(), 2u);
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(texts[4]->text, " big block ");  // a standard title in lower case
  EXPECT_EQ(tops[1]->x, 10 + 11 * 10 + 2);  // the title's 11 characters of 10
  for (int n = 1; n < 6; ++n) EXPECT_GT(d.rowY[n], d.rowY[n + 1]) << n;
  EXPECT_LT(d.rowY[1], 935);
  // Every line name in its own colour: the default colours on black.
  EXPECT_NE(texts[1]->color, texts[2]->color);
}

TEST(Legend, AStandardTitleIsInLowerCaseAndTheUsersOwnAsTyped) {
  const std::pair<const char*, const char*> cases[] = {
      {"Current", " current "},
      {"Current  4500", " current  4500 "},
      {"LAST  4500", " last  4500 "},
      {"Test Results [ MyTests\\LongRun ]", " test results [ mytests\\longrun ] "},
      {"Saved Data [ENG\\T1]", " saved data [eng\\t1] "},
      // A history entry's title: the time, then the engine's name.
      {"2:05 pm My 2.1L 16V", " 2:05 pm my 2.1l 16v "},
      {"2:05 pm My 2.1L 16V 4500", " 2:05 pm my 2.1l 16v 4500 "},
      // Saved tests of the common list, however they begin.
      {"ENG\\T12", " eng\\t12 "},
      {"LASTRUN\\T1", " lastrun\\t1 "},
      {"Current Heads", " current heads "}};
  for (const auto& [name, shown] : cases) {
    Legend legend(2, 1);
    legend.state.SetNames[1] = name;
    LegendDrawing d = legend.Make();
    EXPECT_EQ(legend.Texts(d)[2]->text, shown) << name;
  }
  // A chain graph's one title.
  Legend chain(3, 1, 1);
  chain.state.SetNames[0] = "Chain Results";
  LegendDrawing d = chain.Make();
  EXPECT_EQ(chain.Texts(d)[0]->text, " chain results ");
  // The user's own title stands as typed.
  Legend own(1, 1);
  own.state.UseNewTitlesFlag = 1;
  own.state.NewSetNames[0] = "Dyno DAY";
  LegendDrawing ownDrawing = own.Make();
  EXPECT_EQ(own.Texts(ownDrawing)[0]->text, " Dyno DAY ");
}

TEST(Legend, BlackAndWhitePrintShowsEachSetsPattern) {
  Legend legend(1, 3);
  legend.state.window.PrintBlackWhiteFlag = 1;
  legend.in.setPatterns = {0, 1, 2};
  LegendDrawing d = legend.Make();
  std::vector<int> patterns;
  auto texts = legend.Texts(d);
  for (const LegendItem& i : d.items) {
    if (i.kind != LegendItem::Kind::Line || i.x2 != 268) continue;
    patterns.push_back(i.pattern);
    // The sample starts after its name and stands above the name's foot.
    const auto name = std::find_if(texts.begin(), texts.end(), [&i](const LegendItem* t) {
      return t->y < i.y && t->y > i.y - 20 && t->x < 10;
    });
    ASSERT_NE(name, texts.end());
    EXPECT_GT(i.x, (*name)->x + (*name)->fontSize / 10 * static_cast<double>((*name)->text.size()));
  }
  EXPECT_EQ(patterns, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(d.fontSize, 75);
}

TEST(Legend, CursorReadoutsLeaveOutMultipliersNoValuesAndHiddenLines) {
  Legend legend(1, 3);
  legend.state.GraphCursorFlag = 1;
  legend.state.HideLinesMode = 1;
  legend.state.window.HiddenLines[2] = 1;
  legend.in.cursorValueTexts = {"12.5", "@", "7"};
  legend.in.cursorX = 372;
  LegendDrawing d = legend.Make();
  auto texts = legend.Texts(d);
  std::vector<std::string> all;
  for (auto* t : texts) all.push_back(t->text);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Torque "), 3);
  EXPECT_EQ(std::count(all.begin(), all.end(), "   12.5"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "   7"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "   372 (12 ATDC)"), 1);
  EXPECT_EQ(all.back(), "Deg");
}

struct DeadCentreCase {
  double degrees;
  const char* text;
};

class DeadCentre : public ::testing::TestWithParam<DeadCentreCase> {};

TEST_P(DeadCentre, NamesTheCrankAngle) {
  EXPECT_EQ(DeadCentreText(GetParam().degrees), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Angles, DeadCentre,
                         ::testing::Values(DeadCentreCase{372, "(12 ATDC)"},
                                           DeadCentreCase{450, "(90 BBDC)"},
                                           DeadCentreCase{540, "( BDC)"},
                                           DeadCentreCase{720, "( TDC)"},
                                           DeadCentreCase{270, "(90 BTDC)"}));

}  // namespace
}  // namespace vm
