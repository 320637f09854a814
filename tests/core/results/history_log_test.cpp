// The history log: formats, the entry a run gets, the slot it pushes out,
// its number and its test, and the configuration written after it.
#include "results/history_log.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "results/history_format.h"
#include "results/results_display.h"
#include "settings/config_file.h"
#include "support/locked_folder.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

TEST(HistoryFormat, ByMagnitude) {
  const std::pair<float, const char*> cases[] = {
      {123.6f, "124"},  {100, "100.0"}, {100.04f, "100"},   {42.34f, "42.3"},  {10, "10.00"},
      {10.01f, "10.0"}, {0.5f, ".50"},  {-3.256f, "-3.26"}, {-250, "-250.00"}, {0, ".00"}};
  for (auto [value, text] : cases) EXPECT_EQ(FormatByMagnitude(value), text) << value;
}

TEST(HistoryFormat, Difference) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"250", "247.4", "3"},  {"99.5", "120", "-20.5"}, {"5", "", "5.00"},
      {"12.0", "12.0", ".0"}, {"100", "100", "0"},      {"300", "9", "291.00"}};
  for (auto [first, second, text] : cases) {
    EXPECT_EQ(FormatDifference(first, second), text) << first << " - " << second;
  }
}

TEST(HistoryFormat, Titles) {
  std::tm t{};
  t.tm_year = 106;
  t.tm_mon = 3;
  t.tm_mday = 20;
  t.tm_wday = 4;
  t.tm_hour = 14;
  t.tm_min = 5;
  EXPECT_EQ(HistoryTitle(t, "Untitled"), "Thu Apr 20 06  2:05 pm: Untitled");
  EXPECT_EQ(HistoryGraphTitle(t, "Untitled"), "2:05 pm Untitled");
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(HistoryTitle(t, twenty), "Thu Apr 20 06  2:05 pm: " + twenty);
  EXPECT_EQ(HistoryGraphTitle(t, twenty), "2:05 pm ABCDEFGHIJKLMNOP");
  t.tm_hour = 0;
  EXPECT_EQ(HistoryGraphTitle(t, "X"), "12:05 am X");
}

TEST(HistoryLog, TheEngineNameIsTheGraphTitleAfterItsTime) {
  HistoryIndex index;
  const char* const titles[][2] = {{"2:05 pm V8 STREET.QRV", "V8 STREET.QRV"},
                                   {"12:05 am X", "X"},
                                   {"My own title", "My own title"},
                                   {"", ""}};
  for (int i = 0; i < 4; ++i) index.HistoryGraphTitles[static_cast<std::size_t>(i)] = titles[i][0];
  for (int i = 0; i < 4; ++i) EXPECT_EQ(HistoryEngineName(index, i), titles[i][1]) << i;
  EXPECT_EQ(HistoryEngineName(index, -1), "");
  // The entry's own title keeps the whole name, unless the user retitled it.
  index.HistoryTitles[0] = "Thu Apr 20 06  2:05 pm: V8 STREET.QRV";
  index.HistoryTitles[1] = "Warm day run: cool";
  EXPECT_EQ(HistoryEngineName(index, 0), "V8 STREET.QRV");
  EXPECT_EQ(HistoryEngineName(index, 1), "X");
}

class HistoryLogTest : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.ComponentFileNames[0] = "Untitled";
  }
  // A log of `count` entries numbered from `firstNumber` up, titled by slot.
  void FillLog(int count, int firstNumber = 0) {
    for (int i = 0; i < count; ++i) {
      char number[8];
      std::snprintf(number, sizeof number, "%02d", firstNumber + i);
      config.History.HistoryTitles[i] = "run " + std::to_string(i);
      config.History.HistoryFileNumbers[i] = number;
    }
  }
};

