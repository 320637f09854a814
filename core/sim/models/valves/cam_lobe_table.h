#pragma once
// A measured lobe made into what the simulation uses: from one tappet lift
// per cam degree (as a cam file holds it) a valve-lift table that starts
// where the valve leaves its seat, the table's span, the lobe lift, and the
// lobe's events in the 720-degree cycle. Inches and crank degrees.
#include <cstdint>
#include <filesystem>

#include "filelib/cam_file_kind.h"
#include "filelib/cam_lift_parser.h"
#include "sim/models/valves/valve_tables.h"

namespace vm {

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

// ReadCamLiftFile, then BuildCamLiftTable. A file that cannot be read or
// is damaged is reported once, naming the line, and gives false.
bool ParseCamLiftFile(const std::filesystem::path& path, double rockerRatio, double lash,
                      LiftTable& valveLiftTable, int16_t crankDegreesPerEntry,
                      int16_t camSideFlag, int16_t lifterTypeCode, CamLobeTiming& timing);

struct CamFileEvents {
  double LobeLift = 0;
  int16_t ValveOpenDuration = 2;
  // Crank angles in the 720-degree cycle from the firing TDC.
  int16_t ValveOpeningAngle = 0;
  int16_t ValveClosingAngle = 0;
  // The 0.050 in events: opening before BDC (exhaust) or TDC (intake),
  // closing after TDC (exhaust) or BDC (intake).
  double Open050Angle = 0;
  double Close050Angle = 0;
};

// Reads the lobe of side `camSideFlag` (0 intake, 1 exhaust) from the file
// at `path` of the kind `detection` found, builds `valveLiftTable` and
// times the lobe on `lobeCenterline` (crank degrees after TDC for the
// intake, after BDC for the exhaust). A file that cannot be opened, ends
// early, lacks the lobe or holds a lift outside 0..2 in (0..50 mm) is
// reported once and sets `status` to -20.
void ReadCamFile(int16_t camSideFlag, const std::filesystem::path& path, double rockerRatio,
                 double lobeCenterline, double lash, LiftTable& valveLiftTable,
                 int16_t crankDegreesPerEntry, const CamFileDetection& detection,
                 int16_t lifterTypeCode, CamFileEvents& events, int16_t& status);

}  // namespace vm
