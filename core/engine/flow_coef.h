#pragma once
// The flow coefficient of one flow-bench point: measured mass flow over the
// mass flow of an ideal nozzle of the valve's flow area at the test pressure.

namespace vm {

// testPressure in inches of water, diameter and lift in inches, flow in CFM
// for the whole port. valveCount is set to 1 when it is 0, and flow is
// replaced by the flow per valve; the coefficient comes back in result.
void CalcFlowCoef(double testPressure, double& valveCount, double diameter, double lift,
                  double& flow, double& result);

}  // namespace vm
