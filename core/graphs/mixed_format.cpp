// The mixed data graph format window's logic; see mixed_format.h.
#include "graphs/mixed_format.h"

#include <algorithm>
#include <filesystem>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {

// Carries the format window's session from activation to closing. Activation reads the plot type
// file, puts its list indexes in range and loads the pattern listing and the common list; choosing
// or deleting a pattern loads the listing again, and closing writes the files back. The session
// holds the format, the chosen pattern's codes and the folder between calls. Activation has to
// come first, since the later calls work in the folder it sets.
const char* const kLastPatternMessage = "You can not delete the last graph type.";
const char* const kGuessMultipliersMessage =
    "'Guess at Multipliers' feature not activated in this version.";
const char* const kPatternNameMissing =
    "Enter a name for this graph pattern, so that it can be told apart in the list.";

namespace {

constexpr int kCycleTypes = 25;  // the last channel is offered by the single picker only
constexpr int kRpmTypes = 49;
constexpr int kMultipliers = 8;

int ListSize(GraphKind kind, int list) {
  if (list == kXAxisList) return kind == GraphKind::Cycle ? 3 : 1;
  if (list % 2 == 1) return kMultipliers;
  // The 1 stands for "No Plot", which gives 26 entries for cycle graphs and 50 for RPM graphs.
  // These sizes must agree with the lists MixedFormatListContents builds.
  return 1 + (kind == GraphKind::Cycle ? kCycleTypes : kRpmTypes);
}

}  // namespace

MixedFormatLists MixedFormatListContents(GraphKind kind, const NameTables& names) {
  MixedFormatLists lists;
  lists.types.push_back("No Plot");
  if (kind == GraphKind::Cycle) {
    for (int k = 0; k < kCycleTypes; ++k) lists.types.push_back(names.CycleNames[k]);
    lists.xAxes = {"Crank Degrees", "Cyl Vol, cu in", "Time, sec"};
  } else {
    // Labels are taken from entry 1 but cycle names from entry 0. Either way list index 1 is the
    // first type, because "No Plot" holds index 0, and the index can serve as the type code.
    for (int k = 1; k <= kRpmTypes; ++k) lists.types.push_back(names.OutputLabels[k]);
    lists.xAxes = {"RPM"};
  }
  lists.multipliers.push_back("1 no effect");
  for (double factor : {0.0001, 0.001, 0.01, 0.1, 10.0, 100.0, 1000.0})
    lists.multipliers.push_back(FormatMask(factor, "######.####"));
  return lists;
}

void ActivateMixedFormat(MixedFormatSession& session, GraphState& state, int resultsState,
                         const NameTables& names, const std::filesystem::path& folder) {
  session.folder = folder;
  const GraphKind kind = session.kind;
  // A fresh format is filled, so unsaved choices drop out and a missing file leaves the defaults.
  // Only spareValue is carried over, for a file that lacks that line.
  PlotTypeFormat format;
  format.spareValue = session.format.spareValue;
  ReadPlotTypeFile(kind, format, folder);
  for (int i = 0; i < kFormatLists; ++i) {
    // A type outside its list reads as none chosen; a multiplier or X
    // axis as the first of its list.
    int& index = format.lists[static_cast<std::size_t>(i)];
    // For an RPM graph a type index of 50 becomes -1 and a multiplier index of 8 becomes 0.
    if (index < 0 || index >= ListSize(kind, i)) index = i % 2 == 0 && i != kXAxisList ? -1 : 0;
  }
  if (format.useSavedPatternFlag == 1) {
    // Graph g has its pair at 2g and 2g + 1, so g = 2 takes codes 4 and 5. They stay in force when
    // the chosen number matches no pattern, since LoadPlotTypeList then leaves the store alone.
    for (int g = 0; g < 4; ++g) {
      session.store.types[g] = static_cast<int16_t>(format.graphCodes[2 * g]);
      session.store.multipliers[g] = static_cast<int16_t>(format.graphCodes[2 * g + 1]);
    }
    session.store.xAxis = static_cast<int16_t>(std::max(format.graphCodes[8], 0));
  }
  format.guessMultipliers = false;
  session.format = format;
  if (resultsState == 0) state.ComparisonFlag = 1;
  // This follows the assignment of session.format because the call may lower chosenPatternNumber
  // in place.
  session.patterns =
      LoadPlotTypeList(kind, session.format.chosenPatternNumber, session.store, names, folder);
  session.common = UpdateCommonList(kCommonListFormatWindow, folder);
}

