// Saving a test, describing it from its head and opening it again.
#include "results/test_results_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/result_rows.h"
#include "support/killed_process.h"
#include "support/every_choice_taken.h"
#include "support/failing_mover.h"
#include "support/file_lines.h"
#include "support/listing_prompter.h"
#include "support/names_leading_out.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

const TestLocation kDyno{TestPlace::Library, "DYNO1", "T1"};

class TestResultsFileTest : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    ShowCalcResults(Context());
    fs::create_directories(home.path() / "SAVEDDTA" / "DYNO1");
  }
  std::vector<std::string> Lines(const char* relative) { return CrLfLines(home.Read(relative)); }
};

TEST_F(TestResultsFileTest, NinePointRunWritesItsThreeFiles) {
  ASSERT_EQ(shell.CurrentComponent, kSavedTestShown);
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "warm day, new cam"));
  // The whole engine was saved as the test's specs; the results shown stay
  // in front.
  EXPECT_EQ(shell.CurrentComponent, kSavedTestShown);
  const auto lines = Lines("SAVEDDTA/DYNO1/T1.DAT");
  ASSERT_GT(lines.size(), 516u);
  EXPECT_EQ(lines[0], "VMPRO-QRV-DAT*3.30");
  EXPECT_EQ(lines[1], " 50 ");
  EXPECT_EQ(lines[2], " 9 ");
  EXPECT_EQ(lines[3], " 2500 ");
  EXPECT_EQ(lines[4], " 3000 ");
  EXPECT_EQ(lines[5], "warm day, new cam");
  EXPECT_EQ(lines[6], "Engine RPM");
  EXPECT_EQ(lines[7], "2500    ");
  // 6 head lines and rows 0..50 of 10 cells: the Special Calculations start
  // on line 517.
  EXPECT_EQ(lines[516], "Special line 2" + std::string(61, ' '));
  EXPECT_EQ(lines[516 + 32], "Special line 34" + std::string(60, ' '));
  EXPECT_EQ(lines[516 + 33], "");
  EXPECT_EQ(lines[516 + 34], "-99999");
  // The notes panel is dark red: 6500 RPM takes the piston speed very high.
  EXPECT_EQ(lines.back(), " 128 ");
  EXPECT_EQ(lines[lines.size() - 2], "0");

  EXPECT_EQ(home.Read("SAVEDDTA/DYNO1/T1.PLT"), *ReadFileBytes(CycleDataPath(programFolder)));
  EXPECT_EQ(home.Read("SAVEDDTA/DYNO1/T1.SPC"), home.Read("CURENGPR.QRV"));
  EXPECT_EQ(shell.ChosenPath, (home.path() / "SAVEDDTA/DYNO1/T1.DAT").string());
  for (const auto& entry : fs::directory_iterator(home.path() / "SAVEDDTA" / "DYNO1")) {
    EXPECT_FALSE(IsStagingName(entry.path().filename().string())) << entry.path();
  }
}

TEST_F(TestResultsFileTest, DescriptionSummarisesTheHead) {
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "warm day"));
  auto d = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/T1.DAT");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->rows, 50);
  EXPECT_EQ(d->rpmCount, 9);
  EXPECT_EQ(d->description, "warm day");
  EXPECT_EQ(d->summary, "Test saved on " + d->date + " consisting of 9 RPMs, 2500 - 6500");
  EXPECT_EQ(d->fullText, d->summary + "\r\rwarm day");
  EXPECT_NE(d->date.find('/'), std::string::npos);
}

TEST_F(TestResultsFileTest, OnePointTestHasNoRange) {
  results->RpmPointCount = 1;
  ShowCalcResults(Context());
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, ""));
  EXPECT_EQ(Lines("SAVEDDTA/DYNO1/T1.DAT")[4], " 0 ");
  auto d = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/T1.DAT");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->summary, "Test saved on " + d->date + " consisting of 1 RPM, 2500");
}

