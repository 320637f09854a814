/*
 * Turns a choice of saved test into a preview, a deletion, a loaded result or an overlay request.
 * A browsed test starts as a folder and file name, a common list entry as one line of text; both
 * become a TestLocation. The two retrieving paths meet in Retrieve, which loads before it lays out
 * the grid. The overlay path writes the common list before it changes the graph state. The
 * remaining functions supply captions, notes and selection rules for the windows.
 */
#include "graphs/test_browser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "results/results_display.h"
#include "results/test_file_links.h"
#include "results/test_library.h"
#include "results/test_library_edits.h"
#include "results/test_results_file.h"

namespace vm {
namespace {

bool SameWhateverCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because this form of std::equal reads as many characters
  // from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters for characters above 127: a negative char passed to tolower is
           // undefined behaviour.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The browsed test's results file, when the folder and name are a test's.
std::optional<std::filesystem::path> BrowsedFile(const BrowsedTest& test,
                                                 const std::filesystem::path& programFolder) {
  // The location is checked before any path is built from its parts.
  if (!ValidTestLocation(test.Location())) return std::nullopt;
  const auto folder = LibraryFolderPath(test.folder, programFolder);
  if (!folder) return std::nullopt;
  return *folder / test.resultsFile;
}

bool Retrieve(const ResultsContext& context, const TestLocation& test, const char* extension) {
  // The layout, refresh and specs offer below run whether or not the load succeeded; only the
  // return value tells the caller.
  const bool loaded = LoadTestFile(context, test, extension);
  LayoutResultsGrid(context);
  // The hook is optional, so it is tested before the call.
  if (context.hooks.Refresh) context.hooks.Refresh();
  OfferSpecsOfShownTest(context);
  return loaded;
}

}  // namespace

BrowserLook BrowserLookOf(int mode) {
  if (mode == kBrowseRetrieveTest) return {"Retrieve Saved Tests", 4695, "Retrieve", false};
  if (mode == kBrowseRetrieveChain) return {"Retrieve Saved Chain Tests", 4695, "Retrieve", false};
  // Any mode other than the two retrieving ones gets the list editor's look.
  return {"Edit List of Commonly Used Tests", 8495, "Add to List Only", true};
}

int PreselectedFolder(const std::vector<std::string>& folders, std::string_view last) {
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (SameWhateverCase(folders[i], last)) return static_cast<int>(i);
  }
  // An empty list also gives 0, so a caller must check that there is a folder before using the
  // index.
  return 0;
}

std::string SelectedTestsCaption(int count) { return SignedText(count) + " Tests Selected"; }

bool RefusesDeselection(const std::vector<bool>& selectedAfterClick) {
  // {false, false} is refused and {false, true} is not; an empty list is not refused, as it has no
  // item to select again.
  return std::count(selectedAfterClick.begin(), selectedAfterClick.end(), true) == 0 &&
         !selectedAfterClick.empty();
}

TestLocation BrowsedTest::Location() const {
  // Only the base name is kept, so "RUN1.DAT" becomes RUN1 and the extension must be supplied
  // again when loading.
  return TestLocation{TestPlace::Library, folder, SplitFileName(resultsFile).base};
}

std::string BrowsedTest::Heading() const { return folder + "\\" + resultsFile; }

std::string NothingToBrowseNote(int mode, bool anyFolder, bool anyTest) {
  if (anyFolder && anyTest) return {};
  const std::string kind = mode == kBrowseRetrieveChain ? "chain test" : "test";
  // A library without folders gets the general sentence, whatever anyTest says.
  const std::string where = anyFolder ? "There is no saved " + kind + " in this directory yet."
                                      : "There are no saved tests yet.";
  return where + "  Tests are saved from the results window: click on 'File', then 'Save "
                 "Current Test Results', and pick or add a directory for them.";
}

std::optional<std::string> PreviewBrowsedTest(const BrowsedTest& test,
                                              const std::filesystem::path& programFolder) {
  // The result is not tested until after the link check, so a refused link is told with its own
  // message, not the general one.
  const auto file = BrowsedFile(test, programFolder);
  // A test whose file is a link that holds nothing of it is listed, and
  // told as every command tells it.
  if (auto refused = LibraryTestLinkRefusal(programFolder, test.folder, test.resultsFile)) {
    ShowMessage(*refused);
    return std::nullopt;
  }
  // With an error code passed in, a file system failure makes is_regular_file answer false instead
  // of throwing.
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(*file, error)) {
    ShowMessage(kTestFileWrong);
    return std::nullopt;
  }
  const auto described = DescribeTestFile(*file);
  // A regular file can still fail to be described as a test, so this second check is needed.
  if (!described) {
    ShowMessage(kTestFileWrong);
    return std::nullopt;
  }
  return described->fullText;
}

std::string DeleteTestQuestion(const BrowsedTest& test) {
  return "Permanently delete test:\r\r" + test.Heading();
}

std::optional<std::string> DeleteBrowsedTest(const BrowsedTest& test,
                                             const std::filesystem::path& programFolder) {
  if (!ValidTestLocation(test.Location())) return std::nullopt;
  // The library's own delete: one opening of the folder, the one link rule.
  return DeleteTest(programFolder, test.folder, test.resultsFile);
}

bool RetrieveBrowsedTest(const ResultsContext& context, const BrowsedTest& test, bool chain) {
  return Retrieve(context, test.Location(), chain ? "CHN" : "DAT");
}

bool RetrieveCommonEntry(const ResultsContext& context, const std::string& entry) {
  const auto test = CommonEntryTest(entry);
  if (!test || !CommonTestFilesPresent(*test, context.folder)) {
    // The last " @ " is the cut, so "A @ B @ C" is named as "A @ B"; without a separator, substr
    // takes the whole entry.
    const auto at = entry.rfind(" @ ");
    ShowMessage("The test " + entry.substr(0, at) +
                " is no longer in the test library: it can not be retrieved.");
    LayoutResultsGrid(context);
    return false;
  }
  return Retrieve(context, *test, "DAT");
}

bool ApplyOverlayChoice(GraphState& state, const std::filesystem::path& folder,
                        const std::vector<std::string>& items, const std::vector<bool>& selected) {
  // The list is written first: if that fails, the graph state stays as it was.
  if (!RewriteCommonList(items, selected, folder)) return false;
  // Overlaying the listed tests replaces an overlay of the "Last" test, so that flag goes off as
  // ComparisonFlag goes on.
  state.LastTestOverlayFlag = 0;
  state.ComparisonFlag = 1;
  state.GraphViewMode = 1;
  return true;
}

std::string ListedTestsCaption(int count) { return SignedText(count) + " Tests in List"; }
std::string DeletingCaption(int count) {
  return SignedText(count) + " Tests selected for deleting";
}

}  // namespace vm
