// The ASCII export: its lists, the lines it writes for RPM, cycle and chain
// data, the preview, and a save that either replaces the file or keeps it.
#include "graphs/ascii_export.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "graph_files_fixture.h"
#include "platform/trim_blanks.h"
#include "saved_tests_fixture.h"

namespace vm::testing {
namespace {

// Each test starts from a nine-point run already shown on the grid and a cycle file with as many
// points. Source() and Choice() work from the fixture as it stands when they are called, so a test
// that fills another run must call ShowOnGrid() and then ask for them again.
class AsciiExportTest : public SavedTestsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    ShowOnGrid();
    WriteCycleFile(CycleDataPath(programFolder), 9);
  }
  // The cycle data goes in as a path, not as values, so a test can rewrite the file with fewer
  // points and the next export meets the new contents.
  AsciiExportSource Source() {
    return {grid,  results->RpmPointCount,      results->ResultRowCount, shell.ChainFlag,
            names, CycleDataPath(programFolder)};
  }
  // The choice of the lists as filled, with the data types at `chosen`.
  AsciiExportChoice Choice(bool cycle, std::vector<int> chosen, bool headings, bool commas) {
    // The mode is taken from the filled lists rather than from `cycle`, because a chain run gives
    // Chain whatever was asked for.
    const AsciiLists lists = FillAsciiLists(Source(), cycle);
    AsciiExportChoice choice;
    choice.mode = lists.mode;
    choice.headings = headings;
    choice.commas = commas;
    choice.dataTypes = lists.dataTypes;
    // `selected` runs parallel to `dataTypes`, one flag for each type. The at() below throws for
    // an index outside the list, so a wrong number in a test fails at once instead of writing past
    // the end.
    choice.selected.assign(lists.dataTypes.size(), false);
    for (int i : chosen) choice.selected.at(static_cast<std::size_t>(i)) = true;
    return choice;
  }
  std::vector<std::string> Lines(const AsciiExportChoice& choice) {
    // A missing result is recorded as a failure and turned into an empty vector, so the size check
    // in the calling test stops it before a line is read.
    auto lines = AsciiExportLines(Source(), choice);
    EXPECT_TRUE(lines);
    return lines ? *lines : std::vector<std::string>{};
  }
  // The cell texts of grid row r over the nine points, trimmed.
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    // Column 0 holds the row title, so the nine points are columns 1 to 9.
    for (int k = 1; k <= 9; ++k) cells.push_back(TrimBlanks(grid.Text(r, k)));
    return cells;
  }
  static std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    // The comma goes in front of a cell once the line has text, so "4" and "8" give "4,8" with no
    // comma at either end.
    for (const std::string& cell : cells) line += (line.empty() ? "" : ",") + cell;
    return line;
  }
};

TEST_F(AsciiExportTest, ListsFollowTheResultsShown) {
  AsciiLists rpm = FillAsciiLists(Source(), false);
  EXPECT_EQ(rpm.mode, AsciiDataMode::Rpm);
  EXPECT_EQ(rpm.dataTypes.size(), 50u);
  // RPM data covers all points at once, so there is no engine speed to choose; cycle data belongs
  // to one point and lists nine.
  EXPECT_TRUE(rpm.rpms.empty());
  AsciiLists cycle = FillAsciiLists(Source(), true);
  EXPECT_EQ(cycle.mode, AsciiDataMode::Cycle);
  EXPECT_EQ(cycle.dataTypes.size(), 26u);
  EXPECT_EQ(cycle.dataTypes[0], names.CycleNames[0]);
  EXPECT_EQ(cycle.rpms.size(), 9u);
  EXPECT_EQ(TrimBlanks(cycle.rpms[0]), "2500");
  EXPECT_EQ(AsciiCountCaption(3, AsciiDataMode::Cycle), " 3 Data Types Selected (plus Crank Deg)");
  EXPECT_EQ(AsciiCountCaption(0, AsciiDataMode::Rpm), " 0 Data Types Selected");

  // Two steps give five types: row 0 and two rows under each step title. Cycle data is asked for
  // below, yet the chain run decides the mode.
  FillChainRun(2, 3);
  ShowOnGrid();
  AsciiLists chain = FillAsciiLists(Source(), true);
  EXPECT_EQ(chain.mode, AsciiDataMode::Chain);
  EXPECT_EQ(chain.dataTypes.size(), 5u);
}

