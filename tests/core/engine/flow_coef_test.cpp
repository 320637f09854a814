#include "engine/flow_coef.h"

#include <gtest/gtest.h>

#include <limits>

namespace vm {
namespace {

struct FlowCase {
  double pressure, valves, diameter, lift, flow;
  double coefficient, valvesAfter, flowAfter;
};

TEST(CalcFlowCoef, MatchesTheIdealNozzleRatio) {
  const FlowCase cases[] = {
      {28, 1, 2.0, 0.5, 250, 0.5202, 1, 250},  // curtain area 3.1416
      {28, 1, 2.0, 0.6, 250, 0.5202, 1, 250},  // port area 3.1416, not the curtain
      {28, 2, 2.0, 0.5, 250, 0.2601, 2, 125},  // flow per valve
      {28, 0, 2.0, 0.5, 250, 0.5202, 1, 250},  // no valve count means one
      {0, 1, 2.0, 0.5, 250, 0.9506, 1, 250},   // upstream pressure floored at 15 psi
      {28, 1, 2.0, 0.0, 250, 3.268, 1, 250},   // no lift: area 0.5
      {28, 1, 2.0, 0.3, 150, 0.5202, 1, 150},  // 150 CFM through 0.6*3.1416*... = same ratio
  };
  for (const auto& c : cases) {
    double valves = c.valves, flow = c.flow, result = -1;
    CalcFlowCoef(c.pressure, valves, c.diameter, c.lift, flow, result);
    EXPECT_NEAR(result, c.coefficient, 0.0005) << c.pressure << " " << c.lift << " " << c.flow;
    EXPECT_EQ(valves, c.valvesAfter);
    EXPECT_DOUBLE_EQ(flow, c.flowAfter);
  }
}

TEST(CalcFlowCoef, ValveOfNoSizeWithLiftGivesZeroInsteadOfDividingByZero) {
  double valves = 1, flow = 250, result = -1;
  CalcFlowCoef(28, valves, 0.0, 0.5, flow, result);
  EXPECT_EQ(result, 0);
}

// Every pressure a bench may run at gives coefficients, however far from
// the usual ones; only one so large that its pressure ratio comes to
// nothing does not.
TEST(FlowCoefFollowsFrom, HoldsUpToWhereThePressureRatioVanishes) {
  const struct {
    double pressure;
    bool follows;
  } cases[] = {
      {1e-300, true}, {0.001, true},
      {1, true},      {4.99, true},
      {28, true},     {280, true},
      {1e200, true},  {1e230, false},
      {1e300, false}, {std::numeric_limits<double>::infinity(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(FlowCoefFollowsFrom(c.pressure), c.follows) << c.pressure;
}

}  // namespace
}  // namespace vm