TEST_F(TestResultsFileTest, DescribingWhatIsNoTestSaysSo) {
  home.Write("SAVEDDTA/DYNO1/X.DAT", "VMPRO-QRV-DAT 3.30\r\n 50 \r\n");
  auto d = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/X.DAT");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->date, "-1");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(" is not an Velmora 'Pro' data file or is not readable."),
            std::string::npos);
  EXPECT_FALSE(DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/NONE.DAT"));
}

TEST_F(TestResultsFileTest, DescribingAHeadWithRpmsNoRunHasSaysSo) {
  const struct {
    const char* points;
    const char* first;
    const char* second;
  } cases[] = {{"9", "-2500", "3000"},
               {"9", "2500", "32000"},
               {"400", "2500", "3000"},
               {"-3", "2500", "3000"},
               {"9", "3000", "-30000"},
               // Lines no run writes: the RPMs would run 2500, 0, -2500 ...
               {"9", "2500", "3000 00"},
               {"9", "2500", "99999"},
               {"2", "2500", "0"},
               {"9", "1e9", "3000"},
               {"1e9", "2500", "3000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.points) + " " + c.first + " " + c.second);
    prompter.shown.clear();
    home.Write("SAVEDDTA/DYNO1/X.DAT", std::string("VMPRO-QRV-DAT*3.30\r\n 50 \r\n ") +
                                           c.points + " \r\n " + c.first + " \r\n " + c.second +
                                           " \r\nodd\r\n");
    auto d = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/X.DAT");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->date, "-1");
    EXPECT_EQ(d->summary, "");
    ASSERT_EQ(prompter.shown.size(), 1u);
  }
}

TEST_F(TestResultsFileTest, LoadingPutsTheTestBackAndItSavesAgain) {
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "warm day"));
  const std::string savedNotes = view.Notes.NotesText;
  const PeakSummary savedPeaks = view.Peaks;
  const std::string savedTable = results->ResultsTable[5][row::PowerRow];

  // Another run's results are shown when the test is opened.
  FillChainRun(2, 3);
  ShowCalcResults(Context());
  fs::remove(CycleDataPath(programFolder));
  ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));

  EXPECT_EQ(shell.ChainFlag, 0);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(results->RpmPointCount, 9);
  EXPECT_EQ(grid.Rows(), 60);
  EXPECT_EQ(grid.Text(0, 0), "Engine RPM");
  EXPECT_EQ(results->ResultsTable[5][row::PowerRow], savedTable);
  EXPECT_FALSE(ResultCellWritten(*results, 1, row::SurgePercentRow));
  EXPECT_EQ(view.Peaks.PeakTorque, savedPeaks.PeakTorque);
  EXPECT_EQ(view.Peaks.PeakPowerRpm, savedPeaks.PeakPowerRpm);
  EXPECT_EQ(view.Notes.NotesText, savedNotes);
  EXPECT_EQ(results->SpecialCalcLines[2].substr(0, 14), "Special line 2");
  EXPECT_EQ(results->SpecialCalcLines[32].substr(0, 15), "Special line 32");
  EXPECT_EQ(results->SpecialCalcLines[33], std::string(75, ' '));
  EXPECT_EQ(shell.TestTitle, "Saved Data [DYNO1\\T1]");
  EXPECT_EQ(shell.ResultsState, kResultsSavedTest);
  EXPECT_EQ(shell.CurrentComponent, kSavedTestShown);
  EXPECT_EQ(view.ResultsShownFlag, 1);
  EXPECT_EQ(view.AskRetrieveSpecsFlag, 1);
  ASSERT_TRUE(view.ShownTest);
  EXPECT_EQ(view.ShownTest->folder, "DYNO1");
  EXPECT_EQ(view.ShownTest->name, "T1");
  // The test's cycles are the cycle data now.
  EXPECT_EQ(*ReadFileBytes(CycleDataPath(programFolder)), home.Read("SAVEDDTA/DYNO1/T1.PLT"));

  // Saved again under another name, it is the same file: the box keeps the
  // one empty line before its marker instead of gaining one with each save.
  ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T2"}, "warm day"));
  EXPECT_EQ(shell.CurrentComponent, kSavedTestShown);
  const auto first = Lines("SAVEDDTA/DYNO1/T1.DAT");
  const auto second = Lines("SAVEDDTA/DYNO1/T2.DAT");
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
}

