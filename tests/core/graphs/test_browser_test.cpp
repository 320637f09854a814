// The saved test browser's and the common list picker's rules on a fixture
// library: folders, previews, the de-selection rule, deleting, retrieving.
#include "graphs/test_browser.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "graphs/rpm_pickers.h"
#include "results/test_library.h"
#include "saved_tests_fixture.h"
#include "support/test_paths.h"

namespace vm {
namespace {

using testing::SavedTestsTest;

// Two folders, a chain test, a test without cycle data and a "Last" test.
class TestBrowserTest : public SavedTestsTest {
 protected:
  // SaveTest writes a .DAT, a .PLT and a .SPC file for each test, so T2 has to lose its .PLT
  // afterwards. LAST lies directly in SAVEDDTA and not in a folder of its own, and "race" is in
  // lower case for the tests that compare names regardless of case.
  void SetUp() override {
    SaveTest("SAVEDDTA/ENG/T1", 9);
    SaveTest("SAVEDDTA/ENG/T2", 3);
    std::filesystem::remove(home.path() / "SAVEDDTA/ENG/T2.PLT");
    home.Write("SAVEDDTA/ENG/CH1.CHN", "chain");
    home.Write("SAVEDDTA/ENG/CH1.SPC", "specs");
    SaveTest("SAVEDDTA/race/R1", 2);
    SaveTest("SAVEDDTA/LAST", 2);
  }
  bool There(const std::string& path) const { return std::filesystem::exists(home.path() / path); }
};

TEST_F(TestBrowserTest, ModesShowTheirCaptionsAndWidths) {
  EXPECT_EQ(BrowserLookOf(kBrowseEditCommonList).caption, "Edit List of Commonly Used Tests");
  EXPECT_EQ(BrowserLookOf(kBrowseEditCommonList).widthTwips, 8495);
  EXPECT_TRUE(BrowserLookOf(kBrowseEditCommonList).editsList);
  EXPECT_EQ(BrowserLookOf(kBrowseRetrieveTest).caption, "Retrieve Saved Tests");
  EXPECT_EQ(BrowserLookOf(kBrowseRetrieveChain).caption, "Retrieve Saved Chain Tests");
  EXPECT_EQ(BrowserLookOf(kBrowseRetrieveChain).widthTwips, 4695);
  EXPECT_EQ(BrowserLookOf(kBrowseRetrieveTest).firstButton, "Retrieve");
}

TEST_F(TestBrowserTest, LastFolderIsPreselectedWhateverItsCaseElseTheFirst) {
  const std::vector<std::string> folders = LibraryFolders(home.path());
  ASSERT_EQ(folders, (std::vector<std::string>{"ENG", "race"}));
  // The result is an index into the folder list. An unknown or empty name falls back to 0, so the
  // browser still opens on a folder.
  EXPECT_EQ(PreselectedFolder(folders, "RACE"), 1);
  EXPECT_EQ(PreselectedFolder(folders, "gone"), 0);
  EXPECT_EQ(PreselectedFolder(folders, ""), 0);
}

TEST_F(TestBrowserTest, ChainTestsAreListedOnlyAsChainTests) {
  // The flag selects by extension, .DAT or .CHN. The .PLT and .SPC companions are not listed, and
  // the names keep their extension, which the preview and delete calls below expect in a
  // BrowsedTest.
  EXPECT_EQ(LibraryTests("ENG", false, home.path()),
            (std::vector<std::string>{"T1.DAT", "T2.DAT"}));
  EXPECT_EQ(LibraryTests("ENG", true, home.path()), (std::vector<std::string>{"CH1.CHN"}));
}

TEST_F(TestBrowserTest, LastSelectedTestIsNeverDeselected) {
  // The flags are the selection a click would leave behind: all off is refused, one still on is
  // fine. An empty list has nothing to keep selected and is not refused.
  EXPECT_TRUE(RefusesDeselection({false, false}));
  EXPECT_FALSE(RefusesDeselection({true, false}));
  EXPECT_FALSE(RefusesDeselection({}));
  EXPECT_EQ(SelectedTestsCaption(2), " 2 Tests Selected");
}

TEST_F(TestBrowserTest, PreviewDescribesTheTestOrSaysItIsWrong) {
  const auto text = PreviewBrowsedTest({"ENG", "T1.DAT"}, home.path());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("9 RPMs"), std::string::npos) << *text;
  EXPECT_TRUE(prompter.shown.empty());
  // A missing file and a folder named ".." get the same answer: no preview and one message each,
  // hence two messages in all.
  EXPECT_FALSE(PreviewBrowsedTest({"ENG", "GONE.DAT"}, home.path()));
  EXPECT_FALSE(PreviewBrowsedTest({"..", "T1.DAT"}, home.path()));
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, kTestFileWrong);
}

