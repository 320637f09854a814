// The dew point calculator by both methods, and the humidity table it
// reads from the program folder.
#include "calcmenus/dew_point.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calcmenus/calc_catalogue.h"
#include "calcmenus/calc_load.h"
#include "calcmenus/compute_estimate.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// A table whose cells tell where they are: row r, column c holds 100 - 3c - r.
std::string NumberedTable(int cells = 117) {
  std::string text;
  for (int i = 0; i < cells; ++i) {
    const int r = i / 13;
    const int c = i % 13;
    text += std::to_string(100 - 3 * c - r) + (c == 12 ? "\r\n" : ",");
  }
  return text;
}

class DewPointTest : public ::testing::Test {
 protected:
  CalcForm Form(int method, const std::string& a, const std::string& b) {
    CalcForm form;
    form.CalcMenuNumber = kDewPointCalculator;
    form.Row(1).choice = true;
    form.Row(1).listIndex = method;
    form.Row(method == 0 ? 2 : 4).text = a;
    form.Row(method == 0 ? 3 : 5).text = b;
    return form;
  }
  std::string Compute(CalcForm& form) {
    ComputeEstimate(form, OpenerFields{}, engine, prompter, Preferences{}, home.path());
    return form.Output(0);
  }
  testing::TempFolder home;
  EngineData engine;
  ScriptedPrompter prompter;
};

TEST_F(DewPointTest, AirTemperatureAndRelativeHumidity) {
  struct Case {
    const char* air;
    const char* humidity;
    const char* dewPoint;
  };
  for (const Case& c : {Case{"60", "100", "60"}, Case{"80", "50", "59"}, Case{"90", "30", "55"},
                        Case{"32", "50", "16"}, Case{"80", "0", ""}, Case{"70", "150", "70"}}) {
    CalcForm form = Form(0, c.air, c.humidity);
    EXPECT_EQ(Compute(form), c.dewPoint) << c.air << " / " << c.humidity;
    EXPECT_TRUE(form.Row(2).enabled && form.Row(3).enabled);
    EXPECT_FALSE(form.Row(4).enabled || form.Row(5).enabled);
  }
}

TEST_F(DewPointTest, NoMethodChosenDisablesTheRowsAndLeavesTheOutput) {
  CalcForm form = Form(-1, "80", "50");
  form.SetOutput(0, "x");
  EXPECT_EQ(Compute(form), "x");
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(form.Row(k).enabled) << k;
}

TEST_F(DewPointTest, TableIsInterpolatedByDryBulbAndDepression) {
  TextReader reader(NumberedTable());
  HumidityTable table{};
  for (auto& row : table)
    for (double& cell : row) ASSERT_TRUE(reader.ReadNumber(cell));
  struct Case {
    double dry, wet;
    int humidity;
  };
  for (const Case& c : {
           Case{68, 68, 96},       // 20 deg C, no depression: cell (4, 0) alone
           Case{68, 59, 96 - 13},  // 5 deg C depression: half way between columns 4 and 5
           Case{68, 20, 96 - 36},  // beyond 20 deg C of depression: the last column
           Case{68, 70, 96},       // wet above dry counts as no depression
           Case{20, 20, 100},      // below freezing: row 0
           Case{77, 77, 96 - 1},   // 25 deg C: row 5
           Case{72.5, 72.5, 96},   // 22.5 deg C: 95.5 between rows 4 and 5, rounded up
           Case{1e30, 1e30, 0},    // far beyond the last row every cell counts as 0
       }) {
    EXPECT_EQ(TableHumidity(table, c.dry, c.wet), c.humidity) << c.dry << " / " << c.wet;
  }
}

TEST_F(DewPointTest, DryAndWetBulbReadTheTableOfTheProgramFolder) {
  home.Write("CALC/RHDATA.CLC", NumberedTable());
  // A table in the working folder is never read.
  testing::TempFolder elsewhere;
  elsewhere.Write("CALC/RHDATA.CLC", std::string(117 * 2, '0'));
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.path());
  CalcForm form = Form(1, "68", "68");
  const std::string result = Compute(form);
  fs::current_path(before);
  // 96 % at 68 deg F.
  const double pressure = SaturationPressure(68) * 96 / 100;
  EXPECT_EQ(result, std::to_string(static_cast<int>(DewPointOf(pressure))));
  EXPECT_TRUE(form.Row(4).enabled && form.Row(5).enabled);
  EXPECT_FALSE(form.Row(2).enabled);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DewPointTest, EmptyBulbRowGivesNoResultWithoutTheTable) {
  CalcForm form = Form(1, "68", "");
  form.SetOutput(0, "50");
  EXPECT_EQ(Compute(form), "");
  EXPECT_TRUE(prompter.shown.empty()) << "the missing table was not looked for";
}