void ChooseSavedPattern(MixedFormatSession& session, int index, const NameTables& names) {
  session.format.chosenPatternNumber = index + 1;
  session.patterns = LoadPlotTypeList(session.kind, session.format.chosenPatternNumber,
                                      session.store, names, session.folder);
}

MixedFormatEnabling EnableGraphPatternControls(const MixedFormatSession& session) {
  MixedFormatEnabling on;
  const bool saved = session.format.useSavedPatternFlag == 1;
  on.savedPatterns = saved;
  on.newPattern = !saved;
  if (!saved) {
    for (int g = 0; g < 4; ++g) {
      on.lists[2 * g] = true;
      // A multiplier can be chosen only once its graph has a real type: 0 is "No Plot" and -1 is
      // none chosen.
      on.lists[2 * g + 1] = session.format.lists[2 * g] > 0 && !session.format.guessMultipliers;
    }
  }
  // This holds in both modes; an RPM graph has a single X axis, so there is nothing to choose.
  on.lists[kXAxisList] = session.kind == GraphKind::Cycle;
  return on;
}

std::string DeletePatternQuestion(const MixedFormatSession& session, int index) {
  const auto& names = session.patterns.names;
  const std::string name =
      index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
  return "Delete graph type " + name + " from list ?";
}

bool DeleteSavedPattern(MixedFormatSession& session, int index, const NameTables& names) {
  if (index < 0 || index >= static_cast<int>(session.patterns.names.size())) return false;
  // A failed delete returns before the session changes, so the listing and the chosen number stay
  // as they were.
  if (!DeletePattern(session.kind, index + 1, session.folder)) return false;
  // If the last remaining pattern went, LoadPlotTypeList lowers this 1 to 0.
  session.format.chosenPatternNumber = 1;
  session.patterns = LoadPlotTypeList(session.kind, session.format.chosenPatternNumber,
                                      session.store, names, session.folder);
  return true;
}

void CloseMixedFormat(MixedFormatSession& session) {
  PlotTypeFormat& format = session.format;
  const int chosen = format.chosenPatternNumber;
  const auto& names = session.patterns.names;
  // The name is looked up by number here because choosing or deleting a pattern changes the number
  // without touching patternName.
  format.patternName = chosen >= 1 && chosen <= static_cast<int>(names.size())
                           ? names[static_cast<std::size_t>(chosen - 1)]
                           : std::string();
  SavePlotConfig(session.kind, format, session.store, session.folder);
  // A common list that was never made stays unmade.
  std::error_code error;
  if (std::filesystem::exists(CommonListPath(session.folder), error))
    RewriteCommonList(session.common.items, session.common.selected, session.folder);
}

bool SaveGraphPattern(const MixedFormatSession& session, const std::string& name,
                      const std::string& comment, std::string& refusal) {
  if (TrimBlanks(name).empty()) {
    refusal = kPatternNameMissing;
    return false;
  }
  NewPattern pattern;
  pattern.lists = session.format.lists;
  pattern.guessMultipliers = session.format.guessMultipliers;
  pattern.name = name;
  pattern.comment = comment;
  // A failure here leaves refusal as it was; a full file shows its own message. The session is not
  // changed either, so the new pattern joins its listing at the next load.
  return AppendPattern(session.kind, pattern, session.folder);
}

}  // namespace vm
