// The readers of the flow-bench program's preferences, the user example
// categories' list (as an add reads it) and the saved tests (as the test
// browser describes them) fed damaged copies of a good file (fixed seed),
// and then the same file with each of its lines in turn replaced by a
// number word or an extreme: none crashes, and none lets through a value
// the program then shows or writes as if it were a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "examples/flow_bench_library.h"
#include "examples/user_categories.h"
#include "mutation_check.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "support/file_lines.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kDamagedCopies = 300;

// What a damaged or hand-edited file puts where a number belongs.
const std::vector<std::string> kNumberWords = {"nan",      "-nan", "inf",   "-inf",
                                               "Infinity", "1e30", "-1e30", "2147483648"};

// Calls `read` with `good` once for each line (of the first `lines`) and
// each number word, that line replaced by the word.
void EachLineAsANumberWord(const std::string& good, std::size_t lines,
                           const std::function<void(const std::string&)>& read) {
  const std::vector<std::string> original = CrLfLines(good);
  for (std::size_t at = 0; at < original.size() && at < lines; ++at) {
    for (const std::string& word : kNumberWords) {
      std::vector<std::string> copy = original;
      copy[at] = word;
      std::string bytes;
      for (const std::string& line : copy) bytes += line + "\r\n";
      SCOPED_TRACE("line " + std::to_string(at + 1) + " " + word);
      read(bytes);
    }
  }
}

TEST(NumberWordMutation, FlowBenchPreferences) {
  TempFolder folder;
  const std::string good =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "flowbench" / "pref").value();
  auto read = [&](const std::string& bytes) -> std::optional<std::string> {
    folder.Write("pref", bytes);
    const FlowBenchPrefs prefs = ReadFlowBenchPrefFile(folder.path());
    // The preview corrects flows to this pressure: never below the least.
    EXPECT_GE(prefs.pressureCode, 0);
    EXPECT_GE(PreviewTestPressure(prefs.pressureCode), 10);
    EXPECT_LE(PreviewTestPressure(prefs.pressureCode), 160);
    return std::nullopt;
  };
  CheckCopies(good, kDamagedCopies, read);
  EachLineAsANumberWord(good, 8, [&](const std::string& bytes) { read(bytes); });
}

class UserCategoryMutation : public ::testing::Test {
 protected:
  UserCategoryMutation() {
    state.ExampleKindCode = "hed";
    state.ExampleFolder = home.path().string() + "/vmexmp/";
    home.Write("vmexmp/userhed.new",
               "VM-QRV*3.20\r\nCylinder Head\r\n 15 \r\n26\r\nChamber\r\n2\r\n1\r\n");
  }

  // Adds a category to the list `bytes`; a category added is listed under
  // a three-digit code whose data file is there.
  std::optional<std::string> Add(const std::string& bytes) {
    home.Write("vmexmp/userheds", bytes);
    fs::remove(home.path() / "vmexmp" / "userheds.bkp");
    if (!AddUserCategory(state, home.path(), "Added")) return std::nullopt;
    const std::optional<std::string> file = ResolveUserCategory(state, home.path(), "Added");
    EXPECT_TRUE(file);
    if (!file) return std::nullopt;
    const std::string code = file->substr(file->find('.') + 1);
    EXPECT_EQ(code.size(), 3u) << code;
    EXPECT_TRUE(fs::exists(home.path() / "vmexmp" / *file)) << *file;
    // Each add names a new file: none is shared with an earlier category.
    std::size_t named = 0;
    for (const UserCategory& c : ListUserCategories(state, home.path()))
      named += c.code == code ? 1 : 0;
    EXPECT_EQ(named, 1u) << code;
    return std::nullopt;
  }

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ExampleState state;
};

TEST_F(UserCategoryMutation, AddToADamagedList) {
  const std::string good = "blank\r\n000\r\nMy Heads\r\n001\r\nRace Heads\r\n002\r\n";
  CheckCopies(good, kDamagedCopies, [&](const std::string& bytes) { return Add(bytes); });
  EachLineAsANumberWord(good, 6, [&](const std::string& bytes) { Add(bytes); });
}

class SavedTestMutation : public ShownResultsTest {};

TEST_F(SavedTestMutation, BrowsedTestDescriptions) {
  FillNinePointRun();
  ShowCalcResults(Context());
  fs::create_directories(home.path() / "SAVEDDTA" / "DYNO1");
  ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "seed"));
  const std::string good = home.Read("SAVEDDTA/DYNO1/T1.DAT");
  int described = 0;
  auto read = [&](const std::string& bytes) -> std::optional<std::string> {
    const fs::path path = home.Write("SAVEDDTA/DYNO1/M.DAT", bytes);
    if (const auto d = DescribeTestFile(path); d && d->date != "-1") {
      ++described;
      EXPECT_GE(d->rpmCount, 0);
      EXPECT_GE(d->firstRpm, 0);
      // The RPMs the browser shows are none of them negative.
      EXPECT_EQ(d->summary.find(",-"), std::string::npos) << d->summary;
      EXPECT_EQ(d->summary.find("--"), std::string::npos) << d->summary;
    }
    return std::nullopt;
  };
  CheckCopies(good, kDamagedCopies, read);
  EachLineAsANumberWord(good, 8, [&](const std::string& bytes) { read(bytes); });
  EXPECT_GT(described, 0);
}

}  // namespace
}  // namespace vm::testing
