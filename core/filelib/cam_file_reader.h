#pragma once
// Readers of the measured cam file kinds other than the program's own
// layout: each gives the lobe's 360 tappet lifts, from which the cam lobe
// table is built.
#include <cstdint>
#include <filesystem>

#include "filelib/cam_file_error.h"
#include "filelib/cam_file_kind.h"
#include "filelib/cam_lift_parser.h"

namespace vm {

// The tappet lifts of side `camSideFlag` at cam degrees 1..360 as the file
// at `path` of the kind `detection` found holds them (inches). On a fault,
// `faultPath` names the file at fault (the other file of a ramp pair).
CamFileFault ReadCamFileLifts(int16_t camSideFlag, const std::filesystem::path& path,
                              const CamFileDetection& detection, CamDegreeLifts& lifts,
                              std::filesystem::path& faultPath);

}  // namespace vm
