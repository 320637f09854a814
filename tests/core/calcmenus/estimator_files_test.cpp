// The description files of the valve-train, supercharger, air meter and
// restrictor calculators, in both sets: the rows each computation reads,
// of the kind it reads them, with their lists where it counts positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calcmenus/calc_description.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

struct Layout {
  const char* file;
  const char* kinds;  // 'T' a text row, 'C' a choice row, in row order
  int outputs;
  std::vector<int> listSizes;  // of the choice rows, in order
};

TEST(EstimatorFiles, RowsOutputsAndListsAreWhereTheCalculatorsLook) {
  for (const Layout& l : {
           Layout{"AirMeter", "CTTTTC", 1, {2, 3}},
           Layout{"Restrictor", "CTTTTC", 1, {2, 3}},
           Layout{"VLVMSS", "TTTT", 1, {}},
           Layout{"RASTFN", "TT", 1, {}},
           Layout{"LFTMSS", "TTT", 1, {}},
           Layout{"SPRGRT", "TTTT", 2, {}},
           Layout{"BLTRTO", "TT", 1, {}},
           Layout{"CMPCFM", "TTT", 1, {}},
           Layout{"TURDIA", "CTCTTT", 1, {2, 2}},
           Layout{"Intrcolr", "TT", 1, {}},
       }) {
    for (const char* folder : {"CALC", "CALC-m"}) {
      const auto path = testing::ShippedDataDir() / folder / (std::string(l.file) + ".CLC");
      CalcLoadFailures failures;
      const CalcDescription d = LoadCalcDescription(path, failures);
      EXPECT_FALSE(failures.First()) << path;
      std::string kinds;
      std::vector<int> listSizes;
      for (const CalcRowDescription& row : d.rows) {
        kinds += row.choice ? 'C' : 'T';
        if (row.choice) listSizes.push_back(static_cast<int>(row.entries.size()));
      }
      EXPECT_EQ(kinds, l.kinds) << path;
      EXPECT_EQ(listSizes, l.listSizes) << path;
      EXPECT_EQ(d.outputCount, l.outputs) << path;
      EXPECT_EQ(static_cast<int>(d.outputNames.size()), l.outputs) << path;
      EXPECT_EQ(d.bottomRow, static_cast<int>(d.rows.size())) << path;
      EXPECT_FALSE(d.caption.empty() || d.quantityName.empty()) << path;
    }
  }
}

TEST(EstimatorFiles, BoreRowsHoldOneRangeInInchesAndMillimetres) {
  for (const char* file : {"AirMeter", "Restrictor"}) {
    for (const char* folder : {"CALC", "CALC-m"}) {
      CalcLoadFailures failures;
      const CalcDescription d = LoadCalcDescription(
          testing::ShippedDataDir() / folder / (std::string(file) + ".CLC"), failures);
      ASSERT_EQ(d.rows.size(), 6u);
      const CalcRowDescription& inches = d.rows[3];
      const CalcRowDescription& mm = d.rows[4];
      ASSERT_TRUE(inches.high && inches.low && mm.high && mm.low) << file;
      // A bore typed in either row writes the other inside its limits.
      EXPECT_DOUBLE_EQ(*inches.high * 25.4, *mm.high) << file;
      EXPECT_DOUBLE_EQ(*inches.low * 25.4, *mm.low) << file;
      EXPECT_NE(inches.label.find("in"), std::string::npos);
      EXPECT_NE(mm.label.find("mm"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vm
