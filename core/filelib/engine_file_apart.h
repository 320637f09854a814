#pragma once
// A total engine file read apart from the engine in front: the specs that
// produced a saved test, read beside it so that what the program says of
// the test comes from the engine that ran it, whatever engine is in front.
// The read changes nothing (no engine, no shell flag, no message) and keeps
// the file's own units.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_data.h"

namespace vm {

struct EngineApart {
  std::optional<EngineData> engine;
  // With no engine: what keeps the file from being read, as a clause about
  // "the file" ("the file is missing", "the file may have a line missing
  // ... at line 57 or above it; line 57 holds '...': ..."), naming the line
  // and its value where the file shows signs of damage.
  std::string problem;
};

// The total engine file at `path`, read as a load reads it, into an engine
// of its own. None when the file is missing or not text, is not this
// program's total engine file (its own layout or the earlier "2.10" one),
// ends early or shows signs that its lines moved: a file whose values can
// not be trusted gives none.
// `folder`: the program folder, whose choice lists tell a list position.
EngineApart ReadTotalEngineApart(const std::filesystem::path& path,
                                 const std::filesystem::path& folder);

}  // namespace vm
