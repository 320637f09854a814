/*
 * Builds a frame caption from the head's valves/ports code.
 */
#include "editors/runner_caption.h"

#include "engine/valve_counts.h"
#include "platform/number_forms.h"

namespace vm {

std::string RunnersPerCylinderCaption(const std::string& lead, double code) {
  int valves = 0;
  int ports = 0;
  // Only the port count is used; 2 ports end the caption " 2 runners/cyl) ".
  GetValveCounts(static_cast<int>(RoundHalfEven(code)), valves, ports);
  return lead + SignedText(ports) + " runner" + (ports == 1 ? "" : "s") + "/cyl) ";
}

}  // namespace vm