// A user folder of the library that is a link the user made to a folder
// elsewhere takes its tests there, as a plain folder does: the three files,
// and nothing else, land where the link leads.
TEST_F(TestResultsFileTest, AFolderLinkedElsewhereTakesItsTestThere) {
  TempFolder outside;
  PlantLinksOut(home.path() / "SAVEDDTA", outside.path());
  prompter.shown.clear();
  EXPECT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "OUTDIR", "T1"}, "warm day"));
  EXPECT_TRUE(prompter.shown.empty());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(outside.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"T1.DAT", "T1.PLT", "T1.SPC", "x"}));
  EXPECT_TRUE(fs::is_symlink(home.path() / "SAVEDDTA" / "OUTDIR"));
}

// A single run that failed after showing points keeps its table as any
// run's, so that every reader opens it, and its failure among the findings
// of its spare row: put back, it tells the failure as its run told it.
TEST_F(TestResultsFileTest, AFailedRunShowingPointsKeepsItsTableAndItsFailure) {
  const RunStatus cases[] = {{RunFailure::StoppedOnError},
                             {RunFailure::UnusableCamOrFlowTable},
                             {RunFailure::Abandoned},
                             RunStatus::TurbochargerFailedAt(3)};
  for (const RunStatus& status : cases) {
    SCOPED_TRACE(static_cast<int>(status.failure));
    results->Status = status;
    ShowCalcResults(Context());
    const ResultNotes notes = view.Notes;
    ASSERT_TRUE(SaveTestResults(Context(), kDyno, "failed"));
    const auto lines = Lines("SAVEDDTA/DYNO1/T1.DAT");
    ASSERT_GT(lines.size(), 516u);
    EXPECT_EQ(lines[1], " 50 ");
    EXPECT_EQ(lines[2], " 9 ");
    EXPECT_EQ(lines[6], "Engine RPM");
    EXPECT_EQ(lines[6 + 50 * 10].rfind("Run findings|failed=", 0), 0u) << lines[6 + 50 * 10];
    EXPECT_EQ(lines[516], "Special line 2" + std::string(61, ' '));

    results->Status = {};
    FillNinePointRun();
    ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));
    EXPECT_EQ(results->Status, status);
    EXPECT_EQ(results->ResultRowCount, 50);
    EXPECT_EQ(view.Notes.NotesText, notes.NotesText);
    EXPECT_EQ(view.Notes.NotesSummary, notes.NotesSummary);
  }
}

