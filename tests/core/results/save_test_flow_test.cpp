// The Save Test Data window's work and its name window: saving the results
// shown, the folder used last, the pending copy, delete, rename and new
// folders.
#include "results/save_test_flow.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_file.h"
#include "results/new_name_flow.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "saving/save_file.h"
#include "support/every_choice_taken.h"
#include "support/locked_folder.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Fixture for the window's tests. The flow is driven without a real window: a test calls the
// methods a click or keystroke would lead to, then checks the view, the questions recorded by the
// prompter, and the files on disk. The helpers below are built on Open, so the window they drive
// has been activated.
class SaveTestFlowTest : public ShownResultsTest {
 protected:
  // Results have to be shown before a window opens, since they are what gets saved. The two
  // folders start empty, so whatever a test finds in them it put there itself.
  void SetUp() override {
    FillNinePointRun();
    ShowCalcResults(Context());
    for (const char* folder : {"DYNO1", "DYNO2"})
      fs::create_directories(home.path() / "SAVEDDTA" / folder);
  }
  // The window opened in `mode` and activated.
  SaveTestFlow Open(int mode) {
    // Activate comes before the flow is handed out because the folder list, captions and enabled
    // buttons that tests read straight away are checked as its result.
    SaveTestFlow flow(Context(), mode);
    flow.Activate();
    return flow;
  }
  // A folder that is not listed gives the list's size, one past the last valid index, so callers
  // must name a folder that exists and spell it as the view does, in capitals.
  int FolderIndex(const SaveTestFlow& flow, const std::string& folder) {
    const auto& folders = flow.View().Folders;
    return static_cast<int>(std::find(folders.begin(), folders.end(), folder) - folders.begin());
  }
  // Saves the results shown as `name` in `folder`.
  SaveTestStep SaveAs(const std::string& folder, const std::string& name,
                      int button = kSaveOnlyButton) {
    // Every call opens a new window, so nothing typed or selected carries over from an earlier
    // save. What does carry over is the shared state: files, title, last folder, and the
    // prompter's record of messages.
    SaveTestFlow flow = Open(kSaveCurrentResults);
    flow.SelectFolder(FolderIndex(flow, folder));
    flow.NameEdited(name);
    flow.DescriptionEdited("warm day");
    return flow.Press(button);
  }
  Names Files(const char* folder) {
    Names names;
    for (const auto& e : fs::directory_iterator(home.path() / "SAVEDDTA" / folder))
      names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to compare with the literal
    // lists in the tests.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Counts regular files at any depth below home, so a file written beside the chosen folder
  // rather than in it still raises the number. Folders do not count.
  std::size_t FilesBelowHome() {
    std::size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(home.path()))
      count += e.is_regular_file() ? 1 : 0;
    return count;
  }
};