TEST_F(AsciiExportTest, RpmDataWithHeadingsAndCommas) {
  const auto lines = Lines(Choice(false, {0, 1}, true, true));
  ASSERT_EQ(lines.size(), 2u);
  const std::string title = grid.Text(1, 0);
  // The title is cut at its first comma, since the rest would read as another field in a
  // comma-separated line. A title without a comma stays whole, because find() then gives npos.
  EXPECT_EQ(lines[1], TrimBlanks(title.substr(0, title.find(','))) + "," + Joined(Row(1)));
  EXPECT_EQ(lines[0].substr(lines[0].find(',')), "," + Joined(Row(0)));
}

TEST_F(AsciiExportTest, CommasWithoutHeadingsStartWithAValue) {
  const auto lines = Lines(Choice(false, {0}, false, true));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Joined(Row(0)));
}

TEST_F(AsciiExportTest, FixedWidthRpmDataRunsTheCellTextsTogether) {
  const auto lines = Lines(Choice(false, {2}, false, false));
  ASSERT_EQ(lines.size(), 1u);
  // The cells are joined untrimmed: in fixed width their padding is what keeps the columns in
  // place.
  std::string expected;
  for (int k = 1; k <= 9; ++k) expected += grid.Text(2, k);
  EXPECT_EQ(lines[0], expected);
}

TEST_F(AsciiExportTest, CycleDataStartsWithTheCrankDegreesOfSteps1To179) {
  AsciiExportChoice choice = Choice(true, {0}, true, false);
  choice.rpmIndex = 2;
  const auto lines = Lines(choice);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "Crank_Deg      ");
  // The heading takes 15 characters and each of the 179 steps 14, so the line is 15 + 2506 = 2521
  // long. A step is 4 degrees: step 1 gives 4 and step 179 gives 716, whose cell starts at 15 +
  // 178 * 14 = 2507.
  EXPECT_EQ(lines[0].size(), 15u + 179u * 14u);
  EXPECT_EQ(lines[0].substr(15, 14), "4             ");
  EXPECT_EQ(lines[0].substr(15 + 178 * 14), "716           ");
  // Six blanks fill the 14-character cell, so the number itself has to take up 8.
  EXPECT_EQ(lines[1].substr(15, 14), PlainText(CycleValue(2, 2, 1), 7) + std::string(6, ' '));

  choice.commas = true;
  choice.headings = false;
  const auto commas = Lines(choice);
  EXPECT_EQ(commas[0].substr(0, 6), "4,8,12");
}

struct HeadingCase {
  AsciiDataMode mode;
  bool commas;
  const char* title;
  const char* heading;
};

// No run or grid is needed here, as the heading depends on the title and the choice alone.
class Headings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Headings, AreCutAndJoinedAsTheFileNeeds) {
  const HeadingCase& c = GetParam();
  AsciiExportChoice choice;
  choice.mode = c.mode;
  choice.headings = true;
  choice.commas = c.commas;
  EXPECT_EQ(AsciiHeading(c.title, choice), c.heading);
}

// Fixed-width RPM and cycle headings keep at most 14 characters plus a blank, 15 in all, with
// blanks turned to underscores. Chain headings keep 20 plus a blank; there a run of blanks shrinks
// to an underscore while the single blanks of a long name stay. With commas nothing is padded.
INSTANTIATE_TEST_SUITE_P(
    Cases, Headings,
    ::testing::Values(
        HeadingCase{AsciiDataMode::Rpm, false, "Brk Tq, ft lb", "Brk_Tq         "},
        HeadingCase{AsciiDataMode::Rpm, false, "Intake Manifold Pressure", "Intake_Manifol "},
        HeadingCase{AsciiDataMode::Rpm, true, "Brk Tq, ft lb", "Brk Tq"},
        HeadingCase{AsciiDataMode::Cycle, false, "Crank Deg", "Crank_Deg      "},
        HeadingCase{AsciiDataMode::Chain, false, "SPK=30    Tq", "SPK=30_Tq            "},
        HeadingCase{AsciiDataMode::Chain, false, "              HP", "  _HP                "},
        HeadingCase{AsciiDataMode::Chain, false, "A very long chain step name Tq",
                    "A very long chain st "},
        HeadingCase{AsciiDataMode::Chain, true, "SPK=30    Tq", "SPK=30    Tq"}));

TEST_F(AsciiExportTest, ChainLinesLeaveOutTheStepTitleRows) {
  FillChainRun(2, 3);
  ShowOnGrid();
  const auto lines = Lines(Choice(false, {0, 1, 2, 3, 4}, true, false));
  ASSERT_EQ(lines.size(), 5u);
  // The grid row behind each list entry. Rows 1 and 4 hold the step titles and have no entry, so
  // from entry 1 on the list index and the row number differ.
  const int rows[] = {0, 2, 3, 5, 6};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 21u + grid.Text(rows[i], 1).size() +
                                                             grid.Text(rows[i], 2).size() +
                                                             grid.Text(rows[i], 3).size());
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(21, grid.Text(rows[i], 1).size()),
              grid.Text(rows[i], 1));
  }
  EXPECT_EQ(TrimBlanks(lines[1].substr(0, 21)), "SPK=30_Tq");
  // Just the ending is compared, so the check does not depend on how much of the step name stands
  // before it.
  const std::string power = TrimBlanks(lines[4].substr(0, 21));
  EXPECT_EQ(power.substr(power.size() - 3), "_HP");
}

