/*
 * Builds in a temporary folder what the See-Engine loader reads: the three outline files, a
 * results grid with two RPM columns and a cycle file of two points with 180 steps each. The
 * constructor prepares the folder, grid and paths but no cycle file, so a test calls one of the
 * two writers before it loads. The inputs point at the fixture's own grid, so the fixture must
 * outlive them and later grid edits reach them.
 */
#include "watch_fixture.h"

#include <cmath>

#include "platform/program_folder.h"
#include "sim/run/record/cycle_data_file.h"

namespace vm::testing {

// Point 1, step 77, field 24 gives 1077.24, so a wrong value in a failed check tells which record
// and field it came from.
float Encoded(int point, int step, int field) {
  return static_cast<float>(1000 * point + step) + static_cast<float>(field) / 100;
}

WatchFixture::WatchFixture() {
  for (const char* name : {"INTPORT.DAT", "EXHPORT.DAT", "VALVE.DAT"}) {
    std::filesystem::create_directories(home.path() / "TEXT");
    std::filesystem::copy_file(ShippedDataDir() / "TEXT" / name, home.path() / "TEXT" / name);
  }
  grid.SetText(0, 1, "3000");
  grid.SetText(0, 2, "6500");
  grid.SetText(39, 1, "28");
  grid.SetText(39, 2, "34.5");
  cycleFile = home.path() / "PLOTDATA" / "PLOTDATA.TMP";
  std::filesystem::create_directories(cycleFile.parent_path());
  tableFile = home.path() / "WatchDat.TMP";
}

// The count is also the last record number written. Record 1 is left to the RPM list and steps
// start at 2, so n = 182 is point 1, step 0.
void WatchFixture::WriteEncodedCycle(long records) {
  CycleDataFile file;
  file.Create(cycleFile);
  CycleRecord r{};
  WriteRpmList(file, r, 3000, 3500, 2);
  for (long n = 2; n <= records; ++n) {
    const int point = static_cast<int>((n - 2) / 180);
    const int step = static_cast<int>((n - 2) % 180);
    for (int k = 0; k < kCycleRecordFields; ++k) r[k] = Encoded(point, step, k);
    file.Write(n, r);
  }
}

void WatchFixture::WriteOrdinaryCycle() {
  CycleDataFile file;
  file.Create(cycleFile);
  CycleRecord r{};
  WriteRpmList(file, r, 3000, 3500, 2);
  for (int point = 0; point < 2; ++point) {
    for (int s = 0; s < 180; ++s) {
      // The record last held the RPM list or the previous step, so fields not set below must be
      // cleared.
      r.fill(0);
      // Step 0 is 4 degrees and step 179 is 720.
      const double a = 4.0 * s + 4;
      r[1] = static_cast<float>(a);
      r[2] = static_cast<float>(150 + 100 * std::cos(a * kWatchDegree));
      r[3] = 900;
      r[4] = 200;
      r[5] = -50;
      r[18] = 14.2f;
      r[19] = 16.8f;
      const double stroke = 3.48;
      r[24] = static_cast<float>(stroke / 2 * (1 - std::cos(a * kWatchDegree)));
      // Intake open over 0..240 degrees, exhaust over 480..720.
      const double in = a < 240 ? std::sin(a * 0.75 * kWatchDegree) : 0;
      const double out = a > 480 ? std::sin((a - 480) * 0.75 * kWatchDegree) : 0;
      // Squaring the sine makes the lift start and end gently, with its 0.45 peak at 120 degrees.
      // Cam and actual lift are equal, so there is no toss or binding.
      r[6] = r[9] = static_cast<float>(0.45 * in * in);
      r[12] = r[15] = static_cast<float>(0.4 * out * out);
      file.Write(CycleRecordNumber(point, s), r);
    }
  }
}

WatchInputs WatchFixture::Inputs(int cycleRpm) const {
  WatchInputs in;
  in.folder = home.path();
  in.grid = &grid;
  in.rpmPointCount = 2;
  in.cycleRpm = cycleRpm;
  in.cycleFile = cycleFile;
  in.tableFile = tableFile;
  in.boxes.gasketThickness = ".04";
  in.boxes.deckClearance = ".025";
  in.boxes.exhaustValveAngle = "20";
  in.boxes.exhaustValveToHead = ".12";
  in.boxes.intakeValveAngle = "23";
  in.boxes.intakeValveToHead = ".1";
  in.specs.bore = 4;
  in.specs.intakeValveDiameter = 2.02;
  in.specs.exhaustValveDiameter = 1.6;
  return in;
}

}  // namespace vm::testing
