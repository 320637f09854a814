// The flow-bench program's folder: the committed fixture as the writer
// makes it, the program found in any case, its preferences, the groups,
// the three listing orders, and every test of the library read, previewed
// or refused.
#include "examples/flow_bench_library.h"

#include <gtest/gtest.h>

#include "examples/flow_bench_import.h"
#include "examples/flow_bench_preview.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "support/flow_bench_writer.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Runs the library functions over the committed flow-bench folder and checks that this folder
// matches what the writer produces. The test class copies the folder into a temporary one, and
// since GoogleTest builds a new object for each test, renames, deletions and rewritten preferences
// reach neither the committed files nor another test. The tests follow the way a user takes:
// finding the program, reading its preferences, listing groups and tests, then reading, previewing
// and checking a test.
const fs::path kFixture = fs::path(VELMORA_FIXTURE_DIR) / "flowbench";

class FlowBenchLibraryTest : public ::testing::Test {
 protected:
  // The copy must be recursive because the groups lie two levels down, under SVLDAT. The folder
  // member is already built when the constructor's body runs.
  FlowBenchLibraryTest() { fs::copy(kFixture, folder.path(), fs::copy_options::recursive); }
  std::vector<std::string> Lines(int order) {
    std::vector<std::string> lines;
    // The result is kept in a variable because the loop walks the list inside it; value() on a
    // temporary could leave the loop with a list already destroyed.
    const auto items = ListFlowBenchTests(folder.path(), "Racing Heads", order);
    for (const FlowBenchListItem& item : items.value()) lines.push_back(item.line);
    return lines;
  }

  TempFolder folder;
};

TEST(FlowBenchFixtureTest, CommittedFilesAreTheWritersOwn) {
  // The loop goes by the writer's files, so a committed file that is missing or differs by a byte
  // fails under its own path.
  for (const auto& [path, bytes] : FlowBenchFolderFiles())
    EXPECT_EQ(ReadFileBytes(kFixture / path), bytes) << path;
}

TEST_F(FlowBenchLibraryTest, ProgramIsFoundWhateverItsCase) {
  EXPECT_TRUE(FlowBenchProgramFound(folder.path()));
  fs::rename(folder.path() / "svl.exe", folder.path() / "SVL.EXE");
  EXPECT_TRUE(FlowBenchProgramFound(folder.path()));
  fs::remove(folder.path() / "SVL.EXE");
  EXPECT_FALSE(FlowBenchProgramFound(folder.path()));
  // A folder that does not exist counts as not found and raises no error.
  EXPECT_FALSE(FlowBenchProgramFound(folder.path() / "missing"));
  EXPECT_EQ(DefaultFlowBenchFolder("/home/racer"), fs::path("/home/racer/quorvsft.qrv/svl30"));
}

TEST_F(FlowBenchLibraryTest, PreferencesGiveThePressureAndTheGroupWord) {
  const FlowBenchPrefs prefs = ReadFlowBenchPrefFile(folder.path());
  EXPECT_EQ(prefs.pressureCode, 4);
  EXPECT_EQ(prefs.groupingWord, "Customer");
  EXPECT_EQ(GroupsCaption(prefs.groupingWord), "Customers");
  // A missing or short file keeps the start values.
  folder.Write("pref", "one\r\ntwo\r\n1,2\r\n");
  // The pressure code is the fourth value of the third line. Here that line ends after two values,
  // so the start value 0 stays.
  EXPECT_EQ(ReadFlowBenchPrefFile(folder.path()).pressureCode, 0);
  fs::remove(folder.path() / "pref");
  EXPECT_EQ(ReadFlowBenchPrefFile(folder.path()).groupingWord, "");

  // These pressures rise by 5 from 10 at code 0 to 25 at code 3. Code 4 is 28, which moves the
  // later ones along by a place: code 5 is 30 and code 9 is 50. Codes 10 and 12 then follow in
  // steps of 10.
  const std::pair<int, int> pressures[] = {{0, 10}, {3, 25},  {4, 28}, {5, 30},
                                           {9, 50}, {10, 60}, {12, 80}};
  for (auto [code, pressure] : pressures) EXPECT_EQ(PreviewTestPressure(code), pressure) << code;
  // A final y in either case becomes a lower-case "ies", which explains "COMPANies"; an empty word
  // still gets its "s".
  const std::pair<const char*, const char*> plurals[] = {
      {"Company", "Companies"}, {"COMPANY", "COMPANies"}, {"", "s"}, {"Shop", "Shops"}};
  for (auto [word, caption] : plurals) EXPECT_EQ(GroupsCaption(word), caption) << word;
}

