#pragma once
// A shipped engine as a user has it after opening it and changing it since:
// run through the user's Calc HP with the real models, every question
// answered Yes, as the runs that test what the notes advise after a failure
// need it.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/sim/run/user_calc.h"
#include "core/sim/run/whole_run_fixture.h"

namespace vm::testing {

// Settings of an engine: its spec slot and the value typed there.
using Settings = std::vector<std::pair<int, const char*>>;

// A shipped engine over a short RPM range, as opened and as changed since.
struct ChangedEngine {
  const char* file;
  const char* start;
  const char* points;
  const char* step;
  Settings inFile;  // the engine file as the user opened it
  Settings since;   // changed since
};

class ChangedEngineRunTest : public WholeRunTest {
 protected:
  // Runs `engine` as the user would: the file opened with its settings, the
  // changes made since, then Calc HP, whose results are shown and whose
  // cures were tried (unless `fails` is false: a run that may need none).
  // `user` holds the run.
  void RunChanged(const ChangedEngine& engine, std::unique_ptr<UserCalc>& user, bool fails = true) {
    HeadlessCalculation& loaded = Load(engine.file, engine.start, engine.points, engine.step);
    for (const auto& [slot, value] : engine.inFile) loaded.engine.SpecStore[slot] = value;
    user = std::make_unique<UserCalc>();
    user->folder = home.path();
    user->prefs = loaded.prefs;
    user->asOpened = std::make_unique<EngineData>(loaded.engine);
    user->engine = loaded.engine;
    for (const auto& [slot, value] : engine.since) user->engine.SpecStore[slot] = value;
    prompter.answers.assign(200, Answer::Yes);
    ASSERT_EQ(user->Run(), CalcHpOutcome::Shown);
    if (fails) {
      ASSERT_TRUE(user->results->Cures.made) << user->view.Notes.NotesText;
    }
  }
};

}  // namespace vm::testing