TEST_F(HistoryLogTest, FirstRunFillsEntryZeroAndWritesItsTest) {
  ASSERT_TRUE(AddToHistoryLog(Context()));
  const HistoryIndex& h = config.History;
  EXPECT_EQ(h.HistoryTitles[0], "Thu Apr 20 06  2:05 pm: Untitled");
  EXPECT_EQ(h.HistoryGraphTitles[0], "2:05 pm Untitled");
  EXPECT_EQ(h.HistoryFileNumbers[0], "00");
  EXPECT_EQ(h.HistoryPeakTorques[0], "405");
  EXPECT_EQ(h.HistoryPeakTorqueRpms[0], " 4500");
  EXPECT_EQ(h.HistoryCycleRpms[0], "4500");
  EXPECT_EQ(h.HistoryPeakPowerRpms[0], " 6000");
  EXPECT_EQ(h.HistoryPeakPowers[0], FormatByMagnitude(view.Peaks.PeakPower));
  EXPECT_EQ(h.HistoryAvgTorques[0], FormatByMagnitude(view.Peaks.AvgTorque));
  EXPECT_EQ(h.HistoryKeepFlags[0], 0);
  EXPECT_EQ(h.HistoryGraphFlags[0], 0);
  EXPECT_TRUE(h.HistoryTitles[1].empty());
  for (const char* file : {"HISTORY/00.DAT", "HISTORY/00.SPC", "HISTORY/00.PLT"}) {
    EXPECT_TRUE(fs::exists(home.path() / file)) << file;
  }
  EXPECT_NE(home.Read("HISTORY/00.DAT").find("\r\nHistory Log\r\n"), std::string::npos);

  // The configuration file holds the entry.
  ConfigData read;
  EngineData scratch;
  ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
  EXPECT_EQ(read.History.HistoryTitles[0], h.HistoryTitles[0]);
  EXPECT_EQ(read.History.HistoryFileNumbers[0], "00");
  EXPECT_EQ(read.History.HistoryCycleRpms[0], "4500");
}

// The configuration kept elsewhere through a link, absolute, relative or a
// chain of two: the run's entry goes into the file the link leads to, and
// the link stays as it was.
TEST_F(HistoryLogTest, AConfigurationKeptThroughALinkTakesTheEntryWhereTheLinkLeads) {
  const fs::path config = home.path() / "VMPCNFG.QRV";
  ASSERT_TRUE(ReadWriteConfig(0, this->config, engine, home.path()));
  home.Write("elsewhere/settings", *ReadFileBytes(config));
  fs::remove(config);
  fs::create_symlink(home.path() / "elsewhere" / "settings", home.path() / "elsewhere" / "chain");
  const fs::path links[] = {home.path() / "elsewhere" / "settings", "elsewhere/settings",
                            home.path() / "elsewhere" / "chain"};
  for (const fs::path& link : links) {
    SCOPED_TRACE(link);
    fs::remove(config);
    fs::create_symlink(link, config);
    this->config.History = HistoryIndex{};
    ASSERT_TRUE(AddToHistoryLog(Context()));
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(config)));
    EXPECT_EQ(fs::read_symlink(config), link);
    ConfigData read;
    EngineData scratch;
    ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
    EXPECT_EQ(read.History.HistoryTitles[0], this->config.History.HistoryTitles[0]);
    EXPECT_FALSE(read.History.HistoryTitles[0].empty());
  }
  EXPECT_FALSE(fs::exists(home.path() / "elsewhere" / "settings,velmora-staging"));
}

TEST_F(HistoryLogTest, FullLogLosesItsOldestAndReusesItsNumber) {
  FillLog(25);
  ASSERT_TRUE(AddToHistoryLog(Context()));
  const HistoryIndex& h = config.History;
  for (int i = 1; i < 25; ++i) EXPECT_EQ(h.HistoryTitles[i], "run " + std::to_string(i - 1));
  EXPECT_EQ(h.HistoryFileNumbers[0], "24");
  EXPECT_TRUE(h.HistoryTitles[25].empty());
}

TEST_F(HistoryLogTest, KeptOldestEntryStaysAndTheOneBeforeGoes) {
  FillLog(25);
  config.History.HistoryKeepFlags[24] = 1;
  config.History.HistoryKeepFlags[3] = 1;
  ASSERT_TRUE(AddToHistoryLog(Context()));
  const HistoryIndex& h = config.History;
  EXPECT_EQ(h.HistoryTitles[24], "run 24");
  EXPECT_EQ(h.HistoryTitles[23], "run 22");
  EXPECT_EQ(h.HistoryTitles[4], "run 3");
  EXPECT_EQ(h.HistoryKeepFlags[4], 1);
  EXPECT_EQ(h.HistoryFileNumbers[0], "23");
}

