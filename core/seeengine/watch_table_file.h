#pragma once
// The cycle table file WatchDat.TMP: the watched cycle step by step as a
// text table for the user's own viewer, always in inches, psi and deg F.
// Nothing reads it back.
#include <filesystem>
#include <string>

#include "seeengine/valve_clearance.h"
#include "seeengine/watch_values.h"

namespace vm {

// The file's place in the program folder `folder`.
std::filesystem::path WatchTablePath(const std::filesystem::path& folder);

// The table's bytes: four heading lines and one line per step 0..179, CR LF
// line ends. A value that fills or overflows its column gets one blank
// before it, so that fields never run together.
std::string WatchTableText(int rpm, const WatchCycle& cycle, const WatchGeometry& geometry);

// Writes the table over the old file without ever leaving half a file,
// staged beside it; false with `error` saying why.
bool SaveWatchTable(const std::filesystem::path& path, int rpm, const WatchCycle& cycle,
                    const WatchGeometry& geometry, std::string& error);

}  // namespace vm
