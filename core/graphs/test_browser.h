#pragma once
// The rules of the windows that pick saved tests for the graphs and the
// results: the common list editor and saved test browser (one window in
// three modes), the common list picker and its delete window. Every test
// they name is a checked TestLocation of the library, whether it was
// listed from a folder, read from the common list or typed; a test that
// went away after the list was shown is refused with a message naming it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/results_context.h"
#include "results/test_location.h"

namespace vm {

struct GraphState;

// The browser's modes.
inline constexpr int kBrowseEditCommonList = 0;
inline constexpr int kBrowseRetrieveTest = 1;
inline constexpr int kBrowseRetrieveChain = 2;

inline constexpr const char* kCantDeselectLast =
    "You can not 'de-select' the last selected test.  Choose (click on) a new test and then "
    "'de-select' (click on) this test.";
inline constexpr const char* kChooseTestToDelete =
    "You must first choose (click on) a test for deleting from the list of Tests.";
inline constexpr const char* kTestFileWrong = "There is something wrong with this test.";
inline constexpr const char* kChooseTestName = "You must choose a test name.";

// The browser's look in `mode`.
struct BrowserLook {
  std::string caption;
  int widthTwips = 0;
  std::string firstButton;  // "Add to List Only" or "Retrieve"
  bool editsList = false;   // the common list frame, OK and the add-and-select button
};
BrowserLook BrowserLookOf(int mode);

// The folder preselected: the first named as `last` whatever the case,
// else the first folder (0).
int PreselectedFolder(const std::vector<std::string>& folders, std::string_view last);

// " 2 Tests Selected".
std::string SelectedTestsCaption(int count);
// True when a click that left the list with no item selected must be
// undone: the last selected test is never de-selected.
bool RefusesDeselection(const std::vector<bool>& selectedAfterClick);

// A test chosen in the browser: its user folder and results file name.
struct BrowsedTest {
  std::string folder;
  std::string resultsFile;
  TestLocation Location() const;
  // "folder\FILE.DAT" as the preview's heading shows it.
  std::string Heading() const;
};

// What the preview box says while there is nothing to choose: no folder in
// the library, or no test (chain test in mode 2) in the folder chosen;
// empty when there are tests.
std::string NothingToBrowseNote(int mode, bool anyFolder, bool anyTest);

// The preview text of a browsed test of the library of `programFolder`; a
// message (and nothing) when its file can not be read.
std::optional<std::string> PreviewBrowsedTest(const BrowsedTest& test,
                                              const std::filesystem::path& programFolder);

// "Permanently delete test:" and the test, for the question.
std::string DeleteTestQuestion(const BrowsedTest& test);
// Deletes the test's files that are there as the Save Test Data window
// does (DeleteTest): the results file, its cycle data and its engine specs
// (kept while another test of the folder shares them), in the library of
// `programFolder`. A file the system refuses to delete, or a link that
// leads to no file, is named in the message returned; nothing when every
// file went.
std::optional<std::string> DeleteBrowsedTest(const BrowsedTest& test,
                                             const std::filesystem::path& programFolder);

// Loads a browsed test ("DAT" in mode 1, "CHN" in mode 2) as the results
// shown, then lays out the results grid. False when refused.
bool RetrieveBrowsedTest(const ResultsContext& context, const BrowsedTest& test, bool chain);

// The common list picker, retrieving: the entry line's test loaded as the
// results shown. A test no longer there is named in a message and the
// results shown stay. The grid is laid out afterwards either way.
bool RetrieveCommonEntry(const ResultsContext& context, const std::string& entry);

// The common list picker, overlaying: writes the list with the choices and
// asks for a full-view graph of the current results with those tests. The
// list is that of the program folder `folder`.
bool ApplyOverlayChoice(GraphState& state, const std::filesystem::path& folder,
                        const std::vector<std::string>& items, const std::vector<bool>& selected);

// " 3 Tests in List" and " 0 Tests selected for deleting".
std::string ListedTestsCaption(int count);
std::string DeletingCaption(int count);

}  // namespace vm
