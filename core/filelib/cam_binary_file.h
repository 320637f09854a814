#pragma once
// Binary cam profile files: a header, a list of lobe records, and one block
// of single-precision lifts per lobe. The counts and offsets come from the
// file itself, so each is checked against the file's size before use.
#include <array>
#include <cstdint>
#include <filesystem>

#include "filelib/cam_file_error.h"

namespace vm {

// The lifts of one lobe of a binary profile file at cam degrees 0..360
// (lifts outside 0..3 in read as 0): the first intake lobe (`camSideFlag`
// 0) or exhaust lobe (1) the file lists.
CamFileFault ReadBinaryCamFile(const std::filesystem::path& path, std::array<double, 361>& lifts,
                               int16_t camSideFlag);

}  // namespace vm
