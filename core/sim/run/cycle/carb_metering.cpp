/*
 * Turns a carburettor's air flow into fuel flow by formulas that hold no state: the choked venturi
 * flow is the reference for the flow ratio, the ratio gives a metering signal, and the signal
 * gives the jets' flow.
 */
#include "sim/run/cycle/carb_metering.h"

#include <cmath>

#include "sim/models/model_math.h"

namespace vm {
namespace {

// Fuel heads in psi: 0.027 psi per inch of fuel, 0.7 in at idle, 1.5 in
// for the main circuit.
constexpr double kInchOfFuel = 0.027;
constexpr double kIdleHead = kInchOfFuel * 0.7;
constexpr double kMainHead = kInchOfFuel * 1.5;

}  // namespace

double ChokedVenturiFlow(double EffectiveArea, double Pressure, double Temp) {
  const double density = 0.0764 * (Pressure / 14.7) * CheckedDiv(520, Temp);
  return (EffectiveArea / 144) * std::sqrt(0.472) * 0.705 *
         CheckedSqrt(2 * 32.2 * density * Pressure * 144);
}

double MeteringSignal(double Ratio, double InletPressure, bool LowFlowOnly) {
  // Near choking a cubic fit takes over; at 0.8 and 14.7 psi the two formulas nearly meet, 2.98
  // psi against 3.06.
  if (!LowFlowOnly && Ratio > 0.8)
    return (-22.217 * Ratio + 38.313 * Ratio * Ratio - 13.34 * Ratio * Ratio * Ratio + 3.062) *
           InletPressure / 14.7;
  const double s = 0.687 * CheckedDiv(0.705 * Ratio, 0.705 + 0.295 * (1 - Ratio * Ratio * Ratio));
  return s * s * InletPressure;
}

double JetFuelFlow(double Signal, double JetArea, double PowerFactor, double NoFlow) {
  constexpr double kHeadToFlow = 2 * 386.4 * kInchOfFuel;
  if (Signal > kIdleHead && Signal < kMainHead)
    return 0.8 * JetArea * CheckedSqrt((Signal - kIdleHead) * kHeadToFlow);
  // Just above the main head the scaled part is nearly zero and 0.8 inch of fuel remains, so this
  // curve starts from the flow the branch above rises to.
  if (Signal > kMainHead)
    return 0.8 * JetArea *
           CheckedSqrt(((Signal - kMainHead) * PowerFactor + kInchOfFuel * (1.5 - 0.7)) *
                       kHeadToFlow);
  return NoFlow;
}

}  // namespace vm
