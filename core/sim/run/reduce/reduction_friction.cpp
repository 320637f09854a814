/*
 * Adds up the friction torque of the engine at one RPM point from five terms that are computed
 * separately. The mean piston speed comes first and enters each term, directly or through the two
 * intermediate values `q` and `re`. The terms are worked out as pressures and turned into torque
 * by one shared lambda. Each step runs inside `Try`, so a step that fails leaves its own value
 * missing, and the final sum is then missing too.
 */
#include <algorithm>
#include <cmath>

#include "sim/run/reduce/reduction_parts.h"

namespace vm::reduction {
namespace {

// Stretches a ring factor away from the three-ring base value 2.
double Stretch(double f) { return (f - 2) * 1.5 + 2; }

}  // namespace

// Choices run in groups of three: `k` is the group and the remainder takes off 20% per step.
// Choice 4 gives k = 1 and 2 * 0.8 = 1.6, which the two stretches move to 1.4 and then 1.1. Choice
// 3 gives exactly 2 and stays there.
double RingFactor(double c) {
  if (c == 6) return Stretch(4.5);
  double k = std::floor(c / 3 + 0.1);
  return Stretch(Stretch((3 - k) * (1 - (c - 3 * k) * 0.2)));
}

Maybe FrictionTorque(const ReductionSpecs& s, const RpmPointValues& p, const Maybe& volEffPercent) {
  const double rpm = p.PointRpm;
  const double bore = s.Bore, stroke = s.Stroke;
  // Every term is a mean effective pressure in psi until it is turned into
  // torque over the whole engine's displacement.
  auto torque = [&](double mep) { return mep * s.CylinderCount * p.CylinderDisplacement / kMepPsiPerTorquePerIn3; };
  // Mean piston speed in m/s, two strokes per revolution: 3.5 in at 6000 RPM gives 17.78.
  Maybe v = Try([&] { return rpm * stroke * 2 * 0.0254 / 60; });

  Maybe piston = Try([&] {
    double massFactor = bore / 2.2 * (s.PistonSkirt < 2.5 ? 1 - 0.3 * s.PistonSkirt : 1.3);
    double mep = 21.93 * massFactor / bore / stroke * Need(v) / 0.305 * 60 / 1000;
    mep = mep * ((stroke / 2) / s.RodLength / 0.3);
    mep = mep + 3 * (2.11 * stroke * RingFactor(s.RingChoice) / (bore * bore));
    return torque(mep);
  });

  Maybe q = Try([&] { return 880 * Need(v) * Need(v); });
  Maybe re = Try([&] {
    double oilTemp = (s.CoolantTemp + 240 + 460) / 4 + 460 + 40;
    double viscosity = (std::exp(std::exp(18.57 - 2.7 * std::log(oilTemp))) - 0.6) * 1e-6;
    return Need(v) * bore * 0.0254 / viscosity;
  });

  Maybe bearings = Try([&] {
    return torque(1.3 * (0.000145 * Need(q) * 50000 * s.BearingSize * bore / Need(re) / stroke));
  });

  Maybe valveTrain = Try([&] {
    double t = torque(6 * (1 - Need(v) / 80) * std::pow(p.IntakeValveDia / bore, 1.8) *
                      p.IntakeValvesPerCyl);
    double f = p.ValveSpringFactor;
    // Takes the larger of t * f and t + 3 * (f - 1), so stiff springs still cost something when
    // `t` is small: t = 2 and f = 1.5 give 3.5, not 3.
    return t * (f - 1) > 3 * (f - 1) ? t * f : t + 3 * (f - 1);
  });

  Maybe accessories = Try([&] {
    double fanKind = 0, pumpKind = 0;
    double cooling = Need(s.CoolingKind);
    // An air-cooled engine has no water pump, so `pumpKind` stays 0 and the fan follows from the
    // cooling kind instead of the fan choice.
    if (cooling > 0) {
      fanKind = cooling == 1 ? 0 : 3;
    } else {
      fanKind = std::max(s.FanChoice - 1, 0.0);
      pumpKind = std::floor(s.PumpChoice / 2 + 0.2);
    }
    double a = 0.2 * (0.000145 * Need(q) * std::pow(Need(re), 0.25) / 70 + 2);
    if (fanKind == 1) {
      a += rpm < 2000 ? 0.001 * rpm : 2;
    } else if (fanKind >= 2) {
      a += (fanKind - 1) / 2 * (0.1 + 0.00065 * rpm + 1.1e-7 * rpm * rpm);
    }
    a += pumpKind / 2 * (0.6 + 0.0003625 * rpm + 5e-8 * rpm * rpm);
    double total = torque(a);
    // `volEffPercent` is read only in this branch, so a missing value does not blank the friction
    // of the other fuels.
    if (p.FuelKind > 6) {
      // Diesel injection pumps, heavier for the heavier fuels.
      double d = s.CompressionRatio > 14 ? 0.3 * (s.CompressionRatio - 14) : 0;
      if (p.FuelKind < 8) d += 0.5;
      if (p.FuelKind == 9) d += 1;
      if (p.FuelKind == 10) d += 2;
      total += torque(d * Need(volEffPercent) / 100);
    }
    return total;
  });

  Maybe crank = Try([&] {
    double kind = Need(s.CrankKind), vv = Need(v) * Need(v);
    double mep = kind == 0 ? 0.01 * vv : kind == 2 ? -0.0035 * vv : kind == 3 ? 1 - 0.01 * vv : 0;
    return torque(mep);
  });

  return Try([&] {
    return Need(piston) + Need(bearings) + Need(valveTrain) + Need(accessories) + Need(crank);
  });
}

}  // namespace vm::reduction
