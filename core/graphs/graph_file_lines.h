#pragma once
// The line forms of the graph files in PLOTDATA: integers as " 5 " or "-1 ",
// flags as "1" or "0", one-line texts; readers take a line's leading number.
// Every write goes through SaveGraphFile, which never leaves a half-written
// file and names the file in its message when the write fails.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "saving/save_file.h"

namespace vm {

class ByteSink;

// The two kinds of graph: RPM data or cycle data.
enum class GraphKind { Rpm, Cycle };

// A file of PLOTDATA in the program folder `folder` for the graph kind:
// "RPM" or "CYC" + `suffix` ("PLOTS.CFG", "PLOTS.FMT").
std::filesystem::path PlotDataFile(GraphKind kind, std::string_view suffix,
                                   const std::filesystem::path& folder);

// " 5 ", "-1 ".
std::string IntegerLine(int value);
inline std::string FlagLine(bool on) { return on ? "1" : "0"; }
// The line's leading number rounded to a 16-bit integer; 0 when there is
// none or it does not fit.
int16_t LineInteger(std::string_view line);
// `text` as one line: line breaks become blanks, cut to `limit` characters.
std::string OneLine(std::string_view text, std::size_t limit);

// Saves `bytes` as `path` (a file of the program folder) in one piece, its folder made
// when missing. On failure shows a message that names the file and says why, leaves the old file
// as it was and returns false. `sink` is for tests that make the write fail.
bool SaveGraphFile(const std::filesystem::path& path, std::string_view bytes,
                   ByteSink* sink = nullptr);

}  // namespace vm
