#include "sim/models/valves/valve_flow.h"

#include "sim/models/gas_properties.h"
#include "sim/models/model_math.h"

namespace vm {

double CalcChokedOrSubsonicFlow(double UpstreamPressure, double UpstreamDensity,
                                double DownstreamPressure, double UpstreamTemp, double Area,
                                int Direction, int ExhaustMarker, double ExhaustFlowExponent) {
  double g = GetGamma(UpstreamTemp, 0);
  double criticalRatio = CheckedPow(2 / (g + 1), g / (g - 1));
  double a = CheckedSqrt(CheckedDiv(g * UpstreamPressure, UpstreamDensity));
  double r = CheckedDiv(DownstreamPressure, UpstreamPressure);
  double psi = 0;
  if (r >= criticalRatio) {
    psi = CheckedSqrt(2 / (g - 1) * (CheckedPow(r, 2 / g) - CheckedPow(r, (g + 1) / g)));
  } else {
    psi = CheckedSqrt(CheckedPow(2 / (g + 1), (g + 1) / (g - 1)));
  }
  double massFlow = Finite(Direction * Area * UpstreamDensity * a * psi);
  // The exhaust valve passes more as the pressure ratio across it falls,
  // choked or not, by an exponent taken from its flow at quarter lift.
  if (ExhaustMarker != 0)
    massFlow = Finite(massFlow * r * CheckedPow(CheckedDiv(1, r), ExhaustFlowExponent));
  return massFlow;
}

void CalcValveFlow(int Valve, double Area, double& MassFlow, double& EnthalpyFlow,
                   const PortGas& port, const CylinderState& cyl,
                   const ValveFlowFactors& factors) {
  if (Area <= 0) {
    MassFlow = 0;
    EnthalpyFlow = 0;
    return;
  }
  double p = port.Pressure;
  double rho = port.Density;
  double t = port.Temp;
  double u = (port.Velocity1 + port.Velocity2) * 0.5;
  if (u < 0) {
    // Port gas running at the valve arrives with part of its dynamic head:
    // an approximate stagnation state, the 1.6 power standing where the
    // Mach number squared would.
    double g = GetGamma(t, Valve - 1);
    double m = 0.6 * CheckedPow(CheckedDiv(-u, port.SoundSpeed), 1.6);
    double f = 1 + (g - 1) / 2 * m;
    p = p * CheckedPow(f, g / (g - 1));
    rho = rho * CheckedPow(f, 1 / (g - 1));
  }
  int exhaustMarker = Valve - 1;
  if (cyl.CylPressure > p) {
    // Out of the cylinder: backward flow into the intake port is held back.
    double area = (Valve == kExhaustValve) ? Area : Area * factors.IntakeFlowFactor;
    MassFlow = CalcChokedOrSubsonicFlow(cyl.CylPressure, cyl.CylDensity, p, cyl.CylTemp, area, +1,
                                        exhaustMarker, factors.ExhaustFlowExponent);
    EnthalpyFlow = Finite(MassFlow * cyl.CylSpecEnergy +
                          MassFlow * CheckedDiv(cyl.CylPressure, cyl.CylDensity));
  } else {
    // Into the cylinder: backward flow from the exhaust port is held back.
    double area = (Valve == kExhaustValve) ? Area * factors.ExhaustFlowFactor : Area;
    MassFlow = CalcChokedOrSubsonicFlow(p, rho, cyl.CylPressure, t, area, -1, exhaustMarker,
                                        factors.ExhaustFlowExponent);
    EnthalpyFlow = Finite(MassFlow * port.SpecEnergy + MassFlow * CheckedDiv(p, rho));
  }
}

}  // namespace vm
