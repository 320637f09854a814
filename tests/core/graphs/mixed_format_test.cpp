// The mixed data graph format window's logic: its lists, what an
// activation reads (codes outside their lists included), which controls
// each mode enables, deleting and saving patterns, and the plot type file
// it leaves when it closes.
#include "graphs/mixed_format.h"

#include <string>
#include <vector>

#include "graph_files_fixture.h"
#include "platform/text_file.h"

namespace vm {
namespace {

using testing::GraphFilesTest;

// Closes each line with CR LF, the last one too, so SplitLines gives back the same list from the
// bytes made here.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Counts only lines closed by CR LF and drops what follows the last break: "a\r\nb" gives just
// "a". A size check on the result therefore also shows that the last line was ended.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

// A record is twelve lines: nine codes, a flag, the name and the comment. In a file of several,
// the second record starts at index 12.
std::string Pattern(const std::string& name) {
  return Lines({" 1 ", " 0 ", " 2 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "0", name, "c"});
}

class MixedFormatTest : public GraphFilesTest {
 protected:
  MixedFormatTest() {
    // Each label carries its own index, so a list entry shows which label it was taken from.
    for (int i = 0; i < 50; ++i) names.OutputLabels[i] = "row " + std::to_string(i);
    for (int i = 0; i < 26; ++i) names.CycleNames[i] = "channel " + std::to_string(i);
  }
  void Activate(int resultsState = 1) {
    ActivateMixedFormat(session, state, resultsState, names, home.path());
  }

  NameTables names;
  GraphState state;
  MixedFormatSession session;
};

TEST_F(MixedFormatTest, ListsOfEachGraphKind) {
  const MixedFormatLists rpm = MixedFormatListContents(GraphKind::Rpm, names);
  ASSERT_EQ(rpm.types.size(), 50u);
  EXPECT_EQ(rpm.types[0], "No Plot");
  // An RPM code is also the label's index: entry 49 is "row 49", and "No Plot" stands in place of
  // row 0.
  EXPECT_EQ(rpm.types[49], "row 49");
  EXPECT_EQ(rpm.xAxes, std::vector<std::string>{"RPM"});
  ASSERT_EQ(rpm.multipliers.size(), 8u);
  EXPECT_EQ(rpm.multipliers[0], "1 no effect");
  EXPECT_EQ(rpm.multipliers[1], ".0001");
  EXPECT_EQ(rpm.multipliers[7], "1000.");
  const MixedFormatLists cycle = MixedFormatListContents(GraphKind::Cycle, names);
  ASSERT_EQ(cycle.types.size(), 26u);
  // A cycle code is one above its channel's index, as "No Plot" takes code 0 without replacing a
  // channel. Code 25 is thus channel 24.
  EXPECT_EQ(cycle.types[25], "channel 24");
  EXPECT_EQ(cycle.xAxes.size(), 3u);
}

TEST_F(MixedFormatTest, ActivationTakesCodesOutsideTheirListsAsNothingChosen) {
  std::vector<std::string> file = {" 0 ", " 0 ", ""};
  for (int i = 0; i < 9; ++i) file.push_back(" 0 ");
  // Type 60 is past the 50 types and becomes -1, while multiplier 9 (of 0 to 7) and X axis 4 (RPM
  // has one) fall back to 0. The 2 and 3 are in range and stay.
  for (const char* line : {" 60 ", " 9 ", " 2 ", " 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 4 "})
    file.push_back(line);
  file.insert(file.end(), {"1", "0", " 7 "});
  WritePlotData("RPMPLOTS.CFG", Lines(file));
  Activate(0);
  EXPECT_EQ(session.format.lists[0], -1);
  EXPECT_EQ(session.format.lists[1], 0);
  EXPECT_EQ(session.format.lists[2], 2);
  EXPECT_EQ(session.format.lists[3], 3);
  EXPECT_EQ(session.format.lists[8], 0);
  EXPECT_FALSE(session.format.guessMultipliers);
  EXPECT_EQ(session.format.spareValue, 7);
  EXPECT_EQ(state.ComparisonFlag, 1);
}

TEST_F(MixedFormatTest, EachModeEnablesItsOwnControls) {
  // Types and multipliers alternate over four slots, with the X axis last. Slot one is "No Plot"
  // with multiplier 2, slot two is type 5 with multiplier 1, so only the second multiplier list is
  // enabled.
  session.format.lists = {0, 2, 5, 1, 0, 0, 0, 0, 0};
  MixedFormatEnabling on = EnableGraphPatternControls(session);
  EXPECT_TRUE(on.newPattern);
  EXPECT_FALSE(on.savedPatterns);
  EXPECT_TRUE(on.lists[0]);
  EXPECT_FALSE(on.lists[1]);  // "No Plot" has no multiplier
  EXPECT_TRUE(on.lists[3]);
  EXPECT_FALSE(on.lists[kXAxisList]);  // RPM graphs have one X axis
  session.kind = GraphKind::Cycle;
  EXPECT_TRUE(EnableGraphPatternControls(session).lists[kXAxisList]);
  session.format.useSavedPatternFlag = 1;
  on = EnableGraphPatternControls(session);
  EXPECT_TRUE(on.savedPatterns);
  EXPECT_FALSE(on.newPattern);
  // List 2 still holds type 5, so it is the saved-pattern mode that disables it, not its value.
  EXPECT_FALSE(on.lists[2]);
}

TEST_F(MixedFormatTest, ClosingWritesTheListsTwiceInNewPatternMode) {
  Activate();
  session.format.lists = {1, 0, 2, 5, 0, 0, 0, 0, 0};
  CloseMixedFormat(session);
  const std::vector<std::string> lines = SplitLines(PlotData("RPMPLOTS.CFG"));
  ASSERT_EQ(lines.size(), 24u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[3 + i], lines[12 + i]) << i;
  EXPECT_EQ(lines[3], " 1 ");
  EXPECT_EQ(lines[6], " 5 ");
}

TEST_F(MixedFormatTest, SavingAppendsOneRecordOnOneLineAndRefusesABlankName) {
  WritePlotData("RPMPLOTS.FMT", Pattern("Torque & HP"));
  Activate();
  session.format.lists = {12, 6, 0, 0, 0, 0, 0, 0, 0};
  std::string refusal;
  // A name of blanks counts as missing. Nothing may be written: the 24 lines counted below are the
  // old record and the one good save.
  EXPECT_FALSE(SaveGraphPattern(session, "  ", "comment", refusal));
  EXPECT_EQ(refusal, kPatternNameMissing);
  // The comment's line break must not reach the file, where it would make a thirteenth line and
  // shift the records after it.
  EXPECT_TRUE(SaveGraphPattern(session, "Fuel use", "first line\r\nsecond line", refusal));
  const std::vector<std::string> lines = SplitLines(PlotData("RPMPLOTS.FMT"));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[12], " 12 ");
  EXPECT_EQ(lines[22], "Fuel use");
  EXPECT_EQ(lines[23].find('\r'), std::string::npos);
  EXPECT_NE(lines[23].find("second line"), std::string::npos);
  // Reads the file again, which shows that the appended record can be listed.
  Activate();
  ASSERT_EQ(session.patterns.names.size(), 2u);
  EXPECT_EQ(session.patterns.names[1], "Fuel use");
}

TEST_F(MixedFormatTest, DeletingAsksByNameAndMakesTheFirstPatternTheChosenOne) {
  WritePlotData("RPMPLOTS.FMT", Pattern("One") + Pattern("Two") + Pattern("Three"));
  Activate();
  // The position counts from 0, so 1 is "Two", while chosenPatternNumber counts from 1 and ends on
  // "One". The session's names are renewed by the delete itself, without another activation.
  EXPECT_EQ(DeletePatternQuestion(session, 1), "Delete graph type Two from list ?");
  ASSERT_TRUE(DeleteSavedPattern(session, 1, names));
  EXPECT_EQ(session.format.chosenPatternNumber, 1);
  EXPECT_EQ(session.patterns.names, (std::vector<std::string>{"One", "Three"}));
}

}  // namespace
}  // namespace vm
