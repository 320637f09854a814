#pragma once
// The program as its own main() starts it, watched from inside: when its
// main window first paints, and how long a click on "Calc HP" takes to put
// the filled results window on the screen. Used by calc_to_results_bench,
// which runs each watch in a process of its own.
#include <cstdint>

namespace vm::bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so a
// child's moment can be set against the moment its parent started it.
std::int64_t MonotonicNanoseconds();

// Starts the program on $VELMORA_HOME and prints "shown <ns>" at the main
// window's first paint. Returns the process's exit code.
int WatchStart(int argc, char* argv[]);

// Starts the program, lets the splash and the start-up notice go as a user
// would, clicks "Calc HP" and prints
//   "calc <shown ms> <idle ms>"
// shown: from the click to the first paint of the results grid holding the
// finished run's values; idle: from the click until the program is ready
// for the next event (the click's handling returned).
int WatchCalc(int argc, char* argv[]);

}  // namespace vm::bench
