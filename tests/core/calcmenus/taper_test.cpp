// The taper of a runner or collector from its two ends and the opener's
// length, and the entrance diameter it implies.
#include "calcmenus/taper.h"

#include <gtest/gtest.h>

#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

// The exhaust editor's boxes: collector length at 9, its diameter at 10;
// the intake editor's: runner diameter at 0, length at 2.
OpenerFields Boxes(int side, const char* length, const char* diameter = "3") {
  EditorLiveValues boxes;
  // Twelve boxes reach past index 10, the highest one written here; the boxes that are not set
  // stay empty text.
  boxes.texts.assign(12, "");
  boxes.texts[side == 1 ? 9 : 2] = length;
  boxes.texts[side == 1 ? 10 : 0] = diameter;
  return OpenerFields(boxes);
}

ShippedCalc Taper(int side, const char* length, bool metric = false) {
  return ShippedCalc(kTaperCalculator, metric, side, EngineData{}, Boxes(side, length));
}

TEST(Taper, OpensWithTheOpenersDiameterAndLengthAndNothingChosen) {
  ShippedCalc exhaust = Taper(1, "10");
  // The note is copied before Open because Open appends the length and the suffix to it.
  const std::string note = exhaust.form.noteText;
  EXPECT_EQ(exhaust.Open(), "");
  EXPECT_EQ(exhaust.form.Row(2).text, "3");
  EXPECT_EQ(exhaust.form.noteText, note + " 10" + exhaust.form.SpecsNoteSuffix);
  EXPECT_EQ(exhaust.form.groupTitles[0], "Specs at Entrance (by primaries)");
  EXPECT_EQ(exhaust.form.groupTitles[1], "Specs at Collector Exit");
  // Both diameter rows and both sets of section rows stay disabled until a kind of section is
  // chosen; choosing entry 0 in list 1 then enables row 2.
  for (int k : {2, 3, 4, 5, 7, 8, 9, 10}) EXPECT_FALSE(exhaust.Enabled(k)) << k;
  EXPECT_TRUE(exhaust.prompter.shown.empty());
  EXPECT_EQ(exhaust.Choose(1, 0).Compute(), "");
  EXPECT_TRUE(exhaust.Enabled(2));

  ShippedCalc intake = Taper(0, "12");
  // The intake side keeps the group titles it was built with, whereas the exhaust side has both
  // replaced on opening.
  const auto titles = intake.form.groupTitles;
  intake.Open();
  EXPECT_EQ(intake.form.groupTitles, titles);
  EXPECT_EQ(intake.form.noteText.find(" 12  If this"), note.size());
}

TEST(Taper, AngleBetweenTheEnds) {
  struct Case {
    const char* in;
    const char* out;
    const char* taper;
  };
  // Over a length of 10, ends of 3 and 3.5 give 2 * atan(0.25 / 10) = 2.86 degrees, negative when
  // the exit is the smaller. Equal ends are a real result of .00, while an empty or zero diameter
  // gives no result.
  for (const Case& c : {Case{"3", "3.5", "2.86"}, Case{"3.5", "3", "-2.86"}, Case{"3", "3", ".00"},
                        Case{"", "3", ""}, Case{"3", "0", ""}}) {
    ShippedCalc calc = Taper(1, "10");
    calc.Open();
    calc.Choose(1, 0).Choose(6, 0).Type(2, {c.in}).Type(7, {c.out});
    EXPECT_EQ(calc.Compute(), c.taper) << c.in << " -> " << c.out;
  }
}

TEST(Taper, EndDiameterByKindOfSection) {
  struct Case {
    bool metric;
    int kind;
    std::initializer_list<const char*> rows;  // diameter, area, width, height
    double diameter;
  };
  // Each section is turned into the circle of equal area. A 2 by 1 rectangle has area 2, so sqrt(4
  // * 2 / pi) = 1.5958; kind 3 rounds the ends into half circles, area 1.7854, giving 1.5077; kind
  // 4 lies midway in area. The metric area of 10 is in square centimetres but the diameter is in
  // millimetres, hence 35.682. A negative area implies 0.
  const Case cases[] = {
      {false, 0, {"3"}, 3},
      {false, 1, {"", "7.0686"}, 3},
      {true, 1, {"", "10"}, 35.682},
      {false, 2, {"", "", "2", "1"}, 1.5958},
      {false, 3, {"", "", "2", "1"}, 1.5077},
      {false, 4, {"", "", "2", "1"}, 1.5524},
      {false, 7, {"", "", "2", "1"}, 1.5077},
      {false, 1, {"", "-1"}, 0},
  };
  for (const Case& c : cases) {
    ShippedCalc calc = Taper(1, "10", c.metric);
    calc.Open();
    // Kind 7 needs an eighth entry in the list, so the list is stretched before choosing.
    calc.form.Row(1).entries.resize(8, "more");
    calc.Choose(1, c.kind).Type(2, c.rows);
    calc.Compute();
    EXPECT_NEAR(calc.form.TaperImpliedDiameter, c.diameter, 5e-4) << c.kind;
    EXPECT_EQ(calc.Enabled(2), c.kind == 0);
    EXPECT_EQ(calc.Enabled(3), c.kind == 1);
    EXPECT_EQ(calc.Enabled(4), c.kind > 1);
    EXPECT_EQ(calc.Enabled(5), c.kind > 1);
  }
}

TEST(Taper, ImpliedDiameterFollowsTheEntranceOnly) {
  ShippedCalc calc = Taper(1, "10");
  calc.Open();
  calc.Choose(1, 0).Choose(6, 0).Type(2, {"3"}).Type(7, {"3.5"});
  calc.Compute();
  calc.Type(7, {"4"});
  calc.Compute();
  EXPECT_DOUBLE_EQ(calc.form.TaperImpliedDiameter, 3);
  // The index is set directly to -1, nothing chosen, and the next computation must clear the old 3
  // back to 0, the value that stands for no implied diameter.
  calc.Choose(1, 0).form.Row(1).listIndex = -1;
  calc.Compute();
  EXPECT_EQ(calc.form.TaperImpliedDiameter, 0);
}

TEST(Taper, EmptyLengthIsToldAtEveryComputationNamingTheOpenersField) {
  for (const auto& [side, name] : {std::pair{1, "Collector Length"}, {0, "Intake Runner Length"}}) {
    ShippedCalc calc = Taper(side, "");
    calc.Open();
    ASSERT_EQ(calc.prompter.shown.size(), 1u);
    EXPECT_EQ(calc.prompter.shown[0].text,
              std::string("You must enter a value for ") + name +
                  " before this Calculation Menu will calculate a correct Taper.\r\r"
                  "Recommend you click on Cancel now.");
    calc.Choose(1, 0).Choose(6, 0).Type(2, {"3"}).Type(7, {"3.5"});
    // Without a length the output is .00 even though the ends differ, so the message is what tells
    // the user. Open showed the first one and this computation the second; choosing and typing add
    // none.
    EXPECT_EQ(calc.Compute(), ".00");
    EXPECT_EQ(calc.prompter.shown.size(), 2u);
  }
}

}  // namespace
}  // namespace vm