TEST_F(HistoryLogTest, EveryEntryKeptDropsTheOldestKeptEntry) {
  FillLog(25);
  for (int i = 0; i < 25; ++i) config.History.HistoryKeepFlags[i] = 1;
  ASSERT_TRUE(AddToHistoryLog(Context()));
  const HistoryIndex& h = config.History;
  // The newest kept entry moves down whole, files and mark; the oldest goes.
  EXPECT_EQ(h.HistoryTitles[1], "run 0");
  EXPECT_EQ(h.HistoryFileNumbers[1], "00");
  EXPECT_EQ(h.HistoryKeepFlags[1], 1);
  EXPECT_EQ(h.HistoryTitles[24], "run 23");
  EXPECT_EQ(h.HistoryFileNumbers[0], "24");
  EXPECT_EQ(h.HistoryKeepFlags[0], 0);
}

TEST_F(HistoryLogTest, EveryEntryButTheNewestKeptReplacesTheNewest) {
  FillLog(25);
  for (int i = 1; i < 25; ++i) config.History.HistoryKeepFlags[i] = 1;
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryTitles[1], "run 1");
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "00");
}

TEST_F(HistoryLogTest, EntriesPastAShortenedLogKeepTheirFiles) {
  // A log of 50 made shorter to 25: entries 25..49, hidden, hold the low
  // numbers 00..24 and keep them; no new run is given one of them.
  FillLog(50);
  for (int i = 0; i < 50; ++i) {
    config.History.HistoryFileNumbers[i] = FormatMask((i + 25) % 50, "00");
  }
  prefs.HistoryCount = 25;
  for (int run = 0; run < 30; ++run) {
    ASSERT_TRUE(AddToHistoryLog(Context()));
    const double number = LeadingNumber(config.History.HistoryFileNumbers[0]);
    EXPECT_GE(number, 25) << "run " << run;
  }
  EXPECT_EQ(config.History.HistoryTitles[30], "run 30");
  EXPECT_EQ(config.History.HistoryFileNumbers[30], "05");
  std::set<std::string> numbers;
  for (int i = 0; i < 50; ++i) numbers.insert(config.History.HistoryFileNumbers[i]);
  EXPECT_EQ(numbers.size(), 50u);
}

TEST_F(HistoryLogTest, NumbersInUseAreSkippedAndOddOnesIgnored) {
  FillLog(3, 0);  // 00, 01, 02 in slots 0..2
  config.History.HistoryFileNumbers[2] = "x1";
  config.History.HistoryFileNumbers[1] = "00";
  ASSERT_TRUE(AddToHistoryLog(Context()));
  // Slots 1..3 now hold 00, 00 and x1: 01 is the lowest number free.
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "01");
}

TEST_F(HistoryLogTest, EmptyNewestEntryIsReplacedWithoutMoving) {
  FillLog(4);
  config.History.HistoryFileNumbers[0] = "  ";
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryTitles[1], "run 1");
  EXPECT_EQ(config.History.HistoryTitles[0], "Thu Apr 20 06  2:05 pm: Untitled");
}

TEST_F(HistoryLogTest, TestsTheIndexLostKeepTheirFiles) {
  // A new index (the old configuration was damaged) over a History folder
  // that still holds tests 00..02 and 04: new runs take other numbers.
  for (const char* name : {"00", "01", "02", "04"}) {
    home.Write(std::string("HISTORY/") + name + ".DAT", std::string("old test ") + name);
  }
  home.Write("HISTORY/05.PLT", "old cycles");
  std::vector<std::string> given;
  for (int run = 0; run < 3; ++run) {
    ASSERT_TRUE(AddToHistoryLog(Context()));
    given.push_back(config.History.HistoryFileNumbers[0]);
  }
  EXPECT_EQ(given, (std::vector<std::string>{"03", "06", "07"}));
  for (const char* name : {"00", "01", "02", "04"}) {
    EXPECT_EQ(home.Read(std::string("HISTORY/") + name + ".DAT"), std::string("old test ") + name);
  }
  EXPECT_EQ(home.Read("HISTORY/05.PLT"), "old cycles");
}

TEST_F(HistoryLogTest, DroppedEntryGivesItsFilesToTheNewRun) {
  FillLog(25);
  for (int i = 0; i < 25; ++i) {
    home.Write("HISTORY/" + config.History.HistoryFileNumbers[i] + ".DAT", "run");
  }
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "24");
  EXPECT_NE(home.Read("HISTORY/24.DAT"), "run");
}