TEST_F(FlowBenchLibraryTest, APressureCodeNoBenchUsesKeepsTheStartValue) {
  // The preview showed test pressures of -40 and -2,147,483,638 inches.
  const std::pair<const char*, int> codes[] = {{"-10", 0}, {"1e30", 0}, {"-1e30", 0},
                                               {"nan", 0}, {"inf", 0},  {"21", 0},
                                               {"20", 20}, {"4", 4},    {"2.5", 2}};
  // 20 is accepted and 21 is not, and a fraction loses its decimals, as 2.5 gives 2. Values no int
  // can hold, such as 1e30 or nan, must be turned away before they are converted.
  for (auto [text, code] : codes) {
    folder.Write("pref", std::string("Flow bench settings\r\nBench 2\r\n0,0,0,") + text +
                             ",0\r\n0,0,0,0,0\r\n0,0,0,0,0\r\n0,0,0,0,0\r\nUnits\r\n"
                             "Customer\r\n");
    const FlowBenchPrefs prefs = ReadFlowBenchPrefFile(folder.path());
    EXPECT_EQ(prefs.pressureCode, code) << text;
    // 10 is the pressure of code 0, the lowest in the table, so a refused code still previews at a
    // usable pressure.
    EXPECT_GE(PreviewTestPressure(prefs.pressureCode), 10) << text;
    // The word stands on the eighth line, after the code, so a refused code must not end the
    // reading.
    EXPECT_EQ(prefs.groupingWord, "Customer") << text;
  }
}

TEST_F(FlowBenchLibraryTest, GroupsAndTheThreeOrders) {
  EXPECT_EQ(FlowBenchGroups(folder.path()), (std::vector<std::string>{"Racing Heads", "Street"}));
  const std::vector<std::string> byName = Lines(kByFileName);
  // The count takes in files that can not be imported: CUT.SVL, first in the list, is refused as
  // ended early.
  EXPECT_EQ(TestCountCaption(byName.size()), "12 Tests in Library");
  EXPECT_EQ(byName.front(), "CUT.SVL");
  EXPECT_EQ(byName.back(), "UNUSUAL.SVL");
  const std::vector<std::string> withHead = Lines(kByFileNameWithHead);
  EXPECT_EQ(withHead[1], "DERIVED.SVL  (10)");
  EXPECT_EQ(withHead[0], "CUT.SVL  ()");  // a refused file lists without its number
  const std::vector<std::string> byHead = Lines(kByHeadWithFileName);
  // A line that is not in the list gets the list's size as its place, behind all the others.
  const auto at = [&](const std::string& line) {
    return std::find(byHead.begin(), byHead.end(), line) - byHead.begin();
  };
  // Head numbers sort as text: "10" and "13" come before "9" because "1" comes before "9".
  EXPECT_LT(at("10  (DERIVED.SVL)"), at("9  (HEAD13.SVL)"));
  EXPECT_LT(at("13  (UNUSUAL.SVL)"), at("9  (HEAD13.SVL)"));
  // The file behind each line, whatever the line says.
  const auto items = ListFlowBenchTests(folder.path(), "Racing Heads", kByHeadWithFileName);
  for (const FlowBenchListItem& item : items.value())
    EXPECT_NE(item.line.find("(" + item.file + ")"), std::string::npos);
}

TEST_F(FlowBenchLibraryTest, GroupsThatAreNoFolderOfTheLibraryListNothing) {
  // Except for "Missing", these paths lead to folders that exist; "Street/.." is SVLDAT itself.
  // Existence alone is therefore not enough for a group to be listed.
  for (const char* group : {"Missing", "..", "", "Street/..", "../SVLDAT"})
    EXPECT_FALSE(ListFlowBenchTests(folder.path(), group, kByFileName)) << group;
  // Asking for an unknown group must not create its folder.
  EXPECT_FALSE(fs::exists(folder.path() / "SVLDAT" / "Missing"));
  EXPECT_EQ(
      InvalidGroupMessage("Customer", "Missing"),
      "This Customer Name (folder or directory name) is not valid:\r\r      SVLDAT/Missing\r\r"
      "Choose another.");
  fs::remove_all(folder.path() / "SVLDAT");
  EXPECT_TRUE(FlowBenchGroups(folder.path()).empty());
}

