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

// The largest tappet lift a cam file may hold, in millimetres (2 in).
inline constexpr double kMostCamFileLift = 50;

// The first cam degree 1..360 whose lift is not finite or lies outside
// 0..kMostCamFileLift; 0 when every lift can be used.
int FirstBadCamLift(const CamDegreeLifts& lifts);

// Reads the program's own 402-line layout: 42 header lines, then per cam
// degree a position and the lift, separated by a comma or blanks. Blank
// lines after the last lift, and a last line without its line end, are
// fine; a file that ends early, runs on with more lines or holds a lift
// that is no number or out of range is damaged, `place` saying where.
CamFileFault ReadCamLiftFile(const std::filesystem::path& path, CamDegreeLifts& lifts,
                             CamFileFaultPlace* place = nullptr);

// ReadCamLiftFile, then BuildCamLiftTable. A file that cannot be read or
// is damaged is reported once, naming the line, and gives false.
bool ParseCamLiftFile(const std::filesystem::path& path, double rockerRatio, double lash,
                      LiftTable& valveLiftTable, int16_t crankDegreesPerEntry,
                      int16_t camSideFlag, int16_t lifterTypeCode, CamLobeTiming& timing);

}  // namespace vm
