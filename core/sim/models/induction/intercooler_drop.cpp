#include "sim/models/induction/intercooler_drop.h"

#include <algorithm>

namespace vm {

void ApplyIntercoolerPressureDrop(double IntercoolerCfm, double MassFlow, double OutletTemp,
                                  double& PressureRatio, double InletPressure) {
  double outletPressure = InletPressure * PressureRatio;
  // The mass flow as standard CFM, brought to the outlet's pressure and temperature.
  double actualCfm = (14.7 * 60 * MassFlow / 0.0764) / outletPressure * OutletTemp / 520;
  double ratio = actualCfm / IntercoolerCfm;
  double drop = 0.735 * ratio * ratio;
  PressureRatio = std::max((outletPressure - drop) / InletPressure, 0.7);
}

}  // namespace vm
