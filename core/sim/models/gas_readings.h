#pragma once
// What the gas of a converged cycle was, read at each crank step where the
// results' temperature rows read it: the intake port (the duct cell the
// intake temperature row weighs), the exhaust port (the cell the exhaust
// temperature row weighs) and the cylinder. Those rows are sums of signed
// step masses times the gas's temperature over a signed total, which back
// flow can carry below any gas present; these readings are the gas itself,
// by which a figure no engine gives is told from a quotient that back flow
// moved. They go beside the results and change none of them.
#include <cmath>
#include <limits>

namespace vm {

// Reversible expansion cools a gas as its pressure falls: T / p^k stays
// as it was, k = (gamma - 1) / gamma, at its largest for air (gamma 1.4),
// whose expansion cools the most. Irreversibility, mixing with hotter gas
// and heat from the walls only raise it.
inline constexpr double kExpansionExponent = 0.4 / 1.4;

// One place's gas over a cycle.
struct GasAtPlace {
  // The step masses flowing one way (into the cylinder at the intake, out
  // of it at the exhaust) and the other, lb, each with the sum of mass x
  // the gas's temperature, lb R.
  double forwardMass = 0;
  double forwardMassTempR = 0;
  double backMass = 0;
  double backMassTempR = 0;
  // The gas at the step where it was coldest for its pressure (least
  // T / p^k): its temperature, deg R, and pressure, psia. A step with a
  // temperature or pressure of 0 or below is coldest of all.
  double coldestTempR = 0;
  double coldestPsi = 0;
  bool read = false;

  // Takes one step's gas at `tempR` and `psi` and the mass `mass` (lb) that
  // went through there forward (above 0) or back (below 0).
  void Step(double tempR, double psi, double mass) {
    if (mass > 0) {
      forwardMass += mass;
      forwardMassTempR += mass * tempR;
    } else if (mass < 0) {
      backMass -= mass;
      backMassTempR -= mass * tempR;
    }
    const double potential = Potential(tempR, psi);
    if (!read || potential < Potential(coldestTempR, coldestPsi)) {
      coldestTempR = tempR;
      coldestPsi = psi;
    }
    read = true;
  }

  // T / p^k, lowest where either is 0 or below or no number.
  static double Potential(double tempR, double psi) {
    if (!(tempR > 0 && psi > 0)) return -std::numeric_limits<double>::infinity();
    return tempR / std::pow(psi, kExpansionExponent);
  }
};

struct GasReadings {
  GasAtPlace intakePort, exhaustPort, cylinder;
};

}  // namespace vm
