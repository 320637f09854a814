// Every shipped engine over its own RPM range, as "Calc HP" runs it: the
// hot guarded blocks that run plainly and replay only on a fault answer
// bit for bit as the statements one by one do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/run/cycle_data_file.h"
#include "sim/run/forwarding_cycle_models.h"
#include "sim/run/headless_calculation.h"
#include "support/statement_by_statement.h"
#include "support/temp_folder.h"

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

Answers RunShipped(const std::filesystem::path& file) {
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  HeadlessCalculation calc;
  std::string problem;
  EXPECT_TRUE(calc.LoadEngine(file, problem)) << problem;
  CycleCounts counts(*calc.real);
  EXPECT_TRUE(calc.Run(counts));
  Answers a;
  a.results = std::move(calc.results);
  std::ifstream data(CycleDataPath(), std::ios::binary);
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
    std::vector<std::filesystem::path> files{ProgramPath("CURENGPR.QRV")};
    for (const auto& entry :
         std::filesystem::directory_iterator(ProgramPath("Example Total Engine Files"))) {
      if (entry.path().extension() == ".QRV") files.push_back(entry.path());
    }
    std::sort(files.begin() + 1, files.end());
    return files;
  }

  TempProgramFolder home;
};

TEST_F(ShippedAnswers, PlainBlocksAnswerBitForBitAsStatementByStatement) {
  const auto engines = Engines();
  ASSERT_GE(engines.size(), 7u);
  for (const auto& file : engines) {
    SCOPED_TRACE(file.filename().string());
    const Answers plain = RunShipped(file);
    Answers reference;
    {
      StatementByStatement always;
      reference = RunShipped(file);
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

}  // namespace
}  // namespace vm::testing
