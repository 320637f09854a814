// The plenum volume from its dimensions or as a share of the displacement.
#include "calcmenus/plenum_volume.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

// Fills the three specs the displacement is worked from. Bore 4, stroke 3.48 and 8 cylinders give
// pi/4 x 4 x 4 x 3.48 x 8 = 349.8 cu in.
EngineData Engine(const char* bore, const char* stroke, const char* cylinders) {
  EngineData engine;
  engine.SpecStore[slot::Bore] = bore;
  engine.SpecStore[slot::Stroke] = stroke;
  engine.SpecStore[slot::CylinderCount] = cylinders;
  return engine;
}

TEST(PlenumVolume, OpensWithNoMethodTheRowsDisabledAndTheDisplacementNoteHidden) {
  ShippedCalc calc(kPlenumCalculator, false, 0, Engine("4", "3.48", "8"));
  // Copied before opening, because opening adds the displacement and a suffix to the note's text.
  const std::string note = calc.form.noteText;
  EXPECT_EQ(calc.Open(), "");
  EXPECT_FALSE(calc.form.noteShown);
  EXPECT_EQ(calc.form.noteText, note + " 349.8 cu in." + calc.form.SpecsNoteSuffix);
  for (int k = 2; k <= 7; ++k) EXPECT_FALSE(calc.Enabled(k)) << k;
}

TEST(PlenumVolume, ShareOfDisplacementShowsTheNote) {
  ShippedCalc calc(kPlenumCalculator, false, 0, Engine("4", "3.48", "8"));
  calc.Open();
  // With no share chosen yet the volume is .0, not blank.
  EXPECT_EQ(calc.Choose(1, 1).Compute(), ".0");
  EXPECT_TRUE(calc.form.noteShown);
  EXPECT_TRUE(calc.Enabled(7));
  EXPECT_FALSE(calc.Enabled(2));
  // Half of 349.8 is 174.9. The item is looked up by its text, so its place in the list does not
  // matter.
  EXPECT_EQ(calc.Choose(7, calc.ItemStartingWith(7, "50%")).Compute(), "174.9");
  // Back to the dimensions: the note hides and the share row is off.
  calc.Choose(1, 0).Compute();
  EXPECT_FALSE(calc.form.noteShown);
  EXPECT_FALSE(calc.Enabled(7));
}

TEST(PlenumVolume, ShareInMillimetresGivesCubicCentimetres) {
  // 100 mm bore and about 79.58 mm stroke: five litres over eight cylinders.
  ShippedCalc calc(kPlenumCalculator, true, 0, Engine("100", "79.5775", "8"));
  calc.Open();
  EXPECT_NE(calc.form.noteText.find(" 5000.0 ccs."), std::string::npos) << calc.form.noteText;
  calc.Choose(1, 1).Choose(7, calc.ItemStartingWith(7, "50%"));
  EXPECT_EQ(calc.Compute(), "2500.0");
}

TEST(PlenumVolume, VolumeFromDimensionsByShape) {
  struct Case {
    bool metric;
    int shape;                                // -1 none chosen
    std::initializer_list<const char*> rows;  // length, width, depth, second depth
    const char* volume;
    const char* depthLabel;
  };
  // For 10 x 4 x 2, shape 0 is the full box, 80.0. Shape 2 has round ends: a 2 x 2 square and a
  // circle of diameter 2 make 7.14, times 10 is 71.4. Shape 1 is the mean of those two, 75.7.
  // Shape 3 averages its two depths, so 2 and 4 give 10 x 4 x 3 = 120.0; an empty second depth
  // gives no result, while a 0 counts as a depth.
  const Case cases[] = {
      {false, 0, {"10", "4", "2"}, "80.0", "Depth, in"},
      {false, 2, {"10", "4", "2"}, "71.4", "Depth, in"},
      {false, 1, {"10", "4", "2"}, "75.7", "Depth, in"},
      {false, 2, {"10", "3", "3"}, "70.7", "Depth, in"},  // a circle
      {false, 3, {"10", "4", "2", ""}, "", "Depth at Side, in"},
      {false, 3, {"10", "4", "2", "0"}, "40.0", "Depth at Side, in"},
      {false, 3, {"10", "4", "2", "4"}, "120.0", "Depth at Side, in"},
      {false, -1, {"10", "4", "2"}, "", "Depth, in"},
      {true, 0, {"100", "40", "20"}, "80.0", "Depth, mm"},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kPlenumCalculator, c.metric);
    calc.Open();
    // These helpers only set the rows; nothing is worked out again until Compute runs below.
    calc.Choose(1, 0).Type(3, c.rows);
    if (c.shape >= 0) calc.Choose(2, c.shape);
    EXPECT_EQ(calc.Compute(), c.volume) << c.shape << " " << *c.rows.begin();
    if (c.shape >= 0) {
      EXPECT_EQ(calc.form.Row(5).label, c.depthLabel);
    }
    // The second depth belongs to shape 3 alone, while rows 2 to 5 are open even before a shape is
    // chosen.
    EXPECT_EQ(calc.Enabled(6), c.shape == 3);
    for (int k = 2; k <= 5; ++k) EXPECT_TRUE(calc.Enabled(k)) << k;
  }
}

}  // namespace
}  // namespace vm
