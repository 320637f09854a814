// The plausibility checks after the scan: each one's text and kind, the
// memory of accepted warnings and the diesel questions.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/sim/checks/input_check_fixture.h"
#include "filelib/engine_file_apart.h"

namespace vm::testing {
namespace {

// Runs the input check on engines whose specs are changed as text, then compares the messages
// shown and the state left behind. The large table starts each row from a passing engine and sorts
// its outcome into the three kinds below. Later tests run several checks in a row on one engine,
// so that the memory of accepted warnings and the specs the check itself writes come into play.
// There the order matters: set the values, queue the answers, check, and empty the shown messages
// before the next check. The diesel tests work the same way from an engine first turned into a
// passing diesel.
enum class Kind { Pass, Stop, Warn };

// One stored spec to overwrite: its index in the engine's SpecStore and the raw text to put there.
// Values stay text because the messages quote them and the form of a number can matter.
struct Setting {
  int slot;
  const char* text;
};

// One row of the table. The settings are applied in order on top of a fresh passing engine. The
// text is compared for Stop and Warn; a Pass row leaves it empty and it is not looked at.
struct Case {
  const char* what;
  std::vector<Setting> settings;
  Kind kind;
  std::string text;
};

// Shared ending of the head spec messages. It starts without a space, so each row ends its own
// part with one, as in "Int Port Dia = 0 " + kHead. The double spaces between sentences belong to
// the expected text.
const std::string kHead =
    "in the Head Specs menu.  This spec could have been blanked out if you opened a Sorvel Head "
    "file.  This spec must be set for accurate calculations.";

// Builds the warning for an oversized gas mixer. The size goes between "looks" and " large" and
// brings its own leading space: " VERY" gives "looks VERY large", while a single " " gives two
// spaces in a row, which the expected message has too. The fuel argument carries its own quotes;
// the gas name is put in three times without any.
std::string Mixer(const std::string& size, const std::string& fuel, const std::string& gas) {
  return " Carburetor CFM rating looks" + size + " large for a " + fuel +
         " fuel system with a carburetor or '" + gas + " mixer' for mixing " + gas +
         " with air.  These 'mixers' usually must be quite restrictive (low CFM rating) to "
         "ensure good mixing.  (Multi-port injection of gas complicates the system, but "
         "eliminates the need for the restrictive 'mixer'.";
}

// Builds the stop for a direct-acting cam with a rocker ratio other than 1. The verb is glued
// straight onto "Ratio", so " is" gives "Ratio is" for one side and "s are" gives "Ratios are" for
// both. The side is used twice, at the start and after the valve train design.
std::string Ohc(const std::string& side, const std::string& verb) {
  return side + " Rocker Arm Ratio" + verb +
         " not set to 1 in the Cam/Valve Train specs menu but you have specified a Direct Acting "
         "OHC Valve Train Design for " +
         side +
         " in the Valve Train Dynamics menu.  This is not possible.  Change this combination of "
         "specs or turn Off Valve Train Dynamics before calculations can be performed.";
}

// The base engine displaces 349.85 cubic inches.
TEST_F(InputCheckTest, EachCheckRaisesItsOwnText) {
  // Many values sit just either side of a limit, so a changed factor or comparison shows up here.
  // Exhaust rating: 349.8 is under 349.85 and restrictive, 174 is under half of it (174.925) and
  // VERY restrictive, 350 passes. Gas mixers are also judged from above: 525 / 349.85 = 1.5006
  // looks large and 700 / 349.85 = 2.0009 VERY large. The first head spec row breaks both port
  // diameter and swirl and expects the port diameter message, which fixes the order of those
  // checks.
  const Case cases[] = {
      // 1: intercooler rating against 0.8 x displacement (279.88)
      {"roots intercooler small",
       {{slot::SuperchargerType, "1"}, {slot::RootsIntercoolerCfm, "250"}},
       Kind::Warn,
       "Intercooler Restriction CFM of 250 looks small for this size engine."},
      {"roots intercooler large enough",
       {{slot::SuperchargerType, "1"}, {slot::RootsIntercoolerCfm, "280"}},
       Kind::Pass,
       ""},
      {"centrifugal intercooler",
       {{slot::SuperchargerType, "2"}, {slot::CentIntercoolerCfm, "250"}},
       Kind::Warn,
       "Intercooler Restriction CFM of 250 looks small for this size engine."},
      {"centrifugal into roots uses the centrifugal rating",
       {{slot::SuperchargerType, "4"}, {slot::CentIntercoolerCfm, "250.5"}},
       Kind::Warn,
       "Intercooler Restriction CFM of 250.5 looks small for this size engine."},
      {"turbo intercooler",
       {{slot::SuperchargerType, "3"}, {slot::TurboIntercoolerCfm, "250"}},
       Kind::Warn,
       "Intercooler Restriction CFM of 250 looks small for this size engine."},
      {"no supercharger, no intercooler check",
       {{slot::RootsIntercoolerCfm, "2"}, {slot::CentIntercoolerCfm, "2"}},
       Kind::Pass,
       ""},
      // 2: rod length against 1.02 x stroke
      {"rod exactly 1.02 x stroke",
       {{slot::Stroke, "4"}, {slot::RodLength, "4.08"}},
       Kind::Stop,
       "Connecting Rod length (4.08\") is not significantly longer than the engine's 4\" stroke."},
      {"rod slightly longer", {{slot::Stroke, "4"}, {slot::RodLength, "4.0801"}}, Kind::Pass, ""},
      // 3: valve sizes
      {"two valves a side that fit",
       {{slot::Bore, "3.5"},
        {slot::IntakeValvesPorts, "1"},
        {slot::IntakeValveDiameter, "1.6"},
        {slot::ExhaustValvesPorts, "2"},
        {slot::ExhaustValveDiameter, "1.3"}},
       Kind::Pass,
       ""},
      {"two valves a side too large",
       {{slot::Bore, "3.5"},
        {slot::IntakeValvesPorts, "1"},
        {slot::IntakeValveDiameter, "1.6"},
        {slot::ExhaustValvesPorts, "2"},
        {slot::ExhaustValveDiameter, "1.35"}},
       Kind::Warn,
       "Valve sizes ( 2 1.6\" intake valves and  2 1.35\" exhaust valves ) are very large for "
       "this 3.5\" Bore."},
      {"one valve a side wider than the bore",
       {{slot::Bore, "3.5"}, {slot::IntakeValveDiameter, "2.1"}},
       Kind::Warn,
       "Valve sizes ( 1 2.1\" intake valve and  1 1.6\" exhaust valve ) are very large for this "
       "3.5\" Bore."},
      // 4: dew point with the user's own weather
      {"dew point at the air temperature",
       {{slot::WeatherMode, "2"}, {slot::DewPoint, "70"}},
       Kind::Stop,
       "Air temp must be higher than the Dew Point temp in the Calculation Conditions menu."},
      {"standard weather never compares",
       {{slot::WeatherMode, "1"}, {slot::DewPoint, "90"}},
       Kind::Pass,
       ""},
      // 5: exhaust rating
      {"exhaust restrictive",
       {{slot::ExhaustSystemCfm, "349.8"}},
       Kind::Warn,
       "The Exhaust system CFM Rating looks restrictive for this engine size."},
      {"exhaust very restrictive",
       {{slot::ExhaustSystemCfm, "174"}},
       Kind::Warn,
       "The Exhaust system CFM Rating looks VERY restrictive for this engine size."},
      {"exhaust large enough", {{slot::ExhaustSystemCfm, "350"}}, Kind::Pass, ""},
      {"open headers", {{slot::OpenHeaders, "1"}, {slot::ExhaustSystemCfm, "100"}}, Kind::Pass, ""},
      // 6 and 14: carburettor or mixer rating
      {"carb restrictive",
       {{slot::CarbCfmRating, "300"}},
       Kind::Warn,
       "Carb or Throttle Body CFM Rating looks restrictive for this engine size."},
      {"carb very restrictive",
       {{slot::CarbCfmRating, "150"}},
       Kind::Warn,
       "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine size."},
      {"natural gas mixer 0.2 x displacement",
       {{slot::FuelType, "11"}, {slot::CarbCfmRating, "70"}},
       Kind::Warn,
       "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine size."},
      {"natural gas mixer 0.5 x displacement",
       {{slot::FuelType, "11"}, {slot::CarbCfmRating, "175"}},
       Kind::Pass,
       ""},
      {"natural gas mixer 1.5 x displacement",
       {{slot::FuelType, "11"}, {slot::CarbCfmRating, "525"}},
       Kind::Warn,
       Mixer(" ", "'Natural gas (methane or CNG)'", "methane")},
      {"natural gas mixer over 2 x displacement",
       {{slot::FuelType, "11"}, {slot::CarbCfmRating, "700"}},
       Kind::Warn,
       Mixer(" VERY", "'Natural gas (methane or CNG)'", "methane")},
      {"propane gas mixer",
       {{slot::FuelType, "9"}, {slot::CarbCfmRating, "525"}},
       Kind::Warn,
       Mixer(" ", "'Propane (lo-pres. gas)'", "propane")},
      {"natural gas injected: the plain limit",
       {{slot::FuelType, "11"}, {slot::ManifoldType, "3"}, {slot::CarbCfmRating, "300"}},
       Kind::Warn,
       "Carb or Throttle Body CFM Rating looks restrictive for this engine size."},
      // 7: air cleaner and meter, without the racing restrictor
      {"air cleaner restrictive",
       {{slot::HasAirCleaner, "1"}, {slot::AirCleanerCfm, "100"}},
       Kind::Warn,
       "The Intake System Specs of Air Cleaner and/or Air Meter CFM Rating looks restrictive "
       "for this engine size."},
      {"air cleaner very restrictive",
       {{slot::HasAirCleaner, "1"}, {slot::AirCleanerCfm, "60"}},
       Kind::Warn,
       "The Intake System Specs of Air Cleaner and/or Air Meter CFM Rating looks VERY "
       "restrictive for this engine size."},
      {"racing restrictor on an injected manifold",
       {{slot::ManifoldType, "3"}, {slot::HasRestrictor, "1"}, {slot::RestrictorCfm, "50"}},
       Kind::Pass,
       ""},
      // 8: racing restrictor without injection
      {"racing restrictor on a carburettor",
       {{slot::HasRestrictor, "1"}, {slot::RestrictorCfm, "50"}},
       Kind::Warn,
       "You've specified an Intake Racing Restrictor but not an EFI type of Intake in the Intake "
       "System Specs menu.  These restrictors are typically used only on Racing EFI engines."},
      // 9: octane
      {"gas 131", {{slot::FuelOctane, "131"}}, Kind::Warn, "Octane Rating looks too High for Gas."},
      {"gas 130", {{slot::FuelOctane, "130"}}, Kind::Pass, ""},
      {"alcohol 96",
       {{slot::FuelType, "1"}, {slot::FuelOctane, "96"}},
       Kind::Warn,
       "Octane Rating looks too Low for Alcohol."},
      {"alcohol 111",
       {{slot::FuelType, "1"}, {slot::FuelOctane, "111"}},
       Kind::Warn,
       "Octane Rating looks too High for Alcohol."},
      {"alcohol 100", {{slot::FuelType, "1"}, {slot::FuelOctane, "100"}}, Kind::Pass, ""},
      {"race gas 104",
       {{slot::FuelType, "2"}, {slot::FuelOctane, "104"}},
       Kind::Warn,
       "Octane Rating looks too Low for Drag Race Gas."},
      // 10: runner flow coefficient by manifold
      {"single plane 1.49",
       {{slot::IntakeRunnerFlowCoef, "1.49"}},
       Kind::Warn,
       "Intake Runner Flow Coef usually greater than 1.5 for Single Plane intake Manifold Type."},
      {"single plane 1.5", {{slot::IntakeRunnerFlowCoef, "1.5"}}, Kind::Pass, ""},
      {"dual plane never",
       {{slot::ManifoldType, "0"}, {slot::IntakeRunnerFlowCoef, ".5"}},
       Kind::Pass,
       ""},
      {"tunnel ram 2.29",
       {{slot::ManifoldType, "2"}, {slot::IntakeRunnerFlowCoef, "2.29"}},
       Kind::Warn,
       "Intake Runner Flow Coef usually greater than 2.3 for Tunnel Ram, Racing EFI or "
       "Individual Runner intake Manifold Types."},
      {"tunnel ram 2.3",
       {{slot::ManifoldType, "2"}, {slot::IntakeRunnerFlowCoef, "2.3"}},
       Kind::Pass,
       ""},
      {"racing injection 2.29",
       {{slot::ManifoldType, "5"}, {slot::IntakeRunnerFlowCoef, "2.29"}},
       Kind::Warn,
       "Intake Runner Flow Coef usually greater than 2.3 for Tunnel Ram, Racing EFI or "
       "Individual Runner intake Manifold Types."},
      // 11: lobe lift (the exhaust events, items 15 and 16, are "1" throughout and exclude
      // nothing)
      {"intake lobe high",
       {{slot::IntakeLobeLift, ".48"}},
       Kind::Warn,
       "INT LOBE LIFT looks HIGH for this duration & rocker ratio."},
      {"exhaust lobe high",
       {{slot::ExhaustLobeLift, ".5"}},
       Kind::Warn,
       "EXH LOBE LIFT looks HIGH for this duration & rocker ratio."},
      {"both lobes high",
       {{slot::IntakeLobeLift, ".48"}, {slot::ExhaustLobeLift, ".5"}},
       Kind::Warn,
       "INT & EXH LOBE LIFT looks HIGH for these durations/rocker ratios"},
      {"intake ratio above 1.6 is eased",
       {{slot::IntakeRockerRatio, "2"}, {slot::IntakeLobeLift, ".40"}},
       Kind::Pass,
       ""},
      {"intake from a cam file",
       {{slot::IntakeUseCamFile, "1"}, {slot::IntakeLobeLift, ".6"}},
       Kind::Pass,
       ""},
      {"exhaust from a cam file",
       {{slot::ExhaustUseCamFile, "1"}, {slot::ExhaustLobeLift, ".6"}},
       Kind::Pass,
       ""},
      // 12: direct-acting overhead cam with a rocker ratio
      {"intake direct acting",
       {{slot::CalcValveTrainDynamics, "1"}, {slot::IntakeValveTrainType, "1"}},
       Kind::Stop,
       Ohc("Intake", " is")},
      {"exhaust direct acting",
       {{slot::CalcValveTrainDynamics, "1"}, {slot::ExhaustValveTrainType, "1"}},
       Kind::Stop,
       Ohc("Exhaust", " is")},
      {"both direct acting",
       {{slot::CalcValveTrainDynamics, "1"},
        {slot::IntakeValveTrainType, "1"},
        {slot::ExhaustValveTrainType, "1"}},
       Kind::Stop,
       Ohc("Intake and Exhaust", "s are")},
      {"direct acting with ratio 1",
       {{slot::CalcValveTrainDynamics, "1"},
        {slot::IntakeValveTrainType, "1"},
        {slot::IntakeRockerRatio, "1"}},
       Kind::Pass,
       ""},
      {"no dynamics, no check", {{slot::IntakeValveTrainType, "1"}}, Kind::Pass, ""},
      // 13: liquid propane needs injection
      {"liquid propane carburetted",
       {{slot::FuelType, "10"}},
       Kind::Stop,
       "For 'Propane (high pressure liquid, LPG)' Fuel Type, you must specify an Injected type "
       "of intake manifold."},
      {"liquid propane injected",
       {{slot::FuelType, "10"}, {slot::ManifoldType, "3"}},
       Kind::Pass,
       ""},
      // 16: collector taper
      {"collector narrowing below a primary",
       {{slot::CollectorModel, "2"},
        {slot::CollectorLength, "10"},
        {slot::CollectorDiameter, "3"},
        {slot::CollectorTaper, "-10"}},
       Kind::Stop,
       "Collector Taper of -10 degrees is producing an exit diameter of .98 inches.\r\rThis is "
       "too small for this engine, considering the Exhaust runner diameter is 1.75 inches.  You "
       "must change these collector specs."},
      {"collector narrowing a little",
       {{slot::CollectorModel, "2"},
        {slot::CollectorLength, "10"},
        {slot::CollectorDiameter, "3"},
        {slot::CollectorTaper, "-2"}},
       Kind::Pass,
       ""},
      {"collector widening",
       {{slot::CollectorModel, "2"},
        {slot::CollectorLength, "10"},
        {slot::CollectorDiameter, "1"},
        {slot::CollectorTaper, "10"}},
       Kind::Pass,
       ""},
      // 17: head specs, the first failing in order
      {"intake port diameter",
       {{slot::IntakePortDiameter, "-1"}, {slot::SwirlRating, "-1"}},
       Kind::Stop,
       "Int Port Dia = 0 " + kHead},
      {"intake port length",
       {{slot::IntakePortLength, "-2"}},
       Kind::Stop,
       "Int Port Length = 0 " + kHead},
      {"exhaust port diameter",
       {{slot::ExhaustPortDiameter, "-1"}},
       Kind::Stop,
       "Exh Port Dia = 0 " + kHead},
      {"exhaust port length",
       {{slot::ExhaustPortLength, "-1"}},
       Kind::Stop,
       "Exh Port Length = 0 " + kHead},
      {"compression ratio",
       {{slot::CompressionRatio, "-1"}},
       Kind::Stop,
       "Comp Ratio = 0 " + kHead},
      {"head material",
       {{slot::HeadMaterial, "-1"}},
       Kind::Stop,
       "'Material' has not been set " + kHead},
      {"swirl", {{slot::SwirlRating, "-1"}}, Kind::Stop, "'Swirl' has not been set " + kHead},
      {"swirl 0", {{slot::SwirlRating, "0"}}, Kind::Pass, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Engine, shown messages and memory are all reset for each row. Without this a row would
    // inherit the settings of the rows before it, and its verdict would depend on its place in the
    // table.
    engine = PassingEngine();
    prompter.shown.clear();
    accepted.Remembered.clear();
    // Applied in the order listed, so if a row named the same slot twice the later text would
    // stand.
    for (const auto& s : c.settings) Set(s.slot, s.text);
    Check();  // a warning is answered with its default button, No
    switch (c.kind) {
      case Kind::Pass:
        ExpectPass();
        break;
      case Kind::Stop:
        ExpectStop(c.text);
        break;
      case Kind::Warn:
        ExpectWarning(c.text, Answer::No);
        break;
    }
    // Holds for Stop rows too. A stop by the earlier scan leaves this flag at 1, so 0 shows that
    // the message came from the plausibility checks and not from a value the scan had already
    // refused.
    EXPECT_EQ(shell.NewResultsFlag, 0) << "the scan had passed";
  }
}

// The rod check compares two lengths in the same unit, so its factor needs no conversion: 1.02 x
// 88.4 = 90.168 mm, and a 90 mm rod falls short. The unit does change the message, which says "
// mm" where the inch case has an inch mark.
TEST_F(InputCheckTest, MillimetreRodAndStrokeShareTheirUnit) {
  metric = true;
  // Bore is restated as well, so that no inch figure is left to be read as millimetres. 101.6 mm
  // is 4 inches and 88.4 mm about 3.48 inches; eight such cylinders displace about 349.85 cubic
  // inches, the size of the base engine.
  Set(slot::Bore, "101.6");
  Set(slot::Stroke, "88.4");
  Set(slot::RodLength, "90");
  Check();
  ExpectStop(
      "Connecting Rod length (90 mm) is not significantly longer than the engine's 88.4 mm "
      "stroke.");
  // Emptied so that the second verdict does not see the first message. 152.4 mm is 6 inches, far
  // above the 90.168 mm limit.
  prompter.shown.clear();
  Set(slot::RodLength, "152.4");
  Check();
  ExpectPass();
}

// Taken as a plain number, 0 would lie below the 279.88 limit and raise the small intercooler
// warning. The check instead replaces it in the engine's own SpecStore, so the caller's engine is
// changed by a check that passes.
TEST_F(InputCheckTest, AnIntercoolerRatingOf0MeansNoneAndIsWrittenAsUnrestricted) {
  Set(slot::SuperchargerType, "1");
  Set(slot::RootsIntercoolerEff, "0");
  Set(slot::RootsIntercoolerCfm, "0");
  Check();
  ExpectPass();
  EXPECT_EQ(engine.SpecStore[slot::RootsIntercoolerCfm], "100000");
}

// The air cleaner rating is judged without the racing restrictor, so its tick is taken off for
// that step and must be restored as the same text, leading space included. The 10 CFM restrictor
// is tiny for this engine, yet nothing may be said about it.
TEST_F(InputCheckTest, TheRacingRestrictorTickIsPutBackExactly) {
  // An injected manifold, because a restrictor on a carburetted one raises a warning of its own
  // and the check would not pass.
  Set(slot::ManifoldType, "3");
  // The check box's own form, which a rewrite to "1" would lose.
  Set(slot::HasRestrictor, " 1");
  Set(slot::RestrictorCfm, "10");
  Check();
  ExpectPass();
  EXPECT_EQ(engine.SpecStore[slot::HasRestrictor], " 1");
}

// Pins the limit as inclusive, down to the last bit of a double. A rounding difference between the
// formula here and the one in the check would fail one of the two halves, so keep the terms and
// their grouping in step.
TEST_F(InputCheckTest, ALobeLiftExactlyAtItsLimitPasses) {
  // Worked out: 3.14e-6 x 250 x 250 = 0.19625 and 0.000698 x 250 = 0.1745, together 0.37075; times
  // 1.92 / 1.5 = 1.28 this gives about 0.47456. The .48 in the table above lies just over it.
  const double limit = (1.92 / 1.5) * (3.14e-6 * 250 * 250 + 0.000698 * 250);
  char text[40];
  // Seventeen significant digits bring a double back unchanged when the text is read again. Fewer
  // could round the value across the limit.
  std::snprintf(text, sizeof text, "%.17g", limit);
  Set(slot::IntakeLobeLift, text);
  Check();
  ExpectPass();

  prompter.shown.clear();
  // The next larger double is the smallest step past the limit, so this half shows that nothing
  // above it is let through.
  std::snprintf(text, sizeof text, "%.17g", std::nextafter(limit, 1.0));
  Set(slot::IntakeLobeLift, text);
  Check();
  ExpectWarning("INT LOBE LIFT looks HIGH for this duration & rocker ratio.", Answer::No);
}

// An accepted warning is remembered together with the values it was about, here the intercooler
// rating and the engine's size. The steps build on each other through the fixture's one memory, so
// their order can not be changed freely.
TEST_F(InputCheckTest, AnAcceptedWarningIsAskedAgainOnlyWhenAValueChanges) {
  Set(slot::SuperchargerType, "1");
  Set(slot::RootsIntercoolerCfm, "250");
  // A single Yes is queued. The later warnings in this test find no answer waiting and get the
  // default, No.
  prompter.answers = {Answer::Yes};
  Check();
  ExpectWarning("Intercooler Restriction CFM of 250 looks small for this size engine.",
                Answer::Yes);

  // The memory is left alone here, unlike in the table's loop: the same values must now pass in
  // silence because of the Yes above.
  prompter.shown.clear();
  Check();
  ExpectPass();

  // Still under 279.88, so the warning is due again, and it was 250 that was accepted, not 260.
  Set(slot::RootsIntercoolerCfm, "260");
  Check();
  ExpectWarning("Intercooler Restriction CFM of 260 looks small for this size engine.", Answer::No);

  // A No remembers nothing: the same values are asked again.
  prompter.shown.clear();
  Check();
  ExpectWarning("Intercooler Restriction CFM of 260 looks small for this size engine.", Answer::No);

  // Another engine size raises it again.
  prompter.shown.clear();
  // Back to the rating accepted at the start, so that the changed Bore is what brings the warning
  // back. If 260 stayed, the warning would come anyway and prove nothing about engine size.
  Set(slot::RootsIntercoolerCfm, "250");
  Set(slot::Bore, "4.01");
  Check();
  EXPECT_EQ(prompter.shown.size(), 1u);

  // A memory of its own, as a new program run has, knows nothing.
  prompter.shown.clear();
  AcceptedWarnings fresh;
  // Neither 0 nor 1, the two outcomes the tests read from this flag, so no earlier verdict is
  // carried into the direct call.
  shell.InputErrorFlag = -5;
  // Called directly instead of through Check() to hand in the fresh memory in place of the
  // fixture's. The rest of the arguments are the fixture's own.
  CheckInputSpecs({engine, shell, fresh, log, home.path(), metric});
  EXPECT_EQ(prompter.shown.size(), 1u);
}

// In contrast to the intercooler warning, this one is remembered without its values: a tighter
// restrictor, 40 instead of 50, and another carburettor rating do not bring it back.
TEST_F(InputCheckTest, TheRestrictorWarningOnceAcceptedStaysAccepted) {
  Set(slot::HasRestrictor, "1");
  Set(slot::RestrictorCfm, "50");
  // One Yes for the first check only. Were the warning raised again, it would be answered No and
  // the closing ExpectPass would fail.
  prompter.answers = {Answer::Yes};
  Check();
  EXPECT_EQ(prompter.shown.size(), 1u);
  prompter.shown.clear();
  Set(slot::RestrictorCfm, "40");
  Set(slot::CarbCfmRating, "800");
  Check();
  ExpectPass();
}

// A coefficient of 1.4 is under both limits, 1.5 for the single plane and 2.3 for the tunnel ram.
// Accepting the first message must not silence the second: the coefficient stays the same, so the
// change of manifold alone has to make the check ask again.
TEST_F(InputCheckTest, BothRunnerMessagesShareOneMemory) {
  Set(slot::IntakeRunnerFlowCoef, "1.4");
  prompter.answers = {Answer::Yes};
  Check();
  EXPECT_EQ(prompter.shown.size(), 1u);
  prompter.shown.clear();
  Set(slot::ManifoldType, "2");
  Check();
  ExpectWarning(
      "Intake Runner Flow Coef usually greater than 2.3 for Tunnel Ram, Racing EFI or "
      "Individual Runner intake Manifold Types.",
      Answer::No);
}

// A rating of 300 is under the displacement of 349.85 but over half of it, so the exhaust and the
// carburettor each raise the plain "restrictive" text. Yes moves on to the next check; No ends the
// run with InputErrorFlag at 1.
TEST_F(InputCheckTest, WarningsComeInOrderAndANoEndsTheCheck) {
  Set(slot::ExhaustSystemCfm, "300");
  Set(slot::CarbCfmRating, "300");
  prompter.answers = {Answer::Yes, Answer::No};
  Check();
  // ASSERT rather than EXPECT, since the lines below index the list and would read past its end if
  // a message were missing.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text,
            WarningText("The Exhaust system CFM Rating looks restrictive for this engine size."));
  EXPECT_EQ(
      prompter.shown[1].text,
      WarningText("Carb or Throttle Body CFM Rating looks restrictive for this engine size."));
  EXPECT_EQ(shell.InputErrorFlag, 1);

  prompter.shown.clear();
  // The exhaust warning was accepted above. Without clearing the memory it would be skipped, the
  // No would go to the carburettor warning, and the count of one would no longer show that a No to
  // the first warning holds back the second.
  accepted.Remembered.clear();
  prompter.answers = {Answer::No};
  Check();
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(shell.InputErrorFlag, 1);
}

// Shipped engines with their throttle rating changed: a supercharged engine
// is judged by its displacement as any other, "restrictive" at or below it
// and "VERY" at or below half of it. Runs of the supercharged 383 (382.67
// cubic inches, throttle after the compressor) bear the words out: its peak
// of 565 HP at 1000 cfm falls to 515 at 383 cfm, 458 at 250 and 401 at 188.
TEST_F(InputCheckTest, ShippedEnginesThrottleRatingsAreJudgedByTheirDisplacement) {
  // Local to this test and hiding the Case used by the table above. The verdict starts with a
  // space because it is joined straight onto "looks".
  struct Case {
    const char* engine;
    const char* cfm;
    const char* verdict;  // the warning's word, or nullptr: no warning
  };
  const std::string sc = "Example Total Engine Files/383 SB V8 Centrifugal SC.QRV";
  const std::string street = "CURENGPR.QRV";  // the 350 (349.85 cubic inches)
  // The rows keep pointers into the two strings above, which must therefore outlive the table and
  // stay unchanged. Half of 382.67 is 191.335, so 191.3 is just VERY restrictive. The same 188 cfm
  // is VERY restrictive on the 383 but only restrictive on the 350, whose half is 174.925.
  const Case cases[] = {
      {sc.c_str(), "1000", nullptr},       {sc.c_str(), "383", nullptr},
      {sc.c_str(), "382.6", " restrictive"}, {sc.c_str(), "250", " restrictive"},
      {sc.c_str(), "191.3", " VERY restrictive"}, {sc.c_str(), "188", " VERY restrictive"},
      {street.c_str(), "188", " restrictive"}, {street.c_str(), "174.9", " VERY restrictive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engine) + " at " + c.cfm + " cfm");
    // Read anew for every row, so that no spec written by the check or by the row before is
    // carried over.
    EngineApart shipped = ReadTotalEngineApart(ShippedDataDir() / c.engine, home.path());
    ASSERT_TRUE(shipped.engine) << shipped.problem;
    engine = *shipped.engine;
    Set(slot::CarbCfmRating, c.cfm);
    // Every warning is answered Yes in this test, so an old memory could keep quiet about one that
    // a row expects.
    accepted = AcceptedWarnings{};
    prompter.shown.clear();
    // A shipped engine may raise other warnings before the carburettor's, and a No to one of those
    // would end the check too early. Twenty leaves ample room.
    prompter.answers.assign(20, Answer::Yes);
    Check();
    std::vector<std::string> carb;
    // Picks out the throttle messages by their opening words; other warnings of a shipped engine
    // do not count for or against a row.
    for (const Message& m : prompter.shown)
      if (m.text.rfind("Carb or Throttle Body", 0) == 0) carb.push_back(m.text);
    if (!c.verdict) {
      // The streamed front() is evaluated only when the expectation fails, and then the list holds
      // at least one message.
      EXPECT_TRUE(carb.empty()) << carb.front();
    } else {
      ASSERT_EQ(carb.size(), 1u);
      EXPECT_EQ(carb[0], WarningText(std::string("Carb or Throttle Body CFM Rating looks") +
                                     c.verdict + " for this engine size."));
    }
  }
}

TEST_F(InputCheckTest, DamagedChoicesEndTheCheckWithTheirLimits) {
  // Beyond what the set-up can take in: each is refused by name with the
  // last position of its list, the check ending as it always does.
  std::filesystem::copy(ShippedDataDir() / "COMBO", home.path() / "COMBO",
                        std::filesystem::copy_options::recursive);
  // Menu and item select the caption that names the setting, and last is the highest position the
  // message offers. The texts 1e300 are far beyond what an int can hold, so they must be refused
  // before being turned into a list position.
  const struct {
    int slot;
    const char* text;
    int menu, item;
    const char* menuName;
    const char* last;
  } cases[] = {{slot::FuelType, "99999", 12, 12, "Calculation Conditions", "15"},
               {slot::IntakeValvesPorts, "1e300", 2, 0, "Heads", "4"},
               {slot::ExhaustDesign, "1e300", 5, 0, "Exhaust", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine = PassingEngine();
    prompter.shown.clear();
    Set(c.slot, c.text);
    Check();
    // The bad value is expected in the message as it was typed, "1e300" and not a reformatted
    // number.
    ExpectStop("The setting " + FixtureCaption(c.menu, c.item) + " in the " + c.menuName +
               " Menu is '" + c.text +
               "'.  It must lie between 0 and " + c.last +
               ".  Please correct this problem before trying to Calculate Performance.");
  }
}

// Base for the diesel tests. Its constructor turns the fixture's engine into a diesel that passes,
// so each test spoils just the specs it is about and a message can be traced to them.
class DieselCheckTest : public InputCheckTest {
 protected:
  DieselCheckTest() {
    Set(slot::FuelType, "12");
    Set(slot::PistonRings, "6");
    Set(slot::PistonSkirt, "3");
    // A choice with its number in front of words. It is the number that is held against the 1.5
    // limit, so a bare "1.5" is accepted as well.
    Set(slot::BearingSize, "2.0 Typ Diesel Bearings");
    Set(slot::CompressionRatio, "16");
  }
  // Adds the ending the three diesel questions share. The caller passes the first part up to the
  // menu name, without a trailing space.
  static std::string Question(const std::string& text) {
    return text +
           " in the Short Block Specs menu if you are using Diesel fuel.\r\rDo you want this spec "
           "changed now?";
  }
};

TEST_F(DieselCheckTest, ADieselWithDieselPartsAndCompressionPasses) {
  Check();
  ExpectPass();
}

// Walks down through the steps: 16 from the constructor passes, 14 is low, 13 is VERY low, and 12
// is refused because the ratio must be greater than 12. The first two can be accepted by the user;
// the last can not.
TEST_F(DieselCheckTest, TheCompressionRatioWarnsThenStops) {
  const std::pair<const char*, std::string> cases[] = {
      {"14", "Compression Ratio of  14 is low for Diesel Fuel."},
      {"13", "Compression Ratio of  13 is VERY low for Diesel Fuel."},
  };
  for (const auto& [ratio, text] : cases) {
    prompter.shown.clear();
    Set(slot::CompressionRatio, ratio);
    Check();
    ExpectWarning(text, Answer::No);
  }
  prompter.shown.clear();
  Set(slot::CompressionRatio, "12");
  Check();
  ExpectStop("Compression Ratio in Head Specs Menu must be greater than 12 for Diesel Fuel.");
}

// Unlike the warnings, a Yes here changes the engine: the check writes the diesel choice into the
// SpecStore and goes on to the next question. The order of the questions is rings, skirt, bearing
// size.
TEST_F(DieselCheckTest, YesWritesTheDieselSpecs) {
  Set(slot::PistonRings, "1");
  Set(slot::PistonSkirt, "0");
  // Just under 1.5, so the question is due; the test after this one shows that 1.5 itself is
  // enough.
  Set(slot::BearingSize, "1.49");
  prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  Check();
  ASSERT_EQ(prompter.shown.size(), 3u);
  const std::string texts[] = {
      Question("The 'Piston Rings' setting must be set to 'Diesel Rings'"),
      Question("The 'Piston Skirt' setting must be set to 'Diesel'"),
      Question("The 'Bearing Size Coef.' setting must be set to something equal to or larger "
               "than 1.5, like one of the 'Diesel' choices"),
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(prompter.shown[i].text, texts[i]);
    EXPECT_EQ(prompter.shown[i].title, "Change Spec Now?");
    EXPECT_EQ(prompter.shown[i].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.shown[i].icon, Icon::Question);
    // The second button of the Yes/No pair is No, so simply confirming the box leaves the spec as
    // it was.
    EXPECT_EQ(prompter.shown[i].defaultButton, 2);
  }
  EXPECT_EQ(engine.SpecStore[slot::PistonRings], "6");
  EXPECT_EQ(engine.SpecStore[slot::PistonSkirt], "3");
  EXPECT_EQ(engine.SpecStore[slot::BearingSize], "2.0 Typ Diesel Bearings");
  // Three Yes answers clear the way: the flag is 0 and the calculation may go on with the
  // corrected specs.
  EXPECT_EQ(shell.InputErrorFlag, 0);

  // The questions are not remembered: a second engine with the same specs is asked again.
  prompter.shown.clear();
  // Only the rings are spoiled again. Skirt and bearing size still hold the values written by the
  // Yes answers, so a single question is due.
  Set(slot::PistonRings, "1");
  prompter.answers = {Answer::No};
  Check();
  ASSERT_EQ(prompter.shown.size(), 1u) << "a No ends the check without a further message";
  EXPECT_EQ(shell.InputErrorFlag, 1);
  // The No leaves the refused spec untouched, so the engine is not altered without consent.
  EXPECT_EQ(engine.SpecStore[slot::PistonRings], "1");
}

// The limit is inclusive: 1.5 passes without a question and stays as typed.
TEST_F(DieselCheckTest, ABearingOf15NeedsNoChange) {
  Set(slot::BearingSize, "1.5");
  Check();
  ExpectPass();
}

}  // namespace
}  // namespace vm::testing
