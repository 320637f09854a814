// The graph pattern files: listing and summary, the saved-pattern store,
// and the rewrites that append and delete patterns.
#include "graphs/plot_pattern_file.h"

#include <string>
#include <vector>

#include "engine/name_tables.h"
#include "graph_files_fixture.h"

namespace vm {
namespace {

using testing::FailingSink;
using testing::GraphFilesTest;

// One record as the program writes it.
std::string Record(std::vector<int> codes, const std::string& name,
                   const std::string& comment = "c") {
  // Takes nine codes. IntegerLine puts a blank after the number and, unless it is negative, one
  // before: " 5 " but "-1 ". The plain "0" after the codes is the flag for guessed multipliers,
  // here off.
  std::string bytes;
  for (int code : codes) bytes += IntegerLine(code) + "\r\n";
  return bytes + "0\r\n" + name + "\r\n" + comment + "\r\n";
}

// Names just the labels these tests use. An RPM code indexes OutputLabels directly, while a cycle
// code is one more than its CycleNames index: code 5 is CycleNames[4].
NameTables SomeNames() {
  NameTables names;
  names.OutputLabels[1] = "Brk Tq, ft lb";
  names.OutputLabels[2] = "Brake HP";
  names.OutputLabels[12] = "BSFC, lb/hp/hr";
  names.CycleNames[0] = "Cyl Pressure, psi";
  names.CycleNames[4] = "Int Valve Lift, in";
  return names;
}

class PatternFileTest : public GraphFilesTest {
 protected:
  const std::string torque = Record({1, 0, 2, 0, 0, 0, 0, 0, 0}, "Torque & HP");
  // Holds both forms of an empty slot, type 0 and type -1; the 3 beside the 0 is a multiplier that
  // must be ignored.
  const std::string bsfc = Record({12, 6, 0, 3, -1, 0, 0, 0, 0}, "BSFC");
  const NameTables names = SomeNames();
};

TEST_F(PatternFileTest, ListsNamesAndSummarisesTheChosenRpmPattern) {
  WritePlotData("RPMPLOTS.FMT", torque + bsfc);
  SavedPatternStore store;
  // Values no record here holds, so a slot the load leaves alone can be told from one it writes.
  store.multipliers = {9, 9, 9, 9, 9};
  store.xAxis = 4;
  int number = 2;
  PatternListing listing = LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path());
  EXPECT_EQ(listing.names, (std::vector<std::string>{"Torque & HP", "BSFC"}));
  EXPECT_EQ(number, 2);
  // Multiplier code 6 shows as "x 100."; the multiplier 3 of the empty second slot does not
  // appear.
  EXPECT_EQ(listing.summary,
            "Name: BSFC\r   1) BSFC, lb/hp/hr x 100.\r   2) No Plot\r   3) No Plot\r"
            "   4) No Plot\rvs RPM");
  // The types 0 and -1 are both stored as -1. The fifth element belongs to no slot and stays 0.
  EXPECT_EQ(store.types, (std::array<int16_t, 5>{12, -1, -1, -1, 0}));
  // A "No Plot" slot keeps the multiplier the store held; RPM patterns leave
  // the X axis alone.
  EXPECT_EQ(store.multipliers, (std::array<int16_t, 5>{6, 9, 9, 9, 9}));
  EXPECT_EQ(store.xAxis, 4);
}

TEST_F(PatternFileTest, CyclePatternEndsWithItsXAxisAndAboveTwoWithoutOne) {
  // Three X axis codes: 1 is in the list, 3 is above its last code, 2, and -2 is below its first.
  WritePlotData("CYCPLOTS.FMT", Record({5, 7, 1, 0, 0, 0, 0, 0, 1}, "Lift") +
                                    Record({1, 0, 0, 0, 0, 0, 0, 0, 3}, "Odd") +
                                    Record({1, 0, 0, 0, 0, 0, 0, 0, -2}, "Neg"));
  SavedPatternStore store;
  int number = 1;
  PatternListing one = LoadPlotTypeList(GraphKind::Cycle, number, store, names, home.path());
  // Multiplier 7 shows as "x 1000.", while multiplier 0 has no effect and adds nothing to the
  // line.
  EXPECT_EQ(one.summary,
            "Name: Lift\r   1) Int Valve Lift, in x 1000.\r   2) Cyl Pressure, psi\r"
            "   3) No Plot\r   4) No Plot\rvs Cyl Vol");
  EXPECT_EQ(store.xAxis, 1);
  number = 2;
  PatternListing two = LoadPlotTypeList(GraphKind::Cycle, number, store, names, home.path());
  // A shorter summary would make the unsigned subtraction below wrap round and substr throw, so
  // the test stops here first.
  ASSERT_GE(two.summary.size(), 11u);
  // The summary ends with the fourth slot, without a "vs" line, yet the store still takes the 3. A
  // negative code is treated otherwise: it becomes 0 and reads "vs Crank Deg".
  EXPECT_EQ(two.summary.substr(two.summary.size() - 11), "4) No Plot\r");
  EXPECT_EQ(store.xAxis, 3);
  number = 3;
  PatternListing three = LoadPlotTypeList(GraphKind::Cycle, number, store, names, home.path());
  EXPECT_EQ(three.summary.substr(three.summary.size() - 12), "vs Crank Deg");
  EXPECT_EQ(store.xAxis, 0);
}

TEST_F(PatternFileTest, NumberBeyondTheListIsLoweredAndTheStoreKept) {
  WritePlotData("RPMPLOTS.FMT", torque + bsfc);
  SavedPatternStore store;
  store.types = {3, 3, 3, 3, 0};
  int number = 5;
  PatternListing listing = LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path());
  // The number drops from 5 to the count of 2, but pattern 2 is not loaded in its place: the
  // summary is empty and the store keeps its old types.
  EXPECT_EQ(number, 2);
  EXPECT_EQ(listing.summary, "");
  EXPECT_EQ(store.types, (std::array<int16_t, 5>{3, 3, 3, 3, 0}));
  // No cycle file was written, so the list is empty and the number falls to 0, which stands for no
  // pattern.
  int none = 1;
  EXPECT_TRUE(LoadPlotTypeList(GraphKind::Cycle, none, store, names, home.path()).names.empty());
  EXPECT_EQ(none, 0);
}

