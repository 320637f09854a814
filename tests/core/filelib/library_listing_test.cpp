// The library browser's list: filter, orders, dates, counts, and the real
// file name kept with every entry.
#include "filelib/library_listing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// A local date and time as a file time.
fs::file_time_type At(int year, int month, int day, int hour = 12, int minute = 0) {
  std::tm when{};
  // The tm fields count years from 1900 and months from 0, so November 2021 is stored as 121 and
  // 10.
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  // With -1, mktime works out daylight saving for that date itself. The 0 left by the initialiser
  // would declare standard time and could move a summer time by an hour.
  when.tm_isdst = -1;
  auto system = std::chrono::system_clock::from_time_t(std::mktime(&when));
  // The file clock may count from another epoch than the system clock, so the value is converted,
  // not copied.
  return std::chrono::file_clock::from_sys(system);
}

class ListingTest : public ::testing::Test {
 protected:
  void Add(const std::string& name, fs::file_time_type changed) {
    fs::path path = folder.Write(name, "x");
    // The time is set after the write, because writing stamps the file with the current time.
    fs::last_write_time(path, changed);
  }
  std::vector<std::string> Texts(const std::string& phrase, bool byDate) {
    std::vector<std::string> texts;
    // The folder is read again on each call, so files added between two calls are seen.
    for (const auto& entry : LibraryListEntries(ReadLibraryFolder(folder.path()), phrase, byDate)) {
      texts.push_back(entry.text);
    }
    return texts;
  }
  TempFolder folder;
};

TEST(FilterPhrase, IsUpperCaseAndShowAllMeansEverything) {
  struct Case {
    const char* text;
    const char* phrase;
  } cases[] = {{"ford", "FORD"},
               {"Ford", "FORD"},
               {"Show All Files", ""},
               {"show all files please", ""},
               {"", ""},
               {"Big Block", "BIG BLOCK"}};
  // The empty phrase stands for no filter, and text after "show all files" does not change that.
  // The streamed text names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(FilterPhrase(c.text), c.phrase) << c.text;
}

TEST_F(ListingTest, PhraseMatchesNamesInAnyCase) {
  for (const char* name : {"FORD 302", "ford 351W", "Chev 350", "Boss Ford", "Mopar 440"}) {
    Add(name, At(2020, 1, 1));
  }
  // The phrase may stand anywhere in the name: "Boss Ford" matches at its end.
  EXPECT_EQ(Texts(FilterPhrase("ford"), false),
            (std::vector<std::string>{"Boss Ford", "FORD 302", "ford 351W"}));
  EXPECT_EQ(Texts(FilterPhrase("Show All Files"), false).size(), 5u);
  EXPECT_TRUE(Texts(FilterPhrase("Pontiac"), false).empty());
}

TEST_F(ListingTest, AlphabeticalOrderIgnoresCase) {
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"}) Add(name, At(2020, 1, 1));
  // Plain byte order would put "ALPHA2" before "Alpha", since 'L' sorts below 'l'. Without case,
  // "Alpha" is the shorter prefix and comes first.
  EXPECT_EQ(Texts("", false), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
}

TEST_F(ListingTest, DateOrderPutsTheNewestFirstWithItsDate) {
  Add("Old", At(2003, 3, 15));
  Add("Newest", At(2021, 11, 2));
  Add("Turn of 2000", At(2000, 1, 1));
  Add("End of 1999", At(1999, 12, 31));
  Add("Before 1980", At(1975, 6, 1));
  // The order must come from the dates, not from the texts shown: sorted as text from high to low,
  // "6/1/1975" would lead the list.
  EXPECT_EQ(Texts("", true), (std::vector<std::string>{
                                 "11/2/2021   Newest", "3/15/2003   Old", "1/1/2000   Turn of 2000",
                                 "12/31/1999   End of 1999", "6/1/1975   Before 1980"}));
}

TEST_F(ListingTest, SameDayFilesComeInReverseAlphabeticalOrderWhateverTheirHour) {
  Add("Morning", At(2010, 5, 5, 8));
  Add("evening", At(2010, 5, 5, 20));
  Add("Apple", At(2010, 5, 5, 12));
  Add("Next day", At(2010, 5, 6, 1));
  // Only the day counts: "evening" is twelve hours newer than "Morning" yet follows it, as names
  // run from Z to A within a day, ignoring case.
  EXPECT_EQ(Texts("", true), (std::vector<std::string>{"5/6/2010   Next day", "5/5/2010   Morning",
                                                       "5/5/2010   evening", "5/5/2010   Apple"}));
}

TEST_F(ListingTest, EveryEntryKeepsItsRealFileName) {
  // Taking the text after the first three blanks would name "B", another file.
  Add("A   B", At(2015, 2, 2));
  Add("B", At(2014, 2, 2));
  // "A   B" is both first in the alphabet and the newer file, so one set of expectations serves
  // both orders.
  for (bool byDate : {false, true}) {
    auto entries = LibraryListEntries(ReadLibraryFolder(folder.path()), "", byDate);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fileName, "A   B");
    EXPECT_EQ(entries[1].fileName, "B");
  }
}

TEST_F(ListingTest, CountTakesHiddenFilesButNoFolders) {
  Add("Visible", At(2020, 1, 1));
  Add(".hidden", At(2020, 1, 1));
  fs::create_directories(folder.path() / "Sub folder");
  const auto files = ReadLibraryFolder(folder.path());
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(FileCountCaption(files.size(), "Cylinder Head", true), "2 Cylinder Heads in Library");
  EXPECT_EQ(FileCountCaption(12, "Engine", false), "12 Engines");
  // The title takes its "s" whatever the count.
  EXPECT_EQ(FileCountCaption(1, "Engine", true), "1 Engines in Library");
  EXPECT_EQ(FileCountCaption(0, "Cylinder Head", false), "0 Cylinder Heads");
}

TEST(ReadLibraryFolder, MissingFolderHasNoFiles) {
  // A missing folder must give an empty list; an exception would fail the test.
  EXPECT_TRUE(ReadLibraryFolder("/nonexistent/velmora/library").empty());
}

}  // namespace
}  // namespace vm::testing