// A failed run without a point to show keeps its failure's code for its
// rows, as every release has, and such a file is not opened.
TEST_F(TestResultsFileTest, AFailedRunWithoutPointsStoresItsCodeAndIsNotOpenedAgain) {
  results->Status = RunStatus::TurbochargerFailedAt(1);
  results->RpmPointCount = 0;
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "failed"));
  const auto lines = Lines("SAVEDDTA/DYNO1/T1.DAT");
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[1], "-1 ");
  EXPECT_EQ(lines[2], " 0 ");
  // No grid rows: the Special Calculations follow the description.
  EXPECT_EQ(lines[6], "Special line 2" + std::string(61, ' '));

  prompter.shown.clear();
  EXPECT_FALSE(LoadTestFile(Context(), kDyno, "DAT"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Test has incorrect data format");
}

TEST_F(TestResultsFileTest, TestWhoseCyclesCanNotBeRetrievedShowsNoOtherRunsCycles) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const fs::path plt = home.path() / "SAVEDDTA/DYNO1/T1.PLT";
  const Case cases[] = {
      {"no cycle file", [&] { fs::remove(plt); }},
      {"cycle file unreadable",
       [&] {
         fs::remove(plt);
         fs::create_directories(plt / "x");
       }},
      {"copy fails",
       [&] { fs::create_directories(StagingPath(CycleDataPath(programFolder)) / "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(plt);
    fs::remove_all(StagingPath(CycleDataPath(programFolder)));
    ASSERT_TRUE(SaveTestResults(Context(), kDyno, "warm day"));
    // Another run's cycles are the cycle data when the test is opened.
    ASSERT_TRUE(SaveFileAtomic(CycleDataPath(programFolder), "another run's cycles"));
    c.spoil();
    prompter.shown.clear();
    ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));
    EXPECT_NE(ReadFileBytes(CycleDataPath(programFolder)).value_or(""), "another run's cycles");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("The cycle data of the test DYNO1\\T1 could not be"),
              std::string::npos);
    EXPECT_EQ(shell.TestTitle, "Saved Data [DYNO1\\T1]");
  }
}

TEST_F(TestResultsFileTest, LoadedTitlesTellSuperchargedAndInjectedEngines) {
  shell.SuperchargedFlag = 1;
  shell.FuelInjectedFlag = 1;
  ShowCalcResults(Context());
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, ""));
  shell.SuperchargedFlag = 0;
  shell.FuelInjectedFlag = 0;
  ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));
  EXPECT_EQ(shell.SuperchargedFlag, 1);
  EXPECT_EQ(shell.FuelInjectedFlag, 1);
}

TEST_F(TestResultsFileTest, ChainTestLoadsWithItsChainFlag) {
  FillChainRun(4, 3);
  ShowCalcResults(Context());
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "spark sweep"));
  EXPECT_TRUE(fs::exists(home.path() / "SAVEDDTA/DYNO1/T1.CHN"));
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA/DYNO1/T1.PLT"));
  EXPECT_EQ(Lines("SAVEDDTA/DYNO1/T1.CHN")[0], "VMPRO-QRV-CHN*3.30");
  // Chain notes keep the system's text colour, stored negative.
  EXPECT_EQ(Lines("SAVEDDTA/DYNO1/T1.CHN").back(), "-2147483640 ");

  auto d = DescribeTestFile(home.path() / "SAVEDDTA/DYNO1/T1.CHN");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->summary, "Chain Test saved on " + d->date +
                            " consisting of 3 RPMs, 3000 - 5000   4 conditions tested starting "
                            "with SPK=30 ");

  shell.ChainFlag = 0;
  ASSERT_TRUE(LoadTestFile(Context(), kDyno, "CHN"));
  EXPECT_EQ(shell.ChainFlag, 5);
  EXPECT_EQ(results->ResultRowCount, 13);
  EXPECT_EQ(grid.Rows(), 111);
  EXPECT_EQ(results->ResultRowTitles[2], "SPK=30    Tq");
  EXPECT_EQ(view.PeakLabel, "Not available for\rchain calculations");
}

struct Refusal {
  const char* name;
  std::string bytes;
  const char* extension;
  const char* message;
};

std::string Head(const char* kind, int rows, int points) {
  return std::string(kind) + "\r\n " + std::to_string(rows) + " \r\n " + std::to_string(points) +
         " \r\n 2500 \r\n 3000 \r\ndescription\r\n";
}

