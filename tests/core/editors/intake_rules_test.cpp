// The intake editor's rules: captions, carburetor flag, check boxes and
// fuel group by manifold type, the plenum specs, the runner captions, the
// notices and the calculation buttons' questions.
#include "editors/intake_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "editors/fuel_rules.h"
#include "editors/runner_caption.h"
#include "engine/manifold_types.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "support/test_paths.h"

namespace vm {
namespace {

// The shipped manifold list's texts, so the "EFI" rule is checked against
// what users choose from.
const std::vector<std::string> kManifoldTexts = {"Dual Plane (Carb)",
                                                 "Single Plane (Carb)",
                                                 "Tunnel Ram (Carb)",
                                                 "EFI, Single Plenum",
                                                 "EFI, Dual Plenum",
                                                 "Individual Runner (Carbs)",
                                                 "Racing Fuel Injection, Individual Runner",
                                                 "Racing EFI, Tunnel Ram"};

// Takes each type from -1 to 7 through five rules that must give one answer: the injected test,
// the captions, the carburetor flag, the check boxes and the fuel group. If one of them sorted a
// type differently, the editor would, for instance, show throttle body captions over a
// carburetor's fuel specs.
TEST(IntakeRules, ManifoldTypesAgreeOnCaptionsFlagChecksAndFuelGroup) {
  struct Case {
    int manifold;
    bool injected;
    bool airMeterOffered;  // the list text names "EFI"
  };
  // Type 6 is where the two flags part. Its list text, "Racing Fuel Injection, Individual Runner",
  // is injected but lacks the letters "EFI", so it gets throttle body captions while its last two
  // check boxes stay disabled. Type -1 is expected to behave as carburetted.
  const Case cases[] = {{-1, false, false}, {0, false, false}, {1, false, false},
                        {2, false, false},  {3, true, true},   {4, true, true},
                        {5, false, false},  {6, true, false},  {7, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifold);
    EXPECT_EQ(IsInjectedManifold(c.manifold), c.injected);
    const ManifoldCaptions inch = ManifoldTypeCaptions(c.manifold, false);
    const ManifoldCaptions mm = ManifoldTypeCaptions(c.manifold, true);
    if (c.injected) {
      EXPECT_EQ(inch.carbFrame, "Throttle Body(s)");
      EXPECT_EQ(inch.fuelLabel, "Calculate injector requirements, like duty cycle/pulse width");
      EXPECT_EQ(inch.lengthName, "Effective Throttle Body Length, in");
      EXPECT_EQ(inch.areaName, "Total Throttle Body Area, sq in");
      EXPECT_EQ(mm.lengthName, "Effective Throttle Body Length, mm");
      EXPECT_EQ(mm.areaName, "Total Throttle Body Area, sq CM");
    } else {
      EXPECT_EQ(inch.carbFrame, "Carburetor(s)");
      EXPECT_EQ(inch.fuelLabel, "Calculate carburetor requirements, like jet size");
      EXPECT_EQ(inch.lengthName, "Effective Carb Length, in");
      EXPECT_EQ(inch.areaName, "Total Carb Area, sq in");
      EXPECT_EQ(mm.lengthName, "Effective Carb Length, mm");
      EXPECT_EQ(mm.areaName, "Total Carb Area, sq CM");
    }
    // The frame caption names no unit, so both unit systems must give the same text. The length
    // and area names differ only in their unit.
    EXPECT_EQ(mm.carbFrame, inch.carbFrame);
    // The flag is the inverse of injected: "1" stands for carburetors.
    EXPECT_EQ(CarburetorFlagText(c.manifold), c.injected ? "0" : "1");

    // Type -1 has no entry in the list, and indexing the vector with it would read out of bounds,
    // so an empty text goes in instead.
    const std::string text = c.manifold >= 0 ? kManifoldTexts[c.manifold] : "";
    // All four ticks go in set, so a box or row that comes back disabled was turned off by the
    // manifold text alone.
    const CheckedSpecs checks = CheckedSpecsState(text, {true, true, true, true});
    EXPECT_EQ(checks.boxEnabled,
              (std::array<bool, 4>{true, true, c.airMeterOffered, c.airMeterOffered}));
    EXPECT_EQ(checks.rowEnabled,
              (std::array<bool, 4>{true, true, c.airMeterOffered, c.airMeterOffered}));

    // This rule takes the type as text, unlike IsInjectedManifold, so the number is converted
    // first. Both must still agree on what is injected.
    const FuelGroups fuel = FuelSystemType(SignedText(c.manifold), "2");
    EXPECT_EQ(fuel.injection, c.injected);
    EXPECT_EQ(fuel.carburetor, !c.injected);
    EXPECT_EQ(fuel.typeLabel, c.injected ? "Electronic Fuel Injection" : "Carburetor(s)");
  }
}

// The order counts as much as the wording, because the test above uses the manifold type as an
// index into these texts. An entry inserted or moved in the shipped list would shift the types
// after it, and the whole-vector comparison catches that.
TEST(IntakeRules, ShippedManifoldListMatchesTheRules) {
  std::ifstream in(std::string(VELMORA_DATA_DIR) + "/COMBO/CMB3-5");
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // A file with CR LF line ends can leave the '\r' on each line. Left in place, it would keep
    // both the end mark and the texts from matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The end mark closes the list. It is not stored itself, and lines after it are not read.
    if (line == "-9999") break;
    lines.push_back(line);
  }
  EXPECT_EQ(lines, kManifoldTexts);
}

// A row is enabled only when its box is both available and ticked. With a carbureted text the last
// two boxes go in ticked and come back cleared, not merely disabled; with an EFI text the rows
// simply repeat the ticks.
TEST(IntakeRules, ChecksRowsFollowTheirBoxesAndClearedOnesStayOff) {
  const CheckedSpecs carb = CheckedSpecsState("Dual Plane (Carb)", {false, true, true, true});
  EXPECT_EQ(carb.ticked, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(carb.rowEnabled, (std::array<bool, 4>{false, true, false, false}));
  const CheckedSpecs efi = CheckedSpecsState("EFI, Single Plenum", {true, false, false, true});
  EXPECT_EQ(efi.rowEnabled, (std::array<bool, 4>{true, false, false, true}));
  // Case matters: "efi" is no EFI manifold.
  EXPECT_FALSE(CheckedSpecsState("efi", {}).boxEnabled[2]);
}

TEST(IntakeRules, PlenumSpecsByCylindersHeatAndSupercharger) {
  struct Case {
    bool estimate;
    double supercharger;
    int manifold, heat;
    double cylinders;
    bool options;
    std::array<bool, 3> items;
  };
  // The heat setting and the cylinder count together decide the last two items. Type 4 with heat 1
  // has them at 8 cylinders but not at 9, whereas type 0 with heat 1 has already lost them at 5
  // and gets them back with heat 0. Estimating turns all three items off but leaves the options
  // enabled. Types 5 and 6, the individual runner entries, and a supercharger disable the options
  // as well.
  const Case cases[] = {
      {false, 0, 4, 1, 8, true, {true, true, true}},
      {false, 0, 4, 1, 9, true, {true, false, false}},
      {false, 0, 0, 1, 5, true, {true, false, false}},
      {false, 0, 0, 0, 5, true, {true, true, true}},
      {false, 0, 0, 0, 0, true, {true, true, true}},  // an empty cylinder count
      {true, 0, 0, 0, 4, true, {false, false, false}},
      {false, 0, 5, 0, 4, false, {false, false, false}},
      {false, 0, 6, 0, 4, false, {false, false, false}},
      {false, 1, 0, 0, 4, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.manifold << " heat " << c.heat << " cyl " << c.cylinders
                                    << " sc " << c.supercharger << " est " << c.estimate);
    const PlenumState s =
        PlenumSpecsState(c.estimate, c.supercharger, c.manifold, c.heat, c.cylinders);
    EXPECT_EQ(s.optionsEnabled, c.options);
    EXPECT_EQ(s.itemsEnabled, c.items);
    // Only a supercharger sets the caption. Types 5 and 6 have their options disabled too, yet the
    // caption stays unset for them.
    if (c.supercharger != 0) {
      EXPECT_EQ(s.caption, "Plenum Specs (disabled-Turbo/Supercharged)");
    } else {
      EXPECT_FALSE(s.caption);
    }
  }
}

TEST(RunnerCaption, PortsPerCylinderWithPluralAndLeadingBlank) {
  // The number is a code, not a count: 0, 1 and 3 all mean one runner, 2 means two and 4 means
  // three. Codes outside that range, such as -1 and 7, give 0, which takes the plural. A fraction
  // is rounded first, so 1.6 is read as code 2 and gives " 2 runners/cyl) ".
  const std::pair<double, const char*> cases[] = {
      {0, " 1 runner/cyl) "},  {1, " 1 runner/cyl) "},   {2, " 2 runners/cyl) "},
      {3, " 1 runner/cyl) "},  {4, " 3 runners/cyl) "},  {-1, " 0 runners/cyl) "},
      {7, " 0 runners/cyl) "}, {1.6, " 2 runners/cyl) "}};
  for (auto [code, tail] : cases) {
    // The lead ends with the opening bracket and the tail begins with a blank, which makes "( 2
    // runners/cyl) ". Trimming either part would change the caption.
    EXPECT_EQ(RunnersPerCylinderCaption(kIntakeRunnersLead, code),
              std::string(" Manifold Specs (") + tail)
        << code;
  }
  EXPECT_EQ(RunnersPerCylinderCaption(kExhaustRunnersLead, 2),
            " Header Primary Specs ( 2 runners/cyl) ");
}

// A check box shows ticked or cleared what the check before a run takes
// as a switch, and neither for the rest.
TEST(IntakeRules, CheckSlotsShowTheSwitchTheCheckReads) {
  EngineData engine;
  // This is a reference into the engine's store, so each assignment below changes what the next
  // SwitchShown call reads.
  std::string& stored = engine.SpecStore[slot::HasAirMeter];
  for (const char* text : {" 1", "1"}) {
    stored = text;
    EXPECT_EQ(SwitchShown(engine, slot::HasAirMeter), true) << text;
  }
  for (const char* text : {"", " 0", "0"}) {
    stored = text;
    EXPECT_EQ(SwitchShown(engine, slot::HasAirMeter), false) << text;
  }
  // The comparison is by exact text. "1.0" equals one and "  1" has just one blank more than " 1",
  // yet both come back as nullopt, which is distinct from false.
  for (const char* text : {"1.0", "2.5", " 2", "x", "  1"}) {
    stored = text;
    EXPECT_EQ(SwitchShown(engine, slot::HasAirMeter), std::nullopt) << text;
  }
}

TEST(IntakeRules, NoticesNameTheKindOfSupercharging) {
  const Message turbo = SuperchargedActivationNotice(3);
  EXPECT_EQ(turbo.title, "Engine is Turbocharged");
  EXPECT_EQ(turbo.buttons, Buttons::OK);
  // Searching backwards from position 0 can only match at the very start, so this checks how the
  // text begins.
  EXPECT_EQ(turbo.text.rfind("Because the engine is currently Turbocharged, the spec", 0), 0u);
  // The notice breaks its own lines with a bare '\r' and indents by six blanks, so the wrap inside
  // the sentence is part of the expected text.
  EXPECT_NE(turbo.text.find("disabled.  When calculations are performed, the program will "
                            "assume:\r\r      Single Plane-carbs if you have chosen a\r      "
                            "carbureted Manifold Type\r\r      Single Plenum-EFI"),
            std::string::npos);
  EXPECT_EQ(SuperchargedActivationNotice(1).title, "Engine is Supercharged");
  const Message click = SuperchargedManifoldNotice();
  EXPECT_EQ(click.title, "Engine is Turbo or Supercharged");
  EXPECT_EQ(click.text.rfind("Remember, since this engine is turbocharged or supercharged this "
                             "spec only affects fuel delivery.\r\rWhen calculations",
                             0),
            0u);
}

TEST(IntakeRules, CalcButtonsQuestionsAndMenus) {
  // Only items 4 and 7 ask something before their menu opens. These seven are the same items that
  // go straight to a menu at the end of the test.
  for (int item : {0, 3, 9, 10, 11, 12, 14}) EXPECT_FALSE(IntakeCalcQuestion(item)) << item;
  const std::optional<Message> taper = IntakeCalcQuestion(4);
  ASSERT_TRUE(taper);
  EXPECT_EQ(taper->title, "Other Runner Specs Accurate ?");
  EXPECT_EQ(taper->buttons, Buttons::YesNoCancel);
  EXPECT_EQ(taper->icon, Icon::Question);
  const std::optional<Message> cfm = IntakeCalcQuestion(7);
  ASSERT_TRUE(cfm);
  EXPECT_EQ(cfm->title, "Type of Calc Menu to Use");
  EXPECT_EQ(cfm->defaultButton, 2);  // No

  // For item 4 only Yes leads to a menu; No and Cancel both give 0.
  EXPECT_EQ(IntakeCalcMenu(4, Answer::Yes), 24);
  EXPECT_EQ(IntakeCalcMenu(4, Answer::No), 0);
  EXPECT_EQ(IntakeCalcMenu(4, Answer::Cancel), 0);
  // For item 7 No is a choice of its own: Yes gives menu 22, No gives menu 9, and only Cancel
  // gives 0.
  EXPECT_EQ(IntakeCalcMenu(7, Answer::Yes), 22);
  EXPECT_EQ(IntakeCalcMenu(7, Answer::No), 9);
  EXPECT_EQ(IntakeCalcMenu(7, Answer::Cancel), 0);
  const std::pair<int, int> plain[] = {{0, 7},   {3, 8},   {9, 10}, {10, 42},
                                       {11, 43}, {12, 12}, {14, 29}};
  // These items ask no question, so the answer passed in is just a filler.
  for (auto [item, menu] : plain) EXPECT_EQ(IntakeCalcMenu(item, Answer::OK), menu) << item;
}

// An empty count and "0" both mean no secondary venturis. Type 3 is injected, so it has no
// secondary diameter even with a count of 2.
TEST(FuelRules, SecondaryDiameterNeedsSecondaryVenturis) {
  EXPECT_FALSE(FuelSystemType(" 0", "").secondaryDiameter);
  EXPECT_FALSE(FuelSystemType(" 0", "0").secondaryDiameter);
  EXPECT_TRUE(FuelSystemType(" 0", "2").secondaryDiameter);
  // An empty manifold type is carburetted.
  EXPECT_TRUE(FuelSystemType("", "2").carburetor);
  EXPECT_FALSE(FuelSystemType(" 3", "2").secondaryDiameter);
}

}  // namespace
}  // namespace vm
