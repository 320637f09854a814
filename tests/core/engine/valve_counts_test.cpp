/*
 * Checks that a valve code from 0 to 4 sets both counts through reference arguments, and that
 * other codes change neither.
 */
#include "engine/valve_counts.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(GetValveCounts, GivesValvesAndPortsPerCylinder) {
  struct Case {
    int code, valves, ports;
  };
  const Case cases[] = {{0, 1, 1}, {1, 2, 1}, {2, 2, 2}, {3, 3, 1}, {4, 3, 3}};
  for (const auto& c : cases) {
    // No code yields -7, so a count left unset fails the comparison.
    int valves = -7, ports = -7;
    GetValveCounts(c.code, valves, ports);
    EXPECT_EQ(valves, c.valves) << c.code;
    EXPECT_EQ(ports, c.ports) << c.code;
  }
}

TEST(GetValveCounts, CodeOutsideTheListLeavesBothCounts) {
  for (int code : {-1, 5, 7}) {
    int valves = 9, ports = 8;
    GetValveCounts(code, valves, ports);
    EXPECT_EQ(valves, 9);
    EXPECT_EQ(ports, 8);
  }
}

}  // namespace
}  // namespace vm
