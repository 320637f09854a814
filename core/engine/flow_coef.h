#pragma once
// The flow coefficient of one flow-bench point: measured mass flow over the
// mass flow of an ideal nozzle of the valve's flow area at the test pressure.

namespace vm {

// Inches of water: the test pressures flow benches usually run at, from a
// small bench's lowest to well beyond the usual 28, which the default test
// pressure of the preferences keeps within. A table's own pressure may lie
// outside them: a bench may run at 1 or at 160 in.
inline constexpr double kLowestTestPressure = 5;
inline constexpr double kHighestTestPressure = 100;
inline bool TestPressureInRange(double pressure) {
  return pressure >= kLowestTestPressure && pressure <= kHighestTestPressure;
}

// Whether the flow-bench relation gives a table coefficients at a test
// pressure above 0: beyond some 1e229 in its pressure ratio comes to
// nothing, and every coefficient would be infinite.
bool FlowCoefFollowsFrom(double testPressure);

// Valves per cylinder on a head side as the flow table counts them, from
// the position of its valves-and-ports list (negative for none): the first
// one, the fourth and later three, the others two.
int FlowTableValveCount(double valvesPortsIndex);

// testPressure in inches of water, diameter and lift in inches, flow in CFM
// for the whole port. valveCount is set to 1 when it is 0, and flow is
// replaced by the flow per valve; the coefficient comes back in result.
void CalcFlowCoef(double testPressure, double& valveCount, double diameter, double lift,
                  double& flow, double& result);

}  // namespace vm
