// The save-name dialog's checks and saves, and the open that waits for them.
#include "filelib/save_name_flow.h"

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/save_engine_file.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Starts each test with the sample engine, its engine flag set, and counts the calls to the
// browser-closing and main-window hooks. A closed browser is the tests' sign that a pending open
// ran, so a count of zero is as telling as one.
class SaveNameTest : public FileTest {
 protected:
  SaveNameTest() {
    engine = SampleEngine();
    engine.ChangedFlags[0] = 1;
    hooks.CloseLibraryBrowser = [this] { ++browserClosed; };
    hooks.RefreshMainWindow = [this] { ++mainRefreshed; };
  }
  // Front runs before Context is handed on, so the flow is built with the component and library
  // already in place. Without a pending open the flow is a plain save.
  SaveNameFlow Flow(int component, const std::string& library,
                    std::optional<PendingOpen> pending = std::nullopt) {
    Front(component, library);
    return SaveNameFlow(Context(), std::move(pending));
  }
  bool Exists(const std::string& relative) { return fs::exists(folder.path() / relative); }
  int browserClosed = 0;
  int mainRefreshed = 0;
};

// The starting name is the one the sample engine carries for component 2. The second flow shows
// that the extra button depends on the component: a part offers the engine's name, the engine
// offers to edit its components.
TEST_F(SaveNameTest, TextsForTheHeadAndTheEngine) {
  auto head = Flow(2, "Users Head Files");
  EXPECT_EQ(head.InitialName(), "NAME2");
  EXPECT_EQ(head.Caption(), "Save a Cylinder Head File");
  EXPECT_EQ(head.NameLabel(), "New Cylinder Head Name:");
  EXPECT_EQ(head.ExtraButtonCaption(), "Use Engine Name");
  auto total = Flow(0, "Users Total Engine Files");
  EXPECT_EQ(total.Caption(), "Save an Engine File");
  EXPECT_EQ(total.ExtraButtonCaption(), "OK && Edit Components");
}

TEST_F(SaveNameTest, EmptyNameDoesNothing) {
  auto flow = Flow(0, "Users Total Engine Files");
  std::string name;
  EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::StayOpen);
  EXPECT_TRUE(prompter.shown.empty());
  // An empty folder proves more than a missing file would: no file was made under a blank or
  // made-up name either. fs::is_empty throws when the folder is absent, so the fixture must have
  // created it.
  EXPECT_TRUE(fs::is_empty(folder.path() / "Users Total Engine Files"));
}

TEST_F(SaveNameTest, ForbiddenNamesAreRefusedWithTheMessage) {
  // An empty second field marks a name refused without one character to blame, as with \"..\" or
  // blanks alone. For ..\\..\\OUT the message names the backslash, not the dots.
  struct Case {
    const char* name;
    const char* shown;  // the refused character, or empty for a name refused whole
  } cases[] = {{"MY,ENGINE", ","}, {"..\\..\\OUT", "\\"}, {"A/B", "/"},     {"WHAT?", "?"},
               {"..", ""},         {"   ", ""},           {"TAB\tNAME", ""}};
  for (const auto& c : cases) {
    // Cleared on each pass so that the count of one below belongs to this name alone.
    prompter.shown.clear();
    auto flow = Flow(0, "Users Total Engine Files");
    std::string name = c.name;
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::StayOpen) << c.name;
    ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
    const std::string& text = prompter.shown[0].text;
    EXPECT_EQ(text.rfind("The name you entered:\r\r      " + std::string(c.name), 0), 0u) << text;
    if (*c.shown) {
      EXPECT_NE(text.find("Can not be used because it contains this character:\r\r      " +
                          std::string(c.shown)),
                std::string::npos);
    }
    // The typed text comes back unaltered, so the user can correct it in the dialog that stays
    // open.
    EXPECT_EQ(name, c.name);
  }
  EXPECT_TRUE(fs::is_empty(folder.path() / "Users Total Engine Files"));
  EXPECT_FALSE(Exists("OUT"));
}

