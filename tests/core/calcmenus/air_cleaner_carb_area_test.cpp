// The air cleaner's rating by element size or measured flow, and the
// carburettor's throttle area by CFM rating or bores, on the shipped
// description files.
#include "calcmenus/air_cleaner_carb_area.h"

#include <gtest/gtest.h>

#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

// Every case gets a fresh window, so no choice or text carries over. The sized results follow area
// times a factor: a circular 14 by 3 element has about 14 x 3.14 x 3 = 132 square inches, giving
// 659 at about 5 per square inch and 923 at about 7. Way 0 answers 100000 whatever the size. For a
// measured flow, 566 is 400 times the square root of 3 / 1.5, and a drop of 0 gives no result.
TEST(AirCleaner, RatingsByWayOfRating) {
  struct Case {
    int way;
    const char* width;
    const char* height;
    int first;  // element choices, -1 none
    int second;
    const char* flow;
    const char* drop;
    const char* rating;
  };
  const Case cases[] = {
      {-1, "14", "3", 0, 1, "", "", ""},        {0, "14", "3", 0, 1, "", "", "100000"},
      {1, "14", "3", 0, 1, "", "", "659"},      {1, "14", "3", 1, 1, "", "", "923"},
      {2, "10", "2", 0, 0, "", "", "70"},       {2, "10", "2", 0, -1, "", "", ""},
      {2, "10", "2", -1, 0, "", "", ""},        {4, "10", "2", 0, 1, "", "", "100"},
      {3, "", "", -1, -1, "400", "1.5", "566"}, {3, "", "", -1, -1, "400", "0", ""},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kAirCleanerCalculator);
    EXPECT_EQ(calc.Open(), "");
    if (c.way >= 0) calc.Choose(1, c.way);
    if (c.first >= 0) calc.Choose(4, c.first);
    if (c.second >= 0) calc.Choose(5, c.second);
    calc.Type(2, {c.width, c.height}).Type(6, {c.flow, c.drop});
    EXPECT_EQ(calc.Compute(), c.rating) << c.way << " " << c.width << " x " << c.height;
    // Ways 1, 2 and 4 rate by size. No choice and way 0 enable neither group of rows.
    const bool bySize = c.way > 0 && c.way != 3;
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(calc.Enabled(k), bySize) << c.way << " row " << k;
    for (int k = 6; k <= 7; ++k) EXPECT_EQ(calc.Enabled(k), c.way == 3) << c.way << " row " << k;
  }
}

TEST(AirCleaner, WidthRowNamesTheCircularElementsDiameterInTheDisplayUnit) {
  for (const bool metric : {false, true}) {
    ShippedCalc calc(kAirCleanerCalculator, metric);
    // Read before Open, because the test shows that opening lifts only the list by 50 and leaves
    // the row's own top alone.
    const int top = calc.form.Row(1).top;
    calc.Open();
    EXPECT_EQ(calc.form.Row(1).top, top);
    EXPECT_EQ(calc.form.Row(1).ListTop(), top - 50);
    calc.Choose(1, 1).Compute();
    EXPECT_EQ(calc.form.Row(2).label, metric ? "Diameter, mm" : "Diameter, \"");
    calc.Choose(1, 2).Compute();
    EXPECT_EQ(calc.form.Row(2).label, metric ? "Width, mm" : "Width, \"");
  }
  ShippedCalc calc(kAirCleanerCalculator, true);
  calc.Open();
  // 355.6 by 76.2 mm is 14 by 3 inches, so the rating must match the 659 of the inch case.
  calc.Choose(1, 1).Choose(4, 0).Choose(5, 1).Type(2, {"355.6", "76.2"});
  EXPECT_EQ(calc.Compute(), "659");
}

TEST(CarbArea, PrefillKeepsTheNoteAndTakesTheEditorsRating) {
  EditorLiveValues boxes;
  boxes.texts.assign(15, "");
  boxes.texts[7] = "750";
  ShippedCalc calc(kCarbAreaCalculator, false, 0, EngineData{}, OpenerFields(boxes));
  // Copied before Open, which moves the note into SavedNoteText and blanks the visible one.
  const std::string note = calc.form.noteText;
  ASSERT_FALSE(note.empty());
  EXPECT_EQ(calc.Open(), "");
  EXPECT_EQ(calc.form.SavedNoteText, note);
  EXPECT_EQ(calc.form.noteText, "");
  EXPECT_EQ(calc.form.Row(2).text, "750");
  for (int k = 2; k <= 6; ++k) EXPECT_FALSE(calc.Enabled(k)) << k;

  EXPECT_EQ(calc.Choose(1, 0).Compute(), "6.17");
  EXPECT_EQ(calc.form.noteText, kCarbAreaFromCfmNote);
  EXPECT_TRUE(calc.Enabled(2));
  EXPECT_FALSE(calc.Enabled(3));
  // Changing to the bores must bring back the file's own note in place of the CFM one.
  calc.Choose(1, 1).Type(3, {"2", "1.5", "0"}).Compute();
  EXPECT_EQ(calc.form.noteText, note);
}

// Two 1.5 and two 1.75 inch bores give 2 x 1.767 + 2 x 2.405 = 8.34. With a secondary count of 0
// the 1.75 is ignored, leaving 3.53, and its row is disabled. Metric areas are in square
// centimetres: four 43 mm bores make 5809 square mm, or 58.09.
TEST(CarbArea, AreasFromRatingOrBores) {
  struct Case {
    bool metric;
    int way;
    std::initializer_list<const char*> rows;  // rows 2..6
    const char* area;
    bool secondaryRow;
  };
  const Case cases[] = {
      {false, 0, {"750"}, "6.17", false},
      {true, 0, {"750"}, "39.81", false},
      {false, 0, {"-5"}, "", false},
      {false, 1, {"", "2", "1.5", "2", "1.75"}, "8.34", true},
      {false, 1, {"", "2", "1.5", "0", "1.75"}, "3.53", false},
      {true, 1, {"", "4", "43", "0", ""}, "58.09", false},
      {false, 1, {"", "", "", "", ""}, "", false},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kCarbAreaCalculator, c.metric);
    calc.Open();
    calc.Choose(1, c.way).Type(2, c.rows);
    EXPECT_EQ(calc.Compute(), c.area) << c.metric << " " << c.way << " " << *c.rows.begin();
    if (c.way > 0) {
      EXPECT_EQ(calc.Enabled(6), c.secondaryRow);
    }
  }
}

}  // namespace
}  // namespace vm
