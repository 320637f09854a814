#pragma once
// Whether a file read into an EngineFileImage may be loaded: where its lines
// stop falling where its layout puts them. The opener and the headless
// calculation refuse such a file, and the opener's message names the line.
//
// The layout has no line count of its own, so a line too many or too few is
// found where the sections meet: in the slots no setting uses at a section's
// end, in the flow table's cells, which hold numbers only, and at the first
// line of the comment, which is never blank and, after a value, never a
// value unless one blank line sets it apart (as every file the program
// writes has it).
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
