#pragma once
// The mixed data graph format window's logic: the contents of its nine
// lists, what it reads from the plot type and pattern files each time it
// comes up, which controls its mode enables, and what it writes when it
// closes (the plot type file, and the common list without the tests whose
// files have gone). The common-list panel the window never shows is plain
// data here.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/name_tables.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_file_lines.h"
#include "graphs/graph_state.h"
#include "graphs/plot_pattern_file.h"
#include "graphs/plot_type_file.h"

namespace vm {

// The nine lists: data types of graphs 1..4 (list indexes 0, 2, 4, 6),
// their multipliers (1, 3, 5, 7) and the X axis (8).
inline constexpr int kFormatLists = 9;
inline constexpr int kXAxisList = 8;

struct MixedFormatLists {
  std::vector<std::string> types;        // "No Plot", then the data types
  std::vector<std::string> multipliers;  // "1 no effect", then the factors
  std::vector<std::string> xAxes;
};

MixedFormatLists MixedFormatListContents(GraphKind kind, const NameTables& names);

// What the window holds while it is open.
struct MixedFormatSession {
  GraphKind kind = GraphKind::Rpm;
  PlotTypeFormat format;  // the plot type file's items; lists at -1 show nothing chosen
  SavedPatternStore store;
  PatternListing patterns;
  CommonListFill common;  // the never-shown panel
  // The program folder whose plot files and common list the session reads
  // and writes, given at each activation.
  std::filesystem::path folder;
};

// Every activation: the plot type file read again (unsaved choices give
// way to it; list indexes outside their lists read as nothing chosen,
// "Guess at Multipliers" off), comparison forced without current results,
// the pattern list, the chosen pattern's summary and store, and the common
// list's tests whose files are there, all of the program folder `folder`.
void ActivateMixedFormat(MixedFormatSession& session, GraphState& state, int resultsState,
                         const NameTables& names, const std::filesystem::path& folder);

// A click on pattern `index` (0-based) of the list: it becomes the chosen
// one, with its summary and store.
void ChooseSavedPattern(MixedFormatSession& session, int index, const NameTables& names);

// Which controls work in the session's mode.
struct MixedFormatEnabling {
  bool savedPatterns = false;  // frame, summary, pattern list, Delete
  bool newPattern = false;     // frame, option pair, "Save This Graph Pattern"
  std::array<bool, kFormatLists> lists{};
};

MixedFormatEnabling EnableGraphPatternControls(const MixedFormatSession& session);

// Delete: refused with this message while fewer than two patterns are
// listed.
extern const char* const kLastPatternMessage;
extern const char* const kGuessMultipliersMessage;
// The question before pattern `index` goes: "Delete graph type <name> from
// list ?".
std::string DeletePatternQuestion(const MixedFormatSession& session, int index);
// Removes pattern `index` (0-based); pattern 1 becomes the chosen one.
bool DeleteSavedPattern(MixedFormatSession& session, int index, const NameTables& names);

// Closing: the plot type file, then the common list from the panel.
void CloseMixedFormat(MixedFormatSession& session);

// The save graph pattern window's OK: appends the pattern the session's
// lists hold under `name` and `comment` (line breaks become blanks). A
// blank name is refused with `refusal` set, nothing written.
extern const char* const kPatternNameMissing;
bool SaveGraphPattern(const MixedFormatSession& session, const std::string& name,
                      const std::string& comment, std::string& refusal);

}  // namespace vm
