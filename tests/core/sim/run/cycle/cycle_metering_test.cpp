#include <gtest/gtest.h>

#include <cmath>

#include "sim/run/cycle/carb_metering.h"

namespace vm {
namespace {

TEST(CycleMetering, TheVenturisChokeAtTheTextbookFlow) {
  // 0.532 A p / sqrt(T), lb/s of air through a choked square inch.
  EXPECT_NEAR(ChokedVenturiFlow(1, 14.7, 520), 0.532 * 14.7 / std::sqrt(520.0), 2e-3);
}

TEST(CycleMetering, TheSignalRisesWithTheFlowsShareOfTheChokedFlow) {
  const double s = 0.687 * 0.705 * 0.5 / (0.705 + 0.295 * (1 - 0.125));
  EXPECT_NEAR(MeteringSignal(0.5, 14.7, false), s * s * 14.7, 1e-12);
  EXPECT_NEAR(MeteringSignal(1, 14.7, false), -22.217 + 38.313 - 13.34 + 3.062, 1e-12);
  EXPECT_NEAR(MeteringSignal(1, 14.7, true), 0.687 * 0.687 * 14.7, 1e-12);
}

TEST(CycleMetering, TheJetsPassNothingBelowTheIdleHead) {
  const double idle = 0.027 * 0.7, main = 0.027 * 1.5;
  EXPECT_EQ(JetFuelFlow(idle, 0.004, 0.8, 0), 0);
  EXPECT_EQ(JetFuelFlow(idle, 0.004, 0.8, 1e-10), 1e-10);
  EXPECT_EQ(JetFuelFlow(main, 0.004, 0.8, 0), 0);  // the heads are strict
  EXPECT_NEAR(JetFuelFlow(0.03, 0.004, 0.8, 0),
              0.8 * 0.004 * std::sqrt((0.03 - idle) * 2 * 386.4 * 0.027), 1e-15);
  // Above the main head the power circuit's share is scaled by the air bleed.
  EXPECT_NEAR(JetFuelFlow(1, 0.004, 0.8, 0),
              0.8 * 0.004 * std::sqrt(((1 - main) * 0.8 + 0.027 * 0.8) * 2 * 386.4 * 0.027),
              1e-15);
}

}  // namespace
}  // namespace vm
