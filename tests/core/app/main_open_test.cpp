/*
 * Opens an engine through CallOpenFile with a scripted prompter standing in for the file dialog,
 * and checks what a loaded, a cancelled and a refused file each leave in the engine and shell
 * state. A last test covers RefuseWhileRunning, which shows one message during a run and none
 * otherwise.
 */
#include <filesystem>

#include "app/main_commands.h"
#include "main_window_fixture.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

class CallOpenFileTest : public MainWindowTest {
 protected:
  CallOpenFileTest() {
    // Must come first: activation loads the current engine and sets the current component itself,
    // so it would overwrite the values below.
    ActivateMain(Context(), true);
    engine.ChangedFlags.fill(0);
    // Raised beforehand so that a 0 afterwards proves the call lowered it, even when the dialog is
    // cancelled.
    shell.ExternalDriveFlag = 1;
    shell.CurrentComponent = kHead;
  }
  std::string ExampleEngine() {
    // Directory order is unspecified, so tests may not depend on which engine comes first.
    for (const auto& entry : fs::directory_iterator(folder.path() / "Example Total Engine Files"))
      return entry.path().string();
    return "";
  }
};

TEST_F(CallOpenFileTest, EngineFromTheExternalDriveCountsAsChanged) {
  const std::string path = ExampleEngine();
  ASSERT_FALSE(path.empty());
  prompter.files = {path};
  EXPECT_TRUE(CallOpenFile(Context().File()));
  EXPECT_EQ(engine.ChangedFlags[0], 1);
  EXPECT_EQ(shell.ExternalDriveFlag, 0);
  EXPECT_EQ(shell.CurrentComponent, kTotalEngine);
  EXPECT_EQ(engine.ComponentFileNames[0], fs::path(path).filename().string());
}

TEST_F(CallOpenFileTest, CancelledDialogLeavesTheEngineUnchanged) {
  const EngineData before = engine;
  prompter.files = {std::nullopt};
  EXPECT_FALSE(CallOpenFile(Context().File()));
  EXPECT_EQ(engine.ChangedFlags[0], 0);
  EXPECT_EQ(engine.ComponentFileNames, before.ComponentFileNames);
  EXPECT_EQ(shell.ExternalDriveFlag, 0);
}

TEST_F(CallOpenFileTest, RefusedFileStopsBeforeTheCaption) {
  folder.Write("elsewhere/bad.QRV", "not an engine\r\n");
  prompter.files = {(folder.path() / "elsewhere/bad.QRV").string()};
  int captions = 0;
  fileHooks.UpdateMainCaption = [&] { ++captions; };
  EXPECT_FALSE(CallOpenFile(Context().File()));
  EXPECT_EQ(captions, 0);
  EXPECT_EQ(engine.ChangedFlags[0], 0);
  // Still the engine the fixture's activation loaded.
  EXPECT_EQ(engine.ComponentFileNames[0], "350 SB V8 Street.QRV");
}

TEST(RefuseWhileRunning, RefusesOnlyDuringARun) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ShellState shell;
  EXPECT_FALSE(RefuseWhileRunning(shell));
  EXPECT_TRUE(prompter.shown.empty());
  shell.RunInProgress = 1;
  EXPECT_TRUE(RefuseWhileRunning(shell));
  EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace vm::testing