TEST_F(SaveTestFlowTest, SavingWritesTheTestAndNamesIt) {
  // The name is typed in lower case on purpose: files and title below carry T1, so the capitals
  // come from the save.
  ASSERT_EQ(SaveAs("DYNO1", "t1"), SaveTestStep::Close);
  EXPECT_EQ(Files("DYNO1"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
  EXPECT_EQ(shell.TestTitle, "Test Results [ DYNO1\\T1 ]");
  EXPECT_EQ(config.LastTestDirectory, "DYNO1");
  // A save under a free name asks nothing and reports nothing; Close is the whole answer.
  EXPECT_TRUE(prompter.shown.empty());

  // Opened again, the window is at the folder used last, with its tests.
  SaveTestFlow flow = Open(kMoveDeleteTests);
  EXPECT_EQ(flow.View().Caption, "Move/Delete Saved Tests");
  EXPECT_EQ(flow.View().SelectedFolder, "DYNO1");
  EXPECT_EQ(flow.View().Tests, (Names{"T1.DAT"}));
  flow.ChooseTest(0);
  EXPECT_EQ(flow.View().Name, "T1.DAT");
  EXPECT_EQ(flow.View().Description, "warm day");
  EXPECT_EQ(flow.View().FrameCaption, "Description of Choosen Test");
  // rfind with start position 0 can match at the very beginning alone, so this is a "starts with"
  // check. What follows the prefix is not compared.
  EXPECT_EQ(flow.View().Tips.rfind("Test saved on ", 0), 0u) << flow.View().Tips;
}

TEST_F(SaveTestFlowTest, ADescriptionIsSavedAsOneLine) {
  SaveTestFlow flow = Open(kSaveCurrentResults);
  flow.NameEdited("T1");
  // Both kinds of line break are covered. Every break character turns into one space: the pair
  // \r\n gives the two spaces before "new cam", the single \n gives the one before "second try".
  flow.DescriptionEdited("warm day\r\nnew cam\nsecond try");
  ASSERT_EQ(flow.Press(kSaveOnlyButton), SaveTestStep::Close);
  const auto described = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/T1.DAT");
  ASSERT_TRUE(described);
  EXPECT_EQ(described->description, "warm day  new cam second try");
  EXPECT_EQ(described->rpmCount, 9);
  // The whole test reads back.
  EXPECT_TRUE(LoadTestFile(Context(), {TestPlace::Library, "DYNO1", "T1"}, "DAT"));
}

TEST_F(SaveTestFlowTest, ActivationFollowsTheMode) {
  SaveTestFlow save = Open(kSaveCurrentResults);
  const SaveTestView& v = save.View();
  EXPECT_EQ(v.Caption, "Save Test Results");
  EXPECT_EQ(v.NameHeading, "New Test Name");
  EXPECT_EQ(v.FolderHeading, "Directory to Save New Test Name:");
  EXPECT_EQ(v.FrameCaption, "Tips");
  EXPECT_EQ(v.Tips.rfind("First pick a directory", 0), 0u);
  // Indexed by button number, so the order matters: buttons 0, 1, 2, 8 and 10 are on in save mode,
  // the other six off. A failure prints the index concerned.
  const bool saveEnabled[] = {true,  true,  true, false, false, false,
                              false, false, true, false, true};
  for (int i = 0; i < kSaveTestButtons; ++i) EXPECT_EQ(v.Enabled[i], saveEnabled[i]) << i;
  // No folder used last yet: the first is selected.
  EXPECT_EQ(v.SelectedFolder, "DYNO1");

  // Set after the first window was checked, because the flag changes the caption the next save
  // window gets, as the last check of this group shows.
  shell.ChainFlag = 3;
  // Lower case on purpose: the remembered folder is matched without regard to case, and the view
  // shows it as the disk spells it, DYNO2.
  config.LastTestDirectory = "dyno2";
  SaveTestFlow move = Open(kMoveDeleteTests);
  EXPECT_EQ(move.View().SelectedFolder, "DYNO2");
  EXPECT_FALSE(move.View().Enabled[kSaveOnlyButton]);
  EXPECT_TRUE(move.View().Enabled[kRenameTestButton]);
  EXPECT_EQ(Open(kSaveCurrentResults).View().Caption, "Save Chain Test Results");

  // Every activation clears the child-window flag: losing the activation
  // then closes the window, unless it has opened one of its own.
  shell.ChildWindowFlag = 1;
  // A second activation of a window already open. The flag was set by hand just before, so the
  // next check fails if Activate leaves it standing.
  move.Activate();
  EXPECT_TRUE(move.ClosesOnDeactivation());
  // Opening the name window takes the activation away from this one. Without the exception checked
  // next, the window would close beneath its own child.
  EXPECT_EQ(move.Press(kAddFolderButton), SaveTestStep::OpenNameWindow);
  EXPECT_FALSE(move.ClosesOnDeactivation());
}

TEST_F(SaveTestFlowTest, HelpKeepsTheWindowAndWhatWasTyped) {
  SaveTestFlow flow = Open(kSaveCurrentResults);
  flow.NameEdited("T7");
  flow.DescriptionEdited("cool night");
  // Starts at a value other than 0, so the check for page 0 below proves that pressing Help resets
  // it.
  shell.HelpPage = 1;
  EXPECT_EQ(flow.Press(kHelpButton), SaveTestStep::ShowHelp);
  EXPECT_EQ(shell.HelpTopic, 551);
  EXPECT_EQ(shell.HelpPage, 0);
  EXPECT_FALSE(flow.ClosesOnDeactivation());
  // Ends the exception made for a window of its own: from here on, losing the activation closes
  // the window again, with the typed text still in place.
  flow.BackFromOwnWindow();
  EXPECT_TRUE(flow.ClosesOnDeactivation());
  EXPECT_EQ(flow.View().Name, "T7");
  EXPECT_EQ(flow.View().Description, "cool night");
}

TEST_F(SaveTestFlowTest, WithoutFoldersOnlyAddDirectoryIsOffered) {
  // fs::remove deletes a folder only when it is empty, which holds here because SetUp puts no
  // files in them.
  for (const char* folder : {"DYNO1", "DYNO2"}) fs::remove(home.path() / "SAVEDDTA" / folder);
  SaveTestFlow flow = Open(kSaveCurrentResults);
  EXPECT_TRUE(flow.View().Folders.empty());
  // -1 stands for no selection; with an empty list there is no valid index.
  EXPECT_EQ(flow.View().FolderIndex, -1);
  for (int i : {kSaveOnlyButton, kSaveAndGraphButton, kDeleteTestButton, kCopyTestButton})
    EXPECT_FALSE(flow.View().Enabled[i]) << i;
  EXPECT_TRUE(flow.View().Enabled[kAddFolderButton]);
  EXPECT_NE(flow.View().Tips.find("Add Directory"), std::string::npos);
  // Counted before the press: a disabled Save button may still be pressed through the flow, and
  // that must write nothing although a name was typed.
  const std::size_t before = FilesBelowHome();
  flow.NameEdited("T1");
  EXPECT_EQ(flow.Press(kSaveOnlyButton), SaveTestStep::StayOpen);
  EXPECT_EQ(FilesBelowHome(), before);
}

TEST_F(SaveTestFlowTest, TypedNamesNeverLeaveTheFolder) {
  const std::size_t before = FilesBelowHome();
  // Covers both separators, a climb to the parent folder, an absolute path, a bare ".." and a
  // plain space. Each one must be refused with one message and leave the number of files as it
  // was.
  for (const char* name : {"..\\X.DAT", "../X", "a/b", "a b", "..", "/tmp/X"}) {
    SCOPED_TRACE(name);
    // The prompter keeps its messages from call to call, so they are cleared to make the count of
    // one hold for this name alone.
    prompter.shown.clear();
    EXPECT_EQ(SaveAs("DYNO1", name), SaveTestStep::StayOpen);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(FilesBelowHome(), before);
  }
  EXPECT_EQ(shell.TestTitle, "Test Results [Untitled]");
}

TEST_F(SaveTestFlowTest, ReplacingATestAsksFirst) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  // The first save already set the title a second save would set. A marker in its place shows
  // whether a later save really went through.
  shell.TestTitle = "before";
  // Answers are used up in order, one a question. No returns to the window so another name can be
  // typed, Cancel closes it without saving, and Yes replaces the test and sets the title.
  prompter.answers = {Answer::No, Answer::Cancel, Answer::Yes};
  EXPECT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::StayOpen);
  EXPECT_EQ(shell.TestTitle, "before");
  EXPECT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  EXPECT_EQ(shell.TestTitle, "before");
  EXPECT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  EXPECT_EQ(shell.TestTitle, "Test Results [ DYNO1\\T1 ]");
  // Three questions for four saves: the first found the name free and did not ask.
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].title, " Test Name Already Exists");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(prompter.shown[0].icon, Icon::Exclamation);
}

