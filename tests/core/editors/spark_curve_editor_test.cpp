/*
 * Checks the plotted spark curve, the storing of its editor's controls and the message for a
 * failing help file. A curve type and eight numbers, read as pairs of advance and RPM, become plot
 * points and a bound on the enabled fields. The last point repeats the last advance at 1.1 times
 * the higher of the range's end and the last drawn break point's RPM; a flat curve leaves its RPM
 * out.
 */
#include "editors/spark_curve_editor.h"

#include <gtest/gtest.h>

#include "editors/spec_values.h"
#include "engine/spec_slots.h"
#include "plot_points_check.h"

namespace vm {
namespace {

using testing::ExpectPoints;
using testing::XY;

// Advance 20 at 9000 RPM beyond a range that ends at 7000.
const std::array<double, 8> kBreaks = {20, 9000, 30, 4000, 34, 6000, 38, 8000};
// The end is 2000 + 10 * 500 = 7000 RPM, and 1.1 times that is the 7700 expected below.
const RpmRange kRange = {2000, 10, 500};

TEST(SparkCurvePoints, FlatCurveRunsToTheCalculationsEndEvenBelowItsFirstRpm) {
  SparkCurvePlot plot = SparkCurvePoints(0, kBreaks, kRange);
  ExpectPoints(plot.points, {{0, 20}, {7700, 20}});
  EXPECT_EQ(plot.fieldBound, 2);
}

TEST(SparkCurvePoints, EachTypeUsesItsBreakPointsAndItsFields) {
  // Break points are drawn in stored order, unsorted. Type 2 stops at 6000, below 7000, so it ends
  // at 7700 although it passed 9000; type 1 stops at 9000 and ends at 9900.
  const std::array<double, 8> rising = {20, 2000, 30, 9000, 34, 6000, 38, 8000};
  struct Case {
    int type;
    std::vector<XY> points;
    int bound;
  };
  const Case cases[] = {
      {1, {{0, 20}, {2000, 20}, {9000, 30}, {9900, 30}}, 5},
      {2, {{0, 20}, {2000, 20}, {9000, 30}, {6000, 34}, {7700, 34}}, 7},
      {3, {{0, 20}, {2000, 20}, {9000, 30}, {6000, 34}, {8000, 38}, {8800, 38}}, 9},
      // No choice, and a type from a longer list, draw four break points.
      {-1, {{0, 20}, {2000, 20}, {9000, 30}, {6000, 34}, {8000, 38}, {8800, 38}}, 9},
      {7, {{0, 20}, {2000, 20}, {9000, 30}, {6000, 34}, {8000, 38}, {8800, 38}}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SparkCurvePlot plot = SparkCurvePoints(c.type, rising, kRange);
    ExpectPoints(plot.points, c.points);
    EXPECT_EQ(plot.fieldBound, c.bound);
    for (int item = 0; item <= 8; ++item) {
      EXPECT_EQ(plot.FieldEnabled(item), item < 2 || item < c.bound) << item;
    }
  }
}

TEST(SparkCurvePoints, AnEmptyTypeSlotShowsNoChoiceAndDrawsFourBreakPoints) {
  EngineData engine;
  engine.SpecStore[slot::StartRpm] = "2000";
  engine.SpecStore[slot::RpmStepCount] = "10";
  engine.SpecStore[slot::RpmStep] = "500";
  const int type =
      FillChoiceList(slot::SparkCurveType, engine.SpecStore[slot::SparkCurveType], 4).listIndex;
  EXPECT_EQ(type, -1);
  // The start, four break points and the end make 6 points.
  EXPECT_EQ(SparkCurvePoints(type, kBreaks, CalcRpmRange(engine)).points.size(), 6u);
}

TEST(SparkEditorStore, TypeIndexAndBurnRateSwitchGoBackAsTheyAreStored) {
  const EditorSpec& spec = SparkEditorSpec();
  EngineData engine;
  std::vector<SpecControlValue> values(9);
  values[0].kind = 1;
  values[0].listIndex = 2;
  values[1].text = "32";
  StoreSpecControls(spec, values, engine);
  StoreSparkSetsBurnRate(true, engine);
  EXPECT_EQ(engine.SpecStore[slot::SparkCurveType], " 2");
  EXPECT_EQ(engine.SpecStore[slot::SparkAdvance1], "32");
  EXPECT_EQ(engine.SpecStore[slot::SparkSetsBurnRate], "1");
  // With no kept text, -1 is stored as "-1", without the blank that leads a choice made.
  values[0].listIndex = -1;
  StoreSpecControls(spec, values, engine);
  StoreSparkSetsBurnRate(false, engine);
  EXPECT_EQ(engine.SpecStore[slot::SparkCurveType], "-1");
  EXPECT_EQ(engine.SpecStore[slot::SparkSetsBurnRate], "0");
}

TEST(SparkEditorHelp, AFailingHelpFileGivesOneErrorMessage) {
  EditorHelp help;
  EXPECT_FALSE(SparkHelpFailure(help));
  help.missingNote = "missing";
  EXPECT_EQ(SparkHelpFailure(help)->text, "Err = 53   File not found");
  // missingNote is still set, so specs already read turn error 53 into 62.
  help.specs.resize(3);
  EXPECT_EQ(SparkHelpFailure(help)->text, "Err = 62   Input past end of file");
}

}  // namespace
}  // namespace vm