TEST_F(FlowBenchLibraryTest, PreviewCorrectsThePeakFlows) {
  FlowBenchTest test;
  ASSERT_EQ(ReadFlowBenchTest(folder.path() / "SVLDAT/Racing Heads/DERIVED.SVL", test),
            FlowBenchRefusal::kNone);
  // Flow goes with the square root of the pressure: the intake's 250 CFM at 28 inches becomes 250
  // * sqrt(10 / 28) = 149.4, and the exhaust's 170 becomes 101.6.
  const FlowBenchPreview preview = PreviewFlowBenchTest(test, "DERIVED.SVL", 10);
  EXPECT_EQ(preview.chosenFile, "Chosen File: DERIVED.SVL");
  EXPECT_EQ(preview.intake, "Intake:\r# Vlvs: 1\rVlv Dia: 2.0\rCFM:149.4 @.500\rStock port");
  EXPECT_EQ(preview.exhaust,
            "Exhaust:\r# Vlvs: 1\rVlv Dia: 1.60\rCFM:101.6 @.500\rExhaust as cast");
  EXPECT_EQ(preview.heading, "Preview  (max CFMs corrected to 10\")\rHead #: 10");
  EXPECT_EQ(preview.comments, test.testComments);
}

TEST_F(FlowBenchLibraryTest, EveryTestOfTheLibraryReadsOrIsRefused) {
  const std::pair<const char*, FlowBenchRefusal> files[] = {
      {"DERIVED.SVL", FlowBenchRefusal::kNone},
      {"HEAD13.SVL", FlowBenchRefusal::kNone},
      {"HEAD21.SVL", FlowBenchRefusal::kNone},
      {"HEAD38.SVL", FlowBenchRefusal::kNone},
      {"UNUSUAL.SVL", FlowBenchRefusal::kNone},
      {"NOHEAD.SVL", FlowBenchRefusal::kNone},
      {"LIFTS102.SVL", FlowBenchRefusal::kNone},
      {"OLDSIG.SVL", FlowBenchRefusal::kWrongSignature},
      {"CUT.SVL", FlowBenchRefusal::kEndedEarly},
      {"PORTS18.SVL", FlowBenchRefusal::kTooManyPorts},
      {"POINTS31.SVL", FlowBenchRefusal::kTooManyLiftPoints},
      {"readme.txt", FlowBenchRefusal::kWrongSignature}};
  FlowBenchTest head13;
  for (auto [name, refusal] : files) {
    FlowBenchTest test;
    EXPECT_EQ(ReadFlowBenchTest(folder.path() / "SVLDAT/Racing Heads" / name, test), refusal)
        << name;
    if (std::string(name) == "HEAD13.SVL") head13 = test;
  }
  // The three block lengths hold the same readings.
  for (const char* name : {"HEAD21.SVL", "HEAD38.SVL"}) {
    FlowBenchTest test;
    ReadFlowBenchTest(folder.path() / "SVLDAT/Racing Heads" / name, test);
    // This is the tenth point of the eighth port, so a block length wrong by one line would have
    // shifted it far off. Equal points also show that the extra lines of longer blocks are not
    // stored with the reading.
    EXPECT_EQ(test.ports[7].points[9], head13.ports[7].points[9]) << name;
  }

  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  FlowBenchTest lifts;
  ASSERT_EQ(ReadFlowBenchTest(folder.path() / "SVLDAT/Racing Heads/LIFTS102.SVL", lifts),
            FlowBenchRefusal::kNone);
  // The reader accepts this file and the later check refuses it, with a message that needs no
  // answer. It is the first of the two counted below.
  EXPECT_FALSE(CheckFlowBenchTest(lifts, "LIFTS102.SVL"));
  FlowBenchTest unusual;
  ReadFlowBenchTest(folder.path() / "SVLDAT/Racing Heads/UNUSUAL.SVL", unusual);
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(CheckFlowBenchTest(unusual, "UNUSUAL.SVL"));
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_NE(prompter.shown[1].text.find(" 10 or more data points"), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
