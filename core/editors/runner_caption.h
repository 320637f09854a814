#pragma once
// The caption of the intake manifold and exhaust header frames: how many
// runners each cylinder has on that side, from the head's valves/ports
// choice.
#include <string>

namespace vm {

// `lead` + the ports per cylinder of valves/ports code `code` (rounded
// from the head's slot) as number text + " runner" + "s" unless 1 +
// "/cyl) ". A code outside 0..4 counts 0 runners.
std::string RunnersPerCylinderCaption(const std::string& lead, double code);

inline const std::string kIntakeRunnersLead = " Manifold Specs (";
inline const std::string kExhaustRunnersLead = " Header Primary Specs (";

}  // namespace vm
