// The centrifugal editor's "No" keeps the map's name behind a "#": a run
// of the shipped centrifugal engine then takes the island specs, and "Yes"
// gives the same map back.
#include <gtest/gtest.h>

#include "editors/supercharger_rules.h"
#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"
#include "core/sim/run/whole_run_fixture.h"

namespace vm::testing {
namespace {

TEST_F(WholeRunTest, MapChoiceNoRunsTheIslandModelAndYesTheMapAgain) {
  HeadlessCalculation& c = Load("383 SB V8 Centrifugal SC.QRV", "6500", "1", "500");
  std::string& path = c.engine.SpecStore[slot::CompressorMapPath];
  ASSERT_EQ(path, "@LARGECEN.CMP");

  path = StoreCompressorMapChoice(path, 0);
  EXPECT_EQ(path, "#LARGECEN.CMP");
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.real->Model().supercharger.ScMapPath, "");
  EXPECT_GT(Cell(1, row::ScPressureRatioRow), 1.0);
  const std::string island = c.ResultsText();

  path = StoreCompressorMapChoice(path, 1);
  EXPECT_EQ(path, "@LARGECEN.CMP");
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.real->Model().supercharger.ScMapPath, "LARGECEN.CMP");
  EXPECT_NE(c.ResultsText(), island) << "the map answers otherwise than the island specs";
}

}  // namespace
}  // namespace vm::testing
