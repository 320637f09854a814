// What the results table calls a point no engine can give: the figures the
// field runs left at the editors' limits are, and those of real engines,
// boosted ones far above 100 % volumetric efficiency and ones past their
// power peak with negative torque, are not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"

namespace vm {
namespace {

using Cells = std::vector<std::pair<int, const char*>>;

// A street V8 at 4000 RPM, with `changes` written over it.
bool Impossible(const Cells& changes) {
  RunResults results;
  EraseResults(results);
  const Cells sound = {{row::RpmRow, "4000"},          {row::TorqueRow, "337"},
                       {row::PowerRow, "256"},         {row::VolEffRow, "86.1"},
                       {row::AirFlowRow, "349"},       {row::ThermalEfficiencyRow, "31.56"},
                       {row::ImepRow, "170"}};
  for (const auto& [row, text] : sound) SetResultCell(results, 1, row, text);
  for (const auto& [row, text] : changes) SetResultCell(results, 1, row, text);
  return PointImpossible(results, 1);
}

TEST(ImpossiblePointsTest, OnlyFiguresNoEngineCanGiveAreImpossible) {
  const struct {
    const char* name;
    Cells changes;
    bool impossible;
  } cases[] = {
      {"a sound point", {}, false},
      {"past the power peak", {{row::TorqueRow, "-68.4"}, {row::ImepRow, "-40"}}, false},
      {"boosted, 243 % at a ratio of 2", {{row::VolEffRow, "243"}, {row::ScPressureRatioRow, "2.00"}},
       false},
      {"unboosted at 243 %", {{row::VolEffRow, "243"}}, true},
      {"torque never written", {{row::TorqueRow, ""}}, true},
      {"air flow no number", {{row::AirFlowRow, "*****"}}, true},
      {"negative air flow", {{row::AirFlowRow, "-3"}}, true},
      {"more work than the fuel's heat", {{row::ThermalEfficiencyRow, "163"}}, true},
      {"a pumping loop of 2000 psi", {{row::TorqueRow, "-84254"}, {row::ImepRow, "-2002"}}, true},
      {"exactly 100 % thermal efficiency", {{row::ThermalEfficiencyRow, "100"}}, false},
      {"exactly -150 psi", {{row::ImepRow, "-150"}}, false},
      {"torque from no air", {{row::AirFlowRow, "0.00"}}, true},
      {"torque from no fuel", {{row::FuelFlowRow, "0.00"}}, true},
      {"a sound point's fuel", {{row::FuelFlowRow, "97.6"}}, false},
      {"motored with no air and no fuel",
       {{row::TorqueRow, "-53.9"}, {row::PowerRow, "-25.65"}, {row::AirFlowRow, "0.00"},
        {row::FuelFlowRow, "0.00"}},
       false},
      {"an efficiency that could not be formed", {{row::ThermalEfficiencyRow, ""}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Impossible(c.changes), c.impossible);
  }
}

// Where the run said it could not hold a value of the cycle, the point is
// not physical whatever its figures read; the figures themselves are not
// listed as what the table shows, and erasing forgets what was held.
TEST(ImpossiblePointsTest, APointTheRunSaidTheEngineCanNotRunAtIsImpossible) {
  RunResults results;
  EraseResults(results);
  for (int p = 1; p <= 2; ++p) {
    for (const auto& [row, text] : Cells{{row::TorqueRow, "174"},
                                         {row::PowerRow, "133"},
                                         {row::VolEffRow, "31.2"},
                                         {row::AirFlowRow, "127"},
                                         {row::ThermalEfficiencyRow, "29.8"}})
      SetResultCell(results, p, row, text);
  }
  results.SaidCanNotRun.set(2);
  results.CouldNotHold[2] = "the end gas's ignition delay";
  EXPECT_FALSE(PointImpossible(results, 1));
  EXPECT_TRUE(PointImpossible(results, 2));
  EXPECT_TRUE(SaidCanNotHold(results, 2));
  EXPECT_TRUE(ImpossibleFigures(results, 2).empty());
  EraseResults(results);
  EXPECT_FALSE(results.SaidCanNotRun.any());
  EXPECT_TRUE(results.CouldNotHold[2].empty());
}

}  // namespace
}  // namespace vm
