#pragma once
// The valve-and-port codes of the head's choice lists.

namespace vm {

// Code 0..4 of IntakeValvesPorts / ExhaustValvesPorts: valves and ports per
// cylinder on that side (1 and 1, 2 and 1, 2 and 2, 3 and 1, 3 and 3).
// A code outside 0..4 leaves both counts as they were.
void GetValveCounts(int code, int& valves, int& ports);

}  // namespace vm
