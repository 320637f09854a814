#pragma once
// The Save Test Data window's work: it saves the results shown as a test
// in a user folder of the test library, or, opened to move and delete,
// deletes, copies and renames the tests of a folder and adds folders. The
// window shows the view kept here and hands every click and edit to it.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "results/results_context.h"

namespace vm {

// SaveDataMode values.
inline constexpr int kMoveDeleteTests = 0;
inline constexpr int kSaveCurrentResults = 1;

// The window's buttons, by their index.
inline constexpr int kSaveOnlyButton = 0;
inline constexpr int kCancelButton = 1;
inline constexpr int kHelpButton = 2;
inline constexpr int kDeleteTestButton = 3;
inline constexpr int kCopyTestButton = 4;
inline constexpr int kRenameTestButton = 5;
inline constexpr int kAddFolderButton = 8;
inline constexpr int kSaveAndGraphButton = 10;
inline constexpr int kSaveTestButtons = 11;

// The help topic of the window's "Help".
inline constexpr int kSaveTestHelpTopic = 551;

// What the window does after a click.
enum class SaveTestStep {
  StayOpen,
  Close,
  CloseAndGraph,   // saved by "Save && Graph": the RPM for the graphs is asked next
  OpenNameWindow,  // a test is renamed or a folder added in the name window
  ShowHelp,
};

// The test being renamed, or a folder to add, as the name window takes it.
struct TestChoice {
  std::string ChosenTestName;    // the test's name without its extension
  std::string ChosenTestFile;    // its results file, as the folder holds it
  std::string ChosenTestFolder;  // the user folder it lies in; empty: add a folder
  std::filesystem::path Home;    // the program folder whose library holds it, or gets the folder
};

// What the window shows.
struct SaveTestView {
  std::string Caption;
  std::string NameHeading;    // Label2, over the name box
  std::string FolderHeading;  // Label3, over the folder list
  bool FolderHeadingRed = false;
  std::string SelectedFolder;  // Label4
  std::string FrameCaption;    // over the tips
  std::string Tips;            // Label1: the tips, or the chosen test's description
  std::string Name;            // the name box
  std::string Description;     // the description box
  std::vector<std::string> Folders;
  int FolderIndex = -1;  // the selected folder; -1 when there is none
  std::vector<std::string> Tests;
  int TestIndex = -1;  // the chosen test; -1 when none
  std::array<bool, kSaveTestButtons> Enabled{};
};

class SaveTestFlow {
 public:
  // `saveDataMode`: kSaveCurrentResults or kMoveDeleteTests.
  SaveTestFlow(const ResultsContext& context, int saveDataMode);

  const SaveTestView& View() const { return view_; }
  const TestChoice& Choice() const { return choice_; }
  int SaveDataMode() const { return mode_; }
  // True when the flow works on the results of `shell`'s program.
  bool WorksOn(const ShellState& shell) const { return &ctx_.shell == &shell; }
  bool CopyPending() const { return copyPending_; }

  // Each activation: captions and buttons for the mode, the folder list
  // with the folder used last selected, and its tests.
  void Activate();
  // A click on a folder: it is shown, or a pending copy goes into it.
  void SelectFolder(int index);
  void SelectTestDirectory();
  // A click on a test: its name and description are shown.
  void ChooseTest(int index);
  // The user typed into the name or description box.
  void NameEdited(const std::string& text);
  void DescriptionEdited(const std::string& text) { view_.Description = text; }
  // A click into either text box gives up a pending copy.
  void TextBoxClicked() { CancelCopy(); }
  SaveTestStep Press(int button);
  // The window lost the activation: true when it closes (it has not opened
  // a window of its own).
  bool ClosesOnDeactivation() const { return ctx_.shell.ChildWindowFlag == 0; }
  // Back at the window from its help or its name window: losing the
  // activation closes it again. Neither changed what the user typed in the
  // name and description boxes, so that stays as it is.
  void BackFromOwnWindow() { ctx_.shell.ChildWindowFlag = 0; }
  // The name window closed, having renamed the chosen test or made a new
  // folder (`used`), or left by Cancel. A renamed test is listed under its
  // new name; a new folder is listed and selected, and the name and
  // description typed for the save stay as they are, to be saved in it.
  void NameWindowClosed(bool used);

 private:
  // The captions and buttons for the mode, the folder list with the folder
  // used last selected, and its tests.
  void ShowLibrary();
  void CancelCopy();
  void ShowTests();
  SaveTestStep Save(bool graph);
  SaveTestStep DeleteChosenTest();
  std::string SelectedFolderName() const;

  ResultsContext ctx_;
  int mode_;
  SaveTestView view_;
  TestChoice choice_;
  bool copyPending_ = false;
  std::string tips_;
  bool activated_ = false;
  std::string lastDirectorySeen_;  // LastTestDirectory at the last activation
};

}  // namespace vm
