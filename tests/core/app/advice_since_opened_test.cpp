// The program's own state keeps the engine as the user opened it and hands
// it to Calc HP: an engine opened from the library, changed, and run where
// it fails, has its change named as the cure, told as the value it was
// opened with; saved with the change, the change is the engine as opened:
// nothing was changed since, and the user is sent to no change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/calc_hp.h"
#include "app/program_state.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_seed.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "support/go_on_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

class AdviceSinceOpenedTest : public ::testing::Test {
 protected:
  AdviceSinceOpenedTest() {
    program.folder = home.path();
    EXPECT_TRUE(SeedProgramFolder(ShippedDataDir(), home.path()));
    ShellState& shell = program.shell;
    shell.CurrentComponent = kTotalEngine;
    shell.ComponentTitle = ComponentKindTitle(kTotalEngine);
    shell.LibraryFolder = "Example Total Engine Files";
    shell.ChosenPath = "350 SB V8 Street.QRV";
    int mode = kOpenLoad;
    OpenEngineFile(mode, ProgramFileContext(program));
    EXPECT_EQ(shell.OpenFailedFlag, 0);
  }

  CalcHpOutcome CalcHp() {
    CalcHpWindows windows;
    windows.makeHost = [] { return std::make_unique<SilentRunHost>(); };
    const CycleModelsMaker models = [](DuctMeshes& ducts, CalcErrorLog& log) {
      return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
    };
    return RunCalcHp(ProgramResultsContext(program), program.acceptedWarnings, program.tuning,
                     program.ducts, models, windows);
  }

  TempFolder home;
  GoOnPrompter prompter;
  ScopedPrompter scoped{prompter};
  ProgramState program;
};

TEST_F(AdviceSinceOpenedTest, TheChangeSinceOpeningIsNamedAndASavedEngineIsTheEngineAsOpened) {
  EngineData& engine = program.engine;
  const std::string shipped = engine.SpecStore[slot::ExhaustSystemCfm];
  engine.SpecStore[slot::ExhaustSystemCfm] = "15";
  engine.SpecStore[slot::StartRpm] = "4000";
  engine.SpecStore[slot::RpmStepCount] = "2";
  engine.SpecStore[slot::RpmStep] = "2000";
  ASSERT_EQ(CalcHp(), CalcHpOutcome::Shown);
  const std::string& notes = program.view.Notes.NotesText;
  EXPECT_NE(notes.find("'Exh System CFM Rating' (Exhaust System Specs) back at " + shipped +
                       " as last opened or saved, a rerun showed power"),
            std::string::npos)
      << notes;

  // Saved under a name of its own, the choked exhaust is the engine as
  // opened: nothing is undone, and no change is named.
  program.shell.CurrentComponent = kTotalEngine;
  program.shell.ChosenPath = "Example Total Engine Files\\CHOKED.QRV";
  program.shell.SaveMode = kSaveChosenPath;
  ASSERT_TRUE(SaveEngineFile(ProgramFileContext(program)));
  ASSERT_EQ(CalcHp(), CalcHpOutcome::Shown);
  EXPECT_EQ(program.results.Cures.opened, OpenedGave::Unchanged);
  EXPECT_EQ(program.view.Notes.NotesText.find("as last opened or saved"), std::string::npos)
      << program.view.Notes.NotesText;
  EXPECT_EQ(program.view.Notes.NotesText.find("Check the specs"), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
