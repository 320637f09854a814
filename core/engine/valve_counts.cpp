/*
 * Turns a valve-and-port code into two counts through parallel tables: code 3 gives 3 and 1.
 */
#include "engine/valve_counts.h"

namespace vm {

void GetValveCounts(int code, int& valves, int& ports) {
  static constexpr int kValves[5] = {1, 2, 2, 3, 3};
  static constexpr int kPorts[5] = {1, 1, 2, 1, 3};
  if (code < 0 || code > 4) return;
  valves = kValves[code];
  ports = kPorts[code];
}

}  // namespace vm
