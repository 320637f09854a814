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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Impossible(c.changes), c.impossible);
  }
}

}  // namespace
}  // namespace vm
