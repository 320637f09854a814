#pragma once
// What the engine did, after a run with a point that failed, when that
// point's RPM was run again apart with one setting at a time moved in from
// the end of its range (settings_at_limits.h): the settings whose move
// mended the point. Only these are named to the user as a cause; a setting
// that merely stands near an end, untried or tried to no effect, is not.
#include <string>
#include <vector>

namespace vm {

// What moving a setting in gave the point that failed, the strongest first.
enum class CauseMend {
  Power,     // a torque above 0 with figures an engine can give
  Physical,  // figures an engine can give, still no power
  NoError,   // the calculation held where it had failed
};

struct TriedCause {
  int slot = 0;         // where it stands in the spec store
  std::string named;    // "Total CFM Rating (60) in the Intake Menu"
  std::string movedIn;  // the value tried, "177"
  CauseMend mend = CauseMend::Power;
};

struct CauseTrial {
  int Rpm = 0;  // the RPM run again; 0 when nothing was tried
  std::vector<TriedCause> Causes;
};

}  // namespace vm
