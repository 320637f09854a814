// Every setting the run reads is held to its editor's limits before a run,
// whether or not the scan requires it, and every switch and choice to its
// choices; the run, the printed specs and the analysis read a switch alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/sim/checks/shipped_engine_check.h"
#include "engine/list_positions.h"
#include "engine/spec_kinds.h"
#include "engine/spec_switches.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "printouts/specs_sections.h"
#include "results/analysis_facts.h"
#include "sim/models/induction/nitrous_tables.h"
#include "sim/run/chain/chain_spec_list.h"
#include "sim/table/results_table.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

using Settings = std::vector<std::pair<int, const char*>>;

std::string Stop(const std::string& text) {
  return text +
         "  Please correct this problem before trying to Calculate Performance.\r\r"
         "Calculations can not continue.";
}

std::string Outside(const std::string& setting, const std::string& text, const std::string& low,
                    const std::string& high) {
  return Stop("The setting " + setting + " Menu is '" + text + "'.  It must lie between " + low +
              " and " + high + ".");
}

std::string NotAChoice(const std::string& setting, const std::string& text,
                       const std::string& choices) {
  return Stop("The setting " + setting + " Menu is '" + text +
              "'.  It must be one of its choices: " + choices + ".");
}

class HeldSettingsTest : public ShippedInputCheckTest {
 protected:
  // The message the current engine with `settings` changed gets; empty when
  // it passes.
  std::string MessageWith(const Settings& settings) {
    Load("", kCurrentEngineFile, kOpenCurrentEngine);
    for (const auto& [slot, text] : settings) engine.SpecStore[slot] = text;
    const std::string message = CheckMessage();
    EXPECT_EQ(shell.InputErrorFlag, message.empty() ? 0 : 1);
    return message;
  }
};

std::string Trace(const Settings& settings) {
  std::string trace;
  for (const auto& [slot, text] : settings) trace += std::to_string(slot) + "='" + text + "' ";
  return trace;
}

// Settings the scan does not require, or that no menu's scan reaches, but
// that the run reads: each is held to its editor's limits. A setting the
// run does not read under the engine's other settings keeps what it holds.
TEST_F(HeldSettingsTest, ASettingTheRunReadsIsHeldToItsEditorsLimits) {
  const std::string heads = "Int Anti-Reversion, % in the Heads";
  const std::string conditions = " in the Calculation Conditions";
  const struct {
    Settings settings;
    std::string message;  // empty: passes
  } cases[] = {
      {{{slot::IntakeAntiReversion, "32768"}}, Outside(heads, "32768", "-50", "80")},
      {{{slot::IntakeAntiReversion, "100"}}, Outside(heads, "100", "-50", "80")},
      {{{slot::IntakeAntiReversion, "-100"}}, Outside(heads, "-100", "-50", "80")},
      {{{slot::IntakeAntiReversion, "80"}}, ""},
      {{{slot::IntakeAntiReversion, "-50"}}, ""},
      {{{slot::IntakeAntiReversion, ""}}, ""},
      {{{slot::ExhaustAntiReversion, "100"}},
       Outside("Exh Anti-Reversion, % in the Heads", "100", "-50", "80")},
      {{{slot::CoolantTemp, "2000"}},
       Outside("Coolant Temp, deg F" + conditions, "2000", "60", "400")},
      {{{slot::CoolantTemp, "400"}}, ""},
      {{{slot::ChassisDynoLoss, "60"}},
       Outside("Chassis Dyno Losses, %" + conditions, "60", "0", "50")},
      {{{slot::FuelOctane, "1e9"}},
       Outside("Fuel Octane (R+M)/2" + conditions, "1e9", "40", "150")},
      {{{slot::RecommendationRpm, "50000"}},
       Outside("RPM for HP Peak" + conditions, "50000", "1000", "20000")},
      {{{slot::IntakeRunnerTaper, "45"}},
       Outside("Runner Taper, deg in the Intake", "45", "-10", "10")},
      {{{slot::CollectorTaper, "90"}},
       Outside("Collector Taper, deg in the Exhaust", "90", "-20", "20")},
      // The entered weather is read only when the weather list says so.
      {{{slot::BaroPressure, "100"}}, ""},
      {{{slot::WeatherMode, " 2"}, {slot::BaroPressure, "100"}},
       Outside("Barometric Pressure, \"Hg" + conditions, "100", "18", "32")},
      // A single coefficient is read only by a side that uses it.
      {{{slot::IntakeFlowCoef, "5"}}, ""},
      {{{slot::IntakeUseSingleFlowCoef, "1"}, {slot::IntakeFlowCoef, "5"}},
       Outside("Int Single Flow Coef in the Heads", "5", ".1", "1")},
      // Nitrous and spark curve specs count when the conditions call them in.
      {{{slot::NitrousFullHp, "1e9"}}, ""},
      {{{slot::NitrousOff, "0"}, {slot::NitrousFullHp, "1e9"}},
       Outside("Full HP Rating of System in the Nitrous Oxide", "1e9", "0", "2000")},
      {{{slot::SparkAdvance1, "100"}}, ""},
      {{{slot::SparkMode, " 1"}, {slot::SparkAdvance1, "100"}},
       Outside("Advance 1, deg BTDC in the Spark Curve", "100", "-10", "60")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.settings));
    EXPECT_EQ(MessageWith(c.settings), c.message);
  }
}

