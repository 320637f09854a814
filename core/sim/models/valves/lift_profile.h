#pragma once
// Valve-lift curves built from a lobe's specs: one normalised lift shape,
// scaled so that the curve's duration at 0.050 in tappet lift is the one
// given, its flanks bent by the profile type and the lobe's intensity,
// offset by the lash and widened at the nose by the dwell.
#include <cstdint>

#include "sim/models/valves/valve_tables.h"

namespace vm {

// The normalised lobe: about 0.001 at x = -0.333 (the seat), rising to about
// 0.991 at x = 1 (the nose).
double LiftShape(double x);

// Builds `valveLiftTable` from entry 1 on (entry 0 or 2 with lash ramps),
// one entry every `crankDegreesPerEntry` crank degrees, and its span in
// `valveOpenDuration`.
//
// With `seatTimingFlag` 1 the duration and the two events are seat timing:
// the pass writes a provisional table and moves `openPoint` and
// `closePoint` to their 0.050 in equivalents; the caller then builds the
// real table with those. Otherwise the pass also measures `durationAt200`
// (0 for lobes under 0.201 in) and leaves the events alone.
//
// A lobe lift of 0 writes nothing. False, with nothing promised about the
// table, when the lobe cannot be shaped: its lift above the design lash is
// too small to reach 0.050 in at the lifter, or its specs give no curve.
bool GenerateLiftProfile(double lobeLift, double duration, double lobeCentre,
                         int16_t crankDegreesPerEntry, LiftTable& valveLiftTable,
                         double rockerRatio, int16_t& valveOpenDuration, double designLash,
                         int16_t profileType, double actualLash, int16_t seatTimingFlag,
                         double& openPoint, double& closePoint, double& durationAt200,
                         double dwell);

}  // namespace vm
