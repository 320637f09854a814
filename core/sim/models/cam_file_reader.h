#pragma once
// Readers of the measured cam file kinds other than the program's own
// layout: each gives the lobe's 360 tappet lifts, which then go through the
// lift parser, and the lobe's events in the 720-degree cycle.
#include <cstdint>
#include <filesystem>

#include "sim/models/cam_file_error.h"
#include "sim/models/cam_file_kind.h"
#include "sim/models/cam_lift_parser.h"
#include "sim/models/valve_tables.h"

namespace vm {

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

// The tappet lifts of side `camSideFlag` at cam degrees 1..360 as the file
// at `path` of the kind `detection` found holds them (inches). On a fault,
// `faultPath` names the file at fault (the other file of a ramp pair).
CamFileFault ReadCamFileLifts(int16_t camSideFlag, const std::filesystem::path& path,
                              const CamFileDetection& detection, CamDegreeLifts& lifts,
                              std::filesystem::path& faultPath);

}  // namespace vm
