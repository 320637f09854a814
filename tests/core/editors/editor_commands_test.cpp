// The shared command buttons of the spec editors: the save question in its
// two wordings, what each answer saves, the library retrieve and the
// printed footer.
#include "editors/editor_commands.h"

#include <gtest/gtest.h>

#include "filelib/engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_seed.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Checks the save and retrieve commands the spec editors share, from the wording of the question
// to its effect on files and flags. SaveQuestion builds the message from a wording, a changed
// flag, a component title and a file name. SaveComponent then acts on the answer, either writing
// the library file or opening the save dialog through a hook, and RetrieveComponent opens the
// browser the same way. The fixture's hooks only count their calls, so no window appears. The
// footer tests stand apart and need no fixture.
TEST(SaveQuestion, FrameWordings) {
  Message changed = SaveQuestion(SaveWording::SameFileName, true, "Exhaust System", "HDR1.EXH");
  EXPECT_EQ(changed.title, "Save Changes to Same File Name?");
  EXPECT_EQ(changed.text,
            "Do you want to save the changes you've made to the current file name: \r\r"
            "      HDR1.EXH\r");
  EXPECT_EQ(changed.buttons, Buttons::YesNoCancel);
  EXPECT_EQ(changed.icon, Icon::Question);
  Message same = SaveQuestion(SaveWording::SameFileName, false, "Exhaust System", "HDR1.EXH");
  EXPECT_EQ(same.title, "Save Specs to Same File Name?");
  EXPECT_EQ(same.text,
            "No changes have been made to the current Exhaust System:\r\r      HDR1.EXH\r\r"
            "To save these Exhaust System specs to a new name, click on No now.");
}

// This wording quotes the component in the title and, unlike the other, explains what No does even
// when there are changes.
TEST(SaveQuestion, ShortBlockWordings) {
  Message changed = SaveQuestion(SaveWording::NamedComponent, true, "Short Block", "350 SB");
  EXPECT_EQ(changed.title, "Save Changes to Same 'Short Block' File Name?");
  EXPECT_EQ(changed.text,
            "Do you want to save the changes you've made to the current file name: \r\r"
            "      350 SB\r\rSelect No and you will be asked for new name to call these Short "
            "Block specs.");
  Message same = SaveQuestion(SaveWording::NamedComponent, false, "Short Block", "350 SB");
  EXPECT_EQ(same.title, "Save Specs to Same 'Short Block' File Name?");
  EXPECT_EQ(same.text,
            "No changes have been made to the current Short Block file:\r\r      350 SB\r\r"
            "To save these Short Block specs to a new name, click on No now.");
}

class ComponentCommands : public ::testing::Test {
 protected:
  ComponentCommands() : scoped_(prompter) {
    // The library folders must exist before a save can succeed.
    CreateWorkFolders(folder.path());
    shell.CurrentComponent = kShortBlock;
    shell.ComponentTitle = "Short Block";
    shell.LibraryFolder = "Users Short Block Files";
    engine.SpecStore[slot::Bore] = "4";
    engine.ComponentFileNames[kShortBlock] = "MY BLOCK";
    // Both the component's own flag and flag 0 start raised, so a test can tell whether a save
    // cleared them or left them alone.
    engine.ChangedFlags[kShortBlock] = 1;
    engine.ChangedFlags[0] = 1;
    hooks.ShowSaveFileDialog = [this] { ++dialogs; };
    hooks.ShowLibraryBrowser = [this] { ++browsers; };
  }
  // Built anew for each call from the fixture's members; what a command changes through it shows
  // in engine and shell.
  FileLibraryContext Context() { return {engine, shell, prefs, hooks, folder.path()}; }

  testing::TempFolder folder;
  ScriptedPrompter prompter;
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  FileLibraryHooks hooks;
  int dialogs = 0;
  int browsers = 0;

 private:
  // Declared last, so it is destroyed before the prompter it refers to.
  ScopedPrompter scoped_;
};

TEST_F(ComponentCommands, YesOverwritesTheLibraryFileAndClearsItsFlag) {
  SaveComponent(Context(), Answer::Yes);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Users Short Block Files" / "MY BLOCK"));
  EXPECT_EQ(engine.ChangedFlags[kShortBlock], 0);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(shell.ChildWindowFlag, 0) << "no window opened";
}

TEST_F(ComponentCommands, NoAsksANameAndCancelDoesNothing) {
  SaveComponent(Context(), Answer::No);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(shell.ChildWindowFlag, 1) << "the save dialog is the editor's own window";
  // Reset by hand because the hook merely counts and no dialog closes, so the Cancel check below
  // starts from 0.
  shell.ChildWindowFlag = 0;
  SaveComponent(Context(), Answer::Cancel);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(shell.ChildWindowFlag, 0);
  EXPECT_EQ(engine.ChangedFlags[kShortBlock], 1);
}

TEST_F(ComponentCommands, ANameFromOutsideTheLibraryIsNeverWrittenTo) {
  // Two levels up from the library folder is the parent of the temporary folder, which is where
  // the check below looks.
  engine.ComponentFileNames[kShortBlock] = "../../escaped";
  SaveComponent(Context(), Answer::Yes);
  EXPECT_EQ(dialogs, 1) << "asks a name instead";
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escaped"));
  // No file was written, so the component still counts as changed.
  EXPECT_EQ(engine.ChangedFlags[kShortBlock], 1);
}

TEST_F(ComponentCommands, AFailedSaveIsReportedAndKeepsTheFlags) {
  // With its library folder gone the file cannot be written, and the failure must be shown once.
  std::filesystem::remove_all(folder.path() / "Users Short Block Files");
  SaveComponent(Context(), Answer::Yes);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(engine.ChangedFlags[kShortBlock], 1);
  EXPECT_EQ(engine.ChangedFlags[0], 1);
}

TEST_F(ComponentCommands, RetrieveShowsTheBrowserOverTheChosenLibrary) {
  // True selects the example library, replacing the users' folder set in the fixture.
  RetrieveComponent(Context(), true);
  EXPECT_EQ(browsers, 1);
  EXPECT_EQ(shell.LibraryFolder, "Example Short Block Files");
  EXPECT_EQ(shell.ChildWindowFlag, 1);
  // Set back by hand so that the second call starts from the users' library, which it must keep.
  shell.LibraryFolder = "Users Short Block Files";
  RetrieveComponent(Context(), false);
  EXPECT_EQ(shell.LibraryFolder, "Users Short Block Files");
  EXPECT_EQ(shell.ExampleLibraryFlag, 0);
}

TEST(PrintFooter, NamesTheFilesAndTheTimeOnTwoLines) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and prints as 3. The year
  // prints as its last two digits, and 15:07 as 3:07 pm.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 15;
  when.tm_min = 7;
  EXPECT_EQ(PrintFooter("MY ENGINE", "Short Block", "350 SB", when, "dyno 2"),
            "  Engine: MY ENGINE        Short Block Specs for: 350 SB        Printed 3/4/26 3:07 "
            "pm\r  Comment:  dyno 2");
  // Hour 0 must print as 12 am, not 0. The single-space comment adds a third space after the
  // colon.
  when.tm_hour = 0;
  EXPECT_NE(PrintFooter("", "Head", "", when, " ").find("Printed 3/4/26 12:07 am\r  Comment:   "),
            std::string::npos);
}

}  // namespace
}  // namespace vm