TEST_F(TestResultsFileTest, DamagedTestsAreRefusedAndTheShownResultsStay) {
  const std::string grid9 = "Engine RPM\r\n2500\r\n3000\r\nBrk Tq\r\n300\r\n310\r\n";
  const Refusal cases[] = {
      {"blank for asterisk", Head("VMPRO-QRV-DAT 3.30", 2, 2) + grid9, "DAT",
       "This is not an Velmora Pro test file"},
      {"single run opened as chain", Head("VMPRO-QRV-DAT*3.30", 2, 2) + grid9, "CHN",
       "This is not an Velmora Pro test file"},
      {"more rows than a single run's grid", Head("VMPRO-QRV-DAT*3.30", 60, 2) + grid9, "DAT",
       "Test has incorrect data format"},
      {"more rows than a chain grid", Head("VMPRO-QRV-CHN*3.30", 111, 2) + grid9, "CHN",
       "Test has incorrect data format"},
      {"too many columns", Head("VMPRO-QRV-DAT*3.30", 2, 21) + grid9, "DAT",
       "Test has incorrect data format"},
      {"negative columns", Head("VMPRO-QRV-DAT*3.30", 2, -1) + grid9, "DAT",
       "Test has incorrect data format"},
      {"no RPM row", Head("VMPRO-QRV-DAT*3.30", 2, 2) + "RPM\r\n2500\r\n3000\r\n", "DAT",
       "Test has incorrect data format"},
  };
  const std::string shownTitle = "Test Results [Untitled]";
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.shown.clear();
    home.Write(std::string("SAVEDDTA/DYNO1/BAD.") + c.extension, c.bytes);
    EXPECT_FALSE(LoadTestFile(Context(), {TestPlace::Library, "DYNO1", "BAD"}, c.extension));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_EQ(grid.Text(1, 4), "401.0   ");
    EXPECT_EQ(results->RpmPointCount, 9);
    EXPECT_EQ(shell.ChainFlag, 0);
    EXPECT_EQ(shell.TestTitle, shownTitle);
  }
}

TEST_F(TestResultsFileTest, ExtraLinesBeforeTheGridArePassedOver) {
  const std::string bytes = Head("VMPRO-QRV-DAT*3.31", 2, 2) +
                            "a later item\r\nanother\r\nEngine RPM\r\n2500\r\n3000\r\nBrk Tq, ft "
                            "lb\r\n300\r\n310\r\nspare\r\n\r\n\r\n";
  home.Write("SAVEDDTA/DYNO1/NEW.DAT", bytes);
  ASSERT_TRUE(LoadTestFile(Context(), {TestPlace::Library, "DYNO1", "NEW"}, "DAT"));
  EXPECT_EQ(grid.Text(1, 2), "310");
  EXPECT_EQ(view.Peaks.PeakTorqueRpm, " 3000");
  // The file ends after its cells: an empty box, notes rebuilt.
  EXPECT_EQ(view.SpecialCalcText, "");
}

TEST_F(TestResultsFileTest, FailedSaveKeepsTheTestSavedBefore) {
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "first"));
  const std::string before = home.Read("SAVEDDTA/DYNO1/T1.DAT");
  // Folders stand under every name the results file's staging copy could
  // take.
  testing::TakeEveryChoice(home.path() / "SAVEDDTA/DYNO1/T1.DAT", kStagingSuffix);
  shell.ChosenPath = "kept";
  EXPECT_FALSE(SaveTestResults(Context(), kDyno, "second"));
  EXPECT_EQ(home.Read("SAVEDDTA/DYNO1/T1.DAT"), before);
  EXPECT_EQ(shell.ChosenPath, "kept");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_NE(prompter.shown.back().text.find("could not be saved"), std::string::npos);
}