TEST_F(PatternFileTest, RecordCutShortIsNotListedAndTheNextAppendDropsIt) {
  // Three of a record's twelve lines. Number 3 would point at this fragment, so it is lowered to
  // 2.
  const std::string fragment = " 5 \r\n 0 \r\n 6 \r\n";
  WritePlotData("RPMPLOTS.FMT", torque + bsfc + fragment);
  int number = 3;
  SavedPatternStore store;
  EXPECT_EQ(LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path()).names.size(), 2u);
  EXPECT_EQ(number, 2);

  NewPattern added;
  added.lists = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  added.name = "Torque";
  added.comment = "c";
  ASSERT_TRUE(AppendPattern(GraphKind::Rpm, added, home.path()));
  // The append writes the whole records back before the new one. Left in place, the fragment's
  // three lines would be read as the start of the new record.
  EXPECT_EQ(PlotData("RPMPLOTS.FMT"),
            torque + bsfc + Record({1, 0, 0, 0, 0, 0, 0, 0, 0}, "Torque"));
}

// The listing stops at -9999, and a rewrite keeps only what was listed. Deleting the first record
// therefore leaves "BSFC" alone, without the end line or the record behind it.
TEST_F(PatternFileTest, ListEndLineEndsTheListAndADeleteDropsWhatFollows) {
  WritePlotData("RPMPLOTS.FMT", torque + bsfc + "-9999\r\n" + torque);
  int number = 0;
  SavedPatternStore store;
  EXPECT_EQ(LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path()).names,
            (std::vector<std::string>{"Torque & HP", "BSFC"}));
  ASSERT_TRUE(DeletePattern(GraphKind::Rpm, 1, home.path()));
  EXPECT_EQ(PlotData("RPMPLOTS.FMT"), bsfc);
}

