#include "engine/flow_coef.h"

#include <cmath>

namespace vm {

int FlowTableValveCount(double valvesPortsIndex) {
  if (valvesPortsIndex > 2) return 3;
  return valvesPortsIndex == 0 ? 1 : 2;
}

bool FlowCoefFollowsFrom(double testPressure) {
  // Any point will do: the pressure enters every coefficient alike.
  double valveCount = 1, flow = 1, result = 0;
  CalcFlowCoef(testPressure, valveCount, 1, 1, flow, result);
  return std::isfinite(result);
}

void CalcFlowCoef(double testPressure, double& valveCount, double diameter, double lift,
                  double& flow, double& result) {
  double p = 14.7 + (testPressure / 13.68) / 2.036;
  double area = lift * (diameter * 3.1416);
  if (valveCount == 0) valveCount = 1;
  if (p <= 14.7) p = 15;
  if (area == 0) area = 0.5;
  if (4 * lift > diameter) area = 0.7854 * diameter * diameter;
  flow = flow / valveCount;
  // A valve of no size with the valve open has no flow area: the point says
  // nothing about the port, so it gets no coefficient rather than a division
  // by zero.
  if (area == 0) {
    result = 0;
    return;
  }
  double r = 14.7 / p;
  double psi = std::sqrt(std::pow(r, 1.429) - std::pow(r, 1.714));
  result = (0.0765 * flow / 60) / (psi * area * (2.214 * p / std::sqrt(540.0)));
}

}  // namespace vm
