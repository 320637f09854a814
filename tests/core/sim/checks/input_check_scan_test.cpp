// The scan for settings left blank or "0": which settings stop, with which
// text, and which the menus' conditions pass over.
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/sim/checks/input_check_fixture.h"
#include "engine/flow_coef.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm::testing {
namespace {

// Settings without a named slot are reached by menu and zero-based place: Item(5, 3) is the fourth
// slot counted from where section 5 starts.
int Item(int menu, int item) { return SectionStart[menu] + item; }

// The expected sentence is spelled out in the test, so a change of wording in the check has to be
// made here too. " Menu" is added after the name, so callers pass "Short Block", and a flow table
// reads "in the Intake Flow Table in the Head Specs Menu".
std::string BlankText(const std::string& caption, const std::string& menu) {
  return "The setting " + caption + " in the " + menu +
         " Menu is either Blank or '0'.  This is not possible and will cause problems with the "
         "calculations.  Please correct this problem before trying to Calculate Performance.";
}

// One value typed into the engine before the check. The text is a plain pointer that owns nothing,
// which is enough for the string literals used here.
struct Setting {
  int slot;
  const char* text;
};

// One engine that must be refused. The settings go on top of a passing engine, so a case lists
// just what makes it fail: the blank itself and, where a menu condition guards it, the choice that
// brings it into use.
struct StopCase {
  const char* what;
  std::vector<Setting> settings;
  // Both numbers are looked up with FixtureCaption, and item counts from 0. With several blanks
  // this is the one the scan reaches first: crank design (1, 12) comes before the intake valve (2,
  // 1).
  int menu, item;  // the setting named in the message
  const char* menuName;
};

TEST_F(InputCheckTest, ABlankOrZeroSettingStopsWithItsCaption) {
  // A number counts as blank when it is empty, reads as 0 or is no number, but a choice list is
  // blank at "-1", because "0" is its first choice. Supercharger type 4 brings both section 9 and
  // section 10 into use, so a blank in either must stop.
  const StopCase cases[] = {
      {"bore blank", {{slot::Bore, ""}}, 1, 0, "Short Block"},
      {"bore 0.0", {{slot::Bore, "0.0"}}, 1, 0, "Short Block"},
      {"bore 0", {{slot::Bore, "0"}}, 1, 0, "Short Block"},
      {"bore not a number", {{slot::Bore, "abc"}}, 1, 0, "Short Block"},
      {"choice list with nothing chosen", {{slot::PistonRings, "-1"}}, 1, 3, "Short Block"},
      {"first of two blanks",
       {{slot::CrankDesign, "-1"}, {slot::IntakeValveDiameter, ""}},
       1,
       12,
       "Short Block"},
      {"intake valve", {{slot::IntakeValveDiameter, ""}}, 2, 1, "Heads"},
      {"single flow coefficient in use", {{slot::ExhaustFlowCoef, "0"}}, 2, 12, "Heads"},
      {"runner diameter", {{slot::IntakeRunnerDiameter, ""}}, 3, 0, "Intake"},
      {"air cleaner fitted",
       {{slot::HasAirCleaner, "1"}, {slot::AirCleanerCfm, ""}},
       3,
       9,
       "Intake"},
      {"plenum not estimated",
       {{slot::EstimatePlenumSpecs, "0"}, {slot::PlenumVolume, ""}},
       3,
       12,
       "Intake"},
      {"injectors of an injected manifold",
       {{slot::ManifoldType, "5"}, {slot::InjectorRating, ""}},
       4,
       0,
       "Fuel Delivery"},
      {"venturis of a carburettor", {{slot::PrimaryVenturiDiameter, ""}}, 4, 8, "Fuel Delivery"},
      {"header section built", {{slot::ExhaustDesign, "2"}, {Item(5, 3), ""}}, 5, 3, "Exhaust"},
      {"exhaust rating", {{slot::ExhaustSystemCfm, "0"}}, 5, 8, "Exhaust"},
      {"detailed collector",
       {{slot::CollectorModel, "2"}, {slot::CollectorDiameter, ""}},
       5,
       10,
       "Exhaust"},
      {"intake duration", {{slot::IntakeDuration, ""}}, 6, 1, "Cam/Valve Train"},
      {"solid lifter lash",
       {{slot::IntakeProfileType, "4"}, {slot::IntakeActualLash, ""}},
       6,
       5,
       "Cam/Valve Train"},
      {"rocker ratio beside a cam file",
       {{slot::IntakeUseCamFile, "1"}, {slot::IntakeRockerRatio, ""}},
       6,
       7,
       "Cam/Valve Train"},
      {"timing reference with one cam file",
       {{slot::IntakeUseCamFile, "1"}, {slot::CamTimingReference, "-1"}},
       6,
       28,
       "Cam/Valve Train"},
      {"valve mass with dynamics",
       {{slot::CalcValveTrainDynamics, "1"}, {slot::IntakeValveMass, ""}},
       8,
       1,
       "Valve Train Dynamics"},
      {"roots size",
       {{slot::SuperchargerType, "1"}, {slot::RootsDisplacement, ""}},
       9,
       0,
       "Roots Supercharger"},
      {"roots intercooler fitted",
       {{slot::SuperchargerType, "1"}, {slot::RootsIntercoolerCfm, ""}},
       9,
       9,
       "Roots Supercharger"},
      {"centrifugal rating",
       {{slot::SuperchargerType, "2"}, {slot::CentIslandCfm, ""}},
       10,
       0,
       "Centrifugal Supercharger"},
      {"roots size behind a centrifugal",
       {{slot::SuperchargerType, "4"}, {slot::RootsDisplacement, ""}},
       9,
       0,
       "Roots Supercharger"},
      {"centrifugal rating ahead of a roots",
       {{slot::SuperchargerType, "4"}, {slot::CentIslandCfm, ""}},
       10,
       0,
       "Centrifugal Supercharger"},
      {"turbo rating",
       {{slot::SuperchargerType, "3"}, {slot::TurboIslandCfm, ""}},
       11,
       0,
       "Turbocharger"},
      {"turbo intercooler fitted",
       {{slot::SuperchargerType, "3"}, {slot::TurboIntercoolerCfm, ""}},
       11,
       16,
       "Turbocharger"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a new engine the blanks of the case before would still be there, and an earlier
    // menu's blank would be reported in place of this one.
    engine = PassingEngine();
    prompter.shown.clear();
    for (const auto& s : c.settings) Set(s.slot, s.text);
    Check();
    ExpectStop(BlankText(FixtureCaption(c.menu, c.item), c.menuName));
    // A check that passes sets this flag to 0, as the test pressure test expects. The shell is not
    // renewed between cases, so a single case that wrongly passed would also show up here.
    EXPECT_EQ(shell.NewResultsFlag, 1) << "a refused scan leaves the results flag alone";
  }
}

TEST_F(InputCheckTest, MillimetreCaptionsComeFromTheMillimetreFilesWhereTheyExist) {
  // This stays on for both halves of the test; renewing the engine does not touch it.
  metric = true;
  Set(slot::Bore, "");
  Check();
  ExpectStop(BlankText(FixtureCaption(1, 0, true), "Short Block"));

  // The blank bore has to go, since the short block is scanned before the valve train dynamics and
  // would stop the check first.
  engine = PassingEngine();
  prompter.shown.clear();
  Set(slot::CalcValveTrainDynamics, "1");
  Set(slot::IntakeValveMass, "");
  Check();
  // The metric argument is left out although metric units are still on: section 8 is expected to
  // be named with its ordinary caption.
  ExpectStop(BlankText(FixtureCaption(8, 1), "Valve Train Dynamics"));
}

// The three steps build on one engine without renewing it, so each repairs the finding of the step
// before to let the scan get further.
TEST_F(InputCheckTest, AFlowTableWithoutItsTestPressureStopsAtOnce) {
  Set(slot::IntakeUseSingleFlowCoef, "0");
  Set(slot::IntakeFlowTestPressure, "0");
  Set(slot::Bore, "");  // the short block stops first
  Check();
  ExpectStop(BlankText(FixtureCaption(1, 0), "Short Block"));

  prompter.shown.clear();
  // Just the bore is repaired. The intake pressure of "0" set at the start is still in place and
  // becomes the next finding.
  Set(slot::Bore, "4");
  Check();
  ExpectStop(BlankText("Test Pressure", "Intake Flow Table in the Head Specs"));

  prompter.shown.clear();
  // With the intake table given a valid pressure, the exhaust table is the one finding left.
  Set(slot::IntakeFlowTestPressure, "28");
  Set(slot::ExhaustUseSingleFlowCoef, "0");
  Set(slot::ExhaustFlowTestPressure, "");
  Check();
  ExpectStop(BlankText("Test Pressure", "Exhaust Flow Table in the Head Specs"));
}

// A flow table's test pressure: none stops at once with the blank-setting
// message; one below 0, at which a bench reads nothing, and one so large
// that no coefficient of the table can be worked out stop by name. Every
// other pressure runs without a question, a bench's own 1 or 160 in and a
// slip such as 280 typed for 28.0 alike, on either side, and again on the
// next call. The pressures are generated across every power of ten a
// number holds, both signs, and the slips a decimal point makes.
TEST_F(InputCheckTest, AFlowTableTestPressureStopsOnlyAtNoneBelowZeroOrTooLarge) {
  // Indexed by side, 0 for intake and 1 for exhaust, the same number that is added to the slots
  // below.
  const char* places[] = {"Intake Flow Table in the Head Specs",
                          "Exhaust Flow Table in the Head Specs"};
  std::vector<std::string> texts = {"0",    "0.0",   "",      " 28",  "28",    "2.8",   "280",
                                    "2800", "1",     "4.99",  "5",    "100",   "100.01", "160",
                                    "1e9",  "-28",   "-0.01", "1e300", "-1e300", "abc"};
  // Texts before this index are the 20 typed by hand, which get the fuller treatment: single
  // coefficient on and off, and two calls. Those after it are generated and run once, on a table.
  const std::size_t fixed = texts.size();
  // From -300 in steps of 19 the loop lands exactly on 308 after 33 powers. With three mantissas
  // and two signs that makes 198 texts, and 4.99e308 and 9.99e308 lie beyond the largest double,
  // about 1.8e308.
  for (int power = -300; power <= 308; power += 19) {
    for (const char* mantissa : {"1", "4.99", "9.99"}) {
      texts.push_back(std::string(mantissa) + "e" + std::to_string(power));
      texts.push_back(std::string("-") + mantissa + "e" + std::to_string(power));
    }
  }
  int passed = 0, stopped = 0;
  for (int side : {0, 1}) {
    const std::string place = places[side];
    for (std::size_t t = 0; t < texts.size(); ++t) {
      const std::string& typed = texts[t];
      SCOPED_TRACE(place + " = '" + typed + "'");
      const std::string text = TrimBlanks(typed);
      // The expected outcome is worked out from the number read, not listed by hand, so "abc"
      // falls among the zeros and " 28" among the valid pressures.
      const double pressure = LeadingNumber(typed);
      // Whether the bench's formula gives a table coefficients at all.
      double count = 2, flow = 250, coef = 0;
      // One sample table point decides for the whole table. The size of the coefficient does not
      // matter here, just whether it is finite.
      CalcFlowCoef(pressure, count, 2.02, 0.5, flow, coef);
      // A side on its single coefficient has no use for the pressure.
      for (const char* single : {"1", "0"}) {
        // The generated powers are looked at on a table only, once.
        if (t >= fixed && *single == '1') continue;
        // The second call keeps the engine and the accepted warnings of the first, so a result
        // that depended on something remembered from the first call would differ here.
        for (int call = 0; call < (t < fixed ? 2 : 1); ++call) {
          if (call == 0) {
            engine = PassingEngine();
            accepted = AcceptedWarnings{};
          }
          prompter.shown.clear();
          // Loaded again before each check, so that a question, if one were put, would be answered
          // No and not waved through.
          prompter.answers = {Answer::No};
          // Adding side relies on the exhaust slot following directly after the intake slot, for
          // this setting and for the test pressure. If the slots were reordered, these lines would
          // write to some other setting.
          Set(slot::IntakeUseSingleFlowCoef + side, single);
          Set(slot::IntakeFlowTestPressure + side, typed.c_str());
          Check();
          const std::string setting = "The setting Test Pressure in the " + place + " Menu is '" +
                                      text + "'.  ";
          const std::string correct =
              "  Please correct this problem before trying to Calculate Performance.";
          // The order of the branches matters. A side on its single coefficient passes whatever
          // the pressure; then 0 gives the blank message, "-28" the one about being above 0, and
          // what is left is a positive pressure whose coefficient is not finite.
          if (*single == '1' || (pressure > 0 && std::isfinite(coef))) {
            ExpectPass();
            EXPECT_EQ(shell.NewResultsFlag, 0);
            ++passed;
          } else if (pressure == 0) {
            ExpectStop(BlankText("Test Pressure", place));
            ++stopped;
          } else if (!(pressure > 0)) {
            ExpectStop(setting + "It must be above 0." + correct);
            ++stopped;
          } else {
            ExpectStop(setting +
                       "It is too large for the flow coefficients of the table to be worked "
                       "out." +
                       correct);
            ++stopped;
          }
        }
      }
    }
  }
  // These floors catch a loop that has quietly stopped covering one outcome. Each side makes 80
  // checks from the typed texts (20 texts, 2 coefficient settings, 2 calls) and 198 from the
  // generated ones, so the two counts add up to 556.
  EXPECT_GT(passed, 250);
  EXPECT_GT(stopped, 150);
}

// No menu or caption is needed, as a passing check has no message to compare.
struct PassCase {
  const char* what;
  std::vector<Setting> settings;
};

TEST_F(InputCheckTest, SettingsTheMenusPassOverDoNotStop) {
  // These lists blank whole sections at once. Settings are applied in list order, so a choice
  // pushed at the end wins even if its own slot was blanked before it.
  std::vector<Setting> noFuelMenu, noDynamics, noSuperchargers, noTurbo, unscanned;
  for (int item = 0; item <= 12; ++item) noFuelMenu.push_back({Item(4, item), ""});
  noFuelMenu.push_back({slot::FuelCalcOff, "1"});
  for (int item = 0; item <= 13; ++item) noDynamics.push_back({Item(8, item), ""});
  // Sections 9, 10 and 11 are blanked together, up to but not including the start of section 12;
  // the next list blanks section 11 alone, because type 4 still needs the other two.
  for (int s = SectionStart[9]; s < SectionStart[12]; ++s) noSuperchargers.push_back({s, ""});
  for (int s = SectionStart[11]; s < SectionStart[12]; ++s) noTurbo.push_back({s, ""});
  noTurbo.push_back({slot::SuperchargerType, "4"});
  for (int s = SectionStart[13]; s < kSpecSlotCount; ++s) unscanned.push_back({s, ""});
  unscanned.push_back({slot::CoolingSystem, "-1"});
  // Works on a copy, so the shared list keeps its blanks without a supercharger type.
  auto withSupercharger = [&](const char* type) {
    auto settings = noSuperchargers;
    settings.push_back({slot::SuperchargerType, type});
    return settings;
  };

  // Many cases mirror one in the stopping table with the guarding choice turned the other way: a
  // blank intake lash stops at profile type 4 but passes here. The flow table case also needs a
  // test pressure, or the missing pressure would stop it.
  const PassCase cases[] = {
      {"first choice of a list", {{slot::PistonRings, "0"}}},
      {"editable choice left blank", {{slot::BearingSize, ""}}},
      {"intake anti-reversion", {{slot::IntakeAntiReversion, ""}}},
      {"flow table: no single coefficient",
       {{slot::IntakeUseSingleFlowCoef, "0"},
        {slot::IntakeFlowCoef, ""},
        {slot::IntakeFlowTestPressure, "10"}}},
      {"no secondaries, air cleaner, meter or restrictor",
       {{slot::SecondaryThrottles, ""},
        {slot::AirCleanerCfm, ""},
        {slot::AirMeterCfm, ""},
        {slot::RestrictorCfm, ""}}},
      {"plenum estimated", {{slot::PlenumVolume, ""}, {slot::IntakeRunnerTaper, ""}}},
      {"fuel calculations off", noFuelMenu},
      {"carburettor: no injectors",
       {{Item(4, 0), ""}, {Item(4, 3), ""}, {Item(4, 5), ""}, {Item(4, 7), ""}}},
      {"injection: no venturis",
       {{slot::ManifoldType, "5"}, {Item(4, 6), ""}, {Item(4, 8), ""}, {Item(4, 12), ""}}},
      {"straight headers", {{Item(5, 3), ""}, {Item(5, 6), ""}}},
      {"no collector model",
       {{slot::CollectorModel, "0"}, {slot::CollectorLength, ""}, {slot::CollectorDiameter, ""}}},
      {"open headers", {{slot::OpenHeaders, "1"}, {slot::ExhaustSystemCfm, ""}}},
      {"intake from a cam file",
       {{slot::IntakeUseCamFile, "1"},
        {slot::IntakeDuration, ""},
        {slot::IntakeLobeLift, ""},
        {slot::IntakeDwellOverNose, "-1"}}},
      {"exhaust from a cam file",
       {{slot::ExhaustUseCamFile, "1"},
        {slot::ExhaustDuration, ""},
        {slot::ExhaustLobeLift, ""},
        {slot::ExhaustDwellOverNose, "-1"}}},
      {"hydraulic lifters: no lash", {{slot::IntakeActualLash, ""}, {slot::ExhaustActualLash, ""}}},
      {"cam specs not required", {{slot::CamAdvance, ""}, {slot::IntakeCamFile, ""}}},
      {"no valve-train dynamics", noDynamics},
      {"direct-acting valve train",
       {{slot::CalcValveTrainDynamics, "1"},
        {slot::IntakeValveTrainType, "1"},
        {slot::IntakeRockerRatio, "1"},
        {slot::IntakeRockerStiffness, ""},
        {slot::IntakeLifterMass, ""},
        {Item(8, 4), ""},
        {Item(8, 11), ""}}},
      {"no supercharger", withSupercharger("0")},
      {"centrifugal into roots: no turbo", noTurbo},
      {"roots without intercooler",
       {{slot::SuperchargerType, "1"},
        {slot::RootsIntercoolerEff, "0"},
        {slot::RootsIntercoolerCfm, ""}}},
      {"single centrifugal",
       {{slot::SuperchargerType, "2"}, {slot::CentCount, "0"}, {Item(10, 11), ""}}},
      {"turbo",
       {{slot::SuperchargerType, "3"},
        {Item(11, 6), ""},
        {Item(11, 11), ""},
        {slot::TurboIntercoolerEff, "0"},
        {slot::TurboIntercoolerCfm, ""}}},
      {"sections never scanned", unscanned},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine = PassingEngine();
    prompter.shown.clear();
    for (const auto& s : c.settings) Set(s.slot, s.text);
    Check();
    ExpectPass();
  }
}

TEST_F(InputCheckTest, DefaultsAreWrittenEvenWhenALaterMenuStops) {
  // Blank carburettor length and area do not stop the check; it fills them in on the engine
  // itself. The blank header diameter, in a later menu, then makes the check refuse, which shows
  // that the defaults are not undone.
  Set(slot::CarbLength, "0");
  Set(slot::CarbArea, "");
  Set(slot::HeaderPrimaryDiameter, "");
  Check();
  ExpectStop(BlankText(FixtureCaption(5, 1), "Exhaust"));
  EXPECT_EQ(engine.SpecStore[slot::CarbLength], "4");
  EXPECT_EQ(engine.SpecStore[slot::CarbArea], "2");

  // Both sides from cam files: no timing reference is needed, and "0" is set.
  prompter.shown.clear();
  engine = PassingEngine();
  Set(slot::IntakeUseCamFile, "1");
  Set(slot::ExhaustUseCamFile, "1");
  // With one cam file this same "-1" stops the check, as the table above has it. With both sides
  // on cam files it passes and is replaced.
  Set(slot::CamTimingReference, "-1");
  Check();
  ExpectPass();
  EXPECT_EQ(engine.SpecStore[slot::CamTimingReference], "0");
}

TEST_F(InputCheckTest, WithoutItsHelpFileASettingIsNamedByItsPlace) {
  // The file is there but holds the bore's entry alone, so the caption of the fourth setting can
  // not be found. That is the incomplete case; the second half removes a file for the missing one.
  home.Write("HELP/help1.txt", "Bore, in\r\nHelp.\r\n16, 1\r\n");
  // Piston rings are item 3 counted from 0, and the message counts from 1, hence "Setting number
  // 4".
  Set(slot::PistonRings, "-1");
  Check();
  ExpectStop(
      "Setting number 4 in the Short Block Menu is either Blank or '0'.  Its name can not be "
      "shown because the help file help\\help1.txt is missing or incomplete.  Please correct "
      "this problem before trying to Calculate Performance.");

  prompter.shown.clear();
  engine = PassingEngine();
  // Just the millimetre file goes. The message must name that file, not fall back on the caption
  // in the inch file.
  std::filesystem::remove(home.path() / "HELP" / "help2-m.txt");
  metric = true;
  Set(slot::IntakeValveDiameter, "");
  Check();
  ExpectStop(
      "Setting number 2 in the Heads Menu is either Blank or '0'.  Its name can not be shown "
      "because the help file help\\help2-m.txt is missing or incomplete.  Please correct this "
      "problem before trying to Calculate Performance.");
}

TEST_F(InputCheckTest, AnErrorLogLeftOpenIsClosed) {
  log.Reset(home.path());
  // Writing is what leaves the log open. If it failed, the checks below would hold without the
  // input check having closed anything, so the test ends here.
  ASSERT_TRUE(log.WriteLine("an error of the last run"));
  Check();
  ExpectPass();
  EXPECT_FALSE(log.IsOpen());
  EXPECT_FALSE(log.Opened());
}

}  // namespace
}  // namespace vm::testing
