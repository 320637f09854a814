/*
 * Exercises the exit path of the main window against a real folder: LeaveProgram asks through a
 * scripted prompter, then either stores the engine and configuration files or leaves the disk
 * alone. Its return value says whether the program may close, and run.QuitCancelled is checked
 * beside it in several cases. Tests queue their answers before each call, in the order the prompts
 * appear, and afterwards inspect prompter.shown and the files.
 */
#include "app/main_exit.h"

#include <filesystem>

#include "main_window_fixture.h"
#include "settings/config_file.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

class LeaveProgramTest : public MainWindowTest {
 protected:
  LeaveProgramTest() {
    ActivateMain(Context(), true);
    engine.ComponentComments[0] = "Typed before leaving\r\n";
    engine.ChangedFlags[2] = 1;
    // Both files are removed after activation, so a file found later can only have been written by
    // LeaveProgram.
    fs::remove(folder.path() / "CURENGPR.QRV");
    fs::remove(folder.path() / kConfigFileName);
  }
  bool Written(const char* name) { return fs::exists(folder.path() / name); }
};

TEST_F(LeaveProgramTest, NoOrCancelWritesNothing) {
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    prompter.answers = {answer};
    EXPECT_FALSE(LeaveProgram(Context()));
    EXPECT_EQ(run.QuitCancelled, 1);
    EXPECT_FALSE(Written("CURENGPR.QRV"));
    EXPECT_FALSE(Written(kConfigFileName));
  }
  // The list is not cleared between rounds, so two entries mean one question per answer.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "Quit Velmora 'Pro' ?");
  EXPECT_EQ(prompter.shown[0].title, "");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(prompter.shown[0].icon, Icon::Question);
}

TEST_F(LeaveProgramTest, YesStoresTheEngineAndTheConfiguration) {
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(run.QuitCancelled, 0);
  ASSERT_TRUE(Written("CURENGPR.QRV"));
  ASSERT_TRUE(Written(kConfigFileName));
  EXPECT_EQ(prompter.shown.size(), 1u) << Shown();

  // What was stored comes back as it was left.
  EngineData reread;
  ConfigData rereadConfig;
  // Reading into fresh objects proves the values come from disk; the flag set in ChangedFlags[2]
  // returns in SavedChangedFlags[2].
  ASSERT_TRUE(ReadWriteConfig(1, rereadConfig, reread, folder.path()));
  EXPECT_EQ(reread.SavedChangedFlags[2], 1);
  EXPECT_NE(folder.Read("CURENGPR.QRV").find("Typed before leaving"), std::string::npos);
}

TEST_F(LeaveProgramTest, AnEditorInFrontStillStoresTheWholeEngine) {
  shell.CurrentComponent = kExhaust;
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(folder.Read("CURENGPR.QRV").substr(0, 16), "VMPRO-QRV-En3.30");
}

TEST_F(LeaveProgramTest, ALingeringExternalDriveSaveAsksNoFile) {
  shell.ExternalDriveFlag = 1;
  shell.FileDialogFlag = 1;
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_TRUE(prompter.fileRequests.empty());
  EXPECT_TRUE(Written("CURENGPR.QRV"));
}

TEST_F(LeaveProgramTest, FailedStoreIsReportedAndTheUserMayStay) {
  // A folder where the engine file belongs can not be replaced by a file.
  fs::create_directory(folder.path() / "CURENGPR.QRV");
  // One answer per prompt: Yes to quitting, OK to the failure report, No to quitting anyway.
  prompter.answers = {Answer::Yes, Answer::OK, Answer::No};
  EXPECT_FALSE(LeaveProgram(Context()));
  EXPECT_EQ(run.QuitCancelled, 1);
  ASSERT_EQ(prompter.shown.size(), 3u) << Shown();
  EXPECT_NE(prompter.shown[2].text.find("Quit Velmora 'Pro' anyway?"), std::string::npos);
  EXPECT_EQ(prompter.shown[2].defaultButton, 2);

  // The blocking folder is still there, so the store fails again and only the last answer differs.
  prompter.shown.clear();
  prompter.answers = {Answer::Yes, Answer::OK, Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
}

// Bytes that are not text are no engine: the start refuses them, and the
// exit leaves them in place until an engine of the user's is stored there,
// which keeps them beside it first and names the copy.
TEST_F(MainWindowTest, ExitKeepsACurrentEngineThatCouldNotBeLoaded) {
  constexpr char kBinary[] = "VMPRO-QRV-En3.30\r\n 4.000 \r\n\0\0\x01\r\n";
  // The explicit length keeps the embedded zero bytes, where a plain C string would end at the
  // first; the 1 taken off is the terminator.
  const std::string damaged(kBinary, sizeof kBinary - 1);
  // The file must exist before ActivateMain runs, which is why this test uses the base fixture.
  folder.Write("CURENGPR.QRV", damaged);
  // Occupies the first backup name, so the later copy has to become "(2)".
  folder.Write("CURENGPR.QRV.damaged", "the user's own");
  ActivateMain(Context(), true);
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  // With no change flagged by the test, a Yes leaves the file byte for byte as it was and makes no
  // copy.
  EXPECT_EQ(folder.Read("CURENGPR.QRV"), damaged);
  EXPECT_FALSE(fs::exists(folder.path() / "CURENGPR.QRV.damaged (2)"));

  // Once the user has built an engine of their own, it is stored.
  engine.ChangedFlags[1] = 1;
  prompter.shown.clear();
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(folder.Read("CURENGPR.QRV").substr(0, 16), "VMPRO-QRV-En3.30");
  EXPECT_NE(folder.Read("CURENGPR.QRV"), damaged);
  EXPECT_EQ(folder.Read("CURENGPR.QRV.damaged (2)"), damaged);
  EXPECT_EQ(folder.Read("CURENGPR.QRV.damaged"), "the user's own");
  EXPECT_NE(Shown().find("CURENGPR.QRV.damaged (2)"), std::string::npos) << Shown();
}

TEST_F(LeaveProgramTest, FailedConfigurationIsReported) {
  fs::create_directory(folder.path() / kConfigFileName);
  prompter.answers = {Answer::Yes, Answer::OK, Answer::No};
  EXPECT_FALSE(LeaveProgram(Context()));
  ASSERT_EQ(prompter.shown.size(), 3u) << Shown();
  EXPECT_NE(prompter.shown[1].text.find("VMPCNFG.QRV"), std::string::npos);
  // The engine file is stored even though the configuration fails.
  EXPECT_TRUE(Written("CURENGPR.QRV"));
}

}  // namespace
}  // namespace vm::testing
