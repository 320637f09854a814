// Filling an editor's controls from the spec store and storing them back,
// the rewriting of typed numbers and the range check's limits and warning.
#include "editors/spec_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "editors/spec_entry.h"
#include "engine/spec_kinds.h"
#include "engine/spec_slots.h"
#include "sim/run/reduce/reduction_specs.h"
#include "support/comma_locale.h"

namespace vm {
namespace {

TEST(ChoiceList, StoredTextPicksThePositionAndComesBackTheSame) {
  struct Case {
    const char* stored;
    int shown;
    const char* storedBack;
  };
  const Case cases[] = {
      {"", -1, "-1"},      // nothing chosen
      {" 2", 2, " 2"},     // the third choice
      {"2", 2, " 2"},      // written by hand without its blank
      {"1.0", 1, " 1"},    // the whole position 1, as the check reads it
      {"2.5", -1, "2.5"},  // between two choices of a list the run reads as
      {"3.5", -1, "3.5"},  // the fraction itself: none, kept as it was
      {"-1", -1, "-1"},    //
      {" 12", -1, " 12"},  // beyond this list: kept as it was
      {"-3", -1, "-3"},    //
      {"1e9", -1, "1e9"},  // no 16-bit position at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SpecControlValue value = FillChoiceList(slot::PistonRings, c.stored, 8);
    EXPECT_EQ(value.listIndex, c.shown);
    EXPECT_EQ(StoreChoiceList(value), c.storedBack);
  }
}

// A list the run reads as a whole position (the crank design of a
// standard-edition file, "2.5") shows the choice the run takes: the nearest
// whole position, halves to the even one.
TEST(ChoiceList, AFractionInAListReadWholeShowsTheChoiceTheRunTakes) {
  struct Case {
    const char* stored;
    int shown;
    const char* storedBack;
  };
  const Case cases[] = {
      {"2.5", 2, " 2"},     {"1.5", 2, " 2"}, {"0.5", 0, " 0"},
      {"2.6", 3, " 3"},     {"3.4", 3, " 3"}, {"3.5", -1, "3.5"},
      {"-0.4", -1, "-0.4"}, {" 2", 2, " 2"},  {"1e9", -1, "1e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SpecControlValue value = FillChoiceList(slot::CrankDesign, c.stored, 4);
    EXPECT_EQ(value.listIndex, c.shown);
    EXPECT_EQ(StoreChoiceList(value), c.storedBack);
    // The crank the run's friction takes.
    if (c.shown < 0) continue;
    EngineData engine;
    engine.SpecStore[slot::CrankDesign] = c.stored;
    const auto run = reduction::ReadReductionSpecs(engine, Preferences{}).CrankKind;
    ASSERT_TRUE(run);
    EXPECT_EQ(*run, c.shown);
  }
}

TEST(ChoiceList, AChoiceMadeReplacesTheKeptText) {
  SpecControlValue value = FillChoiceList(slot::PistonRings, " 12", 5);
  value.listIndex = 3;
  value.keptText.reset();  // what a user's pick does
  EXPECT_EQ(StoreChoiceList(value), " 3");
}

TEST(SpecControls, FillAndStoreEachSlotByItsKind) {
  const EditorSpec& block = *FindSpecEditor("frmShortBlock");
  EngineData engine;
  engine.SpecStore[slot::Bore] = "4.000";
  engine.SpecStore[slot::PistonRings] = " 1";
  engine.SpecStore[slot::BearingSize] = ".55 Calculated";
  engine.SpecStore[slot::CrankDesign] = " 9";  // a list of four
  engine.SpecStore[13] = "not the editor's";
  std::vector<int> counts(13, 4);
  auto values = FillSpecControls(block, engine, counts);
  ASSERT_EQ(values.size(), 13u);
  EXPECT_EQ(values[0].kind, kKindTextBox);
  EXPECT_EQ(values[0].text, "4.000");
  EXPECT_EQ(values[3].listIndex, 1);
  EXPECT_EQ(values[5].listIndex, -1);
  EXPECT_EQ(values[6].kind, kKindEditableChoice);
  EXPECT_EQ(values[6].text, ".55 Calculated");

  values[0].text = "4.03";
  EngineData stored = engine;
  StoreSpecControls(block, values, stored);
  EXPECT_EQ(stored.SpecStore[slot::Bore], "4.03");
  EXPECT_EQ(stored.SpecStore[slot::PistonRings], " 1");
  EXPECT_EQ(stored.SpecStore[slot::PistonSkirt], "-1");  // empty became "no choice"
  EXPECT_EQ(stored.SpecStore[slot::BearingSize], ".55 Calculated");
  EXPECT_EQ(stored.SpecStore[slot::CrankDesign], " 9");
  EXPECT_EQ(stored.SpecStore[13], "not the editor's");
}

TEST(RewriteSpecNumber, WritesTheLeadingNumberPlainly) {
  struct Case {
    const char* typed;
    bool whole;
    const char* shown;
  };
  const Case cases[] = {
      {"3.7", true, "4"},       {"2.5", true, "3"},   {"-2.5", true, "-2"}, {"3.70", false, "3.7"},
      {"0.50", false, ".5"},    {"abc", false, "0"},  {"4.0", false, "4"},  {" 12 in", false, "12"},
      {"-0.25", false, "-.25"}, {"16.4", true, "16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RewriteSpecNumber(c.typed, c.whole), c.shown) << c.typed;
  }
}

TEST(RangeCheck, BothLimitsPassAndTheWarningKeepsItsBlanks) {
  const SpecLimits bore{8, 1.5f, false};
  EXPECT_TRUE(WithinSpecLimits("8", bore));
  EXPECT_TRUE(WithinSpecLimits("1.5", bore));
  EXPECT_FALSE(WithinSpecLimits("8.001", bore));
  EXPECT_FALSE(WithinSpecLimits("1.49", bore));
  const Message warning = RangeWarning("Bore, in", "9", bore);
  EXPECT_EQ(warning.title, "Warning");
  EXPECT_EQ(warning.icon, Icon::Exclamation);
  EXPECT_EQ(warning.buttons, Buttons::OK);
  EXPECT_EQ(warning.text, "Bore, in = 9.  Value must be between  1.5 and  8");
  EXPECT_EQ(RangeWarning("Advance", "-12", {10, -10, false}).text,
            "Advance = -12.  Value must be between -10 and  10");
  // A whole-number spec names its whole maximum, not the mark it carries.
  EXPECT_EQ(RangeWarning("Number of RPM Points", "25", {20.001f, 1, true}).text,
            "Number of RPM Points = 25.  Value must be between  1 and  20");
}

TEST(LeaveSpecBox, RefusesOnceThenLetsTheRestoredBoxGo) {
  const std::optional<SpecLimits> cylinders = SpecLimits{16.001f, 1, true};
  SpecEntryState state;
  EnterSpecBox(state, "8");
  LeaveOutcome out = LeaveSpecBox(state, "24", cylinders, "# of Cylinders");
  ASSERT_TRUE(out.warning);
  EXPECT_EQ(out.warning->text, "# of Cylinders = 24.  Value must be between  1 and  16");
  EXPECT_EQ(out.text, "8");
  EXPECT_FALSE(out.passed);
  // Until a box takes the focus again, leaving one checks nothing.
  out = LeaveSpecBox(state, "99", cylinders, "# of Cylinders");
  EXPECT_FALSE(out.warning);
  EXPECT_EQ(out.text, "99");
  EnterSpecBox(state, "8");
  out = LeaveSpecBox(state, "7.0", cylinders, "# of Cylinders");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, "7");
}

// A fraction typed for a whole-number spec is never rounded unseen: it is
// refused with the whole numbers either side that the limits take, or by
// the limits where it lies beyond them, and the box keeps its old value. A
// whole number typed with decimals of 0 is that number. A fraction the box
// already held, from a file, is rounded (halves up) as it always was.
TEST(LeaveSpecBox, ATypedFractionOfAWholeNumberSpecIsRefusedWithTheWholeNumbersBesideIt) {
  struct Case {
    const char* typed;
    bool decimalComma;
    const char* warning;  // after "# of Cylinders = "; nullptr: taken
    const char* text;     // what the box holds afterwards
  };
  const std::optional<SpecLimits> cylinders = SpecLimits{16.001f, 1, true};
  const Case cases[] = {
      {"8.5", false, "8.5.  Value must be a whole number, as 8 or 9", "8"},
      {"8,5", true, "8.5.  Value must be a whole number, as 8 or 9", "8"},
      {"9.0001", false, "9.0001.  Value must be a whole number, as 9 or 10", "8"},
      {"16.0005", false, "16.0005.  Value must be a whole number, as 16", "8"},
      {"16.49", false, "16.49.  Value must be between  1 and  16", "8"},
      {"1.5", false, "1.5.  Value must be a whole number, as 1 or 2", "8"},
      {"0.5", false, ".5.  Value must be between  1 and  16", "8"},
      {"20.5", false, "20.5.  Value must be between  1 and  16", "8"},
      {"16.5", false, "16.5.  Value must be between  1 and  16", "8"},
      {"-2.5", false, "-2.5.  Value must be between  1 and  16", "8"},
      {"6.0", false, nullptr, "6"},
      {"1e1", false, nullptr, "10"},
      {" 12 ", false, nullptr, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SpecEntryState state;
    state.DecimalComma = c.decimalComma;
    EnterSpecBox(state, "8");
    const LeaveOutcome out = LeaveSpecBox(state, c.typed, cylinders, "# of Cylinders");
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.passed, c.warning == nullptr);
    if (c.warning == nullptr) {
      EXPECT_FALSE(out.warning);
      continue;
    }
    ASSERT_TRUE(out.warning);
    EXPECT_EQ(out.warning->title, "Warning");
    EXPECT_EQ(out.warning->text, std::string("# of Cylinders = ") + c.warning);
  }
  // Held, not typed: rounded as the box always did.
  SpecEntryState held;
  EnterSpecBox(held, "8.5");
  LeaveOutcome out = LeaveSpecBox(held, "8.5", cylinders, "# of Cylinders");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, "9");
  // A spec taking decimals keeps the fraction typed.
  SpecEntryState state;
  EnterSpecBox(state, "4");
  out = LeaveSpecBox(state, "4.125", SpecLimits{8, 1.5f, false}, "Bore, in");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, "4.125");
}

TEST(LeaveSpecBox, ACommaIsTheDecimalMarkOnlyWhereTheDesktopWritesOne) {
  const std::optional<SpecLimits> ratio = SpecLimits{20, 4, false};
  struct Case {
    bool decimalComma;
    const char* typed;
    const char* stored;
    bool warned;
  };
  for (const Case& c : {Case{true, "10,5", "10.5", false}, Case{true, "10.5", "10.5", false},
                        Case{true, "30,5", "10", true}, Case{false, "10.5", "10.5", false}}) {
    SpecEntryState state;
    state.DecimalComma = c.decimalComma;
    EnterSpecBox(state, "10");
    const LeaveOutcome out = LeaveSpecBox(state, c.typed, ratio, "Compression Ratio");
    EXPECT_EQ(out.text, c.stored) << c.typed;
    EXPECT_EQ(out.warning.has_value(), c.warned) << c.typed;
  }
}

// A comma typed on a desktop that writes a point parts the thousands or
// marks the decimals. The warning names the number to type for each
// reading the box takes, both where both are in its range; a box of whole
// numbers has no decimals for a comma to mark, and names such a reading
// as the whole number it is. A reading the box refuses is never named:
// where it refuses every one, the words ask for a number of its range.
TEST(LeaveSpecBox, ACommaTypedOnAPointDesktopIsToldByTheNumbersItMayMean) {
  const SpecLimits rpm{20000.001f, 100, true};
  const SpecLimits bore{8, 1.5f, false};
  const SpecLimits cfm{100000, 5, false};
  const SpecLimits cylinders{16.001f, 1, true};
  const SpecLimits steps{20.001f, 1, true};
  const SpecLimits start{20000.001f, 500, true};
  struct Case {
    const char* typed;
    SpecLimits limits;
    const char* advice;  // after "is not a number"
  };
  const Case cases[] = {
      {"4,000", rpm, ": type it without the thousands separator, as 4000"},
      {" 12,500 ", rpm, ": type it without the thousands separator, as 12500"},
      // Readings beyond the range, or with a fraction where whole numbers
      // are taken: the range, never a number the box refuses.
      {"1,000,000", rpm, ": type a whole number between 100 and 20000"},
      {"4,5", rpm, ": type a whole number between 100 and 20000"},
      {"4,0000", rpm, ": type a whole number between 100 and 20000"},
      {",400", rpm, ": type a whole number between 100 and 20000"},
      {"4,000.5", rpm, ": type a whole number between 100 and 20000"},
      {"8,410", cylinders, ": type a whole number between 1 and 16"},
      {"4,0", start, ": type a whole number between 500 and 20000"},
      {"99,5", bore, ": type a number between 1.5 and 8"},
      {"0,5", bore, ": type a number between 1.5 and 8"},
      {"12,345", bore, ": type a number between 1.5 and 8"},
      // A comma marking decimals in a box of whole numbers: the whole
      // number, which the box takes as typed.
      {"1,000", steps, ": type it as 1 if the comma marks the decimals"},
      {"2,0", cylinders, ": type it as 2 if the comma marks the decimals"},
      {"1,000", start, ": type it without the thousands separator, as 1000"},
      {"1,000", SpecLimits{10000.001f, 1, true},
       ": type it without the thousands separator, as 1000, or as 1 if the comma marks the "
       "decimals"},
      {"4,000", bore, ": use a point for the decimals, as 4.000"},
      {"8,410", cfm,
       ": type it without the thousands separator, as 8410, or with a point for the decimals, "
       "as 8.410"},
      {"8,41", cfm, ": use a point for the decimals, as 8.41"},
      {"1,234.5", cfm, ": type it without the thousands separator, as 1234.5"},
      {"4,567", bore, ": use a point for the decimals, as 4.567"},
      {"1,2,3", bore, ""},
      {"1,2,3", rpm, ": type a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SpecEntryState state;
    EnterSpecBox(state, "2500");
    const LeaveOutcome out = LeaveSpecBox(state, c.typed, c.limits, "Starting RPM");
    ASSERT_TRUE(out.warning);
    EXPECT_EQ(out.warning->text,
              std::string("Starting RPM:  '") + c.typed + "' is not a number" + c.advice);
    EXPECT_EQ(out.text, "2500");
  }
  // The advice followed, the box takes the number.
  SpecEntryState state;
  EnterSpecBox(state, "2500");
  const LeaveOutcome out = LeaveSpecBox(state, "4000", rpm, "Starting RPM");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, "4000");
}

// What the user types is stored as that number, or refused with a warning
// naming it while the box keeps the text it had; on a desktop writing
// decimals with a comma the comma is the decimal mark. The desktop is told
// by its numeric locale, which the C library's reading must not follow.
TEST(LeaveSpecBox, ATypedTextIsOneNumberOrRefused) {
  struct Case {
    const char* typed;
    const char* storedWithPoint;  // nullptr: refused, the old text kept
    const char* storedWithComma;
  };
  const Case cases[] = {
      {"9,5", nullptr, "9.5"},       {"1,94", nullptr, "1.94"}, {"4..0", nullptr, nullptr},
      {"10.5abc", nullptr, nullptr}, {" 7", "7", "7"},          {"4.0004.030", nullptr, nullptr},
      {"1e3", "1000", "1000"},       {"4.030", "4.03", "4.03"},
  };
  const std::optional<SpecLimits> limits = SpecLimits{1500, 1, false};
  testing::CommaLocaleEnvironment comma;
  if (!comma.available()) GTEST_SKIP() << "no locale could be built here";
  for (const bool commaDesktop : {false, true}) {
    // The C library's numeric locale the opposite of the desktop's mark.
    const char* locale = commaDesktop ? "C" : testing::CommaLocaleEnvironment::kName;
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("'") + c.typed +
                   (commaDesktop ? "' with a comma" : "' with a point"));
      SpecEntryState state;
      state.DecimalComma = commaDesktop;
      EnterSpecBox(state, "4.000");
      const LeaveOutcome out = LeaveSpecBox(state, c.typed, limits, "Bore, in");
      const char* stored = commaDesktop ? c.storedWithComma : c.storedWithPoint;
      if (stored == nullptr) {
        ASSERT_TRUE(out.warning);
        EXPECT_EQ(out.warning->title, "Warning");
        const bool commaSlip = !commaDesktop && std::string(c.typed).find(',') != std::string::npos;
        std::string pointed = c.typed;
        if (commaSlip) pointed[pointed.find(',')] = '.';
        EXPECT_EQ(out.warning->text,
                  std::string("Bore, in:  '") + c.typed + "' is not a number" +
                      (commaSlip ? ": use a point for the decimals, as " + pointed : ""));
        EXPECT_EQ(out.text, "4.000");
        EXPECT_FALSE(out.passed);
      } else {
        EXPECT_FALSE(out.warning);
        EXPECT_TRUE(out.passed);
        EXPECT_EQ(out.text, stored);
      }
    }
  }
}