// A results file whose second RPM line holds no number a run writes
// ("3000 00"): its RPMs would run 2500, 0, -2500 ... -17500.
TEST_F(TestBrowserTest, ATestWithADamagedRpmLineIsReportedAndOffersNoRpm) {
  std::filesystem::copy_file(
      std::filesystem::path(VELMORA_FIXTURE_DIR) / "damaged" / "negative-rpms.DAT",
      home.path() / "SAVEDDTA/ENG/T3.DAT");
  const auto text = PreviewBrowsedTest({"ENG", "T3.DAT"}, home.path());
  EXPECT_EQ(text.value_or("no preview").find("RPM"), std::string::npos);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("T3.DAT\r\r is not an Velmora 'Pro' data file or is not "
                                        "readable."),
            std::string::npos)
      << prompter.shown[0].text;
  EXPECT_FALSE(BrowsedTestChoices("ENG", "T3.DAT", home.path()));
}

TEST_F(TestBrowserTest, AddingAtAnRpmAppendsTheEntryAndItsMark) {
  home.Write("PLOTDATA/CMMNLIST.", "");
  const BrowsedTest test{"ENG", "T1.DAT"};
  // The entry joins folder and name with a backslash, drops the extension and adds the RPM and
  // date. The true flag becomes the "1" on the line after it, so each entry takes two lines of the
  // file.
  ASSERT_TRUE(AppendCommonEntry(test.Location(), 3500, "4/20/2006", true, programFolder));
  EXPECT_EQ(home.Read("PLOTDATA/CMMNLIST."), "ENG\\T1 @ 3500 4/20/2006\r\n1\r\n");
}

TEST_F(TestBrowserTest, PermanentDeleteRemovesTheFilesThereAndKeepsNothingListed) {
  home.Write("PLOTDATA/CMMNLIST.", "ENG\\T1 @ 3500 4/20/2006\r\n1\r\n");
  EXPECT_EQ(DeleteTestQuestion({"ENG", "T1.DAT"}), "Permanently delete test:\r\rENG\\T1.DAT");
  // DeleteBrowsedTest returns the names of files it could not remove, so an empty result means
  // success here and in the deletes below.
  EXPECT_FALSE(DeleteBrowsedTest({"ENG", "T1.DAT"}, home.path()));
  EXPECT_FALSE(There("SAVEDDTA/ENG/T1.DAT"));
  EXPECT_FALSE(There("SAVEDDTA/ENG/T1.PLT"));
  EXPECT_FALSE(There("SAVEDDTA/ENG/T1.SPC"));
  // The list file still held the entry when the test was deleted; after the update no entry
  // remains, as the test it named is gone.
  EXPECT_TRUE(UpdateCommonList(kCommonListEditor, programFolder).items.empty());
  // A test without cycle data loses what it has; a chain test its own two.
  EXPECT_FALSE(DeleteBrowsedTest({"ENG", "T2.DAT"}, home.path()));
  EXPECT_FALSE(There("SAVEDDTA/ENG/T2.DAT"));
  EXPECT_FALSE(There("SAVEDDTA/ENG/T2.SPC"));
  EXPECT_FALSE(DeleteBrowsedTest({"ENG", "CH1.CHN"}, home.path()));
  EXPECT_FALSE(There("SAVEDDTA/ENG/CH1.CHN"));
  EXPECT_FALSE(There("SAVEDDTA/ENG/CH1.SPC"));
  EXPECT_TRUE(There("SAVEDDTA/race/R1.DAT"));
}

TEST_F(TestBrowserTest, DeleteKeepsEngineSpecsAnotherTestShares) {
  // The chain test R1.CHN and the results file R1.DAT now share R1.SPC. Deleting the chain test
  // must leave the specs, because R1.DAT still needs them.
  home.Write("SAVEDDTA/race/R1.CHN", "chain");
  EXPECT_FALSE(DeleteBrowsedTest({"race", "R1.CHN"}, home.path()));
  EXPECT_FALSE(There("SAVEDDTA/race/R1.CHN"));
  EXPECT_TRUE(There("SAVEDDTA/race/R1.SPC"));
  EXPECT_TRUE(There("SAVEDDTA/race/R1.DAT"));
}