// A user's file under any name a run's save goes through makes the save
// take the next free name: the run is kept under its number, and the file
// stays as it was, run after run.
TEST_F(HistoryLogTest, AUsersFileUnderANameOfTheSaveMakesItTakeTheNextFreeName) {
  const char* names[] = {"00.DAT,velmora-staging",
                         "00.SPC,velmora-staging",
                         "00.PLT,velmora-staging",
                         "00.DAT,velmora-staging,velmora-changing",
                         "00.SPC,velmora-staging,velmora-changing",
                         "00.DAT,velmora-changing"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(home.path() / "HISTORY");
    config.History = HistoryIndex{};
    const std::string user = std::string("HISTORY/") + name;
    home.Write(user, "the user's");
    ASSERT_TRUE(AddToHistoryLog(Context()));
    EXPECT_EQ(config.History.HistoryFileNumbers[0], "00");
    ASSERT_TRUE(AddToHistoryLog(Context()));
    EXPECT_EQ(config.History.HistoryFileNumbers[0], "01");
    EXPECT_EQ(home.Read(user), "the user's");
    EXPECT_TRUE(fs::exists(home.path() / "HISTORY/00.DAT"));
    EXPECT_TRUE(fs::exists(home.path() / "HISTORY/01.DAT"));
    for (const auto& entry : fs::directory_iterator(home.path() / "HISTORY")) {
      const std::string file = entry.path().filename().string();
      EXPECT_TRUE(file == name || file.find(',') == std::string::npos) << file << " left";
    }
  }
  // The number a full log lets go, whose earlier file would be set aside
  // under a name a user's file holds: the file goes under the next free
  // one, and the run takes the number.
  fs::remove_all(home.path() / "HISTORY");
  config.History = HistoryIndex{};
  FillLog(25);
  home.Write("HISTORY/24.DAT", "run");
  home.Write("HISTORY/24.DAT,velmora-previous", "the user's");
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "24");
  EXPECT_NE(home.Read("HISTORY/24.DAT"), "run");
  EXPECT_EQ(home.Read("HISTORY/24.DAT,velmora-previous"), "the user's");
  EXPECT_FALSE(fs::exists(home.path() / "HISTORY/24.DAT,2,velmora-previous"));
}

// The index a run stages beside its files under a name a user's file holds
// (a chain of them): the run is added under the next free one, the log on
// the disk lists it, and the user's files stay byte for byte, run after
// run.
TEST_F(HistoryLogTest, AUsersFileUnderTheStagedIndexNameMakesItTakeTheNextFreeName) {
  const std::vector<std::string> names = {
      "HISTORY/VMPCNFG.QRV,velmora-staging", "HISTORY/VMPCNFG.QRV,2,velmora-staging",
      "HISTORY/VMPCNFG.QRV,3,velmora-staging,velmora-changing"};
  for (const std::string& name : names) home.Write(name, "the user's " + name);
  for (const char* expected : {"00", "01"}) {
    prompter.shown.clear();
    ASSERT_TRUE(AddToHistoryLog(Context()));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(config.History.HistoryFileNumbers[0], expected);
    ConfigData read;
    EngineData scratch;
    ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
    EXPECT_EQ(read.History.HistoryFileNumbers[0], expected);
  }
  for (const std::string& name : names) EXPECT_EQ(home.Read(name), "the user's " + name);
  for (const auto& entry : fs::directory_iterator(home.path() / "HISTORY")) {
    const std::string file = "HISTORY/" + entry.path().filename().string();
    EXPECT_TRUE(std::find(names.begin(), names.end(), file) != names.end() ||
                file.find(',') == std::string::npos)
        << file << " left";
  }
}

TEST_F(HistoryLogTest, EveryNumberWithFilesTakesTheLowestUnlisted) {
  for (int n = 0; n < 100; ++n) home.Write("HISTORY/" + FormatMask(n, "00") + ".DAT", "old");
  FillLog(3, 0);
  config.History.HistoryFileNumbers[0] = "";
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "00");
}

TEST_F(HistoryLogTest, RunThatCanNotBeSavedLeavesTheLog) {
  FillLog(5);
  const HistoryIndex before = config.History;
  fs::remove_all(home.path() / "HISTORY");
  home.Write("HISTORY", "a file where the folder should be");
  EXPECT_FALSE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryTitles, before.HistoryTitles);
  EXPECT_EQ(config.History.HistoryFileNumbers, before.HistoryFileNumbers);
  EXPECT_FALSE(prompter.shown.empty());
  EXPECT_FALSE(fs::exists(home.path() / "VMPCNFG.QRV"));
}

