// Whole runs judged by the gas behind their temperature rows: an intake
// row that back flow carried below any gas leaves its point standing,
// while a point whose port gas no engine holds stays void, and the run
// keeps what it read of the gas without moving a figure of its table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm::testing {
namespace {

class GasBehindTemperatureRowsTest : public WholeRunTest {
 protected:
  // Runs `file` with `slot` set to `value` over `start` / `points` / 500.
  void Run(const std::string& file, int slot, const char* value, const char* start,
           const char* points) {
    prompter.answers.assign(200, Answer::Yes);
    Load(file, start, points, "500");
    calc->engine.SpecStore[static_cast<std::size_t>(slot)] = value;
    ASSERT_TRUE(calc->Run());
  }
  int ColumnAt(double rpm) const {
    for (int p = 1; p <= calc->results->RpmPointCount && p < kResultColumnCount; ++p)
      if (Cell(p, row::RpmRow) == rpm) return p;
    return 0;
  }
  bool Void(int column) const {
    return PointImpossible(*calc->results, BoundsOf(calc->engine), column);
  }
};

// The 350 with an exhaust duration of 100 deg at 2500 RPM: a quarter of
// the charge flows back into the port at some 700 deg F, and the intake row
// falls below the coldest charge while the gas flowing in is warm. The
// row is marked alone; torque, power and the rest stand.
TEST_F(GasBehindTemperatureRowsTest, BackFlowLeavesThePointStandingWithItsRowMarkedAlone) {
  Run("350 SB V8 Street.QRV", slot::ExhaustDuration, "100", "1000", "20");
  const int p = ColumnAt(2500);
  ASSERT_GT(p, 0);
  EXPECT_GT(Cell(p, row::TorqueRow), 100);
  EXPECT_FALSE(Void(p));
  const auto& gas = calc->results->Gas[static_cast<std::size_t>(p)];
  ASSERT_TRUE(gas);
  const GasAtPlace& intake = gas->intakePort;
  ASSERT_GT(intake.forwardMass, 0);
  EXPECT_GT(intake.backMass / intake.forwardMass, 0.1);
  EXPECT_GT(intake.forwardMassTempR / intake.forwardMass - 460, 100);
  bool alone = false;
  for (const NotPhysicalFigure& f : NotPhysicalFigures(*calc->results, BoundsOf(calc->engine), p))
    if (f.row == row::IntakeTempRow) alone = !f.voidsPoint;
  EXPECT_TRUE(alone);
}

// Ports of 0.3 in on the 350, runners of 0.5 in on the 2.0 litre turbo:
// the intake port's gas falls to a few degrees Rankine, which no engine
// holds, and every point showing power is void.
TEST_F(GasBehindTemperatureRowsTest, PortGasNoEngineHoldsVoidsThePoint) {
  const struct {
    const char* file;
    int slot;
    const char* value;
    const char* start;
  } cases[] = {{"350 SB V8 Street.QRV", slot::IntakePortDiameter, ".3", "500"},
               {"2.0L 16V Turbo.QRV", slot::IntakeRunnerDiameter, ".5", "1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Run(c.file, c.slot, c.value, c.start, "4");
    int voided = 0;
    for (int p = 1; p <= calc->results->RpmPointCount && p < kResultColumnCount; ++p) {
      const auto& gas = calc->results->Gas[static_cast<std::size_t>(p)];
      if (!gas || !ResultCellWritten(*calc->results, p, row::TorqueRow)) continue;
      EXPECT_LT(gas->intakePort.coldestTempR, 50) << p;
      EXPECT_TRUE(Void(p)) << p;
      ++voided;
    }
    EXPECT_GT(voided, 0);
  }
}

}  // namespace
}  // namespace vm::testing