TEST_F(TestBrowserTest, FilesTheSystemRefusesToDeleteAreNamed) {
  // Root may delete from a folder without write permission, so nothing would be refused and the
  // test would fail for the wrong reason.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bite as root";
  const auto folder = home.path() / "SAVEDDTA/race";
  // Deleting a file changes its folder, so taking write permission from the folder is what blocks
  // it. Read and search permission stay, so the files can still be found.
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto refused = DeleteBrowsedTest({"race", "R1.DAT"}, home.path());
  // The permissions come back before any assertion, since a failing ASSERT leaves the test at once
  // and the locked folder could then not be cleaned up.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("R1.DAT"), std::string::npos) << *refused;
  EXPECT_NE(refused->find("R1.SPC"), std::string::npos) << *refused;
  EXPECT_TRUE(There("SAVEDDTA/race/R1.DAT"));
}

TEST_F(TestBrowserTest, RetrievedLibraryTestIsNeverTakenForAHistoryTest) {
  // Stands for a history test shown earlier; retrieving from the library has to clear this mark as
  // well as set the new place.
  view.HistoryRetrievedFlag = 1;
  ASSERT_TRUE(RetrieveBrowsedTest(Context(), {"race", "R1.DAT"}, false));
  EXPECT_EQ(view.HistoryRetrievedFlag, 0);
  EXPECT_EQ(shell.TestTitle, "Saved Data [race\\R1]");
  ASSERT_TRUE(view.ShownTest);
  EXPECT_EQ(view.ShownTest->place, TestPlace::Library);
}

TEST_F(TestBrowserTest, CommonEntryWhoseTestVanishedIsNamedAndResultsStay) {
  FillNinePointRun();
  const std::string title = shell.TestTitle;
  // Only the results file goes; the .PLT and .SPC files stay behind and do not make the test
  // retrievable.
  std::filesystem::remove(home.path() / "SAVEDDTA/ENG/T1.DAT");
  EXPECT_FALSE(RetrieveCommonEntry(Context(), "ENG\\T1 @ 3500 4/20/2006"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("ENG\\T1"), std::string::npos);
  EXPECT_EQ(shell.TestTitle, title);
  // An entry whose path climbs out of the library is refused too. The retrieval after it shows
  // that the earlier refusals leave the context usable.
  EXPECT_FALSE(RetrieveCommonEntry(Context(), "..\\..\\x @ 3500 d"));
  ASSERT_TRUE(RetrieveCommonEntry(Context(), "race\\R1 @ 3500 4/20/2006"));
  EXPECT_EQ(shell.TestTitle, "Saved Data [race\\R1]");
}

// An entry added right after a save names the test in lower case; the
// results and the engine specs retrieved through it take the files' names.
TEST_F(TestBrowserTest, CommonEntryInAnotherCaseTakesTheNamesOfTheTestsFiles) {
  // The entry says "eng\t1" while the files are in ENG\T1. The title and ShownTest must carry the
  // spelling on disk and not the entry's.
  ASSERT_TRUE(RetrieveCommonEntry(Context(), "eng\\t1 @ 3500 4/20/2006"));
  EXPECT_EQ(shell.TestTitle, "Saved Data [ENG\\T1]");
  ASSERT_TRUE(view.ShownTest);
  EXPECT_EQ(view.ShownTest->folder, "ENG");
  EXPECT_EQ(view.ShownTest->name, "T1");
}

TEST_F(TestBrowserTest, OverlayChoiceWritesTheListAndAsksForTheOverlay) {
  GraphState state;
  // Both fields start at the opposite of what is expected below, so the checks fail if the overlay
  // choice leaves them alone.
  state.LastTestOverlayFlag = 1;
  state.GraphViewMode = 0;
  // The flags run parallel to the entries, and each pair is written as the entry line followed by
  // 0 or 1. Here only the second test is chosen for the overlay.
  ASSERT_TRUE(ApplyOverlayChoice(state, programFolder, {"ENG\\T1 @ 3500 d", "race\\R1 @ 3000 d"},
                                 {false, true}));
  EXPECT_EQ(home.Read("PLOTDATA/CMMNLIST."), "ENG\\T1 @ 3500 d\r\n0\r\nrace\\R1 @ 3000 d\r\n1\r\n");
  EXPECT_EQ(state.ComparisonFlag, 1);
  EXPECT_EQ(state.LastTestOverlayFlag, 0);
  EXPECT_EQ(state.GraphViewMode, 1);
}

}  // namespace
}  // namespace vm
