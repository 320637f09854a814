/*
 * Computes the fuel metering cells and the knock index of one RPM point. `FuelMetering` fills its
 * result in stages, jets first and injector values after, and returns early where a stage does not
 * apply, which leaves the later cells at their defaults. Both calculations pass missing inputs on
 * through `Need` and `Try`.
 */
#include <algorithm>
#include <cmath>

#include "sim/run/reduce/reduction_parts.h"

namespace vm::reduction {
namespace {

// A jet's size as the jet number carburettor makers stamp on it.
double JetNumber(double d) { return 75.1 + 4232 * d * d - 14990 * d * d * d - 1.6363 / d; }

// A jet that shares the fuel with a power-valve channel of diameter `channel`.
double LessPowerValve(double jet, double channel) {
  // The channel takes flow area from the jet, hence the squares. The sign is kept so that a
  // channel larger than the jet gives a negative size instead of a failed root: jet 0.07 with
  // channel 0.05 gives 0.0624, jet 0.02 gives -0.0245.
  double x = jet * jet - 0.4 * channel * channel;
  if (x == 0) return 0;
  return std::copysign(std::sqrt(std::fabs(x)), x);
}

}  // namespace

FuelConstants FuelConstantsFor(int fuelKind) {
  if (fuelKind == 1) return {0.155, 1370, 0.885};
  if (fuelKind == 2) return {0.068, 1305, 1};
  return {0.068, 1290, 1};
}

FuelMeteringCells FuelMetering(const ReductionSpecs& s, const RpmPointValues& p,
                               const Maybe& fuelFlow) {
  FuelMeteringCells cells;
  if (!s.FuelCalcOn) return cells;  // both jets missing
  if (*s.FuelCalcOn == 0) {
    cells.Off = true;
    return cells;
  }
  const double density = FuelConstantsFor(p.FuelKind).FuelDensityFactor;
  Maybe jetRatio = Try([&] {
    return std::min(p.CarbAirMass * (1 - p.VaporMassFraction) / p.CarbMeteringFlow, 99.99);
  });
  Maybe primary = Try([&] {
    return std::sqrt(p.JetFlowConstant * p.JetFlowConstant * Need(jetRatio) * p.FuelAirRatio) *
           density;
  });
  Maybe secondary = 0.0;
  if (p.SecondaryVenturiRatio > 0) {
    // The primaries and secondaries share the flow by their venturi sizes.
    Maybe base = primary;
    // Both sizes start from the copy in `base`, since `primary` is overwritten next. With a
    // secondary venturi 1.5 times the primary, the secondary jet is 1.5 * base and the primary
    // 0.667 * base.
    secondary = Try([&] {
      return std::fabs(Need(base)) * std::fabs(p.SecondaryVenturiDia / p.PrimaryVenturiDia);
    });
    primary = Try([&] {
      return std::fabs(Need(base)) * std::fabs(p.PrimaryVenturiDia / p.SecondaryVenturiDia);
    });
  }
  primary = Try([&] { return LessPowerValve(Need(primary), p.PowerValveDia); });
  secondary = Try([&] { return LessPowerValve(Need(secondary), p.SecondaryPowerValveDia); });
  if (s.JetNumbers) {
    auto number = [](const Maybe& d) {
      // A jet of size 0 stays 0, because `JetNumber` divides by the diameter.
      return Try([&] { return Need(d) == 0 ? 0.0 : JetNumber(Need(d)); });
    };
    primary = number(primary);
    secondary = number(secondary);
    cells.JetDecimals = 0;
  }
  cells.PrimaryJet = primary;
  cells.SecondaryJet = secondary;

  // Jets are filled in for injected runs as well; only the injector cells depend on this test.
  if (p.FuelInjectedRun == 0) return cells;
  cells.Injected = true;
  Maybe pressure = Try([&] {
    return Need(s.PressureControl) == 2 ? s.FuelPressure + p.ManifoldVacuum : s.FuelPressure;
  });
  if (!pressure) return cells;  // duty and pulse width missing
  if (*pressure <= 1) {
    cells.PressureTooLow = true;
    return cells;
  }
  // Injector flow grows with the square root of pressure, so four times the rated pressure doubles
  // the rating. The result is a fraction, not yet a percentage.
  Maybe duty = Try([&] {
    return Need(fuelFlow) /
           (s.InjectorCount * s.InjectorRating * std::sqrt(*pressure / s.InjectorRatedPressure)) *
           density;
  });
  cells.Duty = Try([&] { return Need(duty) * 100; });
  // 120 / RPM is the time of two revolutions in seconds. A duty of 0.5 at 6000 RPM gives 10 ms
  // with a divisor of 1 and 5 ms with 2.
  cells.PulseWidth = Try([&] { return Need(duty) * 120 / p.PointRpm / s.FiringDivisor * 1000; });
  return cells;
}

Maybe KnockIndex(const ReductionSpecs& s, const RpmPointValues& p) {
  return Try([&] {
    double k = p.KnockValue / 12 * 0.8;
    if (p.FuelKind == 0 || p.FuelKind == 2) {
      // High cylinder pressure knocks sooner with low octane and high
      // compression; the extra is softened in three stages.
      double extra = 0;
      if (p.PeakCylPressure > 700 && !s.OldCalcMatch) {
        // `f` is 0 at 700, so the extra grows from nothing instead of jumping in at the threshold.
        double f = std::sqrt(p.PeakCylPressure / 700) - 1;
        double octaneTerm = s.Octane > 130 ? 0 : 0.1 * std::pow(0.1 * (130 - s.Octane), 2) * f;
        double crTerm =
            s.CompressionRatio > 8.5 ? 0.2 * std::pow(s.CompressionRatio - 8.5, 2) * f : 0;
        extra = 10 * crTerm * octaneTerm;
      }
      // The stages must run in this order, as each works on the result of the one before: 6
      // becomes 4.8, then 4.26, then 4.182.
      if (extra > 2) extra = 2 + 0.7 * (extra - 2);
      if (extra > 3) extra = 3 + 0.7 * (extra - 3);
      if (extra > 4) extra = 4 + 0.7 * (extra - 4);
      k += extra;
    }
    double t = p.IntakeChargeTemp;
    // Both slopes give a factor of 1 at 610, so they join without a step; 630 gives 1.3 and 590
    // gives 0.88.
    k *= t > 610 ? 1 + (t - 610) * 0.015 : 1 + (t - 610) * 0.006;
    k *= 1 - p.VaporMassFraction * 12;
    k *= 1 - 0.15 * p.FuelClass;
    // The floor for nitrous comes after the scalings, so none of them can pull the index below 1
    // again.
    if (p.NitrousPerCylinder > 0 && k < 1) k = 1;
    return k;
  });
}

}  // namespace vm::reduction
