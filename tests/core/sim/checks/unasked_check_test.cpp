// The check a cure's trial meets before it is run: as the user's rerun of
// the trial's engine would meet it, the warnings the user let pass passing
// again (at any value, answered as the user answered them), but without a
// word to the user; those the rerun would ask again (let pass at other
// values) are told by their first sentence, as the user would read them. A
// stop, a warning never let pass or another question refuses the engine;
// the defaults are written into it; nothing it met is remembered.
#include "sim/checks/unasked_check.h"

#include <string>
#include <vector>

#include "core/sim/checks/input_check_fixture.h"
#include "engine/spec_slots.h"

namespace vm::testing {
namespace {

struct TrialMove {
  int slot;
  const char* text;
};

TEST_F(InputCheckTest, ATrialsEngineRunsOnlyWhereTheCheckNeitherStopsNorAsksAnythingNew) {
  // The user's own check of the run: its exhaust system (300 cfm for 349.85
  // cubic inches) warned about and let pass.
  Set(slot::ExhaustSystemCfm, "300");
  prompter.answers = {Answer::Yes};
  Check();
  ASSERT_EQ(prompter.shown.size(), 1u);
  ASSERT_EQ(shell.InputErrorFlag, 0);
  const auto letPass = accepted.Remembered;
  ASSERT_EQ(letPass.size(), 1u);

  const std::string restrictive =
      "The Exhaust system CFM Rating looks restrictive for this engine size.";
  const std::string veryRestrictive =
      "The Exhaust system CFM Rating looks VERY restrictive for this engine size.";
  struct Case {
    const char* what;
    std::vector<TrialMove> settings;  // the trial's moves
    bool runs;
    std::vector<std::string> warnedAgain = {};
  };
  const Case cases[] = {
      {"as the user ran it", {}, true},
      {"moved clear of the warning", {{slot::ExhaustSystemCfm, "400"}}, true},
      {"a default to write", {{slot::CarbLength, "0"}}, true},
      {"the warning let pass, at another value: answered as the user answered it",
       {{slot::ExhaustSystemCfm, "200"}},
       true,
       {restrictive}},
      {"the warning let pass, at a value further from clear of it",
       {{slot::ExhaustSystemCfm, "10"}},
       true,
       {veryRestrictive}},
      {"asks: a warning never let pass",
       {{slot::SuperchargerType, "1"}, {slot::RootsIntercoolerCfm, "250"}},
       false},
      {"asks: the warning let pass, again, and one never let pass",
       {{slot::ExhaustSystemCfm, "200"},
        {slot::SuperchargerType, "1"},
        {slot::RootsIntercoolerCfm, "250"}},
       false},
      {"stops: a dew point the air temperature does not clear",
       {{slot::WeatherMode, "2"}, {slot::DewPoint, "70"}},
       false},
      {"stops: a setting left blank", {{slot::Bore, ""}}, false},
      {"stops: the warning let pass, again, and a setting left blank",
       {{slot::ExhaustSystemCfm, "200"}, {slot::Bore, ""}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineData trial = engine;
    for (const TrialMove& s : c.settings) trial.SpecStore[s.slot] = s.text;
    prompter.shown.clear();
    prompter.answers.assign(10, Answer::Yes);
    const EngineData asMoved = trial;
    const TrialCheck met = CheckTrialEngine(trial, accepted, metric, home.path());
    EXPECT_EQ(met.runs, c.runs);
    EXPECT_EQ(met.warnedAgain, c.warnedAgain);
    // Nothing reached the user, whose answers are all still to come.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(prompter.answers.size(), 10u);
    EXPECT_EQ(accepted.Remembered, letPass);
    if (!c.runs) continue;
    // The user's own rerun of it, answering Yes, is asked those warnings,
    // each opening with the sentence told, and nothing else.
    EngineData rerun = asMoved;
    AcceptedWarnings asUser = accepted;
    ShellState rerunShell;
    CheckInputSpecs({rerun, rerunShell, asUser, log, home.path(), metric});
    EXPECT_EQ(rerunShell.InputErrorFlag, 0);
    ASSERT_EQ(prompter.shown.size(), c.warnedAgain.size());
    for (std::size_t i = 0; i < c.warnedAgain.size(); ++i)
      EXPECT_EQ(prompter.shown[i].text.rfind(c.warnedAgain[i], 0), 0u) << prompter.shown[i].text;
  }

  // The check writes its default into the trial's engine, as into the
  // user's.
  EngineData trial = engine;
  trial.SpecStore[slot::CarbLength] = "0";
  ASSERT_TRUE(CheckTrialEngine(trial, accepted, metric, home.path()).runs);
  EXPECT_EQ(trial.SpecStore[slot::CarbLength], "4");
}

}  // namespace
}  // namespace vm::testing
