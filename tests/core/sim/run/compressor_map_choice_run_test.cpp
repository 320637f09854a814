// The centrifugal editor's "No" keeps the map's name behind a "#": a run
// of the shipped centrifugal engine then takes the island specs, and "Yes"
// gives the same map back. A run on the map marks its points where its
// host shows the map.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editors/supercharger_rules.h"
#include "engine/spec_slots.h"
#include "sim/run/driver/calculation_driver.h"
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

// A host that shows the map: the points marked on it are kept.
class MapShowingHost final : public SilentRunHost, public CompressorMapView {
 public:
  CompressorMapView* MapView() override { return this; }
  void MarkOperatingPoint(double ratio, double cfm) override { marks.emplace_back(ratio, cfm); }
  std::vector<std::pair<double, double>> marks;
};

TEST_F(WholeRunTest, OnlyARunOnTheMapMarksItsPointsOnTheMapItsHostShows) {
  HeadlessCalculation& c = Load("383 SB V8 Centrifugal SC.QRV", "6500", "1", "500");
  std::string& path = c.engine.SpecStore[slot::CompressorMapPath];

  path = StoreCompressorMapChoice(path, 0);
  MapShowingHost island;
  ASSERT_TRUE(CalcPerformance(c.Context(*c.real, island)));
  EXPECT_TRUE(island.marks.empty());

  path = StoreCompressorMapChoice(path, 1);
  MapShowingHost map;
  ASSERT_TRUE(CalcPerformance(c.Context(*c.real, map)));
  ASSERT_FALSE(map.marks.empty());
  for (const auto& [ratio, cfm] : map.marks) {
    EXPECT_GT(ratio, 1) << cfm;
    EXPECT_GT(cfm, 0) << ratio;
  }
}

}  // namespace
}  // namespace vm::testing
