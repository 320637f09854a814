// The engine as the user last opened or saved it, which a run that fails
// tries first: a total engine opened or saved replaces it whole, a
// component opened or saved its own specs (an intake's with its fuel
// delivery) and nothing else; a refused open, a test's specs and the
// current engine stored on the way out leave it as it was.
#include "filelib/engine_as_opened.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/spec_slots.h"
#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"

namespace vm::testing {
namespace {

class AsOpenedTest : public FileTest {
 protected:
  AsOpenedTest() { engine = SampleEngine(); }

  FileLibraryContext Kept() { return {engine, shell, prefs, hooks, folder.path(), &asOpened}; }

  void Open(int component, const std::string& library, const std::string& name) {
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    int mode = kOpenLoad;
    OpenEngineFile(mode, Kept());
  }

  bool Save(int component, const std::string& library, int mode) {
    Front(component, library);
    engine.ComponentFileNames[static_cast<std::size_t>(component)] = "Mine";
    shell.SaveMode = mode;
    return SaveEngineFile(Kept());
  }

  EngineData asOpened;
};

TEST_F(AsOpenedTest, OpeningAndSavingKeepTheEngineAsTheUserHasIt) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::ExhaustSystemCfm] = "600";
  file.SpecStore[slot::IntakePortDiameter] = "1.6";
  folder.Write("Users Total Engine Files/V8", WriteEngineFile(file, kTotalEngine, false));
  Open(kTotalEngine, "Users Total Engine Files", "V8");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(asOpened.SpecStore, engine.SpecStore);

  // Changes since stay changes until their component is saved.
  engine.SpecStore[slot::ExhaustSystemCfm] = "15";
  engine.SpecStore[slot::IntakePortDiameter] = "0.5";
  ASSERT_TRUE(Save(kHead, "Users Head Files", kSaveLibraryFile));
  EXPECT_EQ(asOpened.SpecStore[slot::IntakePortDiameter], "0.5");
  EXPECT_EQ(asOpened.SpecStore[slot::ExhaustSystemCfm], "600");

  // A test's specs and the current engine stored are no save of the user's.
  engine.SpecStore[slot::ExhaustSystemCfm] = "20";
  std::filesystem::create_directories(folder.path() / "SAVEDDTA");
  shell.ChosenPath = "SAVEDDTA\\TEST1.SPC";
  ASSERT_TRUE(Save(kTotalEngine, "Users Total Engine Files", kSaveTestSpecs));
  ASSERT_TRUE(StoreCurrentEngine(Kept()));
  EXPECT_EQ(asOpened.SpecStore[slot::ExhaustSystemCfm], "600");

  // An intake opened brings its fuel delivery; the exhaust stays changed.
  EngineData intake = SampleEngine();
  intake.SpecStore[slot::AirCleanerCfm] = "900";
  intake.SpecStore[slot::InjectorRating] = "30";
  folder.Write("Users Intake Files/RAM", WriteEngineFile(intake, kIntake, false));
  Open(kIntake, "Users Intake Files", "RAM");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(asOpened.SpecStore[slot::AirCleanerCfm], "900");
  EXPECT_EQ(asOpened.SpecStore[slot::InjectorRating], "30");
  EXPECT_EQ(asOpened.SpecStore[slot::ExhaustSystemCfm], "600");

  // A file refused changes nothing.
  const EngineData kept = asOpened;
  Open(kIntake, "Users Intake Files", "MISSING");
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  EXPECT_EQ(asOpened.SpecStore, kept.SpecStore);

  // The whole engine saved is the engine as the user has it.
  ASSERT_TRUE(Save(kTotalEngine, "Users Total Engine Files", kSaveLibraryFile));
  EXPECT_EQ(asOpened.SpecStore, engine.SpecStore);
}

}  // namespace
}  // namespace vm::testing
