// Every shipped engine over its own RPM range, as "Calc HP" runs it: the
// hot guarded blocks that run plainly and replay only on a fault answer
// bit for bit as the statements one by one do, and the results tables and
// the cycles each point took to settle stay what the stored answers hold.
// With VELMORA_WRITE_ANSWER_FIXTURES=1 in the environment the stored
// answers are written afresh from this build instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_seed.h"
#include "sim/run/driver/forwarding_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/results_table.h"
#include "support/statement_by_statement.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

// The cycles the calculation took to settle at each RPM point.
class CycleCounts : public ForwardingCycleModels {
 public:
  using ForwardingCycleModels::ForwardingCycleModels;

  bool StartCycle(RunState& run) override {
    ++cycles_;
    return ForwardingCycleModels::StartCycle(run);
  }
  void EndRpmPoint(RunState& run) override {
    perPoint.push_back(cycles_);
    cycles_ = 0;
    ForwardingCycleModels::EndRpmPoint(run);
  }

  std::vector<int> perPoint;

 private:
  int cycles_ = 0;
};

struct Answers {
  std::unique_ptr<RunResults> results;
  std::string cycleData;  // the cycle-data file, byte for byte
  std::vector<int> cyclesPerPoint;
  std::vector<std::string> shown;
};

Answers RunShipped(const std::filesystem::path& file, const std::filesystem::path& folder) {
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  HeadlessCalculation calc(folder);
  std::string problem;
  EXPECT_TRUE(calc.LoadEngine(file, problem)) << problem;
  CycleCounts counts(*calc.real);
  EXPECT_TRUE(calc.Run(counts));
  Answers a;
  a.results = std::move(calc.results);
  std::ifstream data(CycleDataPath(folder), std::ios::binary);
  a.cycleData.assign(std::istreambuf_iterator<char>(data), {});
  a.cyclesPerPoint = counts.perPoint;
  for (const auto& shown : prompter.shown) a.shown.push_back(shown.text);
  return a;
}

class ShippedAnswers : public ::testing::Test {
 protected:
  ShippedAnswers() { EXPECT_TRUE(SeedProgramFolder(ShippedDataDir(), home.path())); }

  // The current engine and every total engine of the example library.
  std::vector<std::filesystem::path> Engines() const {
    std::vector<std::filesystem::path> files{home.Resolve("CURENGPR.QRV")};
    for (const auto& entry :
         std::filesystem::directory_iterator(home.Resolve("Example Total Engine Files"))) {
      if (entry.path().extension() == ".QRV") files.push_back(entry.path());
    }
    std::sort(files.begin() + 1, files.end());
    return files;
  }

  TempFolder home;
};

TEST_F(ShippedAnswers, PlainBlocksAnswerBitForBitAsStatementByStatement) {
  const auto engines = Engines();
  ASSERT_GE(engines.size(), 7u);
  for (const auto& file : engines) {
    SCOPED_TRACE(file.filename().string());
    const Answers plain = RunShipped(file, home.path());
    Answers reference;
    {
      StatementByStatement always;
      reference = RunShipped(file, home.path());
    }
    EXPECT_EQ(plain.results->ResultRowCount, 50);
    EXPECT_EQ(plain.results->ResultsTable, reference.results->ResultsTable);
    EXPECT_EQ(plain.results->SpecialCalcLines, reference.results->SpecialCalcLines);
    EXPECT_FALSE(plain.cycleData.empty());
    EXPECT_TRUE(plain.cycleData == reference.cycleData);
    EXPECT_EQ(plain.cyclesPerPoint, reference.cyclesPerPoint);
    EXPECT_EQ(plain.shown, reference.shown);
  }
}

// The stored answers of one engine: the cycles of each point on the first
// line, then one line per written results cell, "column row text".
std::filesystem::path StoredAnswersPath(const std::filesystem::path& engine) {
  return std::filesystem::path(VELMORA_FIXTURE_DIR) / "shipped_answers" /
         (engine.filename().string() + ".txt");
}

using CellTexts = std::map<std::pair<int, int>, std::string>;

// The written cells of the RPM point columns, trailing blanks trimmed.
CellTexts WrittenCells(const RunResults& results) {
  CellTexts cells;
  for (int c = 1; c <= results.RpmPointCount; ++c) {
    for (int r = 0; r < kResultRowCapacity; ++r) {
      std::string text = results.ResultsTable[static_cast<size_t>(c)][static_cast<size_t>(r)];
      if (text.find('\0') != std::string::npos) continue;  // never written
      text.erase(text.find_last_not_of(' ') + 1);
      cells[{c, r}] = text;
    }
  }
  return cells;
}

void WriteStoredAnswers(const std::filesystem::path& engine, const Answers& a) {
  std::filesystem::create_directories(StoredAnswersPath(engine).parent_path());
  std::ofstream out(StoredAnswersPath(engine), std::ios::binary);
  for (int cycles : a.cyclesPerPoint) out << cycles << ' ';
  out << '\n';
  for (const auto& [at, text] : WrittenCells(*a.results))
    out << at.first << ' ' << at.second << ' ' << text << '\n';
}

struct StoredAnswers {
  std::vector<int> cyclesPerPoint;
  CellTexts cells;
};

StoredAnswers ReadStoredAnswers(const std::filesystem::path& engine) {
  StoredAnswers stored;
  std::ifstream in(StoredAnswersPath(engine), std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::istringstream counts(line);
  for (int cycles = 0; counts >> cycles;) stored.cyclesPerPoint.push_back(cycles);
  while (std::getline(in, line)) {
    std::istringstream cell(line);
    int column = 0, row = 0;
    cell >> column >> row;
    std::string text;
    std::getline(cell >> std::ws, text);
    stored.cells[{column, row}] = text;
  }
  return stored;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

// Changes in the last bits of the duct arithmetic leave every result within
// 0.05 % of the stored one, and every point settles in as many cycles.
TEST_F(ShippedAnswers, EveryTableStaysWithinTheStoredAnswers) {
  const bool write = std::getenv("VELMORA_WRITE_ANSWER_FIXTURES") != nullptr;
  for (const auto& file : Engines()) {
    SCOPED_TRACE(file.filename().string());
    const Answers now = RunShipped(file, home.path());
    if (write) {
      WriteStoredAnswers(file, now);
      continue;
    }
    const StoredAnswers stored = ReadStoredAnswers(file);
    ASSERT_FALSE(stored.cells.empty()) << StoredAnswersPath(file);
    EXPECT_EQ(now.cyclesPerPoint, stored.cyclesPerPoint);
    const CellTexts cells = WrittenCells(*now.results);
    EXPECT_EQ(cells.size(), stored.cells.size());
    for (const auto& [at, was] : stored.cells) {
      const auto found = cells.find(at);
      ASSERT_NE(found, cells.end()) << "column " << at.first << " row " << at.second;
      const std::string& text = found->second;
      if (!IsNumber(was) || !IsNumber(text)) {
        EXPECT_EQ(text, was) << "column " << at.first << " row " << at.second;
        continue;
      }
      const double before = LeadingNumber(was), after = LeadingNumber(text);
      EXPECT_LE(std::fabs(after - before), 0.0005 * std::fabs(before))
          << "column " << at.first << " row " << at.second << ": " << was << " -> " << text;
    }
  }
}

}  // namespace
}  // namespace vm::testing
