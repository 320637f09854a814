#pragma once
// A measured lobe, one tappet lift per cam degree, turned into what the
// simulation uses: a valve-lift table that starts where the valve leaves
// its seat, the table's span, the lobe lift, and the crank-degree offsets
// from which the caller times the lobe.
#include <array>
#include <cstdint>
#include <filesystem>

#include "sim/models/cam_file_error.h"
#include "sim/models/valve_tables.h"

namespace vm {

// Tappet lift at cam degrees 1..360 (element 0 unused); inches, or
// millimetres when the lifts span more than 2.
using CamDegreeLifts = std::array<double, 361>;

struct CamLobeTiming {
  double LobeLift = 0;            // inches
  int16_t ValveOpenDuration = 2;  // crank-degree span of the table, at most 438
  // Crank degrees from the opening point, and from the opening 0.050 in
  // point, to the peak; from the peak to the closing 0.050 in point.
  int16_t OpenToPeak = 0;
  double Open050ToPeak = 0;
  double PeakToClose050 = 0;
};

// Builds `valveLiftTable`: 0, a 0.001 in step, the valve lifts ((tappet
// lift above the base circle - lash / rocker ratio) x rocker ratio) every
// `crankDegreesPerEntry` crank degrees while the valve is open, a 0.001 in
// step, zeros. `camSideFlag` 1 is the exhaust lobe, anything else the
// intake; `lifterTypeCode` below 4 means hydraulic lifters (the wording of
// the warning about very long durations, shown when the lash is tight).
CamLobeTiming BuildCamLiftTable(const CamDegreeLifts& lifts, double rockerRatio, double lash,
                                LiftTable& valveLiftTable, int16_t crankDegreesPerEntry,
                                int16_t camSideFlag, int16_t lifterTypeCode);

// Reads the program's own 402-line layout: 42 header lines, then per cam
// degree a position and the lift, separated by a comma or blanks.
CamFileFault ReadCamLiftFile(const std::filesystem::path& path, CamDegreeLifts& lifts);

// ReadCamLiftFile, then BuildCamLiftTable. A file that cannot be read or
// ends early is reported once and gives false.
bool ParseCamLiftFile(const std::filesystem::path& path, double rockerRatio, double lash,
                      LiftTable& valveLiftTable, int16_t crankDegreesPerEntry,
                      int16_t camSideFlag, int16_t lifterTypeCode, CamLobeTiming& timing);

}  // namespace vm
