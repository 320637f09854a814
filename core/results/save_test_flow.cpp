/*
 * Drives the window that saves a run's or chain's results under a name, or deletes, copies and
 * renames saved tests, depending on the mode given at construction. Activate must come first: it
 * fills the shared view with folders and tests, and later folder picks, test picks, typing and
 * button presses change that view. Press returns a step telling the caller whether to stay open,
 * close, or open another window; when the name window closes, NameWindowClosed reloads the lists.
 * A copy takes two actions, the Copy button and then a folder pick, joined by a pending flag that
 * other actions clear.
 */
#include "results/save_test_flow.h"

#include <algorithm>

#include "platform/prompter.h"
#include "platform/text_case.h"
#include "results/results_display.h"
#include "results/test_file_links.h"
#include "results/test_library.h"
#include "results/test_library_edits.h"
#include "results/test_location.h"
#include "results/test_names.h"
#include "results/test_results_file.h"

namespace vm {

namespace {

constexpr const char* kSaveTips =
    "First pick a directory to save the test results to by clicking a directory under "
    "'saveddta'.  Then type in an New Test Name, 8 characters max with no periods (.), and click "
    "'Save && Graph' to save to Common List and select for graphing, or just 'Save Only' to save "
    "for later use.  You can also click on a test name to choose it, then edit the name and "
    "comments or use them 'as is'.";
constexpr const char* kMoveDeleteTips =
    "To Delete, Copy, or Rename a test, first pick a Directory then a Test Name to work with.  "
    "It will appear in the Chosen Test Name box.  Then click the Delete, Copy, or Rename button.  "
    "To Add a Directory, simply click the Add Directory button.";
constexpr const char* kNoFolderTips =
    "There is no directory under 'saveddta' yet.  Click the Add Directory button to add one "
    "first; tests are saved in and chosen from these directories.";
constexpr const char* kChoosingHeading = "Directory for Choosing Tests:";

// Falls back to the bare folder name when the library gives no path for it, so the copy questions
// still name a place.
std::string FolderPathText(const std::string& folder, const std::filesystem::path& programFolder) {
  const auto path = LibraryFolderPath(folder, programFolder);
  return path ? path->string() : folder;
}

}  // namespace

SaveTestFlow::SaveTestFlow(const ResultsContext& context, int saveDataMode)
    : ctx_(context), mode_(saveDataMode) {}

// Gives an empty name when no folder is selected, as with the index of -1 that ShowLibrary sets
// for an empty library; ShowLibrary relies on that to tell whether there is a folder to return to.
std::string SaveTestFlow::SelectedFolderName() const {
  if (view_.FolderIndex < 0 || view_.FolderIndex >= static_cast<int>(view_.Folders.size()))
    return {};
  return view_.Folders[static_cast<std::size_t>(view_.FolderIndex)];
}

// Clears the flag that Press sets to 1 before another window opens.
void SaveTestFlow::Activate() {
  ctx_.shell.ChildWindowFlag = 0;
  ShowLibrary();
}

void SaveTestFlow::NameWindowClosed(bool used) {
  if (!used) return;  // nothing changed
  // Taken before ShowLibrary, which ends in ShowTests and so empties the name, the description and
  // the chosen test.
  const SaveTestView typed = view_;
  ShowLibrary();
  // An empty ChosenTestFolder marks a visit made to add a folder: Press fills choice_ with empty
  // names for that, and with the test's own folder for a rename.
  if (mode_ != kSaveCurrentResults || !choice_.ChosenTestFolder.empty()) return;
  // The boxes are the user's: a folder added on the way to saving does not
  // take away the name and description typed for the save.
  NameEdited(typed.Name);
  view_.Description = typed.Description;
  // A test chosen for its name and description: its summary stays beside
  // them.
  if (typed.TestIndex >= 0 && !typed.Name.empty()) view_.Tips = typed.Tips;
}

// Rebuilds the whole view for the mode: captions and buttons first, then the folder list and its
// selection, then the tests of that folder. A pending copy is dropped at the start, so the
// SelectTestDirectory call at the end lists tests and can not carry out a copy.
void SaveTestFlow::ShowLibrary() {
  copyPending_ = false;
  view_.FolderHeadingRed = false;
  view_.Enabled.fill(true);
  if (mode_ == kSaveCurrentResults) {
    view_.Caption = ctx_.shell.ChainFlag != 0 ? "Save Chain Test Results" : "Save Test Results";
    view_.NameHeading = "New Test Name";
    view_.FolderHeading = "Directory to Save New Test Name:";
    for (int i = kDeleteTestButton; i <= 9; ++i) view_.Enabled[static_cast<std::size_t>(i)] = false;
    // Set after the loop, so that adding a folder stays possible while saving whatever the loop
    // switched off.
    view_.Enabled[kAddFolderButton] = true;
    tips_ = kSaveTips;
  } else {
    view_.Caption = "Move/Delete Saved Tests";
    view_.Enabled[kSaveOnlyButton] = false;
    view_.NameHeading = "Chosen Test Name";
    view_.FolderHeading = "Directory for Choosing Tests";
    tips_ = kMoveDeleteTips;
  }

  // The folder used last, the first time; coming back (from the name
  // window, a message), the folder the user is working in, unless a new
  // folder has become the one used last meanwhile.
  std::string wanted = ctx_.config.LastTestDirectory;
  // Example: the window was last filled with A as the folder used last and the user has since
  // moved to B. If the setting still says A, B stays selected; if it now says C, C wins. This must
  // run before Folders is replaced below, as FolderIndex still refers to the old list.
  if (activated_ && wanted == lastDirectorySeen_ && !SelectedFolderName().empty())
    wanted = SelectedFolderName();
  activated_ = true;
  lastDirectorySeen_ = ctx_.config.LastTestDirectory;
  view_.Folders = LibraryFolders(ctx_.folder);
  // The first folder is the fallback when the wanted one is no longer in the library; -1 stands
  // for no folder at all.
  view_.FolderIndex = view_.Folders.empty() ? -1 : 0;
  for (std::size_t i = 0; i < view_.Folders.size(); ++i) {
    if (SameIgnoringCase(view_.Folders[i], wanted)) view_.FolderIndex = static_cast<int>(i);
  }
  if (view_.Folders.empty()) {
    // Nothing to save into or choose from until a folder is added.
    for (int i : {kSaveOnlyButton, kSaveAndGraphButton, kDeleteTestButton, kCopyTestButton,
                  kRenameTestButton})
      view_.Enabled[static_cast<std::size_t>(i)] = false;
    tips_ = kNoFolderTips;
  }
  view_.FrameCaption = "Tips";
  view_.Tips = tips_;
  SelectTestDirectory();
}

void SaveTestFlow::SelectFolder(int index) {
  if (index < 0 || index >= static_cast<int>(view_.Folders.size())) return;
  view_.FolderIndex = index;
  SelectTestDirectory();
}

// A folder pick means one of two things: normally it lists the folder's tests, but while a copy is
// pending it names the destination. A refusal or a No leaves the copy pending, so another folder
// can be picked without pressing Copy again.
void SaveTestFlow::SelectTestDirectory() {
  const std::string folder = SelectedFolderName();
  view_.SelectedFolder = folder;
  if (!copyPending_) {
    ShowTests();
    return;
  }
  if (folder == choice_.ChosenTestFolder) {
    ShowMessage("Can not copy test to same directory.");
    return;
  }
  if (Ask("Copy test:   " + choice_.ChosenTestName +
              "\r\rFrom:          " + FolderPathText(choice_.ChosenTestFolder, ctx_.folder) +
              "\r\rTo:              " + FolderPathText(folder, ctx_.folder),
          "Copy Test", Buttons::YesNo, Icon::None) != Answer::Yes) {
    return;
  }
  if (TestNamed(ctx_.folder, folder, choice_.ChosenTestName, choice_.ChosenTestFile) &&
      Ask("This name already exists.  Do you want to replace the existing test in:\r\r     " +
              FolderPathText(folder, ctx_.folder) + "\r\rWith the test results for:\r\r     " +
              choice_.ChosenTestName + "  ?",
          "Test Name Already Exists", Buttons::YesNo, Icon::Question, 2) != Answer::Yes) {
    return;
  }
  // CopyTest hands back the reason when it refuses, and nothing when the copy was made.
  if (auto refusal =
          CopyTest(ctx_.folder, choice_.ChosenTestFolder, choice_.ChosenTestFile, folder)) {
    ShowMessage(*refusal, "Copy Test", Icon::Exclamation);
    return;
  }
  // The pending flag must be cleared before the call below; that second pass then takes the
  // listing branch and shows the destination with its new test, instead of asking to copy again.
  CancelCopy();
  SelectTestDirectory();
}

// The old index, name and description belong to the previous list, so they go with it. The empty
// name also brings the general tips back through NameEdited.
void SaveTestFlow::ShowTests() {
  view_.Tests = LibraryTests(SelectedFolderName(), ctx_.shell.ChainFlag != 0, ctx_.folder);
  view_.TestIndex = -1;
  NameEdited("");
  view_.Description.clear();
}

void SaveTestFlow::ChooseTest(int index) {
  if (index < 0 || index >= static_cast<int>(view_.Tests.size())) return;
  CancelCopy();
  view_.TestIndex = index;
  const std::string& file = view_.Tests[static_cast<std::size_t>(index)];
  // A test whose file is a link that holds nothing of it is told why it
  // can not be opened where its description would show.
  if (auto refused = LibraryTestLinkRefusal(ctx_.folder, SelectedFolderName(), file)) {
    view_.Description.clear();
    NameEdited(file);
    view_.Tips = *refused;
    return;
  }
  if (const auto folder = LibraryFolderPath(SelectedFolderName(), ctx_.folder)) {
    if (auto described = DescribeTestFile(*folder / file)) {
      view_.Description = described->description;
      view_.Tips = described->summary;
    }
  }
  NameEdited(file);
}

// Serves typed text and names set by the code alike. Only an empty name resets the tips; any other
// text leaves them as they are, so a summary put there by ChooseTest survives editing the name.
void SaveTestFlow::NameEdited(const std::string& text) {
  view_.Name = text;
  if (text.empty()) {
    view_.FrameCaption = "Tips";
    view_.Tips = tips_;
  } else {
    view_.FrameCaption = "Description of Choosen Test";
  }
}

void SaveTestFlow::CancelCopy() {
  // Without a pending copy the heading must stay untouched, since the one set below would replace
  // the saving mode's own heading.
  if (!copyPending_) return;
  copyPending_ = false;
  view_.FolderHeading = kChoosingHeading;
  view_.FolderHeadingRed = false;
}

SaveTestStep SaveTestFlow::Press(int button) {
  // Any button gives up a pending copy, Copy included, which then starts afresh from the test
  // chosen now.
  CancelCopy();
  switch (button) {
    case kSaveOnlyButton:
    case kSaveAndGraphButton:
      return Save(button == kSaveAndGraphButton);
    case kCancelButton:
      return SaveTestStep::Close;
    case kHelpButton:
      ctx_.shell.ChildWindowFlag = 1;
      ctx_.shell.HelpTopic = kSaveTestHelpTopic;
      ctx_.shell.HelpPage = 0;
      return SaveTestStep::ShowHelp;
    case kDeleteTestButton:
    case kCopyTestButton:
    case kRenameTestButton:
      break;
    case kAddFolderButton:
      ctx_.shell.ChildWindowFlag = 1;
      choice_ = TestChoice{{}, {}, {}, ctx_.folder};
      return SaveTestStep::OpenNameWindow;
    default:  // the folder buttons, hidden, do nothing
      return SaveTestStep::StayOpen;
  }
  if (view_.TestIndex < 0) {
    const char* verb = button == kDeleteTestButton ? "delete"
                       : button == kCopyTestButton ? "copy"
                                                   : "rename";
    ShowMessage(std::string("You must choose (click on) a test name before you can ") + verb +
                " it.");
    return SaveTestStep::StayOpen;
  }
  if (button == kDeleteTestButton) return DeleteChosenTest();
  const std::string& file = view_.Tests[static_cast<std::size_t>(view_.TestIndex)];
  // The name is the file name without its extension: for RUN1.DAT, ChosenTestName is RUN1 and
  // ChosenTestFile stays RUN1.DAT. The name window and the later folder pick both work from this
  // record.
  choice_ = {SplitFileName(file).base, file, SelectedFolderName(), ctx_.folder};
  if (button == kRenameTestButton) {
    ctx_.shell.ChildWindowFlag = 1;
    return SaveTestStep::OpenNameWindow;
  }
  ShowMessage("Select the directory to copy test '" + choice_.ChosenTestName +
              "' to in the Directory List Box.\r\rIf you select any other action before picking "
              "a Directory, the copy operation will be cancelled.");
  copyPending_ = true;
  view_.FolderHeading = "Pick Directory to Copy Test To:";
  view_.FolderHeadingRed = true;
  return SaveTestStep::StayOpen;
}

SaveTestStep SaveTestFlow::DeleteChosenTest() {
  const std::string file = view_.Tests[static_cast<std::size_t>(view_.TestIndex)];
  // Named with its folder: tests of one name may lie in several.
  if (Ask("Permanently delete Test Results for: " + SelectedFolderName() + "\\" + file,
          "Delete Test Results", Buttons::YesNo, Icon::Question, 2) != Answer::Yes) {
    return SaveTestStep::StayOpen;
  }
  if (const auto refused = DeleteTest(ctx_.folder, SelectedFolderName(), file))
    ShowMessage(*refused);
  // The list is read again after a refusal too, so it shows what the folder really holds.
  ShowTests();
  return SaveTestStep::StayOpen;
}

// Checks run from the cheapest to the final write: folder, name, shared specs, replacement
// question, then the save. The title and the last used folder change only once the save has
// succeeded.
SaveTestStep SaveTestFlow::Save(bool graph) {
  const std::string folder = SelectedFolderName();
  const auto folderPath = LibraryFolderPath(folder, ctx_.folder);
  if (!folderPath) return SaveTestStep::StayOpen;
  const bool chain = ctx_.shell.ChainFlag != 0;
  const auto name = SaveTestName(view_.Name, chain);
  if (!name) return SaveTestStep::StayOpen;

  // A single-run test and a chain test of one name share their engine
  // specs: saving one must not change the other's.
  const std::vector<std::string> files = FolderFileNames(*folderPath);
  // Example: saving a single run as RUN1 looks for RUN1.DAT and RUN1.SPC. If a chain test RUN1.CHN
  // relies on that RUN1.SPC, the save is turned down below before any question about replacing is
  // asked.
  const std::string results = FindNamedFile(files, *name, chain ? "CHN" : "DAT");
  const std::string specs = FindNamedFile(files, *name, "SPC");
  const auto sharing = TestsSharing(files, specs, results);
  if (!sharing.empty()) {
    ShowMessage("The test " + sharing.front() + " keeps its engine specs in " + specs +
                ".  Saving these results as " + *name +
                " would replace them.  Please enter a different name.");
    return SaveTestStep::StayOpen;
  }
  // Either file alone is enough to ask, since saving would overwrite it.
  if (!results.empty() || !specs.empty()) {
    const Answer answer =
        Ask("This name already exists.  Do you want to replace the Saved Test with these new test "
            "results?",
            " Test Name Already Exists", Buttons::YesNoCancel, Icon::Exclamation);
    // Cancel closes the window without saving, while No keeps it open so that another name can be
    // typed.
    if (answer == Answer::Cancel) return SaveTestStep::Close;
    if (answer != Answer::Yes) return SaveTestStep::StayOpen;
  }
  // The description is one line of the results file: a line break pasted
  // into the box would split the file's head.
  std::string description = view_.Description;
  // Each character is replaced singly, so a pasted CR LF pair becomes two spaces.
  std::replace_if(
      description.begin(), description.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const TestLocation saved{TestPlace::Library, folder, *name};
  if (!SaveTestResults(ctx_, saved, description)) {
    return SaveTestStep::StayOpen;  // it has said why; nothing claims the save
  }
  // Named as its files are, so that the title leads back to them.
  ctx_.shell.TestTitle = "Test Results [ " + TestDisplayName(saved) + " ]";
  // The results stay in front under their new title; the save named the
  // engine in front only for its own work.
  if (ctx_.view.ResultsShownFlag == 1) CaptionShownResults(ctx_);
  // ShowLibrary reads this as the folder to select when the window is next opened.
  ctx_.config.LastTestDirectory = folder;
  if (!graph) return SaveTestStep::Close;
  ctx_.shell.ChildWindowFlag = 1;
  return SaveTestStep::CloseAndGraph;
}

}  // namespace vm