TEST_F(SaveTestFlowTest, AFailedSaveIsToldAndClaimsNothing) {
  // The remembered folder differs from the one saved to, so the last check can tell a failed save
  // that wrongly recorded DYNO1 from one that left the setting alone.
  config.LastTestDirectory = "DYNO2";
  SaveTestFlow flow = Open(kSaveCurrentResults);
  flow.SelectFolder(FolderIndex(flow, "DYNO1"));
  flow.NameEdited("T1");
  // Something in the way of the results file, under every name it could
  // be staged under.
  TakeEveryChoice(home.path() / "SAVEDDTA/DYNO1/T1.DAT", kStagingSuffix);
  // The failure keeps the window open, so what was typed is not lost, and one message tells of it.
  EXPECT_EQ(flow.Press(kSaveOnlyButton), SaveTestStep::StayOpen);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(shell.TestTitle, "Test Results [Untitled]");
  EXPECT_EQ(config.LastTestDirectory, "DYNO2");
}

TEST_F(SaveTestFlowTest, ResultsNeverReplaceTheSpecsOfAChainTest) {
  home.Write("SAVEDDTA/DYNO1/C1.CHN", "chain results");
  home.Write("SAVEDDTA/DYNO1/C1.SPC", "chain specs");
  // An ordinary save writes C1.SPC too, which would replace the specs the chain test relies on. No
  // C1.DAT exists, so this case is separate from the question about a name already taken.
  EXPECT_EQ(SaveAs("DYNO1", "C1"), SaveTestStep::StayOpen);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("C1.CHN keeps its engine specs in C1.SPC"),
            std::string::npos);
  // Neither C1.DAT nor C1.PLT appears: the refusal comes before the first file is written.
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC"}));
}

