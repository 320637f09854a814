#pragma once
// The graph screen's state, shared by the graph window, its menus, dialogs
// and the loader: what is graphed, the graph sets the loader builds, the
// titles and names, view, zoom and cursor, and the display settings that
// the configuration and preferences files do not already keep. Menus and
// dialogs change it and ask for a reload; nothing here draws.
#include <array>
#include <string>

#include "settings/history_index.h"

namespace vm {

// Sets (graph lines): at most 30, 36 for chain results, 20 for several
// RPMs of one run; at most 4 data types a test and 5 history tests beside
// the current results.
inline constexpr int kMaxGraphSets = 30;
inline constexpr int kMaxChainSets = 36;
inline constexpr int kMaxMultiRpmSets = 20;
inline constexpr int kMaxTypesPerTest = 4;
inline constexpr int kMaxHistoryTests = kHistoryGraphMarks;
// Table sizes: per test (a chain graph has 36 tests of one type each), per
// set, and the per-set type names.
inline constexpr int kTestTableSize = 36;
inline constexpr int kSetTableSize = 36;
inline constexpr int kLineTypeNameCount = 38;

// The window's own fields: they start afresh when the window loads.
struct GraphWindowFields {
  int CrankDegreeAxisFlag = 0;  // 1: the loaded graph's X axis is crank degrees
  // Range of all plotted points, filler points left out.
  double DataXMax = -10000, DataXMin = 10000, DataYMax = -10000, DataYMin = 10000;
  int CursorUndrawnFlag = 1;                      // 1: no cursor line on the screen
  int CursorEraseOnlyFlag = 0;                    // 1: the next cursor update only erases
  int PrintBlackWhiteFlag = 0;                    // 1 while a dashed black and white print is made
  std::array<int, kSetTableSize> LinePatterns{};  // dash pattern per set
  std::array<int, kSetTableSize> HiddenLines{};   // 1: set marked hidden
  std::array<int, kSetTableSize> LinePointCounts{};  // real points per set, -1 not counted
  int LineBlinkState = 0;                            // 0..2
  int LabelFontIndex = 0;                            // 0..5
  // What the graph loaded last shows (its kind, X axis and data types), so
  // that scales the user fixed are kept for that graph and dropped for a
  // new one; empty before the first load.
  std::string LoadedGraphKey;
};

struct GraphState {
  // What is graphed.
  int CycleGraphFlag = 0;         // 1 cycle graphs, 0 RPM graphs
  int SingleGraphFlag = 0;        // 1 one data type a test, 0 mixed (plot type file)
  int SingleRpmType = 0;          // results row - 1; chain: 0 torque, 1 power
  int SingleCycleType = 0;        // CycleNames index
  int SingleGraphMenuChoice = 0;  // 1..4
  int CycleXAxis = 0;             // single cycle graphs: 0 crank deg, 1 volume, 2 time
  int ActiveCycleXAxis = 0;       // of the cycle graph being loaded
  int ComparisonFlag = 0;         // 1: overlay other tests
  int LastTestOverlayFlag = 0;    // 1: current results and the test "Last"
  double LastTestCycleRpm = 0;    // RPM of the Last test's cycle set
  double CycleRpm = 0;            // RPM of the current results' cycle set; 0 not chosen
  int MultiRpmFlag = 0;           // 1: several RPMs of the current results
  int MultiRpmChoice = 0;
  std::array<int, 21> MultiRpmList{};  // ends at the first 0; entries 0..19 used
  // Where the loader took its overlay tests from: 1 the history log, 0 the
  // test library. The loader's own, apart from the results' record of
  // where a retrieved test came from.
  int OverlayFromHistory = 0;

  // The graph sets the loader built.
  int TypesPerTest = 1;
  int GraphTestCount = 0;
  int GraphLineCount = 0;
  std::array<int, 5> GraphedTypes{};  // codes, entries 0..3; below 1 empty
  std::array<int, 5> GraphedTypeMultipliers{};

  // Titles and names.
  std::string XAxisTitle;
  std::string YAxisTitle;
  std::string NewYAxisTitle;  // the user's own; blank for none
  int UseNewTitlesFlag = 0;
  std::array<std::string, kTestTableSize> SetNames;
  std::array<std::string, kTestTableSize> NewSetNames;
  std::array<std::string, kLineTypeNameCount> LineTypeNames;
  std::array<std::string, kLineTypeNameCount> NewLineTypeNames;
  std::array<std::string, kTestTableSize> SetFileKeys;
  std::array<std::string, kTestTableSize> SetDescriptions;
  std::array<std::string, kTestTableSize> SetEngineComments;

  // View, zoom and cursor.
  int GraphViewMode = 1;               // 1 full view, 0 zoomed, 2 scales just typed
  std::array<double, 4> ZoomWindow{};  // X upper, X lower, Y upper, Y lower
  int GraphCursorFlag = 0;
  int ScaleShiftStep = 0;  // -4, -1, 0, 1, 4
  int ScaleZoomStep = 0;   // -4, -1, 0, 1, 4
  int ScaleStepVertical = 0;
  int HideLinesMode = 0;
  // Hints shown once a run.
  int ArrowTipShownFlag = 0;
  int ZoomHintShownFlag = 0;
  int TitlesHintShownFlag = 0;

  // Display settings of this run.
  int DotMatrixPrintFlag = 0;

  GraphWindowFields window;
};

// Set number (1-based) of data type `type` (0-based) of test `test`
// (0-based, in loading order).
inline int GraphSetNumber(int test, int type, int typesPerTest) {
  return test * typesPerTest + type + 1;
}

// Sets a graph may hold: 36 for chain results, else 30.
inline int MaxGraphSets(bool chainResults) { return chainResults ? kMaxChainSets : kMaxGraphSets; }

// Chain results graph torque or power of every step against RPM: forces
// comparison, RPM and single graphs, a type of at most 1, no multi-RPM.
void ApplyChainRules(GraphState& state);

// Sets of a multi-RPM graph: the RPMs before the first 0, at most 20.
int MultiRpmSetCount(const GraphState& state);

}  // namespace vm