// A missing file counts as an empty list, not as a failure. The guess flag is written as a bare
// "1", without the blanks around the codes.
TEST_F(PatternFileTest, AppendToAMissingFileWritesTheOneRecord) {
  NewPattern added;
  added.lists = {5, 7, 11, 7, 0, 0, 0, 0, 2};
  added.guessMultipliers = true;
  added.name = "Lift";
  added.comment = "both valves";
  ASSERT_TRUE(AppendPattern(GraphKind::Cycle, added, home.path()));
  EXPECT_EQ(PlotData("CYCPLOTS.FMT"),
            " 5 \r\n 7 \r\n 11 \r\n 7 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 2 \r\n1\r\nLift\r\n"
            "both valves\r\n");
}

TEST_F(PatternFileTest, LineBreaksInNameOrCommentBecomeBlanksAndLongTextsAreCut) {
  NewPattern added;
  // CR and LF each become one blank, hence the two blanks after "Two"; the name is then kept to
  // its first 25 characters.
  added.name = "Two\r\nlines and a name too long to keep";
  added.comment = std::string(300, 'x') + "\n";
  // This break lies inside the 255 characters kept, so it has to be replaced; the "\n" at the end
  // simply falls to the cut.
  added.comment[3] = '\r';
  auto lines = PatternLines(added);
  EXPECT_EQ(lines[10], "Two  lines and a name too");
  EXPECT_EQ(lines[11].size(), 255u);
  EXPECT_EQ(lines[11].find_first_of("\r\n"), std::string::npos);
  ASSERT_TRUE(AppendPattern(GraphKind::Rpm, added, home.path()));
  int number = 1;
  SavedPatternStore store;
  EXPECT_EQ(LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path()).names,
            (std::vector<std::string>{"Two  lines and a name too"}));
}

TEST_F(PatternFileTest, FullFileRefusesAnAppendWithAMessage) {
  std::string full;
  for (int i = 0; i < kMaxPatterns; ++i) full += torque;
  // One record more than the limit. The listing stops at 1000 names, yet number 1001 is not
  // lowered here.
  WritePlotData("RPMPLOTS.FMT", full + bsfc);
  int number = 1001;
  SavedPatternStore store;
  EXPECT_EQ(LoadPlotTypeList(GraphKind::Rpm, number, store, names, home.path()).names.size(),
            1000u);
  EXPECT_EQ(number, 1001);
  EXPECT_FALSE(AppendPattern(GraphKind::Rpm, NewPattern{}, home.path()));
  ExpectFailureNaming("RPMPLOTS.FMT");
  // The refusal comes before any rewrite, so even the record past the limit is still in the file.
  EXPECT_EQ(PlotData("RPMPLOTS.FMT"), full + bsfc);
}

TEST_F(PatternFileTest, FailedRewriteNamesTheFileAndKeepsTheOldOne) {
  WritePlotData("RPMPLOTS.FMT", torque + bsfc);
  FailingSink sink;
  // The sink makes the write fail, so the delete must return false, report the file by name and
  // leave the old bytes whole.
  EXPECT_FALSE(DeletePattern(GraphKind::Rpm, 1, home.path(), &sink));
  ExpectFailureNaming("RPMPLOTS.FMT");
  EXPECT_EQ(PlotData("RPMPLOTS.FMT"), torque + bsfc);
}

TEST_F(PatternFileTest, ReadOnlyPlotDataKeepsTheOldFile) {
  WritePlotData("RPMPLOTS.FMT", torque);
  // Some users, such as root, can write in spite of the permissions; the failure tested here could
  // not happen for them.
  if (!MakePlotDataReadOnly()) GTEST_SKIP() << "permissions do not bite for this user";
  EXPECT_FALSE(AppendPattern(GraphKind::Rpm, NewPattern{}, home.path()));
  ExpectFailureNaming("RPMPLOTS.FMT");
  EXPECT_EQ(PlotData("RPMPLOTS.FMT"), torque);
}

}  // namespace
}  // namespace vm