TEST_F(HistoryLogTest, AHistoryFolderThatRefusesTheRunIsToldOnceInTheUsersWords) {
  FillLog(3);
  const HistoryIndex before = config.History;
  fs::create_directories(home.path() / "HISTORY");
  LockedFolder readOnly(home.path() / "HISTORY");
  if (!readOnly.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  prompter.shown.clear();
  EXPECT_FALSE(AddToHistoryLog(Context()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  const std::string& told = prompter.shown[0].text;
  EXPECT_EQ(told, HistoryEntryNotKept("the folder is read-only"));
  EXPECT_EQ(told.rfind("This run could not be added to the History Log: the folder is read-only.", 0),
            0u)
      << told;
  // No file or folder of the log's own is named.
  for (const char* inner : {"HISTORY", ".PLT", ".DAT", ".SPC", "velmora"})
    EXPECT_EQ(told.find(inner), std::string::npos) << inner << " in " << told;
  EXPECT_EQ(config.History.HistoryTitles, before.HistoryTitles);
  EXPECT_EQ(config.History.HistoryFileNumbers, before.HistoryFileNumbers);
}

// Whatever the log kept, what the run's cycle-data file could not take is
// told in the same message, once.
TEST_F(HistoryLogTest, TheRunsLostCyclesAreToldInTheSameMessage) {
  const std::string cycles = "The cycle data of this run could not be written.";
  struct Case {
    const char* what;
    std::function<void()> refuse;
    const char* first;  // how the message begins
    bool added;
  };
  const Case cases[] = {
      {"all kept", [] {}, "The cycle data", true},
      {"the index refused",
       [this] {
         fs::remove(home.path() / "VMPCNFG.QRV");
         home.Write("VMPCNFG.QRV/a folder where the file should be", "");
       },
       "This run was added to the History Log, but", true},
      {"the test refused",
       [this] {
         fs::remove_all(home.path() / "HISTORY");
         home.Write("HISTORY", "a file where the folder should be");
       },
       "This run could not be added to the History Log: the folder does not exist.", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.refuse();
    view.UntoldUnkept = cycles;
    prompter.shown.clear();
    EXPECT_EQ(AddToHistoryLog(Context()), c.added);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& told = prompter.shown[0].text;
    EXPECT_EQ(told.rfind(c.first, 0), 0u) << told;
    EXPECT_NE(told.find(cycles), std::string::npos) << told;
    EXPECT_TRUE(view.UntoldUnkept.empty());
  }
}

TEST_F(HistoryLogTest, AnIndexThatCanNotBeSavedIsSaidAndTheEntryStays) {
  // A folder of the user's where the configuration file should be.
  home.Write("VMPCNFG.QRV/notes", "the user's");
  prompter.shown.clear();
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "00");
  EXPECT_TRUE(fs::exists(home.path() / "HISTORY" / "00.DAT"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  const std::string& told = prompter.shown[0].text;
  EXPECT_EQ(told.rfind("This run was added to the History Log, but the log's index could not "
                       "be saved:",
                       0),
            0u)
      << told;
  EXPECT_NE(told.find("VMPCNFG.QRV"), std::string::npos) << told;
  EXPECT_EQ(home.Read("VMPCNFG.QRV/notes"), "the user's");
  // Nothing of the index is left behind in the history folder.
  for (const auto& entry : fs::directory_iterator(home.path() / "HISTORY"))
    EXPECT_EQ(entry.path().stem(), "00") << entry.path();
}

// A damaged configuration the start could not keep a copy of is left as it
// is for the run (the start has said so): the run joins the log in memory
// and its test is saved, and nothing is written over the file or said.
TEST_F(HistoryLogTest, AConfigurationLeftAsItWasIsNotWritten) {
  home.Write("VMPCNFG.QRV", "damaged, kept nowhere else");
  config.LeftAsItWas = true;
  prompter.shown.clear();
  ASSERT_TRUE(AddToHistoryLog(Context()));
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "00");
  EXPECT_TRUE(fs::exists(home.path() / "HISTORY" / "00.DAT"));
  EXPECT_EQ(home.Read("VMPCNFG.QRV"), "damaged, kept nowhere else");
  EXPECT_TRUE(prompter.shown.empty());
  for (const auto& entry : fs::directory_iterator(home.path() / "HISTORY"))
    EXPECT_EQ(entry.path().stem(), "00") << entry.path();
}

}  // namespace
}  // namespace vm::testing
