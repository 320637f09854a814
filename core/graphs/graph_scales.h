#pragma once
// The graph scales window's rules: the four frames of four boxes (upper
// and lower X, upper and lower Y) for RPM graphs and for cycle graphs
// against crank degrees, cylinder volume and time, with each box's range;
// the minimum spans applied as the window opens; the check of a box the
// user leaves; OK's checks and the zoom window it gives; and the saved sets
// of scales, one small file of four lines per set in a folder per frame
// below the program folder ("Scales-RPM", "Scales-Cyc-0" .. "Scales-Cyc-2").
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "graphs/axis_plan.h"
#include "graphs/graph_state.h"

namespace vm {

inline constexpr int kScaleBoxCount = 16;
inline constexpr int kScaleFrameCount = 4;
using ScaleTexts = std::array<std::string, kScaleBoxCount>;
// One frame's four texts: upper X, lower X, upper Y, lower Y.
using ScaleSet = std::array<std::string, 4>;

struct ScaleBoxSpec {
  const char* caption;
  double lowest;
  double highest;
};
// Box 0..15: box 4f + row of frame f.
const ScaleBoxSpec& ScaleBox(int box);
const char* ScaleFrameCaption(int frame);

// The frame of the graph on the screen: 0 for RPM graphs, else 1 + the X
// axis of the cycle graph drawn (which mixed graphs take from their plot
// type file).
int ScaleFrameOf(const GraphState& state);
// "Scales-RPM", "Scales-Cyc-0", "Scales-Cyc-1", "Scales-Cyc-2".
std::string ScaleFolderName(int frame);

// A box's value as the box shows it: "7000", ".5", "-100".
std::string ScaleNumberText(double value);

// The frame `frame` of the graph on the screen: each pair of limits that
// remembers nothing usable (its upper limit not above its lower one, as
// before any scales were typed) starts from the limits its axis shows,
// each within its box's range. Typed limits stay as remembered, and so
// does an axis not drawn yet.
void TakeScreenScales(std::array<double, kScaleBoxCount>& scales, int frame, const AxisPlanAxis& x,
                      const AxisPlanAxis& value);

// As the window opens: the upper limits raised to their minimum span above
// the lower ones (kept in `scales`), and the sixteen box texts.
ScaleTexts OpenScaleBoxes(std::array<double, kScaleBoxCount>& scales);

// A box the user leaves: an empty box stays empty; any other text becomes
// the text of its number ("abc" reads 0). A number outside the box's range,
// one too large to hold ("1e400") too, is refused: `warning` holds the
// message, `text` the text the box had when it got the focus.
struct ScaleEntry {
  std::string text;
  std::string warning;
};
ScaleEntry CheckScaleEntry(int box, const std::string& typed, const std::string& focusText);

// OK with fixed scales: the frame on the screen is checked, each box in its
// range and each upper limit at least its span above the lower one. The
// message of the first failure, or empty.
std::string ScaleFrameProblem(int frame, const ScaleTexts& texts);

// OK, once checked: fixed scales take GraphViewMode 2; the frame's boxes
// become the zoom window and any toolbar request is dropped.
void ApplyScaleBoxes(GraphState& state, int frame, const ScaleTexts& texts);

// Every box's value is remembered (an empty box as 0), however the window
// closes.
void StoreScaleBoxes(const ScaleTexts& texts, std::array<double, kScaleBoxCount>& scales);

// The saved sets of each frame live in a folder of their own below the
// program folder `programFolder`, which the functions below take.

// The names of the saved sets of `frame`, in name order; the folder is
// created when it is missing.
std::vector<std::string> ListScaleSets(int frame, const std::filesystem::path& programFolder);

// The saved set `name` of `frame`: its first four lines, a short file
// repeating its last line (an empty file gives four empty texts). Nothing
// when it can not be read, a line is no number, or a value lies outside
// its box's range.
std::optional<ScaleSet> ReadScaleSet(int frame, const std::string& name,
                                     const std::filesystem::path& programFolder);

// The message for a set that can not be opened.
std::string CorruptScaleSetMessage(const std::string& name);

// Asks for a name and saves `set` as a set of `frame`: a name must be one
// bare file name (trimmed) that stays inside the frame's folder, else it is
// refused with a message and asked again; an existing set is replaced only
// when the user agrees; the file is replaced in one step, so a failed save
// leaves the old one whole and says why (the disk, the permission). True
// when saved.
bool SaveScaleSetAsked(int frame, const ScaleSet& set, const std::filesystem::path& programFolder);

// Asks whether to open (or delete) the saved set `name` of `frame`; true
// when the user answered Yes.
bool ConfirmScaleSet(const std::string& name, bool deleting);
// Deletes the saved set `name`; false, with the reason shown, when it is
// not a set of the folder or could not be deleted.
bool DeleteScaleSet(int frame, const std::string& name, const std::filesystem::path& programFolder);

}  // namespace vm