TEST_F(SaveNameTest, NewNameIsWrittenAndBecomesTheFileName) {
  auto flow = Flow(2, "Users Head Files");
  // Set here so that the zero checked after the save shows that the save cleared it.
  engine.ChangedFlags[2] = 1;
  std::string name = "PORTED 2.02";
  // Taken before the save, because the save itself changes the engine's file name and clears its
  // flag.
  const std::string expected = WriteEngineFile(engine, 2, false);
  EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
  EXPECT_EQ(folder.Read("Users Head Files/PORTED 2.02"), expected);
  EXPECT_EQ(engine.ComponentFileNames[2], "PORTED 2.02");
  EXPECT_EQ(engine.ChangedFlags[2], 0);
  EXPECT_EQ(mainRefreshed, 1);
}

// The three blocks share one file and their order matters: No and Cancel must each leave \"old\"
// in place, and Yes, which overwrites it, comes last.
TEST_F(SaveNameTest, ExistingNameAsksBeforeReplacing) {
  folder.Write("Users Total Engine Files/MINE", "old");
  const std::string question =
      "This Engine file already exists.  Do you want to replace this Engine with the current "
      "Engine specs";
  {
    // No keeps the dialog open and the old file.
    prompter.answers = {Answer::No};
    auto flow = Flow(0, "Users Total Engine Files");
    std::string name = "MINE";
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::StayOpen);
    // Two messages: the question, then a notice to change the name. Only the first takes the
    // queued answer No.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, question);
    EXPECT_EQ(prompter.shown[0].title, "Engine File Name Already Exists");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompter.shown[1].text, "Change the name and try again.");
    EXPECT_EQ(folder.Read("Users Total Engine Files/MINE"), "old");
  }
  {
    // The No block left two messages behind. After clearing, a count of one shows that Cancel
    // closes the dialog without the notice that follows No.
    prompter.shown.clear();
    prompter.answers = {Answer::Cancel};
    auto flow = Flow(0, "Users Total Engine Files");
    std::string name = "MINE";
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(folder.Read("Users Total Engine Files/MINE"), "old");
  }
  {
    prompter.answers = {Answer::Yes};
    auto flow = Flow(0, "Users Total Engine Files");
    std::string name = "MINE";
    const std::string expected = WriteEngineFile(engine, 0, false);
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
    EXPECT_EQ(folder.Read("Users Total Engine Files/MINE"), expected);
    EXPECT_EQ(engine.ComponentFileNames[0], "MINE");
  }
}

// Two bore values show the order of the steps. The engine holds 3.9 and OTHER holds 4.125, so MY
// CHANGES must contain 3.9 while the engine ends with 4.125. Had the open run first, the saved
// file would hold 4.125 and the user's change would be lost.
TEST_F(SaveNameTest, PendingOpenRunsOnlyAfterTheSave) {
  EngineData other = SampleEngine();
  other.SpecStore[slot::Bore] = "4.125";
  folder.Write("Users Total Engine Files/OTHER", WriteEngineFile(other, 0, false));
  engine.SpecStore[slot::Bore] = "3.9";  // the unsaved change
  shell.SaveMode = kSaveAskWithPendingOpen;
  shell.ChosenPath = "OTHER";
  Front(0, "Users Total Engine Files");
  // The name of the file to open comes from shell.ChosenPath, so the shell has to be filled in
  // before this call.
  auto pending = PendingOpenFromShell(shell);
  ASSERT_TRUE(pending);
  auto flow = SaveNameFlow(Context(), pending);
  std::string name = "MY CHANGES";
  EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
  // The changes are saved under the typed name, then the other file is open.
  EXPECT_NE(folder.Read("Users Total Engine Files/MY CHANGES").find("\r\n3.9\r\n"),
            std::string::npos);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.125");
  EXPECT_EQ(engine.ComponentFileNames[0], "OTHER");
  // The mode falls back to a plain ask, so a later save does not carry this open along again.
  EXPECT_EQ(shell.SaveMode, kSaveAsk);
  EXPECT_EQ(browserClosed, 1);
}

TEST_F(SaveNameTest, PendingOpenKeepsTheBrowsersFileWhileATestIsShown) {
  EngineData other = SampleEngine();
  other.SpecStore[slot::Bore] = "4.125";
  folder.Write("Users Total Engine Files/OTHER", WriteEngineFile(other, 0, false));
  // The shell now shows a saved test whose title names a folder of its own. The open must still
  // take its name and library from the PendingOpen, and leave the shell on that library.
  shell.ResultsState = kResultsSavedTest;
  shell.TestTitle = "Saved Data [MYDIR\\TEST1]";
  auto flow =
      Flow(0, "Users Total Engine Files", PendingOpen{"OTHER", "Users Total Engine Files", 0});
  std::string name = "MY CHANGES";
  EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.125");
  EXPECT_EQ(shell.LibraryFolder, "Users Total Engine Files");
}

