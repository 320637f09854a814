// Advice after a run that failed starts from the user's own changes since
// the engine was last opened or saved: the engine as opened is run first,
// then each change undone alone. Broken engines built to fool the order (a
// harmless setting exactly at an end beside the broken one, two changes of
// which one is harmless, a broken engine file opened as it is) name the
// broken setting, through Calc HP with the real models, as the user runs
// it. A change that broke nothing (the engine as opened fails at the same
// RPMs) sends the user to no spec: the notes say those RPMs lie past what
// the engine gives. Each case runs a short range where its point still
// shows.
#include <memory>
#include <string>
#include <vector>

#include "core/sim/run/changed_engine_run.h"
#include "engine/spec_slots.h"
#include "platform/trim_blanks.h"

namespace vm::testing {
namespace {

enum class Told {
  Cure,  // the broken setting named, its run mending the RPMs that failed
  Past,  // no spec named: the RPMs lie past what the engine gives
};

struct Case {
  const char* what;
  ChangedEngine engine;
  Told told;
  int named;    // the setting the cure names
  bool undone;  // named as the value it was opened with
};

const std::string kSpecs = "Check the specs";
const std::string kPast = "they lie past what this engine gives";

class AdviceOrder : public ChangedEngineRunTest {};

TEST_F(AdviceOrder, TheBrokenSettingIsNamedAndAChangeThatBrokeNothingSendsToNoSpec) {
  const Settings winter = {
      {slot::IntakeAirTemp, "-40"}, {slot::DewPoint, "-60"}, {slot::Elevation, "-1500"}};
  Settings chokedInWinter = winter;
  chokedInWinter.push_back({slot::ExhaustSystemCfm, "15"});
  const Case cases[] = {
      {"a choked exhaust on a winter day, changed since opening",
       {"CURENGPR.QRV", "4000", "2", "2000", {}, chokedInWinter},
       Told::Cure,
       slot::ExhaustSystemCfm,
       true},
      {"a choked exhaust on a winter day, opened as it is",
       {"CURENGPR.QRV", "4000", "2", "2000", chokedInWinter, {}},
       Told::Cure,
       slot::ExhaustSystemCfm,
       false},
      {"a narrow port beside a cooler engine, both changed",
       {"2.0L 16V Turbo.QRV",
        "5000",
        "2",
        "2000",
        {},
        {{slot::IntakePortDiameter, "0.5"}, {slot::CoolantTemp, "160"}}},
       Told::Cure,
       slot::IntakePortDiameter,
       true},
      {"a narrow runner on a winter day, both changed",
       {"2.0L 16V Turbo.QRV",
        "1000",
        "2",
        "500",
        {},
        {{slot::IntakeRunnerDiameter, "0.5"}, {slot::IntakeAirTemp, "-40"}}},
       Told::Cure,
       slot::IntakeRunnerDiameter,
       true},
      {"a narrow runner opened as it is",
       {"2.0L 16V Turbo.QRV", "1000", "2", "500", {{slot::IntakeRunnerDiameter, "0.5"}}, {}},
       Told::Cure,
       slot::IntakeRunnerDiameter,
       false},
      {"a big air cleaner where the engine as shipped fails too",
       {"CURENGPR.QRV", "8500", "2", "1000", {}, {{slot::AirCleanerCfm, "20000"}}},
       Told::Past,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<UserCalc> user;
    ASSERT_NO_FATAL_FAILURE(RunChanged(c.engine, user));
    const CureTrials& cures = user->results->Cures;
    const std::string& notes = user->view.Notes.NotesText;
    // Never the specs where a cure is named or the change broke nothing.
    EXPECT_EQ(notes.find(kSpecs), std::string::npos) << notes;
    if (c.told == Told::Past) {
      EXPECT_FALSE(cures.setting.has_value()) << notes;
      EXPECT_EQ(cures.opened, OpenedGave::Same);
      EXPECT_NE(notes.find(kPast), std::string::npos) << notes;
      continue;
    }
    ASSERT_TRUE(cures.setting.has_value()) << notes;
    EXPECT_EQ(cures.setting->slot, c.named) << notes;
    EXPECT_EQ(cures.setting->undone, c.undone);
    EXPECT_EQ(cures.setting->gives, CureGives::Power);
    EXPECT_EQ(cures.setting->mended, cures.setting->failed) << notes;
    if (c.undone) {
      EXPECT_EQ(cures.setting->movedTo, TrimBlanks(user->asOpened->SpecStore[c.named]));
    }
    EXPECT_EQ(notes.find(kPast), std::string::npos) << notes;
  }
}

}  // namespace
}  // namespace vm::testing
