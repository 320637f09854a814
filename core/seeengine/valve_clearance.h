#pragma once
// Piston-to-valve clearance of one step of the watched cycle, and how far
// each valve's real motion departs from its cam profile: "Valve Toss" when
// it lifts farther, "Valve Train Bndng" when it lifts less. A flat-top
// piston and no rod stretch are assumed.
#include <string>

#include "seeengine/watch_colours.h"
#include "seeengine/watch_values.h"

namespace vm {

struct ValveClearances {
  double intake = 0;   // in
  double exhaust = 0;  // in
};

// Rows 3..6 of one side's value column.
struct ValveLiftRows {
  std::string toss;        // "Valve Toss"
  std::string binding;     // "Valve Train Bndng"
  std::string actualLift;  // "Actual Valve Lift"
  std::string camLift;     // "Theo. Valve Lift"
  Rgb tossColour;
  Rgb bindingColour;
};

struct ValveLiftLabels {
  ValveLiftRows intake{{}, {}, {}, {}, kIntakeColour, kIntakeColour};
  ValveLiftRows exhaust{{}, {}, {}, {}, kExhaustColour, kExhaustColour};
};

// Mode 1 only computes the clearances; any other mode also writes both
// sides' rows into `labels`. A step outside 0..180 gives zeros.
ValveClearances ShowValveClearance(const WatchCycle& cycle, const WatchGeometry& geometry, int step,
                                   int mode, ValveLiftLabels& labels);
// The clearances alone.
ValveClearances ValveClearanceAt(const WatchCycle& cycle, const WatchGeometry& geometry, int step);

}  // namespace vm
