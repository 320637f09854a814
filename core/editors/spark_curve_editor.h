#pragma once
// The spark curve editor's own logic beside the shared frame: the curve it
// draws from up to four break points and which break-point fields the
// chosen curve type uses, its burn-rate switch, and the message a help
// file that lets it down gives.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_help.h"
#include "editors/editor_table.h"
#include "editors/schedule_plot.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

// The spark curve's entry in the editor table.
const EditorSpec& SparkEditorSpec();

// The calculation's RPM range as the conditions give it: the first RPM,
// the number of steps and the step.
struct RpmRange {
  double start = 0;
  double stepCount = 0;
  double step = 0;
};
RpmRange CalcRpmRange(const EngineData& engine);

struct SparkCurvePlot {
  std::vector<PlotPoint> points;
  // Items 2 .. 8 below this bound are in use (2, 5, 7 or 9); the first
  // advance and the type are always.
  int fieldBound = 2;
  bool FieldEnabled(int item) const { return item < 2 || item < fieldBound; }
};

// The curve of type `type` (the choice index: 0 one flat advance, 1 two,
// 2 three break points, anything else, no choice too, four) through the
// break points `fields` (items 1 .. 8: advance 1, RPM 1, advance 2, ...),
// from 0 RPM to 10 % beyond the calculation's last RPM or the last break
// point, whichever is higher (a flat curve to the calculation's end).
SparkCurvePlot SparkCurvePoints(int type, const std::array<double, 8>& fields,
                                const RpmRange& range);

void StoreSparkSetsBurnRate(bool yes, EngineData& engine);

// The message the first failure of reading the help file gives at an
// activation: none when it gave every spec its record.
std::optional<Message> SparkHelpFailure(const EditorHelp& help);

}  // namespace vm
