#pragma once
// The compressor map file (.CMP in the CENTMAP folder): four range lines,
// then the impeller speed and efficiency cells of the map, one per line.
// The map editor reads and writes it here; the centrifugal model reads the
// same file through compressor_map.h.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

class TextReader;

inline constexpr int kMapTableRows = 40;     // 2 per pressure-ratio line
inline constexpr int kMapTableColumns = 12;  // CFM columns
inline constexpr int kMapPressureLines = 20;

// What a map file holds, as the editor keeps it: the range fields
// ("Highest Pressure Ratio", "Pres. Ratio Step Size", "Highest CFM",
// "CFM Step Size") and MapTable(row 1..40, column 1..12) of texts, row
// 2k-1 the impeller speed and row 2k the efficiency % of pressure-ratio
// line k. Row 0 and column 0 hold nothing.
struct CompressorMapData {
  std::array<std::string, 4> RangeFields;
  std::array<std::array<std::string, kMapTableColumns + 1>, kMapTableRows + 1> MapTable;
};

// Pressure-ratio lines (or CFM columns) of a map from its highest value
// and step: the highest value rounded, over the step, rounded again
// (halves to even); 0 when the highest value rounds below 1 or the step
// is not above 0. The editor and the simulation size a map by this one rule.
double CompressorMapExtent(double highest, double step);

// The path a `CompressorMapPath` spec names: the text after its leading
// "@", empty when it does not start with "@" (no map chosen).
std::string MapPathOfSpec(std::string_view compressorMapPath);

// The map window caption for a `CompressorMapPath`: "S/C Map  [ NAME.CMP ]".
std::string CompressorMapCaption(std::string_view compressorMapPath);

// Where a map path from a spec is read, CENTMAP being that folder of the
// program folder `folder`. The full path the program writes (a ".CMP" file
// in a folder named CENTMAP, an engine saved in this or another program
// folder, or in this program folder) is read where it points when the file
// is there; anything else
// (an old Windows path, a file that has moved, a path to any other file) is
// looked for by its file name in CENTMAP, so the shipped engines, which
// store their maps that way, find them. A name that could leave CENTMAP
// ("..", empty) gives an empty path.
std::filesystem::path ResolveCompressorMapForReading(std::string_view mapPath,
                                                     const std::filesystem::path& folder);

// Where a run reads the map a spec names (as ResolveCompressorMapForReading)
// and, when the spec names it by a path with a folder the run does not read
// it from, why, so the run can say which map it used instead. A path into a
// folder named CENTMAP of another machine (an old Windows path) names the
// program's own map folder and is read in this one without a word.
struct MapForRun {
  std::filesystem::path file;  // empty: no name to look for
  std::string notReadWhere;    // empty: read where the spec points, or by a bare name
};
MapForRun CompressorMapForRun(std::string_view mapPath, const std::filesystem::path& folder);

// Where a map path from a spec is written: always its file name in
// CENTMAP of the program folder `folder`, never a place an engine file from
// elsewhere points at. Empty when there is no usable name (the caller asks
// the user for one).
std::filesystem::path CompressorMapWriteTarget(std::string_view mapPath,
                                               const std::filesystem::path& folder);

// Reads `file` into `map`: the four range fields, then the cells column by
// column. Whatever the file does not hold is left as it was; a missing
// file changes nothing. False when the file could not be opened or holds a
// damaged item (a quote left open: what came before it is kept), with
// `problem` saying which.
bool ReadCompressorMapFile(const std::filesystem::path& file, CompressorMapData& map,
                           std::string* problem = nullptr);

// The problem text for a map file whose reader met a damaged item.
std::string DamagedMapLine(const TextReader& reader);

// The 484 lines of a map file (CR LF ends).
std::string CompressorMapFileBytes(const CompressorMapData& map);

// Writes `map` to `target`, replacing the file in one step so a failed
// write leaves the old map whole. Creates the folder once when it is
// missing. False (with `error` saying why) when the file cannot be written.
bool WriteCompressorMapFile(const std::filesystem::path& target, const CompressorMapData& map,
                            std::string* error = nullptr);

}  // namespace vm