// A user's files under names the save chooses itself (a staged name, a
// set-aside name, a record's name, one choice or a chain of them), beside
// a test saved before or none: the save goes through under the next free
// names, says nothing, and leaves the user's files byte for byte and none
// of its own names behind.
TEST_F(TestResultsFileTest, AUsersFileUnderANameTheSaveChoosesGivesWayAndStays) {
  const fs::path d = home.path() / "SAVEDDTA/DYNO1";
  std::vector<std::vector<std::string>> variants;
  for (const std::string name :
       {"T1.DAT,velmora-staging", "T1.SPC,velmora-staging", "T1.PLT,velmora-staging",
        "T1.DAT,velmora-staging,velmora-changing", "T1.SPC,velmora-staging,velmora-changing",
        "T1.PLT,velmora-staging,velmora-changing", "T1.DAT,velmora-changing",
        "T1.DAT,velmora-changing,velmora-staging", "T1.DAT,velmora-previous",
        "T1.SPC,velmora-previous", "T1.PLT,velmora-previous"})
    variants.push_back({name});
  // A chain of taken choices of each name, and names that look like ours.
  variants.push_back({"T1.DAT,velmora-staging", "T1.DAT,2,velmora-staging",
                      "T1.DAT,3,velmora-staging,velmora-changing", "T1.DAT,velmora-previous",
                      "T1.DAT,2,velmora-previous", "T1.DAT,velmora-changing",
                      "T1.DAT,2,velmora-changing", "T1.DAT,3,velmora-changing,velmora-staging",
                      "T1.DAT,02,velmora-staging", "T1.DAT,1,velmora-previous"});
  for (const bool earlier : {false, true}) {
    for (const std::vector<std::string>& names : variants) {
      SCOPED_TRACE(names.front() + " and " + std::to_string(names.size() - 1) + " more" +
                   (earlier ? ", a test saved before" : ", none saved before"));
      fs::remove_all(d);
      fs::create_directories(d);
      if (earlier) {
        ASSERT_TRUE(SaveTestResults(Context(), kDyno, "first"));
      }
      for (const std::string& name : names)
        home.Write("SAVEDDTA/DYNO1/" + name, "the user's " + name);
      prompter.shown.clear();
      ASSERT_TRUE(SaveTestResults(Context(), kDyno, "second"));
      EXPECT_TRUE(prompter.shown.empty());
      EXPECT_NE(home.Read("SAVEDDTA/DYNO1/T1.DAT").find("second"), std::string::npos);
      std::map<std::string, std::string> expected;
      for (const std::string& name : names) expected[name] = "the user's " + name;
      for (const char* file : {"T1.DAT", "T1.SPC", "T1.PLT"})
        expected[file] = home.Read(std::string("SAVEDDTA/DYNO1/") + file);
      EXPECT_EQ(FolderListing(d), expected);
    }
  }
}