// Each on/off switch holds the text its editor writes, "1" or "0" (a check
// box and the chain switch also " 1" or " 0"), or is blank; any other text is refused naming the
// setting and its two choices: the editors show an option by its exact
// text, so " 1" or "1.0" would show one choice and run another.
TEST_F(HeldSettingsTest, ASwitchOffItsTwoValuesIsRefused) {
  const std::string yesNo = "1 (Yes) or 0 (No)";
  const std::string ticked = "1 (ticked) or 0 (not ticked)";
  const std::string flowCoef = "1 (Use Single Flow Coef) or 0 (Use Flow Table)";
  const struct {
    int slot;
    std::string setting;
    std::string choices;
    bool checkBox;
    Settings calledIn;  // what makes the run read it
  } switches[] = {
      {slot::IntakeUseSingleFlowCoef,
       "Intake Single Flow Coef or Flow Table in the Heads",
       flowCoef,
       false,
       {}},
      {slot::ExhaustUseSingleFlowCoef,
       "Exhaust Single Flow Coef or Flow Table in the Heads",
       flowCoef,
       false,
       {}},
      {slot::FuelCalcOff,
       "Fuel Delivery Calculations in the Intake",
       "1 (No) or 0 (Yes)",
       false,
       {}},
      {slot::EstimatePlenumSpecs,
       "Plenum Specs in the Intake",
       "1 (Estimate Specs) or 0 (Use Specs Below)",
       false,
       {}},
      {slot::HasSecondaryThrottles, "Secondary Throttles in the Intake", ticked, true, {}},
      {slot::HasAirCleaner, "Air Cleaner in the Intake", ticked, true, {}},
      {slot::HasAirMeter, "Air Meter in the Intake", ticked, true, {}},
      {slot::HasRestrictor, "Restrictor in the Intake", ticked, true, {}},
      {slot::OpenHeaders,
       "Open Headers in the Exhaust",
       "1 (Open Headers) or 0 (Full Exhaust)",
       false,
       {}},
      {slot::IntakeUseCamFile, "Intake Use a Cam File in the Cam/Valve Train", ticked, true, {}},
      {slot::ExhaustUseCamFile, "Exhaust Use a Cam File in the Cam/Valve Train", ticked, true, {}},
      {slot::CalcValveTrainDynamics,
       "Calculate Valve Train Dynamics in the Cam/Valve Train",
       yesNo,
       false,
       {}},
      {slot::NitrousOff,
       "Nitrous Oxide in the Calculation Conditions",
       "1 (No Nitrous Oxide) or 0 (With Nitrous Oxide)",
       false,
       {}},
      // Earlier builds wrote the chain switch as its number text.
      {slot::ChainOff, "Chain Calculations in the Calculation Conditions", "1 (Off) or 0 (On)",
       true, {}},
      {slot::SparkSetsBurnRate,
       "Spark Sets Burn Rate in the Spark Curve",
       yesNo,
       false,
       {{slot::SparkMode, " 1"}}},
  };
  for (const auto& s : switches) {
    std::vector<const char*> refused = {"0.5", "5", "2", "-1", "1e9", "1.0", "01", "on", "1 "};
    if (!s.checkBox) refused.push_back(" 1");
    for (const char* value : refused) {
      Settings settings = s.calledIn;
      settings.emplace_back(s.slot, value);
      SCOPED_TRACE(Trace(settings));
      EXPECT_EQ(MessageWith(settings), NotAChoice(s.setting, value, s.choices));
    }
  }
}

