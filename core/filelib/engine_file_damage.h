#pragma once
// Whether a file read into an EngineFileImage may be loaded: where its lines
// stop falling where its layout puts them. The opener and the headless
// calculation refuse such a file, and the opener's message names the line.
//
// The layout has no line count of its own, and a comment is free text that
// may start with anything, a number or blank lines included. So a line too
// many or too few is found only where the moved lines show what a whole
// file never does: in the slots no setting uses at a section's end; in the
// flow table, where every cell is a number, a lift lies within a valve's
// travel, no two rows of a side share a lift and no row without a lift
// holds a reading as small as a lift; and in a total engine file's end,
// where nine comment blocks, each ended by its own line, are followed by at
// most seven See-Engine defaults, numbers. The line named is the first
// where that shows, or, above it, a choice list's slot that lost its choice
// to a neighbour, nearer the place where the lines began to move.
#include <string_view>

#include "filelib/engine_file.h"

namespace vm {

struct EngineFileDamage {
  int line = 0;        // 1-based line where the file goes wrong; 0 when it may be loaded
  bool ended = false;  // the file ends before `line`, in its specs or flow table
};

// Checks a file (`bytes`, read into `image`). A file of the earlier "2.10"
// layout is only checked for being complete.
EngineFileDamage FindEngineFileDamage(std::string_view bytes, const EngineFileImage& image);

}  // namespace vm