TEST_F(SaveTestFlowTest, ACopyWaitsForAnotherFolder) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  // Nothing chosen yet.
  EXPECT_EQ(flow.Press(kCopyTestButton), SaveTestStep::StayOpen);
  EXPECT_EQ(prompter.shown.back().text,
            "You must choose (click on) a test name before you can copy it.");
  EXPECT_FALSE(flow.CopyPending());

  flow.ChooseTest(0);
  // Copy takes two steps. The press only marks the chosen test as pending and turns the heading
  // red; the next folder selected is taken as the target.
  flow.Press(kCopyTestButton);
  EXPECT_TRUE(flow.CopyPending());
  EXPECT_EQ(flow.View().FolderHeading, "Pick Directory to Copy Test To:");
  EXPECT_TRUE(flow.View().FolderHeadingRed);
  // Its own folder: refused, still waiting.
  flow.SelectFolder(FolderIndex(flow, "DYNO1"));
  EXPECT_EQ(prompter.shown.back().text, "Can not copy test to same directory.");
  EXPECT_TRUE(flow.CopyPending());
  // The question declined: still waiting.
  prompter.answers = {Answer::No};
  flow.SelectFolder(FolderIndex(flow, "DYNO2"));
  EXPECT_TRUE(flow.CopyPending());
  EXPECT_TRUE(Files("DYNO2").empty());
  prompter.answers = {Answer::Yes};
  flow.SelectFolder(FolderIndex(flow, "DYNO2"));
  EXPECT_EQ(prompter.shown.back().title, "Copy Test");
  // The message separates its lines with \r, not \n. Only its start is compared.
  EXPECT_EQ(prompter.shown.back().text.rfind("Copy test:   T1\r\rFrom:          ", 0), 0u);
  EXPECT_FALSE(flow.CopyPending());
  EXPECT_EQ(flow.View().FolderHeading, "Directory for Choosing Tests:");
  EXPECT_FALSE(flow.View().FolderHeadingRed);
  EXPECT_EQ(Files("DYNO2"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
  // After the copy the window lists the target folder, so the test seen here is the new one in
  // DYNO2.
  EXPECT_EQ(flow.View().Tests, (Names{"T1.DAT"}));
}

TEST_F(SaveTestFlowTest, AnyOtherActionCancelsThePendingCopy) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // The pass before ended in DYNO2, so each pass returns to DYNO1 first. No copy is pending at
    // that point, so the selection merely lists the folder.
    flow.SelectFolder(FolderIndex(flow, "DYNO1"));
    flow.ChooseTest(0);
    flow.Press(kCopyTestButton);
    ASSERT_TRUE(flow.CopyPending());
    if (way == 0) flow.Press(6);  // a hidden folder button does nothing else
    if (way == 1) flow.ChooseTest(0);
    if (way == 2) flow.TextBoxClicked();
    EXPECT_FALSE(flow.CopyPending());
    EXPECT_EQ(flow.View().FolderHeading, "Directory for Choosing Tests:");
    // A folder picked now is only shown.
    flow.SelectFolder(FolderIndex(flow, "DYNO2"));
    EXPECT_TRUE(Files("DYNO2").empty());
  }
}