// Three ways for a save not to happen, each with the same open waiting. The checks after the
// blocks cover all three: the bore is still the unsaved 3.9, the browser was not closed and TAKEN
// keeps its bytes.
TEST_F(SaveNameTest, CancelledOrFailedSaveOpensNothing) {
  folder.Write("Users Total Engine Files/OTHER", WriteEngineFile(SampleEngine(), 0, false));
  folder.Write("Users Total Engine Files/TAKEN", "old");
  engine.SpecStore[slot::Bore] = "3.9";
  const PendingOpen pending{"OTHER", "Users Total Engine Files", 0};
  {
    // Cancel in the replace question.
    prompter.answers = {Answer::Cancel};
    shell.SaveMode = kSaveAskWithPendingOpen;
    auto flow = Flow(0, "Users Total Engine Files", pending);
    std::string name = "TAKEN";
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
    // Cancel closes the dialog just as a finished save does, so the step alone does not tell them
    // apart. The mode must be reset on this path too, or the dropped open would stay marked as
    // waiting.
    EXPECT_EQ(shell.SaveMode, kSaveAsk);
  }
  {
    // Closing the dialog without OK.
    shell.SaveMode = kSaveAskWithPendingOpen;
    auto flow = Flow(0, "Users Total Engine Files", pending);
    flow.Abandon();
    EXPECT_EQ(shell.SaveMode, kSaveAsk);
  }
  {
    // A library folder that has gone: the name check refuses the path.
    fs::remove_all(folder.path() / "Users Exhaust Files");
    prompter.shown.clear();
    // Unlike Cancel, this refusal keeps the dialog open, and it comes from the name check, before
    // a write is tried.
    auto flow = Flow(5, "Users Exhaust Files", pending);
    std::string name = "HEADERS";
    EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::StayOpen);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Invalid File Name");
  }
  EXPECT_EQ(engine.SpecStore[slot::Bore], "3.9");
  EXPECT_EQ(browserClosed, 0);
  EXPECT_EQ(folder.Read("Users Total Engine Files/TAKEN"), "old");
}

// With the first argument true nothing is written yet. The flow keeps the name, the shell gets the
// full path and the comments flag, and the engine keeps its old file name NAME0.
TEST_F(SaveNameTest, EditComponentsHandsTheNameToTheCommentsWindow) {
  auto flow = Flow(0, "Users Total Engine Files");
  std::string name = "NEW ENGINE";
  EXPECT_EQ(flow.SaveFromNameDialog(true, name), SaveNameStep::ToComments);
  EXPECT_EQ(flow.PendingEngineName(), "NEW ENGINE");
  EXPECT_EQ(shell.CommentsOnSaveFlag, 1);
  EXPECT_EQ(shell.ChosenPath, folder.Resolve("Users Total Engine Files\\NEW ENGINE").string());
  EXPECT_FALSE(Exists("Users Total Engine Files/NEW ENGINE"));
  EXPECT_EQ(engine.ComponentFileNames[0], "NAME0");
}

TEST_F(SaveNameTest, UseEngineNameCopiesTheEngineFileName) {
  // A full path on purpose: UseEngineName must cut the component's own name down to HYD while it
  // returns the engine's name, 350 STREET.
  engine.ComponentFileNames[6] = (folder.path() / "Users Cam Valve Train Files" / "HYD").string();
  engine.ComponentFileNames[0] = "350 STREET";
  auto flow = Flow(6, "Users Cam Valve Train Files");
  std::string name = flow.UseEngineName();
  EXPECT_EQ(name, "350 STREET");
  EXPECT_EQ(engine.ComponentFileNames[6], "HYD");
  EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
  // The engine's name is only borrowed: the file still goes to the cam library, the folder of the
  // component being saved.
  EXPECT_TRUE(Exists("Users Cam Valve Train Files/350 STREET"));
}

}  // namespace
}  // namespace vm::testing
