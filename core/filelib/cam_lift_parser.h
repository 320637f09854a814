#pragma once
// The program's own cam file layout, read into one tappet lift per cam
// degree, and the check every measured lobe passes before it is used.
#include <array>
#include <filesystem>

#include "filelib/cam_file_error.h"

namespace vm {

// Tappet lift at cam degrees 1..360 (element 0 unused); inches, or
// millimetres when the lifts span more than 2.
using CamDegreeLifts = std::array<double, 361>;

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

}  // namespace vm