TEST_F(SaveTestFlowTest, DeleteAsksAndListsWhatIsLeft) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  ASSERT_EQ(SaveAs("DYNO1", "T2"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  flow.ChooseTest(0);
  // The same button is pressed twice: No must leave everything in place, Yes must delete.
  prompter.answers = {Answer::No, Answer::Yes};
  flow.Press(kDeleteTestButton);
  EXPECT_EQ(prompter.shown.back().text, "Permanently delete Test Results for: DYNO1\\T1.DAT");
  EXPECT_EQ(prompter.shown.back().defaultButton, 2);
  EXPECT_EQ(flow.View().Tests.size(), 2u);
  // The test is not chosen again before this press, so it also shows that declining keeps the
  // choice.
  flow.Press(kDeleteTestButton);
  EXPECT_EQ(flow.View().Tests, (Names{"T2.DAT"}));
  EXPECT_EQ(flow.View().Name, "");
  EXPECT_EQ(flow.View().FrameCaption, "Tips");
  // Deleting removes the three files of T1 together and touches none of T2.
  EXPECT_EQ(Files("DYNO1"), (Names{"T2.DAT", "T2.PLT", "T2.SPC"}));
}

TEST_F(SaveTestFlowTest, DeleteInAReadOnlyFolderSaysWhichFilesStay) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  flow.ChooseTest(0);
  // Locked only now, since the save above needs to write to the folder and the window has to list
  // and choose the test first.
  LockedFolder locked(home.path() / "SAVEDDTA" / "DYNO1");
  if (!locked.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  prompter.answers = {Answer::Yes};
  prompter.shown.clear();
  flow.Press(kDeleteTestButton);
  // The question comes first, the report of the files left behind second, hence index 1 below.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(
      prompter.shown[1].text.rfind("These files of the test DYNO1\\T1 could not be deleted (", 0),
      0u)
      << prompter.shown[1].text;
  EXPECT_NE(prompter.shown[1].text.find("\rT1.DAT"), std::string::npos);
  // The list follows the disk: T1.DAT could not be removed, so the test is still offered.
  EXPECT_EQ(flow.View().Tests, (Names{"T1.DAT"}));
}