// Every choice of several names the save writes taken by the user's files:
// its one refusal names the first of each, so that moving them once lets
// the save go through, and the folder stays as it was, also while the
// refusal is on the screen.
TEST_F(TestResultsFileTest, ARefusedSaveNamesEveryFileInTheWayAtOnce) {
  const fs::path d = home.path() / "SAVEDDTA/DYNO1";
  fs::create_directories(d);
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "first"));
  const std::string users = "the user's";
  testing::TakeEveryChoice(d / "T1.DAT", kStagingSuffix, &users);
  testing::TakeEveryChoice(d / "T1.SPC", kSetAsideSuffix, &users);
  testing::TakeEveryChoice(d / "T1.DAT", kFileSetRecordSuffix, &users);
  const std::map<std::string, std::string> before = FolderListing(d);
  const auto changed = fs::last_write_time(d);
  ListingPrompter user(d);
  {
    ScopedPrompter reading(user);
    EXPECT_FALSE(SaveTestResults(Context(), kDyno, "second"));
  }
  EXPECT_EQ(FolderListing(d), before);
  EXPECT_EQ(fs::last_write_time(d), changed) << "something was written and taken away";
  ASSERT_EQ(user.listings.size(), 1u);
  EXPECT_EQ(user.listings[0], before) << "while the refusal is shown";
  const std::string& text = user.scripted.shown[0].text;
  EXPECT_NE(text.find("the files T1.DAT,velmora-staging, T1.SPC,velmora-previous and "
                      "T1.DAT,velmora-changing are in the way (rename or move them, and try "
                      "again)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("The test saved before under this name is as it was."), std::string::npos)
      << text;
  const std::vector<std::string> names = {"T1.DAT,velmora-staging", "T1.SPC,velmora-previous",
                                          "T1.DAT,velmora-changing"};
  for (const std::string& name : names) fs::rename(d / name, home.path() / name);
  EXPECT_TRUE(SaveTestResults(Context(), kDyno, "second"));
}

// A leftover of an earlier save of the program's own under a staged name is
// not in the way: the save takes it away and goes on.
TEST_F(TestResultsFileTest, AStagedLeftoverOfTheProgramsOwnGivesWay) {
  const fs::path d = home.path() / "SAVEDDTA/DYNO1";
  const fs::path leftover = StagingPath(d / "T1.SPC");
  // Left by an earlier run of the program, gone since with its lock.
  ASSERT_EQ(testing::RunInOwnProcess([&] {
              if (!WriteStagedFile(StagingPath(d / "T1.SPC"), "an earlier save's")) ::_exit(1);
            }),
            testing::WorkEnd::Finished);
  ASSERT_TRUE(fs::exists(leftover));
  EXPECT_TRUE(SaveTestResults(Context(), kDyno, "second"));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_NE(home.Read("SAVEDDTA/DYNO1/T1.SPC"), "an earlier save's");
}

TEST_F(TestResultsFileTest, ASaveFailingAtAnyReplacementLeavesTheOldTestWhole) {
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "first"));
  const char* files[] = {"SAVEDDTA/DYNO1/T1.DAT", "SAVEDDTA/DYNO1/T1.PLT", "SAVEDDTA/DYNO1/T1.SPC"};
  std::vector<std::string> before;
  for (const char* f : files) before.push_back(home.Read(f));
  // A second run of a different engine, so every file would change.
  engine.SpecStore[slot::Bore] = "4.125";
  {
    std::ofstream cycle(CycleDataPath(programFolder), std::ios::binary | std::ios::app);
    cycle << "more cycle data";
  }
  // Three moves set the old files aside, three put the new ones in place.
  for (int failAt = 1; failAt <= 6; ++failAt) {
    SCOPED_TRACE(failAt);
    FailingMover mover(failAt);
    prompter.shown.clear();
    EXPECT_FALSE(SaveTestResults(Context(), kDyno, "second", &mover));
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(home.Read(files[i]), before[i]);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& text = prompter.shown[0].text;
    EXPECT_NE(text.find("the disk is full"), std::string::npos) << text;
    EXPECT_NE(text.find("The test saved before under this name is as it was."),
              std::string::npos)
        << text;
    // Nothing staged or set aside is left behind.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         fs::directory_iterator(home.path() / "SAVEDDTA" / "DYNO1"))
      ++count;
    EXPECT_EQ(count, 3u);
  }
  FailingMover never(0);
  EXPECT_TRUE(SaveTestResults(Context(), kDyno, "second", &never));
  EXPECT_EQ(never.moves(), 6);
  EXPECT_NE(home.Read(files[0]), before[0]);
  EXPECT_NE(home.Read(files[1]), before[1]);
  EXPECT_NE(home.Read(files[2]), before[2]);
}

TEST_F(TestResultsFileTest, NamesThatLeaveTheLibraryAreNeverWritten) {
  EXPECT_FALSE(SaveTestResults(Context(), {TestPlace::Library, "", ""}, "x"));
  EXPECT_FALSE(SaveTestResults(Context(), {TestPlace::History, "", "7"}, "x"));
  for (const char* name : {"..", "../X", "A/B", "A\\B", "C:X", "A.B", "NINECHARS"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SaveTestResults(Context(), {TestPlace::Library, "", name}, "x"));
    EXPECT_FALSE(SaveTestResults(Context(), {TestPlace::Library, name, "T"}, "x"));
  }
  EXPECT_FALSE(fs::exists(home.path() / "X.DAT"));
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA" / "T.DAT"));
}

}  // namespace
}  // namespace vm::testing
