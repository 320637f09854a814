// "Use Calc Value" through the catalogue: what is written where, what is
// asked first, and when nothing is written.
#include "calcmenus/use_calc_value.h"

#include <gtest/gtest.h>

#include "calcmenus/calc_catalogue.h"
#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"

namespace vm {
namespace {

// The forms are built by hand instead of from the shipped files, so each test controls the result,
// limits and rows it hands over. GoogleTest makes a new fixture per test, but the tests that loop
// over cases share one engine and prompter and must reset them between cases where leftovers would
// matter.
class UseCalcValueTest : public ::testing::Test {
 protected:
  // The normal range is 0 to 3, so results such as "2" pass without a question. The eight rows are
  // marked used but hold no text; a test that needs a follow-up question fills them in.
  CalcForm Form(int number, const std::string& result, int side = 0) {
    CalcForm form;
    form.CalcMenuNumber = number;
    form.CalcMenuSide = side;
    form.QuantityName = "Port Diameter";
    form.NormalHigh = 3;
    form.NormalLow = 0;
    form.SetOutput(0, result);
    for (int k = 1; k <= 8; ++k) form.Row(k).used = true;
    return form;
  }
  // The component number matters to the intercooler test, which passes its own; the other tests
  // take the default of 2.
  CalcUseResult Use(const CalcForm& form, int component = 2) {
    return UseCalcValue(form, engine, component, prompter);
  }
  // Returns a reference, so a test can both seed a slot beforehand and check it afterwards.
  std::string& Slot(int s) { return engine.SpecStore[static_cast<std::size_t>(s)]; }