TEST_F(DewPointTest, ShortOrMissingTableGivesNoResultAndOneMessage) {
  for (bool present : {false, true}) {
    prompter.shown.clear();
    if (present) home.Write("CALC/RHDATA.CLC", NumberedTable(116));
    CalcForm form = Form(1, "68", "60");
    EXPECT_EQ(Compute(form), "");
    EXPECT_EQ(Compute(form), "");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("RHDATA.CLC"), std::string::npos);
  }
}

TEST_F(DewPointTest, TableWithACellThatIsNoPercentageIsNotUsed) {
  for (const char* cell : {"-100", "1e30", "101"}) {
    SCOPED_TRACE(cell);
    std::string table = NumberedTable();
    table.replace(table.find(','), 0, std::string(",") + cell);
    table.erase(table.rfind(','), table.find('\r', table.rfind(',')) - table.rfind(','));
    EXPECT_FALSE(ReadHumidityTable(home.Write("CALC/RHDATA.CLC", table)));
  }
  EXPECT_TRUE(ReadHumidityTable(home.Write("CALC/RHDATA.CLC", NumberedTable())));
}

TEST(ShippedHumidityTable, HoldsThePsychrometerValues) {
  const auto table = ReadHumidityTable(testing::ShippedDataDir() / "CALC" / "RHDATA.CLC");
  ASSERT_TRUE(table);
  const std::array<double, 13> at20 = {100, 91, 83, 74, 66, 51, 37, 24, 11, 0, 0, 0, 0};
  EXPECT_EQ((*table)[4], at20);
  for (const auto& row : *table) EXPECT_EQ(row[0], 100);
}

// Every description file that ships loads without a message, in both
// sets; a calculator's file joins this check by being in the catalogue.
TEST(ShippedCalcFiles, LoadCleanly) {
  int loaded = 0;
  for (const CalcCatalogueEntry& e : CalcCatalogue()) {
    for (const char* folder : {"CALC", "CALC-m"}) {
      const fs::path path = testing::ShippedDataDir() / folder / (e.file + ".CLC");
      if (!fs::exists(path)) continue;
      CalcLoadFailures failures;
      const CalcDescription d = LoadCalcDescription(path, failures);
      EXPECT_FALSE(failures.First()) << path << ": " << failures.First()->description;
      EXPECT_TRUE(d.normalHigh && d.normalLow) << path;
      EXPECT_LE(*d.normalLow, *d.normalHigh) << path;
      EXPECT_GE(d.bottomRow, 1) << path;
      EXPECT_LE(d.bottomRow, static_cast<int>(d.rows.size())) << path;
      for (const CalcRowDescription& row : d.rows) {
        if (row.choice) {
          EXPECT_FALSE(row.entries.empty()) << path << " " << row.label;
        } else {
          EXPECT_TRUE(row.high && row.low && *row.low <= *row.high) << path << " " << row.label;
        }
      }
      ++loaded;
    }
    // A calculator the window can compute ships its file in both sets.
    if (CalcMenuAvailable(e.number)) {
      EXPECT_TRUE(fs::exists(testing::ShippedDataDir() / "CALC" / (e.file + ".CLC"))) << e.file;
      EXPECT_TRUE(fs::exists(testing::ShippedDataDir() / "CALC-m" / (e.file + ".CLC"))) << e.file;
    }
  }
  EXPECT_GE(loaded, 2);
}

TEST(ShippedCalcFiles, DewPointRangesStayInsideTheConditionsLimits) {
  CalcLoadFailures failures;
  const CalcDescription d =
      LoadCalcDescription(testing::ShippedDataDir() / "CALC" / "DEWPNT.CLC", failures);
  // The conditions editor takes dew points from -60 to 100 deg F.
  EXPECT_GE(*d.normalLow, -60);
  EXPECT_LE(*d.normalHigh, 100);
  ASSERT_EQ(d.rows.size(), 5u);
  EXPECT_TRUE(d.rows[0].choice);
  EXPECT_EQ(d.rows[0].entries.size(), 2u);
  // The table ends at 40 deg C.
  EXPECT_LE(*d.rows[3].high, 104);
}

}  // namespace
}  // namespace vm
