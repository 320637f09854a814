/*
 * Gives the input check tests their common ground: an engine whose settings pass, a temporary home
 * folder of generated help files, and helpers that run the check and judge its outcome. The
 * constructor writes the help files, which hold the captions and limits. A test then loads the
 * engine, alters some slots, calls the check and finishes with one of the Expect helpers. Running
 * the check does not clear the messages already shown, so a test that loops must do that itself
 * before each round.
 */
#include "core/sim/checks/input_check_fixture.h"

#include "engine/spec_help_file.h"
#include "engine/spec_unused_slots.h"

namespace vm::testing {

// The order matters: every slot gets "1", the places without a setting are blanked, and the named
// settings then replace the filler.
EngineData PassingEngine() {
  EngineData e;
  for (auto& text : e.SpecStore) text = "1";
  // The places no setting uses are blank, as every file the program writes
  // leaves them.
  for (const auto& [first, last] : kUnusedSpecSlots)
    for (int s = first; s <= last; ++s) e.SpecStore[static_cast<std::size_t>(s)].clear();
  auto set = [&](int slot, const char* text) { e.SpecStore[slot] = text; };
  set(slot::Bore, "4");
  set(slot::Stroke, "3.48");
  set(slot::CylinderCount, "8");
  set(slot::RodLength, "5.7");
  set(slot::IntakeValvesPorts, "0");  // one valve, one port
  set(slot::IntakeValveDiameter, "2.02");
  set(slot::CompressionRatio, "10");
  set(slot::ExhaustValvesPorts, "0");
  set(slot::ExhaustValveDiameter, "1.6");
  set(slot::IntakeRunnerFlowCoef, "2.5");
  set(slot::ManifoldType, "1");  // single plane, carburettor
  set(slot::CarbCfmRating, "750");
  set(slot::FuelCalcOff, "0");
  set(slot::HasSecondaryThrottles, "0");
  set(slot::HasAirCleaner, "0");
  set(slot::HasAirMeter, "0");
  set(slot::HasRestrictor, "0");
  set(slot::ExhaustDesign, "0");
  set(slot::HeaderPrimaryDiameter, "1.75");
  set(slot::ExhaustSystemCfm, "1000");
  set(slot::OpenHeaders, "0");
  set(slot::CollectorModel, "1");
  set(slot::IntakeCenterline, "106");
  set(slot::IntakeDuration, "250");
  set(slot::IntakeLobeLift, ".33");
  set(slot::IntakeRockerRatio, "1.5");
  set(slot::IntakeUseCamFile, "0");
  set(slot::ExhaustCenterline, "114");
  set(slot::ExhaustDuration, "260");
  set(slot::ExhaustLobeLift, ".33");
  set(slot::ExhaustRockerRatio, "1.5");
  set(slot::ExhaustUseCamFile, "0");
  set(slot::CamTimingReference, "0");
  set(slot::CalcValveTrainDynamics, "0");
  set(slot::IntakeValveTrainType, "0");
  set(slot::ExhaustValveTrainType, "0");
  set(slot::SuperchargerType, "0");
  set(slot::RootsIntercoolerCfm, "1000");
  set(slot::CentIntercoolerCfm, "1000");
  set(slot::TurboIntercoolerCfm, "1000");
  set(slot::WeatherMode, "0");
  set(slot::IntakeAirTemp, "70");
  set(slot::DewPoint, "40");
  set(slot::StartRpm, "2000");
  set(slot::RpmStepCount, "8");
  set(slot::RpmStep, "500");
  set(slot::FuelType, "0");
  set(slot::FuelOctane, "92");
  set(slot::ChainOff, "1");
  return e;
}

// Menu 1, item 3 gives "Caption 1.3". The help files and the expected messages both use it, so
// they agree on the wording.
std::string FixtureCaption(int menu, int item, bool metric) {
  return "Caption " + std::to_string(menu) + "." + std::to_string(item) + (metric ? " mm" : "");
}

namespace {

void WriteHelpFile(const TempFolder& folder, int menu, bool metric) {
  std::string text;
  // Each item takes three lines: caption, help text, then the limits with the high one first.
  for (int item = 0; item < 31; ++item) {
    // Limits wide enough for every value the checks' own tests use.
    std::string limits = "1000000, -1000000";
    // The extra .001 lets the round figure itself pass, so a start of 20000 is still accepted.
    if (menu == kCalcConditions && item == 9) limits = "20000.001, 500";
    if (menu == kCalcConditions && item == 10) limits = "20.001, 1";
    if (menu == kCalcConditions && item == 11) limits = "2000.001, 0";
    text += FixtureCaption(menu, item, metric) + "\r\nHelp for the spec.\r\n" + limits + "\r\n";
  }
  // The first five characters of the file name give way to "HELP/", so its folder prefix must be
  // exactly that long.
  folder.Write("HELP/" + SpecHelpFileName(menu, metric).substr(5), text);
}

}  // namespace

InputCheckTest::InputCheckTest() {
  for (int menu = 1; menu <= 15; ++menu) {
    WriteHelpFile(home, menu, false);
    if (MenuHasMetricHelp(menu)) WriteHelpFile(home, menu, true);
  }
}

void InputCheckTest::Check() {
  // A pass must bring this down to 0, so it starts at 1 to show that the check really cleared it.
  shell.NewResultsFlag = 1;
  shell.InputErrorFlag = -5;  // neither answer, so a check that decides nothing shows
  CheckInputSpecs({engine, shell, accepted, log, home.path(), metric});
}

const Message& InputCheckTest::OnlyMessage() const {
  // The empty static message gives the reference something lasting to point to when nothing was
  // shown, so the callers' comparisons fail instead of reading past an empty list.
  static const Message none;
  EXPECT_EQ(prompter.shown.size(), 1u);
  return prompter.shown.empty() ? none : prompter.shown.back();
}

void InputCheckTest::ExpectStop(const std::string& text) {
  const Message& m = OnlyMessage();
  EXPECT_EQ(m.text, StopText(text));
  EXPECT_EQ(m.title, "Checking Input Specs");
  EXPECT_EQ(m.buttons, Buttons::OK);
  EXPECT_EQ(m.icon, Icon::None);
  EXPECT_EQ(shell.InputErrorFlag, 1);
}

void InputCheckTest::ExpectWarning(const std::string& text, Answer answer) {
  const Message& m = OnlyMessage();
  EXPECT_EQ(m.text, WarningText(text));
  EXPECT_EQ(m.title, "Checking Input Specs");
  EXPECT_EQ(m.buttons, Buttons::YesNo);
  EXPECT_EQ(m.icon, Icon::Question);
  // The second button is the default, so No is what a bare Enter would choose.
  EXPECT_EQ(m.defaultButton, 2);
  EXPECT_EQ(shell.InputErrorFlag, answer == Answer::Yes ? 0 : 1);
}

void InputCheckTest::ExpectPass() {
  // Adds one failure per message with its text, which tells more than a wrong count would.
  for (const Message& m : prompter.shown) ADD_FAILURE() << "shown: " << m.text;
  EXPECT_EQ(shell.InputErrorFlag, 0);
  EXPECT_EQ(shell.NewResultsFlag, 0);
}

}  // namespace vm::testing
