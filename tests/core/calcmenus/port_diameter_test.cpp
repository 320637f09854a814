// The port and runner diameter calculator from its shipped files: the
// four ways of giving the section, the openers' label prefixes, notes and
// pre-filled lengths.
#include "calcmenus/port_diameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/spec_slots.h"
#include "shipped_calculator.h"

namespace vm {
namespace {

// Each method reduces its rows to one area, and the diameter is that of a circle with the same
// area, except for method 3, which takes the wall off an outside diameter twice.
TEST(PortDiameterCalc, DiameterOfEachWayOfGivingTheSection) {
  struct Case {
    bool metric;
    int method;
    int shape;  // row 6, -1 none
    std::vector<std::pair<int, const char*>> rows;
    const char* diameter;
  };
  // A 2 x 1 section has an area of 2 as a rectangle, so the root of 4 x 2 / pi gives 1.60. Round
  // ends cut the area to 1.785 and the diameter to 1.51, and shape 1 takes the mean area, 1.55. By
  // volume, 100 cc is 6.10 cu in; over a length of 5 that is 1.22 sq in, or 1.25 across. The tube
  // is 1.75 - 2 x .065 = 1.62, and a wall thicker than the radius leaves the result blank.
  const std::vector<Case> cases = {
      {false, 1, 0, {{4, "2"}, {5, "1"}}, "1.60"},
      {false, 1, 2, {{4, "2"}, {5, "1"}}, "1.51"},
      {false, 1, 1, {{4, "2"}, {5, "1"}}, "1.55"},
      {false, 1, 2, {{4, "1"}, {5, "1"}}, "1.00"},
      {false, 1, -1, {{4, "2"}, {5, "1"}}, ""},
      {false, 0, -1, {{2, "5"}, {3, "100"}}, "1.25"},
      {true, 0, -1, {{2, "127"}, {3, "100"}}, "31.66"},
      // A length of 0 leaves no volume area: the method still shows its .00.
      {false, 0, -1, {{2, ""}, {3, "100"}}, ".00"},
      {false, 2, -1, {{7, "3.1416"}}, "2.00"},
      {false, 3, -1, {{8, "1.75"}, {9, ".065"}}, "1.62"},
      {false, 3, -1, {{8, ".1"}, {9, ".065"}}, ""},
      {false, -1, -1, {{8, "1.75"}, {9, ".065"}}, ""},
  };
  for (const Case& c : cases) {
    testing::ShippedCalculator calc;
    calc.prefs = testing::UnitPrefs(c.metric);
    CalcForm& form = calc.Open(kPortDiameterCalculator);
    for (const auto& [row, text] : c.rows) calc.Type(row, text);
    // Choose writes the index unchecked, so -1 leaves the list with nothing selected.
    calc.Choose(6, c.shape);
    calc.Choose(1, c.method);
    EXPECT_EQ(form.Output(0), c.diameter) << c.method << " " << c.shape;
  }
}

TEST(PortDiameterCalc, MethodEnablesOnlyItsOwnRows) {
  const std::vector<std::vector<int>> rowsOf = {{}, {2, 3}, {4, 5, 6}, {7}, {8, 9}};
  for (int method = -1; method <= 3; ++method) {
    testing::ShippedCalculator calc;
    CalcForm& form = calc.Open(kPortDiameterCalculator);
    calc.Choose(1, method);
    // The table starts with the empty set for method -1, hence the shift by one.
    const std::vector<int>& own = rowsOf[static_cast<std::size_t>(method + 1)];
    for (int k = 2; k <= 9; ++k) {
      EXPECT_EQ(form.Row(k).enabled, std::find(own.begin(), own.end(), k) != own.end())
          << method << " row " << k;
    }
  }
}

TEST(PortDiameterCalc, OpenersPrefixTheirRowsAndFillTheirLength) {
  testing::ShippedCalculator calc;
  calc.Spec(slot::IntakePortLength, "4.5");
  calc.Spec(slot::ExhaustPortLength, "3.25");
  calc.Spec(slot::IntakeRunnerLength, "9");
  const CalcDescription design = testing::ShippedDescription("RDIA", false);
  struct Case {
    int number;
    int side;
    const char* prefix;
    const char* length;
    const char* sideWord;
  };
  // The runner and header calculators are held against the same RDIA labels as the port's; only
  // prefix, side and pre-filled length differ. No spec is set for a header length, so that row
  // opens empty.
  for (const Case& c : {Case{kPortDiameterCalculator, 0, "Port ", "4.5", "Intake"},
                        Case{kPortDiameterCalculator, 1, "Port ", "3.25", "Exhaust"},
                        Case{kRunnerDiameterCalculator, 0, "Runner ", "9", "Intake"},
                        Case{kHeaderDiameterCalculator, 1, "Runner ", "", "Exhaust"}}) {
    // Each opening builds a new form from the file, so prefixes do not pile up from one case to
    // the next.
    CalcForm& form = calc.Open(c.number, c.side);
    EXPECT_EQ(form.caption, design.caption + " - " + c.sideWord);
    EXPECT_EQ(form.Row(2).text, c.length) << c.number;
    for (int k = 2; k <= 9; ++k) {
      EXPECT_EQ(form.Row(k).label, c.prefix + design.rows[static_cast<std::size_t>(k - 1)].label);
    }
    EXPECT_EQ(form.RowChoice(1), -1);
  }
  // The form is still the header calculator, the last one opened in the loop.
  EXPECT_EQ(calc.form.noteText.rfind("For exhaust headers, it is usually easier", 0), 0u);
  // The header note stays whatever the method.
  calc.Choose(1, -1);
  EXPECT_TRUE(calc.form.noteEnabled);
}

TEST(PortDiameterCalc, RunnerNotesAreRebuiltFromTheSavedNote) {
  testing::ShippedCalculator calc;
  CalcForm& form = calc.Open(kRunnerDiameterCalculator);
  // Must be a copy: the form's own note text changes with the method chosen.
  const std::string designed = form.noteText;
  EXPECT_EQ(form.SavedNoteText, designed);
  EXPECT_FALSE(form.noteEnabled);
  calc.Choose(1, 0);
  // Choosing the same method twice shows that the warning is put before the saved note, not before
  // the text already on show, which would repeat it.
  calc.Choose(1, 0);
  EXPECT_EQ(form.noteText,
            "Important!  Only use Runner CCs if this intake runner has very little taper.  "
            "Otherwise select No, for 'Know Runner CCs'.\r\r" +
                designed);
  EXPECT_TRUE(form.noteEnabled);
  calc.Choose(1, 1);
  EXPECT_EQ(form.noteText.rfind("Use dimensions and shape for this intake runner", 0), 0u);
  // The head's port calculator greys its note for dimensions.
  calc.Open(kPortDiameterCalculator);
  // Opening assigned a new form to the same object, so the runner's note is gone by now.
  calc.Choose(1, 1);
  EXPECT_FALSE(calc.form.noteEnabled);
}

}  // namespace
}  // namespace vm
