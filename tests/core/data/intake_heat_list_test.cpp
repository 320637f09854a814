// The intake heat choices name what the calculation does with each
// position: the wall warms the charge most at the first and least at the
// last, so the list runs from a heated stock manifold to a blocked one.
#include <gtest/gtest.h>

#include "shipped_file_reader.h"
#include "sim/run/cycle/induction_boundary.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

TEST(ShippedIntakeHeatList, EachPositionNamesHowWarmTheModelMakesTheWall) {
  auto file = ReadShippedFile(ShippedDataDir() / "COMBO" / "CMB3-6");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->crlf_only);
  const std::vector<std::string> expected = {"Exhaust Heat Crossover", "Water Heated",
                                             "None (Heat Blocked)", "-9999"};
  ASSERT_EQ(file->lines, expected);
  // The calculation's wall code is the position + 1; on a 60 F day each
  // later position leaves the wall cooler.
  double warmer = 1e9;
  for (int position = 0; position < 3; ++position) {
    const double wall = ManifoldWallTemp(520, position + 1, 520, 16).WallTemp;
    EXPECT_LT(wall, warmer) << expected[static_cast<size_t>(position)];
    warmer = wall;
  }
}

}  // namespace
}  // namespace vm::testing
