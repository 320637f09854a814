#pragma once
// A program folder with the shipped outline files, a results grid of two
// RPMs and a synthetic cycle-data file whose values say where they came
// from: field k of point r, step s holds 1000 r + s + k / 100.
#include <filesystem>
#include <string>

#include "seeengine/watch_data.h"
#include "sim/table/results_grid.h"
#include "support/temp_folder.h"

namespace vm::testing {

float Encoded(int point, int step, int field);

class WatchFixture {
 public:
  WatchFixture();

  // Writes the two-point cycle file, `records` records long (all by default).
  void WriteEncodedCycle(long records = 2 + 2 * 180);
  // Writes a two-point cycle file of a believable engine: lifts, depths and
  // pressures of ordinary size.
  void WriteOrdinaryCycle();
  // Inputs for `cycleRpm` with a 23/20 degree wedge head in inches.
  WatchInputs Inputs(int cycleRpm) const;

  TempFolder home;
  ResultsGrid grid{60, 3};
  std::filesystem::path cycleFile;
  std::filesystem::path tableFile;
};

}  // namespace vm::testing
