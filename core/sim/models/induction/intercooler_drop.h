#pragma once
// The pressure lost across an intercooler, shared by every supercharger.

namespace vm {

// Lowers `PressureRatio` by the intercooler's pressure drop at the outlet
// flow: the drop grows with the square of the actual CFM over the rating
// (`IntercoolerCfm`, 100000 for none) and never takes the ratio below 0.7.
// MassFlow in lb/s, OutletTemp in degrees Rankine, InletPressure in psia.
void ApplyIntercoolerPressureDrop(double IntercoolerCfm, double MassFlow, double OutletTemp,
                                  double& PressureRatio, double InletPressure);

}  // namespace vm