// A test whose cycle data the user keeps through a link that leads to no
// file (its disk away, or to a folder): the delete says why in words naming
// the test as the library shows it, and the test stays whole and listed;
// the same link back on its file, the delete takes the link and the test's
// files and leaves the file it led to.
TEST_F(SaveTestFlowTest, DeleteOfATestKeptThroughALinkToNoFileIsRefusedWhole) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  // The cycle data is moved out of the library, leaving its place free for the links made below.
  // The real file stays in ELSEWHERE throughout.
  const fs::path cycles = home.path() / "SAVEDDTA" / "DYNO1" / "T1.PLT";
  const fs::path away = home.path() / "ELSEWHERE" / "T1.PLT";
  fs::create_directories(away.parent_path());
  fs::rename(cycles, away);
  // The test chosen in Move / Delete Tests, Delete pressed and Yes answered.
  const auto deleteTheTest = [&] {
    // A new window each time, so the list is read after the link has been changed.
    SaveTestFlow flow = Open(kMoveDeleteTests);
    flow.ChooseTest(0);
    prompter.answers = {Answer::Yes};
    // Cleared so that index 0 is the delete question and index 1, if present, the refusal.
    prompter.shown.clear();
    flow.Press(kDeleteTestButton);
    return flow;
  };
  for (const fs::path& leads : {home.path() / "DISK AWAY" / "T1.PLT", away.parent_path()}) {
    SCOPED_TRACE(leads.string());
    // Nothing is there on the first pass, which fs::remove accepts without an error. On the second
    // it takes away the link, not what the link leads to.
    fs::remove(cycles);
    fs::create_symlink(leads, cycles);
    // A window apart from the one that deletes, to record what choosing alone displays before any
    // delete is tried.
    SaveTestFlow chosen = Open(kMoveDeleteTests);
    chosen.ChooseTest(0);
    const std::string toldOnChoosing = chosen.View().Tips;
    const SaveTestFlow flow = deleteTheTest();
    ASSERT_EQ(prompter.shown.size(), 2u);
    const std::string& told = prompter.shown[1].text;
    // The words every road gives, which choosing the test showed already.
    EXPECT_EQ(told.rfind("The test DYNO1\\T1 can not be opened, copied, renamed or deleted: its "
                         "file T1.PLT is a link that leads to no file",
                         0),
              0u)
        << told;
    EXPECT_EQ(toldOnChoosing, told);
    EXPECT_EQ(Files("DYNO1"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
    EXPECT_EQ(flow.View().Tests, (Names{"T1.DAT"}));
  }
  fs::remove(cycles);
  fs::create_symlink(away, cycles);
  const SaveTestFlow flow = deleteTheTest();
  // Just the question: with the link leading to a file again, there is no refusal to report.
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(Files("DYNO1").empty());
  EXPECT_TRUE(flow.View().Tests.empty());
  EXPECT_TRUE(fs::is_regular_file(away));
}

TEST_F(SaveTestFlowTest, TheNameWindowRenamesTheChosenTest) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  flow.ChooseTest(0);
  ASSERT_EQ(flow.Press(kRenameTestButton), SaveTestStep::OpenNameWindow);
  EXPECT_EQ(shell.ChildWindowFlag, 1);
  // Built after the press, because flow.Choice() tells the name window what it is for: here
  // renaming T1, in other tests adding a folder.
  NewNameFlow rename(flow.Choice(), config);
  EXPECT_EQ(rename.Caption(), "Rename Test to This Name");
  EXPECT_EQ(rename.Instruction(),
            "Enter a name for renaming the test 'T1' to of up to 8 characters with no periods (.) "
            ".");
  EXPECT_EQ(rename.NameLabel(), "New Test Name");
  // False means the name was refused and the name window stays open; the same object then takes
  // further names.
  EXPECT_FALSE(rename.Accept("t2 x"));
  EXPECT_EQ(prompter.shown.back().text, "Test name can not contain spaces .");
  // Its own name in another case changes nothing.
  EXPECT_TRUE(rename.Accept("t1"));
  EXPECT_EQ(Files("DYNO1"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
  EXPECT_TRUE(rename.Accept("t2"));
  EXPECT_EQ(Files("DYNO1"), (Names{"T2.DAT", "T2.PLT", "T2.SPC"}));
  // True reports that a name was accepted. The window then reads the folder again and drops the
  // chosen name, as T1 no longer exists.
  flow.NameWindowClosed(true);
  EXPECT_EQ(flow.View().Tests, (Names{"T2.DAT"}));
  EXPECT_EQ(flow.View().Name, "");
}

TEST_F(SaveTestFlowTest, ARenameKeepsTheFolderTheUserWorksIn) {
  ASSERT_EQ(SaveAs("DYNO2", "LONGNAME"), SaveTestStep::Close);
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);  // DYNO1 is the folder used last
  SaveTestFlow flow = Open(kMoveDeleteTests);
  EXPECT_EQ(flow.View().SelectedFolder, "DYNO1");
  flow.SelectFolder(FolderIndex(flow, "DYNO2"));
  flow.ChooseTest(0);
  ASSERT_EQ(flow.Press(kRenameTestButton), SaveTestStep::OpenNameWindow);
  NewNameFlow rename(flow.Choice(), config);
  EXPECT_TRUE(rename.Accept("SHORT"));
  flow.NameWindowClosed(true);
  // Listing the tests again must not jump back to DYNO1, the remembered folder this window opened
  // at.
  EXPECT_EQ(flow.View().SelectedFolder, "DYNO2");
  EXPECT_EQ(flow.View().Tests, (Names{"SHORT.DAT"}));
  flow.ChooseTest(0);
  prompter.answers = {Answer::No};
  // Answered No, as the delete is pressed just to read its question, which shows the folder and
  // test the window would act on.
  flow.Press(kDeleteTestButton);
  EXPECT_EQ(prompter.shown.back().text, "Permanently delete Test Results for: DYNO2\\SHORT.DAT");
}

TEST_F(SaveTestFlowTest, RenamingOntoATestAsks) {
  ASSERT_EQ(SaveAs("DYNO1", "T1"), SaveTestStep::Close);
  ASSERT_EQ(SaveAs("DYNO1", "T2"), SaveTestStep::Close);
  SaveTestFlow flow = Open(kMoveDeleteTests);
  flow.ChooseTest(0);
  flow.Press(kRenameTestButton);
  NewNameFlow rename(flow.Choice(), config);
  prompter.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(rename.Accept("T2"));
  EXPECT_EQ(prompter.shown.back().title, " Test Name Already Exists");
  // Two tests of three files each: declining has moved none of them.
  EXPECT_EQ(Files("DYNO1").size(), 6u);
  EXPECT_TRUE(rename.Accept("T2"));
  // Three files remain where there were six, since T1's files took the place of T2's.
  EXPECT_EQ(Files("DYNO1"), (Names{"T2.DAT", "T2.PLT", "T2.SPC"}));
}

TEST_F(SaveTestFlowTest, ANewFolderIsSelectedWhenTheWindowComesBack) {
  SaveTestFlow flow = Open(kSaveCurrentResults);
  flow.NameEdited("T7");
  flow.DescriptionEdited("cool night");
  ASSERT_EQ(flow.Press(kAddFolderButton), SaveTestStep::OpenNameWindow);
  NewNameFlow add(flow.Choice(), config);
  EXPECT_EQ(add.Caption(), "Add New Directory");
  EXPECT_EQ(add.NameLabel(), "New Directory Name");
  EXPECT_EQ(add.Instruction(),
            "Enter a name for the new Directory of up to 8 characters with no periods (.) .");
  // Nine letters, one over the limit of eight.
  EXPECT_FALSE(add.Accept("abcdefghi"));
  EXPECT_EQ(prompter.shown.back().text, "Directory name must be less than 9 characters.");
  // Differs from DYNO1 in case alone and still counts as the same folder.
  EXPECT_FALSE(add.Accept("dyno1"));
  EXPECT_EQ(prompter.shown.back().text,
            "This directory already exists.  Enter a new name or click on Cancel.");
  EXPECT_TRUE(add.Accept("abc"));
  EXPECT_TRUE(fs::is_directory(home.path() / "SAVEDDTA" / "ABC"));
  // Accept itself makes the folder, in capitals, and records it as the last one used, before the
  // save window is told.
  EXPECT_EQ(config.LastTestDirectory, "ABC");
  flow.NameWindowClosed(true);
  EXPECT_EQ(flow.View().SelectedFolder, "ABC");
  // What the user typed for the save stays, to be saved in the new folder.
  EXPECT_EQ(flow.View().Name, "T7");
  EXPECT_EQ(flow.View().Description, "cool night");
  // Saves without typing anything again, which proves the name kept in the view is also the one
  // the save uses.
  EXPECT_EQ(flow.Press(kSaveOnlyButton), SaveTestStep::Close);
  EXPECT_EQ(Files("ABC"), (Names{"T7.DAT", "T7.PLT", "T7.SPC"}));
}

// The first folder of the library, added on the way to saving: the save is
// offered at once, with the name typed before.
TEST_F(SaveTestFlowTest, TheFirstFolderAddedOffersTheSaveWithTheNameTyped) {
  for (const char* folder : {"DYNO1", "DYNO2"}) fs::remove(home.path() / "SAVEDDTA" / folder);
  SaveTestFlow flow = Open(kSaveCurrentResults);
  flow.NameEdited("T7");
  ASSERT_EQ(flow.Press(kAddFolderButton), SaveTestStep::OpenNameWindow);
  // False stands for a name window closed without a new name: the typed test name stays, and
  // saving remains off because there is still no folder.
  flow.NameWindowClosed(false);
  EXPECT_EQ(flow.View().Name, "T7");
  EXPECT_FALSE(flow.View().Enabled[kSaveOnlyButton]);
  ASSERT_EQ(flow.Press(kAddFolderButton), SaveTestStep::OpenNameWindow);
  // A temporary is enough here: Accept does its work before it returns, and the save window learns
  // of it through the next call.
  EXPECT_TRUE(NewNameFlow(flow.Choice(), config).Accept("first"));
  flow.NameWindowClosed(true);
  EXPECT_EQ(flow.View().Folders, (Names{"FIRST"}));
  EXPECT_EQ(flow.View().SelectedFolder, "FIRST");
  // Enabled buttons and tips have to be worked out anew when the name window closes, as both were
  // set for a library without folders.
  EXPECT_TRUE(flow.View().Enabled[kSaveOnlyButton]);
  EXPECT_EQ(flow.View().Name, "T7");
  EXPECT_EQ(flow.View().Tips.find("There is no directory"), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