TEST_F(HeldSettingsTest, ASwitchTakesTheTextsItsEditorWrites) {
  // The shipped engine has no nitrous, runs valve-train dynamics and has no
  // air meter.
  for (const Settings& settings :
       {Settings{{slot::NitrousOff, "1"}, {slot::CalcValveTrainDynamics, "1"}},
        Settings{{slot::HasAirMeter, " 0"}}, Settings{{slot::HasAirMeter, "0"}},
        Settings{{slot::HasAirMeter, ""}}, Settings{{slot::HasAirCleaner, "1"}},
        Settings{{slot::HasAirCleaner, " 1"}}}) {
    SCOPED_TRACE(Trace(settings));
    EXPECT_EQ(MessageWith(settings), "");
  }
}

// A choice is the whole position of one of its list's entries or option
// buttons: between two positions is none, and each reader would round or
// compare it its own way (supercharger type 2.5 gave an empty table).
TEST_F(HeldSettingsTest, AChoiceBetweenTwoPositionsIsRefused) {
  const std::string whole = "a whole number from 0 to ";
  const struct {
    Settings settings;
    std::string message;
  } cases[] = {
      {{{slot::ManifoldType, "2.5"}},
       NotAChoice("Manifold Type in the Intake", "2.5", whole + "7")},
      {{{slot::ManifoldType, "0"}}, ""},
      {{{slot::FuelType, "2.5"}},
       NotAChoice("Type in the Calculation Conditions", "2.5", whole + "15")},
      {{{slot::SuperchargerType, "2.5"}},
       NotAChoice("Type of Supercharger in the Supercharger", "2.5", whole + "4")},
      {{{slot::CollectorModel, "1.5"}},
       NotAChoice("Collector Specs in the Exhaust", "1.5", whole + "2")},
      {{{slot::PistonRings, "2.5"}},
       NotAChoice("Piston Rings in the Short Block", "2.5", whole + "6")},
      {{{slot::IntakeValvesPorts, "0.5"}},
       NotAChoice("Int # Valves/Ports in the Heads", "0.5", whole + "4")},
      {{{slot::HeadMaterial, "0.5"}},
       NotAChoice("Material/Coating in the Heads", "0.5", whole + "5")},
      {{{slot::WeatherMode, "0.5"}},
       NotAChoice("Weather in the Calculation Conditions", "0.5", whole + "2")},
      // The nitrous system's type and the spark curve's when they are read.
      {{{slot::NitrousSystemType, "1.5"}}, ""},
      {{{slot::NitrousOff, "0"}, {slot::NitrousSystemType, "1.5"}},
       NotAChoice("Type of Nitrous System in the Nitrous Oxide", "1.5", whole + "3")},
      {{{slot::NitrousOff, "0"}, {slot::NitrousSystemType, "7"}},
       Outside("Type of Nitrous System in the Nitrous Oxide", "7", "0", "3")},
      {{{slot::NitrousOff, "0"}, {slot::NitrousSystemType, " 3"}}, ""},
      {{{slot::SparkMode, " 1"}, {slot::SparkCurveType, "1.5"}},
       NotAChoice("Spark Curve Type in the Spark Curve", "1.5", whole + "3")},
      // Lists every reader takes as the nearest whole position, halves to
      // the even one: the fraction runs the choice it rounds to.
      {{{slot::CrankDesign, "2.5"}}, ""},
      {{{slot::CrankDesign, "3.4"}}, ""},
      {{{slot::CrankDesign, "3.5"}}, Outside("Crank Design in the Short Block", "3.5", "0", "3")},
      {{{slot::CrankDesign, "-0.4"}}, Outside("Crank Design in the Short Block", "-0.4", "0", "3")},
      {{{slot::IntakeHeat, "1.5"}}, ""},
      {{{slot::CylinderLeakage, "0.5"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.settings));
    EXPECT_EQ(MessageWith(c.settings), c.message);
  }
}

// Every list the run reads, in every menu it uses: a position between two
// entries or beyond the list stops the run naming the setting.
TEST_F(HeldSettingsTest, EveryListRefusesAPositionOffItsEntries) {
  const struct {
    int menu;
    Settings calledIn;
  } menus[] = {{kShortBlock, {}},
               {kHead, {}},
               {kIntake, {}},
               {kFuelDelivery, {{slot::FuelCalcOff, "0"}}},
               {kExhaust, {}},
               {kCamValveTrain, {}},
               {kValveTrainDynamics, {{slot::CalcValveTrainDynamics, "1"}}},
               {kRootsSupercharger, {{slot::SuperchargerType, "1"}}},
               {kCentrifugalSupercharger, {{slot::SuperchargerType, "2"}}},
               {kTurbocharger, {{slot::SuperchargerType, "3"}}},
               {kCalcConditions, {}},
               {kSparkCurve, {{slot::SparkMode, " 1"}}}};
  int lists = 0;
  for (const auto& m : menus) {
    for (int slot = SectionStart[m.menu]; slot < SectionStart[m.menu + 1]; ++slot) {
      if (SpecKinds[slot] != kKindChoiceList) continue;
      ++lists;
      for (const char* value : {"0.5", "1e9", "-2"}) {
        Settings settings = m.calledIn;
        settings.emplace_back(slot, value);
        SCOPED_TRACE(Trace(settings));
        const std::string message = MessageWith(settings);
        // A list read as a whole position runs the choice a fraction rounds
        // to (0.5 is 0), as its editor shows it: the check goes on past it
        // (to the blanks of a menu the shipped engine leaves unused).
        if (*value == '0' && ListReadAsWholePosition(slot)) {
          EXPECT_EQ(message.find("'0.5'"), std::string::npos) << message;
          continue;
        }
        EXPECT_EQ(message.find("The setting "), 0u) << message;
        EXPECT_NE(message.find(" Menu is '" + std::string(value) + "'.  It must " +
                               (*value == '0' ? "be one of its choices: a whole number from 0 to "
                                              : "lie between 0 and ")),
                  std::string::npos)
            << message;
      }
    }
  }
  EXPECT_GE(lists, 40);
}

// Damaged current engines from the field: the intake anti-reversion at
// 32,768 % ran to eleven bare "Invalid procedure call" errors and a torque of
// 45 million lb-ft; the nitrous switch written " 1" ran with nitrous while
// the printed specs said none.
TEST_F(HeldSettingsTest, TheDamagedCurrentEnginesGiveTheirMessage) {
  const fs::path damaged = fs::path(VELMORA_FIXTURE_DIR) / "damaged";
  fs::copy_file(damaged / "anti-reversion-32768.QRV", home.Resolve(kCurrentEngineFile),
                fs::copy_options::overwrite_existing);
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  EXPECT_EQ(CheckMessage(), Outside("Int Anti-Reversion, % in the Heads", "32768", "-50", "80"));

  fs::copy_file(damaged / "nitrous-switch-blank-1.QRV", home.Resolve(kCurrentEngineFile),
                fs::copy_options::overwrite_existing);
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  ASSERT_EQ(engine.SpecStore[slot::NitrousOff], " 1");
  EXPECT_EQ(CheckMessage(), NotAChoice("Nitrous Oxide in the Calculation Conditions", " 1",
                                       "1 (No Nitrous Oxide) or 0 (With Nitrous Oxide)"));
  // Whatever the text, the run, the printed specs and the analysis take it
  // alike.
  for (const char* text : {" 1", "1.0", "01", "0", "", "5", "0.5", "1e9"}) {
    SCOPED_TRACE(text);
    engine.SpecStore[slot::NitrousOff] = text;
    NitrousTables nitrous;
    SetupNitrous(engine, nitrous);
    const bool inUse = NitrousInUse(engine);
    EXPECT_EQ(nitrous.NitrousOption != 0, inUse);
    EXPECT_EQ(GatherAnalysisFacts(RunResults{}, engine, prefs, 0).NitrousOff == 0, inUse);
  }
}

std::string NotWhole(const std::string& setting, const std::string& text, const std::string& low,
                     const std::string& high) {
  return Stop("The setting " + setting + " Menu is '" + text +
              "'.  It must be a whole number from " + low + " to " + high + ".");
}

// A count or an RPM its editor takes in whole numbers holds one: each
// reader would take a fraction its own way (8.5 cylinders ran to a torque
// between those of 8 and 9, 10.5 RPM steps ran 11).
TEST_F(HeldSettingsTest, AWholeNumberSettingRefusesAFraction) {
  const std::string conditions = " in the Calculation Conditions";
  const std::string chain = " in the Chain Calculation";
  const Settings chainOn = {{slot::ChainOff, "0"}, {slot::ChainSpecCount, "1"}};
  auto with = [](Settings settings, int slot, const char* text) {
    settings.emplace_back(slot, text);
    return settings;
  };
  const struct {
    Settings settings;
    std::string message;  // empty: passes
  } cases[] = {
      {{{slot::CylinderCount, "8.5"}},
       NotWhole("# of Cylinders in the Short Block", "8.5", "1", "16")},
      {{{slot::CylinderCount, "8"}}, ""},
      {{{slot::CylinderCount, "8.0"}}, ""},
      {{{slot::StartRpm, "2500.5"}},
       NotWhole("Starting RPM" + conditions, "2500.5", "500", "20000")},
      {{{slot::RpmStepCount, "8.5"}},
       NotWhole("Number of RPM Steps" + conditions, "8.5", "1", "20")},
      {{{slot::RpmStep, "500.5"}}, NotWhole("RPM Step Size" + conditions, "500.5", "0", "2000")},
      {{{slot::RecommendationRpm, "5500.5"}},
       NotWhole("RPM for HP Peak" + conditions, "5500.5", "1000", "20000")},
      {{{slot::SparkMode, " 1"}, {slot::SparkRpm1, "1000.5"}},
       NotWhole("RPM 1 in the Spark Curve", "1000.5", "0", "20000")},
      {{{slot::NitrousOff, "0"}, {slot::NitrousStartRpm, "3000.5"}},
       NotWhole("RPM to Start Nitrous Injection in the Nitrous Oxide", "3000.5", "0", "20000")},
      // A chained spec's runs and its entry are positions in the chain
      // window's lists.
      {with(chainOn, slot::ChainSteps1, "0.5"), NotWhole("# Steps" + chain, "2.5", "2", "6")},
      {with(chainOn, slot::ChainSteps1, " 1"), ""},
      {with(chainOn, slot::ChainSpec1, "1.5"),
       NotWhole("Spec Type and Name" + chain, "1.5", "0",
                std::to_string(ReadChainSpecLines(home.path()).lines.size() - 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.settings));
    EXPECT_EQ(MessageWith(c.settings), c.message);
  }
}

TEST_F(HeldSettingsTest, TheEngineWithEightAndAHalfCylindersIsStopped) {
  fs::copy_file(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "cylinders-8.5.QRV",
                home.Resolve(kCurrentEngineFile), fs::copy_options::overwrite_existing);
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  EXPECT_EQ(CheckMessage(), NotWhole("# of Cylinders in the Short Block", "8.5", "1", "16"));
}

// The chain switch takes the texts its window writes, and the number texts
// earlier builds wrote; only "0" itself is a chain run, as it always was.
TEST_F(HeldSettingsTest, TheChainSwitchTakesItsWindowsForms) {
  for (const char* text : {"1", " 1", " 0", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(MessageWith({{slot::ChainOff, text}}), "");
    EXPECT_FALSE(ChainCalculationsOn(engine));
  }
  EXPECT_EQ(MessageWith({{slot::ChainOff, "0"}}), "");
  EXPECT_TRUE(ChainCalculationsOn(engine));
  for (const char* text : {"1.0", "0.0", "2", "00"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(
        MessageWith({{slot::ChainOff, text}}),
        NotAChoice("Chain Calculations in the Calculation Conditions", text, "1 (Off) or 0 (On)"));
  }
}

// The gross valve lifts are the cam editor's view of lobe lift times rocker
// ratio, which the run does not read: left in the units the editor last
// showed them in, they stop nothing.
TEST_F(HeldSettingsTest, TheGrossValveLiftsAreNotHeld) {
  for (const char* text : {"12.12", ".477", "abc", "-5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(MessageWith({{slot::IntakeValveLift, text}, {slot::ExhaustValveLift, text}}), "");
  }
}

}  // namespace
}  // namespace vm::testing

namespace vm::testing {
namespace {

// A flow-table lift the flow table editor never makes, from a file edited
// by hand: 1e-320 ran to bare "Division by zero" errors and an empty table.
// What the editor makes passes: a typed lift from .01 to 3 in, a lift from
// an L/D (.001 of the diameter up to the diameter itself, 4.000 at a 4 in
// valve), and a row with a reading and no lift beside rows with lifts.
// Rows without a flow are not read and keep what they hold.
TEST_F(HeldSettingsTest, AFlowTableLiftTheEditorNeverMakesIsRefusedByItsRow) {
  const std::string row2 = "Valve Lift, in of row 2 in the Intake Flow Table in the Head Specs";
  const std::string row8 = "Valve Lift, in of row 8 in the Intake Flow Table in the Head Specs";
  const struct {
    const char* diameter;  // nullptr: as shipped (below 3 in)
    int row;
    const char* lift;
    const char* flow;  // nullptr: as shipped
    std::string message;
  } cases[] = {
      {nullptr, 1, "1e-320", nullptr, Outside(row2, "1e-320", ".001", "3")},
      {nullptr, 1, "-1", nullptr, Outside(row2, "-1", ".001", "3")},
      {nullptr, 1, "66", nullptr, Outside(row2, "66", ".001", "3")},
      {nullptr, 1, ".0009", nullptr, Outside(row2, ".0009", ".001", "3")},
      {nullptr, 1, ".01", nullptr, ""},
      {nullptr, 1, ".001", nullptr, ""},
      {nullptr, 1, "1e-320", "0", ""},
      // The walk: a 4 in valve, row 8 at L/D .8 and 1.0.
      {"4", 7, "3.200", "250", ""},
      {"4", 7, "4.000", "250", ""},
      {"4", 7, "4.001", "250", Outside(row8, "4.001", ".001", "4")},
      {"3.5", 7, "4.000", "250", Outside(row8, "4.000", ".001", "3.5")},
      // A reading and no lift: the run gives it the fixed area's coefficient.
      {nullptr, 7, "", "250", ""},
      {nullptr, 7, "", "2", ""},
      {nullptr, 7, ".000", "2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.diameter ? c.diameter : "") + " " + c.lift);
    Load("", kCurrentEngineFile, kOpenCurrentEngine);
    ASSERT_NE(LeadingNumber(engine.FlowTable[0][1][1]), 0);
    ASSERT_LT(engine.Number(slot::IntakeValveDiameter), 3);
    if (c.diameter) engine.SpecStore[slot::IntakeValveDiameter] = c.diameter;
    engine.FlowTable[0][0][c.row] = c.lift;
    if (c.flow) engine.FlowTable[0][1][c.row] = c.flow;
    // A 4 in valve in this bore is asked about; the user goes on.
    prompter.shown.clear();
    prompter.answers.assign(4, Answer::Yes);
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
    std::string stop;
    for (const Message& m : prompter.shown)
      if (m.text.rfind("The setting ", 0) == 0) stop = m.text;
    EXPECT_EQ(stop, c.message);
    EXPECT_EQ(shell.InputErrorFlag, c.message.empty() ? 0 : 1);
  }
}

// A table whose rows hold readings and no lift at all gives the valve no
// opening to flow through.
TEST_F(HeldSettingsTest, AFlowTableWithoutAnyLiftIsRefused) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  for (int row = 0; row < 8; ++row) engine.FlowTable[0][0][row].clear();
  EXPECT_EQ(CheckMessage(),
            Stop("The setting Valve Lift, in of row 1 in the Intake Flow Table in the Head Specs "
                 "Menu is Blank.  It must lie between .001 and 3."));
}

}  // namespace
}  // namespace vm::testing