TEST_F(AsciiExportTest, PreviewShowsNineDataLinesOf34Characters) {
  std::vector<int> all;
  for (int i = 0; i < 50; ++i) all.push_back(i);
  const std::string rpm = AsciiPreview(Source(), Choice(false, all, true, true));
  EXPECT_EQ(std::count(rpm.begin(), rpm.end(), '\r'), 9);
  std::size_t start = 0;
  // Each round measures the text between two carriage returns; the 34 characters do not include
  // the return itself.
  for (std::size_t end; (end = rpm.find('\r', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 34u);
  }
  // Cycle data has 26 types, so the indices are cut to 0 to 25; a larger one would make Choice()
  // throw.
  all.resize(26);
  const std::string cycle = AsciiPreview(Source(), Choice(true, all, true, false));
  EXPECT_EQ(std::count(cycle.begin(), cycle.end(), '\r'), 10);
  // The cut falls inside the second value: 15 for the heading, 14 for "4" and 5 for "8" make 34,
  // and the return is the 35th. The crank degree line comes on top of the nine data lines, hence
  // ten returns.
  EXPECT_EQ(cycle.substr(0, 35), "Crank_Deg      4             8    \r");
  // The crank degree line alone makes no preview.
  EXPECT_EQ(AsciiPreview(Source(), Choice(true, {}, true, false)), "");
}

TEST_F(AsciiExportTest, RpmLeftOutAsksAndNoWritesNothing) {
  prompter.answers = {Answer::No};
  const AsciiExportChoice choice = Choice(false, {1}, true, true);
  EXPECT_FALSE(ConfirmWithoutRpm(choice));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "RPM Was NOT Chosen");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(ConfirmWithoutRpm(choice));
  // RPM is type 0 of the list. A choice that holds it goes ahead, and so does cycle data even with
  // nothing chosen.
  EXPECT_TRUE(ConfirmWithoutRpm(Choice(false, {0}, true, true)));
  EXPECT_TRUE(ConfirmWithoutRpm(Choice(true, {}, true, true)));
}

TEST_F(AsciiExportTest, WritesCrLfLines) {
  const auto path = home.path() / "out.txt";
  ASSERT_TRUE(WriteAsciiExport(path, Source(), Choice(false, {0}, false, true)));
  EXPECT_EQ(home.Read("out.txt"), Joined(Row(0)) + "\r\n");
}

TEST_F(AsciiExportTest, FailedWriteReportsAndKeepsTheOldFile) {
  // The old file has to exist first, so that the test can tell a kept file from a lost one.
  home.Write("out.txt", "old");
  FailingSink sink;
  EXPECT_FALSE(
      WriteAsciiExport(home.path() / "out.txt", Source(), Choice(false, {0}, false, true), &sink));
  EXPECT_EQ(home.Read("out.txt"), "old");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("out.txt"), std::string::npos);
}

TEST_F(AsciiExportTest, ReadOnlyFolderReportsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bite as root";
  home.Write("ro/out.txt", "old");
  const auto folder = home.path() / "ro";
  // Read and search rights stay, so the path can still be reached. Without write permission no
  // entry can be added or renamed in the folder, though out.txt itself could still be overwritten
  // in place; the expected failure therefore needs a save that goes through a new file.
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteAsciiExport(folder / "out.txt", Source(), Choice(false, {0}, false, true)));
  // Write permission comes back before the checks, because files in a folder without it cannot be
  // deleted.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(home.Read("ro/out.txt"), "old");
  ASSERT_EQ(prompter.shown.size(), 1u);
}

TEST_F(AsciiExportTest, CycleDataMissingFromTheFileWritesNothing) {
  WriteCycleFile(CycleDataPath(programFolder), 2);
  AsciiExportChoice choice = Choice(true, {0}, true, false);
  // The file now holds two points, so index 5 lies past its end. The export must fail before it
  // creates out.txt, even an empty one.
  choice.rpmIndex = 5;
  EXPECT_FALSE(WriteAsciiExport(home.path() / "out.txt", Source(), choice));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "out.txt"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  // The preview comes after the message count has been checked, so the single message belongs to
  // the export.
  EXPECT_EQ(AsciiPreview(Source(), choice), "");
}

}  // namespace
}  // namespace vm::testing