  EngineData engine;
  ScriptedPrompter prompter;
};

TEST_F(UseCalcValueTest, NoResultNamesTheQuantityTwiceAndStays) {
  const CalcUseResult r = Use(Form(3, ""));
  EXPECT_FALSE(r.close);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "No Port Diameter has been calculated.  No Port Diameter can be used.");
  EXPECT_EQ(prompter.shown[0].title, " ");
  EXPECT_EQ(engine.ChangedFlags[0], 0);
}

// 3.01 lies just above the high limit of 3. Whatever the answer, the slot keeps its 1.5 and no
// change is flagged; Yes merely lets the menu close, which is why closes and written are checked
// apart.
TEST_F(UseCalcValueTest, UnusualValueIsQuestionedAndYesClosesWithoutWriting) {
  struct Case {
    Answer answer;
    bool closes;
  };
  for (const Case& c :
       {Case{Answer::No, false}, Case{Answer::Cancel, false}, Case{Answer::Yes, true}}) {
    prompter.shown.clear();
    // The scripted answer is set anew for each case, and the shown messages are cleared, so that
    // the count of one below belongs to this case.
    prompter.answers = {c.answer};
    Slot(slot::IntakePortDiameter) = "1.5";
    const CalcUseResult r = Use(Form(3, "3.01"));
    EXPECT_EQ(r.close, c.closes);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(Slot(slot::IntakePortDiameter), "1.5");
    EXPECT_EQ(engine.ChangedFlags[0], 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const Message& q = prompter.shown[0];
    EXPECT_EQ(q.text,
              "Calculated Port Diameter is outside normal limit of  0 to  3.  Check your inputs as "
              "this combination seems quite unusual.\r\rDo you still want to close this menu?  "
              "(If you answer Yes, you will have to re-enter these numbers again.)");
    EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
    // Button 2 of Yes, No and Cancel is No, so pressing Enter keeps the menu open.
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_EQ(q.icon, Icon::Question);
  }
}

TEST_F(UseCalcValueTest, WritesTheSlotOfTheCalculatorAndSide) {
  struct Case {
    int number, side;
    const char* result;
    int slotIndex;
    const char* written;
  };
  // Calculators 1 and 2 add the word Calculated to the number they write. For 30 and 45 the
  // exhaust value goes one slot above the named one.
  const Case cases[] = {
      {3, 0, "3", slot::IntakePortDiameter, "3"},  // equal to the high end: no question
      {3, 1, "1", slot::ExhaustPortDiameter, "1"},
      {1, 0, ".15", slot::BearingSize, ".15 Calculated"},
      {2, 0, "2.55", slot::RotatingInertia, "2.55 Calculated"},
      {30, 1, "1.4", slot::ExhaustValveTrainType + 1, "1.4"},
      {45, 1, "2", slot::TurboNozzleDiameter + 1, "2"},
      {50, 0, "2", slot::DewPoint, "2"},
      {14, 1, "1.75", slot::HeaderPrimaryDiameter, "1.75"},
  };
  for (const Case& c : cases) {
    // A fresh engine keeps a value or change flag left by the previous case from satisfying this
    // one.
    engine = EngineData{};
    CalcForm form = Form(c.number, c.result, c.side);
    // A disabled row 2 holds back the follow-up question, such as the port length one of
    // calculator 3, so the check after the loop can expect no message from the whole table.
    form.Row(2).enabled = false;
    const CalcUseResult r = Use(form);
    EXPECT_TRUE(r.close && r.written) << c.number;
    EXPECT_EQ(Slot(c.slotIndex), c.written) << c.number;
    EXPECT_EQ(engine.ChangedFlags[0], 1);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(UseCalcValueTest, SpringCalculatorWritesRateAndSeatedForceOfItsSide) {
  CalcForm form = Form(34, "2", 1);
  form.SetOutput(1, "1.5");
  Use(form);
  // The exhaust spring rate lies as far from the intake one as the two valve-train type slots lie
  // apart. The seated force, taken from output 1, follows in the next slot.
  const int rate =
      slot::IntakeSpringRate + (slot::ExhaustValveTrainType - slot::IntakeValveTrainType);
  EXPECT_EQ(Slot(rate), "2");
  EXPECT_EQ(Slot(rate + 1), "1.5");
  EXPECT_EQ(Slot(slot::IntakeSpringRate), "");
}

TEST_F(UseCalcValueTest, IntercoolerGoesToTheSuperchargerInFront) {
  // Calculator 47 picks its target by the component number: 9, 10 and 11 each have their own
  // intercooler slot. Component 12 has none, so there the menu closes with nothing written and no
  // change flagged.
  for (const auto& [component, target] : {std::pair{9, slot::RootsIntercoolerCfm},
                                          {10, slot::CentIntercoolerCfm},
                                          {11, slot::TurboIntercoolerCfm}}) {
    engine = EngineData{};
    EXPECT_TRUE(Use(Form(47, "2"), component).written);
    EXPECT_EQ(Slot(target), "2");
  }
  engine = EngineData{};
  const CalcUseResult r = Use(Form(47, "2"), 12);
  EXPECT_TRUE(r.close);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(engine.ChangedFlags[0], 0);
}

TEST_F(UseCalcValueTest, LengthFollowUpsAskOnlyForAnEnabledChangedRow) {
  struct Case {
    int number, side;
    bool rowEnabled;
    const char* row;
    int lengthSlot;
    const char* title;
  };
  // The stored length is 4 in each case. A disabled row is ignored even though it holds 5, and
  // 4.00 counts as equal to 4 because the numbers are compared, not the text. A null title means
  // that no question is expected.
  const Case cases[] = {
      {3, 0, false, "5", slot::IntakePortLength, nullptr},
      {3, 0, true, "4.00", slot::IntakePortLength, nullptr},  // equal values
      {3, 1, true, "5", slot::ExhaustPortLength, "Change Port Length Also?"},
      {7, 0, true, "5", slot::IntakeRunnerLength, "Change Runner Length Also?"},
  };
  for (const Case& c : cases) {
    engine = EngineData{};
    prompter.shown.clear();
    prompter.answers = {Answer::Yes};
    Slot(c.lengthSlot) = "4";
    CalcForm form = Form(c.number, "2", c.side);
    form.Row(2).enabled = c.rowEnabled;
    form.Row(2).text = c.row;
    Use(form);
    if (!c.title) {
      EXPECT_TRUE(prompter.shown.empty()) << c.number;
      EXPECT_EQ(Slot(c.lengthSlot), "4");
      continue;
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, c.title);
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.shown[0].defaultButton, 2);
    EXPECT_EQ(Slot(c.lengthSlot), "5");
  }
  // The messages are cleared per case, so this is the question of the last case, the runner length
  // of calculator 7.
  EXPECT_EQ(prompter.shown.back().text,
            "Do you want to change the Runner Length (currently set to 4) to the new value you "
            "entered here of 5 ?");
}

TEST_F(UseCalcValueTest, BoreAsksOnlyAboutTheCylindersWhenTheStrokeIsTheSame) {
  // Calculator 61 compares row 2 with the stroke and row 3 with the cylinder count. 3.50 and 3.5
  // are equal, which leaves the cylinders as the single question.
  Slot(slot::Stroke) = "3.50";
  Slot(slot::CylinderCount) = "8";
  CalcForm form = Form(61, "2");
  form.Row(2).text = "3.5";
  form.Row(3).text = "6";
  prompter.answers = {Answer::No};
  Use(form);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Change # Cylinders Also?");
  EXPECT_EQ(prompter.shown[0].text,
            "Do you want to change the # Cylinders (currently set to 8) to the new value you "
            "entered here of 6 ?");
  // No refuses the follow-up alone: the count stays 8, but the calculated bore is still written.
  EXPECT_EQ(Slot(slot::CylinderCount), "8");
  EXPECT_EQ(Slot(slot::Bore), "2");

  prompter.shown.clear();
  // Calculator 62 compares row 2 with the bore instead. The engine is carried over, so the refused
  // cylinder count is still 8 and matches row 3, which leaves just the bore to ask about.
  Slot(slot::Bore) = "4";
  form = Form(62, "2");
  form.Row(2).text = "4.1";
  form.Row(3).text = "8";
  prompter.answers = {Answer::Yes};
  Use(form);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Do you want to change the Bore (currently set to 4\") to the new value you entered "
            "here of 4.1\" ?");
  EXPECT_EQ(Slot(slot::Bore), "4.1");
}

TEST_F(UseCalcValueTest, ValveAnglesWriteTheMarkerAndEightRows) {
  // The slots are seeded with 1 to 8 and the rows hold 1.0 to 8.0: the same numbers in different
  // text. The rows are written as typed, but the third change flag rises only when a number
  // differs, as when row 4 goes from 4 to 14.
  for (int i = 1; i <= 8; ++i) Slot(slot::ValveAnglesMarker + i) = std::to_string(i);
  CalcForm form = Form(35, "2");
  for (int i = 1; i <= 8; ++i) form.Row(i).text = std::to_string(i) + ".0";
  Use(form);
  EXPECT_EQ(Slot(slot::ValveAnglesMarker), "Angles set");
  // The eighth row lands in the slot named for the head gasket thickness, so the marker and the
  // rows occupy nine slots in a row.
  EXPECT_EQ(Slot(slot::HeadGasketThickness), "8.0");
  EXPECT_EQ(engine.ChangedFlags[0], 1);
  EXPECT_EQ(engine.ChangedFlags[2], 0);
  form.Row(4).text = "14";
  Use(form);
  EXPECT_EQ(engine.ChangedFlags[2], 1);
}

TEST_F(UseCalcValueTest, TaperOffersTheImpliedDiameterOutsideOnePercent) {
  struct Case {
    int side;
    double implied;
    const char* current;
    const char* title;
  };
  // 3.5 against 3.52 is about 0.6 % off and passes silently, while 3.5 against 3 and 2.125 against
  // 2 (about 6 %) are offered. An implied 0 is not offered, however far it is from the current
  // diameter.
  const Case cases[] = {
      {1, 3.5, "3.52", nullptr},  // within 1 %
      {0, 0, "2", nullptr},       // nothing implied
      {1, 3.5, "3", "Change Collector Diameter Also?"},
      {0, 2.125, "2", "Change Runner Diameter Also?"},
  };
  for (const Case& c : cases) {
    engine = EngineData{};
    prompter.shown.clear();
    prompter.answers = {Answer::Yes};
    const int diameter = c.side == 1 ? slot::CollectorDiameter : slot::IntakeRunnerDiameter;
    Slot(diameter) = c.current;
    CalcForm form = Form(24, "2", c.side);
    form.TaperImpliedDiameter = c.implied;
    Use(form);
    // The taper itself is written in each case, whether or not the diameter question follows.
    EXPECT_EQ(Slot(c.side == 1 ? slot::CollectorTaper : slot::IntakeRunnerTaper), "2");
    if (!c.title) {
      EXPECT_TRUE(prompter.shown.empty());
      EXPECT_EQ(Slot(diameter), c.current);
      continue;
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, c.title);
  }
  EXPECT_EQ(prompter.shown[0].text,
            "Your entries for Runner Diameter at Head show a Diameter of approximately 2.13.  Do "
            "you want to change the Runner Dia @ Head (currently set to 2) to the new value you "
            "entered here of 2.13 ?");
  // The slot receives the diameter rounded to two decimals, as the question showed it, not the
  // exact 2.125.
  EXPECT_EQ(Slot(slot::IntakeRunnerDiameter), "2.13");
}

TEST(CalcCatalogue, HoldsEveryCalculatorOnceWithItsFile) {
  EXPECT_EQ(CalcCatalogue().size(), 34u);
  for (const CalcCatalogueEntry& e : CalcCatalogue()) {
    // Comparing addresses also catches a number listed twice: the lookup would return the same
    // entry for both, and one of them would fail.
    EXPECT_EQ(FindCalcEntry(e.number), &e);
    EXPECT_FALSE(e.file.empty());
    EXPECT_FALSE(e.reference.empty());
  }
  EXPECT_EQ(FindCalcEntry(13), nullptr);
  // Calculator 8 is held to the intake side and 15 to the exhaust side whatever side is asked for;
  // calculator 3 keeps the side it is given.
  EXPECT_EQ(CalcSideFor(8, 1), 0);
  EXPECT_EQ(CalcSideFor(15, 0), 1);
  EXPECT_EQ(CalcSideFor(3, 1), 1);
}

}  // namespace
}  // namespace vm
