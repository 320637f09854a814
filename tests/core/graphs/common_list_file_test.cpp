// The common list: what each window and the loader get from it, and the
// append, rewrite and delete of its records.
#include "graphs/common_list_file.h"

#include <string>
#include <vector>

#include "graph_files_fixture.h"

namespace vm {
namespace {

using testing::FailingSink;
using testing::GraphFilesTest;

// A test counts as present by its files, not by what they hold, so SaveTest() writes a single
// character into each. WriteList() sets the raw bytes of the list, which lets a test leave out a
// mark or a line end.
class CommonListTest : public GraphFilesTest {
 protected:
  // A saved test of the library with the files among .DAT, .PLT, .SPC given.
  void SaveTest(const std::string& path,
                std::vector<std::string> extensions = {"DAT", "PLT", "SPC"}) {
    for (const std::string& extension : extensions) home.Write(path + "." + extension, "x");
  }
  void WriteList(const std::string& bytes) { WritePlotData("CMMNLIST", bytes); }
  std::string List() const { return PlotData("CMMNLIST"); }
};

// The library of the edge cases: a test without .PLT, a mark "2", an empty
// mark, an entry outside the library whose files exist, a missing last mark.
class FixtureLibrary : public CommonListTest {
 protected:
  // The list file names six tests, each on a line followed by a line with its mark, and four of
  // them are to be listed. T2 drops out for want of its .PLT file.
  void SetUp() override {
    SaveTest("SAVEDDTA/ENG/T1");
    SaveTest("SAVEDDTA/ENG/T2", {"DAT", "SPC"});
    SaveTest("SAVEDDTA/ENG/T3");
    SaveTest("SAVEDDTA/T4");
    // These files lie where "..\x" leads from SAVEDDTA. The entry is thus turned down for its
    // path, not because its files are missing.
    SaveTest("x");
    WriteList(
        "ENG\\T1 @ 3500 1/2/2026\r\n2\r\n"
        "ENG\\T2 @ 4000 1/2/2026\r\n1\r\n"
        "..\\x @ 3000 1/2/2026\r\n1\r\n"
        "eng\\t3 @ 4500 1/3/2026\r\n\r\n"
        "T4 @ 5000 1/4/2026\r\n1\r\n"
        "ENG\\T1 @ 6000 1/5/2026\r\n");
  }
  // The lower-case entry finds the files of T3 and keeps its own spelling. T1 stands in the list
  // twice and appears twice, as duplicates are not merged.
  const std::vector<std::string> listed = {"ENG\\T1 @ 3500 1/2/2026", "eng\\t3 @ 4500 1/3/2026",
                                           "T4 @ 5000 1/4/2026", "ENG\\T1 @ 6000 1/5/2026"};
  // The marks "2" and "1" both count as chosen; an empty mark and a missing one do not.
  const std::vector<std::string> chosen = {"ENG\\T1 @ 3500 1/2/2026", "T4 @ 5000 1/4/2026"};
};

struct TargetCase {
  int target;
  bool listsItems;
  std::vector<bool> selected;
  bool chosenLines;
  const char* listCaption;
  const char* countCaption;
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test class; TestWithParam would bring in a second copy of that base.
class UpdateTargets : public FixtureLibrary, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(UpdateTargets, ListMarkAndCountTheTestsThatAreThere) {
  const TargetCase& c = GetParam();
  CommonListFill fill = UpdateCommonList(c.target, home.path());
  EXPECT_EQ(fill.items, c.listsItems ? listed : std::vector<std::string>{});
  EXPECT_EQ(fill.selected, c.selected);
  EXPECT_EQ(fill.chosenLines, c.chosenLines ? chosen : std::vector<std::string>{});
  // The count is 2 for each target, even for the retrieve window, which shows no selection, and
  // for the loader, which lists no items.
  EXPECT_EQ(fill.count, 2);
  EXPECT_EQ(fill.listCaption, c.listCaption);
  EXPECT_EQ(fill.countCaption, c.countCaption);
}

// Just the format window gets both the items and the chosen lines. Target 7 stands for a number
// that is not known: it is served like the loader, with lines and count but no items or captions.
INSTANTIATE_TEST_SUITE_P(Targets, UpdateTargets,
                         ::testing::Values(TargetCase{kCommonListFormatWindow,
                                                      true,
                                                      {true, false, true, false},
                                                      true,
                                                      " 4 Commonly Used Tests",
                                                      " 2 Tests Selected"},
                                           TargetCase{kCommonListEditor,
                                                      true,
                                                      {true, false, true, false},
                                                      false,
                                                      " 4 tests in list",
                                                      " 2 tests selected"},
                                           TargetCase{kCommonListRetrieve,
                                                      true,
                                                      {false, false, false, false},
                                                      false,
                                                      " 4 Commonly Used Tests",
                                                      ""},
                                           TargetCase{kCommonListOverlay,
                                                      true,
                                                      {true, false, true, false},
                                                      false,
                                                      " 4 Commonly Used Tests",
                                                      " 2 Tests Selected"},
                                           TargetCase{kCommonListLoader, false, {}, true, "", ""},
                                           TargetCase{7, false, {}, true, "", ""}));

// No list is written beforehand. A missing file is an ordinary start and still gives the caption
// with its zero.
TEST_F(CommonListTest, MissingFileGivesAnEmptyList) {
  CommonListFill fill = UpdateCommonList(kCommonListEditor, home.path());
  EXPECT_TRUE(fill.items.empty());
  EXPECT_EQ(fill.count, 0);
  EXPECT_EQ(fill.listCaption, " 0 tests in list");
}

TEST_F(CommonListTest, LoaderTableHolds361LinesWhileTheCountGoesOn) {
  SaveTest("SAVEDDTA/T4");
  std::string bytes;
  // One record more than the table takes. The last is counted but not stored, so code that walks
  // `chosenLines` must go by its size and not by `count`.
  for (int i = 0; i < 362; ++i) bytes += "T4 @ 5000 1/4/2026\r\n1\r\n";
  WriteList(bytes);
  CommonListFill fill = UpdateCommonList(kCommonListLoader, home.path());
  EXPECT_EQ(fill.chosenLines.size(), 361u);
  EXPECT_EQ(fill.count, 362);
}

TEST(CommonEntryTest, NamesOnlyTestsOfTheLibrary) {
  const auto folderTest = CommonEntryTest("ENG\\T1 @ 3500 1/2/2026");
  ASSERT_TRUE(folderTest);
  EXPECT_EQ(folderTest->folder, "ENG");
  EXPECT_EQ(folderTest->name, "T1");
  const auto ownTest = CommonEntryTest("LAST @ 3500 1/2/2026");
  ASSERT_TRUE(ownTest);
  // An entry without a backslash names a test in the library's own folder, given as an empty
  // folder name.
  EXPECT_EQ(ownTest->folder, "");
  // A folder may hold "@": the entry splits at its last " @ ".
  const auto atFolder = CommonEntryTest("A@B\\T1 @ 3500 1/2/2026");
  ASSERT_TRUE(atFolder);
  EXPECT_EQ(atFolder->folder, "A@B");
  // Turned down are paths that climb out, name a drive or start at the root, more than one folder
  // level, an entry without " @ ", and an empty name.
  for (const char* bad : {"..\\..\\x @ 3000 d", "..\\x @ 3000 d", "C:\\x @ 3000 d", "\\x @ 3000 d",
                          "A\\B\\C @ 3000 d", "ENG\\T1", "", " @ 3000 d"}) {
    EXPECT_FALSE(CommonEntryTest(bad)) << bad;
  }
}

TEST_F(CommonListTest, AppendToAnEmptyListWritesOneRecord) {
  WriteList("");
  // The time of day is dropped: the entry keeps the date up to its first blank, and `true` becomes
  // the mark "1".
  ASSERT_TRUE(AppendCommonEntry(TestLocation{TestPlace::Library, "ENG", "T1"}, 3500,
                                "1/2/2026 10:15 AM", true, home.path()));
  EXPECT_EQ(List(), "ENG\\T1 @ 3500 1/2/2026\r\n1\r\n");
}

TEST_F(CommonListTest, AppendKeepsEveryRecordAndGivesALostMarkItsPlace) {
  // The last record has no mark. If the new entry were simply added, its name would be read as the
  // mark of T4, so a "0" is put in first. The first record stays although no files exist for it.
  WriteList("gone\\t9 @ 3000 1/1/2026\r\n1\r\nT4 @ 5000 1/4/2026\r\n");
  ASSERT_TRUE(AppendCommonEntry(TestLocation{TestPlace::Library, "", "LAST"}, 4000, "2/3/2026",
                                false, home.path()));
  EXPECT_EQ(List(),
            "gone\\t9 @ 3000 1/1/2026\r\n1\r\nT4 @ 5000 1/4/2026\r\n0\r\n"
            "LAST @ 4000 2/3/2026\r\n0\r\n");
}

TEST_F(CommonListTest, AppendRefusesATestOutsideTheLibraryAndAFullList) {
  WriteList("");
  // Both refusals leave the list untouched and show one message each: the first names a folder
  // above the library, the second a test from the history.
  EXPECT_FALSE(
      AppendCommonEntry(TestLocation{TestPlace::Library, "..", "x"}, 3000, "d", true, home.path()));
  EXPECT_FALSE(
      AppendCommonEntry(TestLocation{TestPlace::History, "", "01"}, 3000, "d", true, home.path()));
  EXPECT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(List(), "");

  // The two earlier messages are removed, so the check below looks at the one about the full list.
  prompter.shown.clear();
  std::string full;
  // The list is filled to exactly its limit, so one more entry is the first that must be refused.
  for (int i = 0; i < kMaxCommonEntries; ++i) full += "T4 @ 5000 1/4/2026\r\n0\r\n";
  WriteList(full);
  EXPECT_FALSE(
      AppendCommonEntry(TestLocation{TestPlace::Library, "", "T4"}, 3000, "d", true, home.path()));
  ExpectFailureNaming("CMMNLIST");
  EXPECT_EQ(List(), full);
}

TEST_F(CommonListTest, DeleteOfItems0And2Of4KeepsRecords2And4WithTheirMarks) {
  WriteList("A @ 1 d\r\n1\r\nB @ 2 d\r\n0\r\nC @ 3 d\r\n1\r\nD @ 4 d\r\n2\r\n");
  // The flags go by position, and a record leaves together with its mark. D keeps its "2" as
  // written; marks are not brought down to 0 or 1 on the way.
  ASSERT_TRUE(DeleteCommonEntries({true, false, true, false}, home.path()));
  EXPECT_EQ(List(), "B @ 2 d\r\n0\r\nD @ 4 d\r\n2\r\n");
}

TEST_F(CommonListTest, RewriteFromAListWritesItemsAndSelections) {
  WriteList("old @ 1 d\r\n1\r\n");
  // The new items replace the whole file, so the old record is gone. Each selection becomes the
  // mark of the item at the same position.
  ASSERT_TRUE(RewriteCommonList({"ENG\\T1 @ 3500 1/2/2026", "T4 @ 5000 1/4/2026"}, {false, true},
                                home.path()));
  EXPECT_EQ(List(), "ENG\\T1 @ 3500 1/2/2026\r\n0\r\nT4 @ 5000 1/4/2026\r\n1\r\n");
}

TEST_F(CommonListTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
  const std::string old = "A @ 1 d\r\n1\r\nB @ 2 d\r\n0\r\n";
  WriteList(old);
  FailingSink sink;
  // The sink makes the write fail after the list has been read. The old bytes must survive, which
  // rules out emptying the file before the new one is complete.
  EXPECT_FALSE(DeleteCommonEntries({true}, home.path(), &sink));
  ExpectFailureNaming("CMMNLIST");
  EXPECT_EQ(List(), old);
}

TEST_F(CommonListTest, ReadOnlyPlotDataKeepsTheOldFile) {
  const std::string old = "A @ 1 d\r\n1\r\n";
  WriteList(old);
  // The list has to be written before the folder is locked. Where the lock has no effect, the save
  // would succeed and the test would prove nothing, so it is skipped.
  if (!MakePlotDataReadOnly()) GTEST_SKIP() << "permissions do not bite for this user";
  EXPECT_FALSE(RewriteCommonList({"B @ 2 d"}, {true}, home.path()));
  ExpectFailureNaming("CMMNLIST");
  EXPECT_EQ(List(), old);
}

}  // namespace
}  // namespace vm