// A number nearer 0 than any the program holds is 0: stored as "0" where 0
// lies within the limits, one held with fewer digits than a double has as
// typed, else refused by the range warning naming "= 0". A
// number too large to hold is beyond the limits and refused by them, named
// as typed; none is stored as infinity, and a spec without limits is told
// it is too large.
TEST(LeaveSpecBox, ANumberTooSmallOrTooLargeToHoldIsHeldToTheLimits) {
  const SpecLimits bore{8, 1.5f, false};
  const SpecLimits advance{10, -10, false};
  const SpecLimits cylinders{16.001f, 0, true};
  struct Case {
    const char* typed;
    std::optional<SpecLimits> limits;
    bool decimalComma;
    const char* stored;   // nullptr: refused, the old text kept
    const char* warning;  // the refusal's words
  };
  const Case cases[] = {
      {"1e-400", bore, false, nullptr, "Bore = 0.  Value must be between  1.5 and  8"},
      {"1e-400", advance, false, "0", nullptr},
      {"-1e-400", advance, false, "0", nullptr},
      {"1E-400", advance, false, "0", nullptr},
      {"1e-4000", advance, false, "0", nullptr},
      {"-1e-400", cylinders, false, "0", nullptr},
      {"1e-400", std::nullopt, false, "0", nullptr},
      {"1,5e-400", advance, true, "0", nullptr},
      // Held with fewer digits than a double has, a number is shown with
      // those it holds, as it was typed.
      {"1e-310", advance, false, "1E-310", nullptr},
      {"-2.5E-320", std::nullopt, false, "-2.5E-320", nullptr},
      {"1e400", bore, false, nullptr, "Bore = 1e400.  Value must be between  1.5 and  8"},
      {" -1e400", advance, false, nullptr, "Bore = -1e400.  Value must be between -10 and  10"},
      {"1E+400", cylinders, false, nullptr, "Bore = 1E+400.  Value must be between  0 and  16"},
      {"1,5e400", bore, true, nullptr, "Bore = 1.5e400.  Value must be between  1.5 and  8"},
      {"1e400", std::nullopt, false, nullptr, "Bore:  '1e400' is too large a number"},
      {"1e300", bore, false, nullptr, "Bore = 1E+300.  Value must be between  1.5 and  8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SpecEntryState state;
    state.DecimalComma = c.decimalComma;
    EnterSpecBox(state, "4");
    const LeaveOutcome out = LeaveSpecBox(state, c.typed, c.limits, "Bore");
    EXPECT_EQ(out.passed, c.stored != nullptr);
    EXPECT_EQ(out.text, c.stored ? c.stored : "4");
    ASSERT_EQ(out.warning.has_value(), c.warning != nullptr);
    if (c.warning) {
      EXPECT_EQ(out.warning->text, c.warning);
      EXPECT_EQ(out.warning->title, "Warning");
    }
  }
}

// A box left as it came, and a choice picked from an editable combo's list,
// are read as the files are: by their leading number.
TEST(LeaveSpecBox, TheTextAsItCameAndAListChoiceKeepTheirLeadingNumber) {
  const std::optional<SpecLimits> bearing = SpecLimits{3, 0.2f, false};
  SpecEntryState state;
  EnterSpecBox(state, ".55 Calculated");
  LeaveOutcome out = LeaveSpecBox(state, ".55 Calculated", bearing, "Bearing Size");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, ".55");
  EnterSpecBox(state, ".55");
  out = LeaveSpecBox(state, ".65 Typ Std Journal", bearing, "Bearing Size", true);
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, ".65");
  EnterSpecBox(state, ".55");
  out = LeaveSpecBox(state, ".65 Typed", bearing, "Bearing Size");
  EXPECT_FALSE(out.passed);
  EXPECT_EQ(out.text, ".55");
}

TEST(LeaveSpecBox, EmptyBoxesAndSpecsWithoutLimitsAreNotRefused) {
  SpecEntryState state;
  EnterSpecBox(state, "4");
  LeaveOutcome out = LeaveSpecBox(state, "", SpecLimits{8, 1.5f, false}, "Bore");
  EXPECT_EQ(out.text, "");
  EXPECT_FALSE(out.showRestingHelp);
  EXPECT_FALSE(out.passed);
  out = LeaveSpecBox(state, "1234.50", std::nullopt, "Bore");
  EXPECT_TRUE(out.passed);
  EXPECT_EQ(out.text, "1234.5");
  EXPECT_TRUE(out.showRestingHelp);
}

}  // namespace
}  // namespace vm
