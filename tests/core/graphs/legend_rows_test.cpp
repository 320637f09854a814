// The legend's rows for the keyboard and a screen reader: each names its
// line whole (with its test beside other tests), tells whether the line is
// hidden, and the arrow keys step over them without leaving the strip.
#include "graphs/legend_rows.h"

#include <gtest/gtest.h>

#include "graphs/hidden_lines.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Every character is a tenth of the font size wide.
class TenthWide : public LegendTextMeasure {
 public:
  double Width(std::string_view text, double fontSize) const override {
    return static_cast<double>(text.size()) * fontSize / 10;
  }
};

struct RowsOf {
  RowsOf(int tests, int types, int chain = 0) {
    state.GraphTestCount = tests;
    state.GraphLineCount = tests * types;
    state.TypesPerTest = types;
    for (int n = 0; n < tests * types; ++n) state.LineTypeNames[n] = n % 2 ? "HP" : "Tq lb-ft";
    in.state = &state;
    in.prefs = &prefs;
    in.chainFlag = chain;
  }
  std::vector<LegendRowView> Rows() const {
    return LegendRows(MakeLegendLayout(in, TenthWide()), state);
  }
  GraphState state;
  Preferences prefs;
  LegendInput in;
};

TEST(LegendRows, EachRowNamesItsLineAloneOnAGraphOfOneTest) {
  RowsOf graph(1, 2);
  graph.state.SetNames[0] = "Current";
  const auto rows = graph.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Tq lb-ft");
  EXPECT_EQ(rows[1].name, "HP");
}

TEST(LegendRows, BesideOtherTestsARowNamesItsTestAsTheFrameShowsIt) {
  RowsOf graph(2, 2);
  graph.state.SetNames[0] = "Current";
  graph.state.SetNames[1] = "LAST  4500";
  const auto rows = graph.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "Tq lb-ft, current");
  EXPECT_EQ(rows[3].name, "HP, last  4500");
}

TEST(LegendRows, ANameTooLongForTheStripIsSaidWhole) {
  RowsOf graph(1, 1);
  const std::string name(60, 'W');
  graph.state.LineTypeNames[0] = name;
  EXPECT_EQ(graph.Rows()[0].name, name);
}

TEST(LegendRows, AChainGraphsRowsNameTheirStepsWithoutTheOneTitle) {
  RowsOf graph(3, 1, 1);
  graph.state.SetNames[0] = "Chain Results";
  graph.state.LineTypeNames[1] = "Step 2 Tq";
  EXPECT_EQ(graph.Rows()[1].name, "Step 2 Tq");
}

TEST(LegendRows, ARowIsHiddenWhileItsMarkIsInForce) {
  RowsOf graph(1, 3);
  GraphPlot plot;
  plot.sets.resize(3, GraphSet{0, std::vector<GraphPoint>(20)});
  graph.state.window.LinePointCounts.fill(-1);
  ToggleHiddenLine(plot, graph.state, 2);
  auto rows = graph.Rows();
  EXPECT_FALSE(rows[0].hidden);
  EXPECT_TRUE(rows[1].hidden);
  // "Show All Graph Lines" lifts the marks; the row is shown again.
  SetHiddenLines(plot, graph.state, 0);
  EXPECT_FALSE(graph.Rows()[1].hidden);
  SetHiddenLines(plot, graph.state, 1);
  EXPECT_TRUE(graph.Rows()[1].hidden);
}

TEST(LegendRows, TheArrowsStepOverTheRowsAndStopAtTheEnds) {
  struct Case {
    int row, count;
    LegendStep step;
    int to;
  };
  const Case cases[] = {{2, 4, LegendStep::Next, 3},
                        {4, 4, LegendStep::Next, 4},
                        {2, 4, LegendStep::Previous, 1},
                        {1, 4, LegendStep::Previous, 1},
                        {3, 4, LegendStep::First, 1},
                        {1, 4, LegendStep::Last, 4},
                        // The strip's first visit starts on the first row either way.
                        {0, 4, LegendStep::Next, 1},
                        {0, 4, LegendStep::Previous, 1},
                        // A row gone with a shorter legend counts as the last.
                        {6, 4, LegendStep::Next, 4},
                        {6, 4, LegendStep::Previous, 3},
                        // No rows: nowhere to go.
                        {0, 0, LegendStep::Next, 0},
                        {2, 0, LegendStep::Last, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepLegendRow(c.row, c.count, c.step), c.to)
        << c.row << " of " << c.count << " step " << static_cast<int>(c.step);
  }
}

// A typed letter goes to the next row whose name begins with it, in either
// case and past leading blanks, round from the first after the last, as in
// every list.
TEST(LegendRows, ALetterGoesToTheNextRowItBegins) {
  std::vector<LegendRowView> rows;
  for (const char* name : {"Tq lb-ft", " HP", "tq lb-ft, LAST", "Vol Eff %", "HP, LAST"})
    rows.push_back({name, false});
  struct Case {
    int row;
    char letter;
    int to;
  };
  const Case cases[] = {{1, 't', 3},
                        {3, 'T', 1},
                        {0, 'h', 2},
                        {2, 'h', 5},
                        {5, 'H', 2},
                        {1, 'v', 4},
                        // The one row so named keeps the keyboard.
                        {4, 'v', 4},
                        // No row so named: the keyboard stays.
                        {2, 'x', 2},
                        {0, 'x', 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LegendRowByLetter(rows, c.row, c.letter), c.to) << c.row << " '" << c.letter << "'";
  }
  EXPECT_EQ(LegendRowByLetter({}, 0, 't'), 0);
}

}  // namespace
}  // namespace vm
