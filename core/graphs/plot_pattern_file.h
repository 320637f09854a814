#pragma once
// The graph pattern files PLOTDATA\RPMPLOTS.FMT and CYCPLOTS.FMT: the
// user's saved mixed-graph patterns ("graph types"), 12 lines a pattern:
// four pairs of data-type and multiplier codes, the X axis code, the
// "Guess at Multipliers" flag "1"/"0", the name (25 characters at most) and
// a comment (255 at most), each on its own line, CR LF. The list ends at the
// end of the file, at a line reading -9999 or after 1000 patterns; a
// pattern cut short there is not one. Every rewrite keeps only the patterns
// listed, so such leftovers go with the next append or delete.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphs/graph_file_lines.h"
#include "saving/save_file.h"

namespace vm {

struct NameTables;

inline constexpr int kPatternLines = 12;
inline constexpr int kMaxPatterns = 1000;
inline constexpr std::size_t kPatternNameLimit = 25;
inline constexpr std::size_t kPatternCommentLimit = 255;
// A line of this value ends the pattern list.
inline constexpr int kPatternListEnd = -9999;

// One pattern as stored: its 12 lines as read, so a rewrite copies the
// patterns it keeps byte for byte.
struct PatternRecord {
  std::array<std::string, kPatternLines> lines;

  int16_t TypeCode(int graph) const { return LineInteger(lines[2 * graph]); }  // graph 0..3
  int16_t MultiplierCode(int graph) const { return LineInteger(lines[2 * graph + 1]); }
  int16_t XAxisCode() const { return LineInteger(lines[8]); }
  const std::string& Name() const { return lines[10]; }
};

// A new pattern as the format window has it.
struct NewPattern {
  // List indexes of the nine lists: type 1, multiplier 1, ..., type 4,
  // multiplier 4, X axis.
  std::array<int, 9> lists{};
  bool guessMultipliers = false;
  std::string name;
  std::string comment;
};

// The chosen saved pattern: its codes for the graphs.
struct SavedPatternStore {
  std::array<int16_t, 5> types{};  // entries 0..3; -1 for a "No Plot" slot
  std::array<int16_t, 5> multipliers{};
  int16_t xAxis = 0;  // cycle graphs only
};

// The patterns of the file in the program folder `folder` (none when it is
// missing); the functions below read and write the file of the folder they
// are given.
std::vector<PatternRecord> ReadPatternFile(GraphKind kind, const std::filesystem::path& folder);

struct PatternListing {
  std::vector<std::string> names;  // the pattern list, in file order
  std::string summary;             // of the chosen pattern; empty for none
};

// Lists the patterns of the graph kind. `patternNumber` (1-based) chooses
// the pattern summarised and loaded into `store`; it is lowered to the
// number of patterns when larger (the store then stays as it was).
PatternListing LoadPlotTypeList(GraphKind kind, int& patternNumber, SavedPatternStore& store,
                                const NameTables& names, const std::filesystem::path& folder);

// The 12 lines of a new pattern: line breaks in its name or comment become
// blanks, the name is cut to 25 characters and the comment to 255.
std::array<std::string, kPatternLines> PatternLines(const NewPattern& pattern);

// Adds `pattern` after the listed ones. A file that holds 1000 patterns
// takes no more: the user is told and nothing is written. False when
// nothing was added.
bool AppendPattern(GraphKind kind, const NewPattern& pattern, const std::filesystem::path& folder,
                   ByteSink* sink = nullptr);
// Removes pattern `patternNumber` (1-based) from the listed ones.
bool DeletePattern(GraphKind kind, int patternNumber, const std::filesystem::path& folder,
                   ByteSink* sink = nullptr);

}  // namespace vm
