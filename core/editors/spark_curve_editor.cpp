#include "editors/spark_curve_editor.h"

#include <algorithm>

#include "engine/spec_slots.h"

namespace vm {

const EditorSpec& SparkEditorSpec() { return *FindSpecEditor("frmSpark"); }

RpmRange CalcRpmRange(const EngineData& engine) {
  return {engine.Number(slot::StartRpm), engine.Number(slot::RpmStepCount),
          engine.Number(slot::RpmStep)};
}

SparkCurvePlot SparkCurvePoints(int type, const std::array<double, 8>& fields,
                                const RpmRange& range) {
  auto advance = [&](int k) { return fields[static_cast<std::size_t>(2 * k - 2)]; };
  auto rpm = [&](int k) { return fields[static_cast<std::size_t>(2 * k - 1)]; };
  const int breakPoints = type == 0 ? 1 : type == 1 ? 2 : type == 2 ? 3 : 4;
  double end = (range.start + range.stepCount * range.step) * 1.1;
  if (breakPoints > 1) end = std::max(end, rpm(breakPoints) * 1.1);

  SparkCurvePlot plot;
  auto add = [&](double x, double y) {
    plot.points.push_back({static_cast<float>(x), static_cast<float>(y)});
  };
  add(0, advance(1));
  // A flat curve has no break point of its own: its advance runs on.
  if (breakPoints > 1) {
    for (int k = 1; k <= breakPoints; ++k) add(rpm(k), advance(k));
  }
  add(end, advance(breakPoints));
  plot.fieldBound = breakPoints == 1 ? 2 : 2 * breakPoints + 1;
  return plot;
}

void StoreSparkSetsBurnRate(bool yes, EngineData& engine) {
  engine.SpecStore[slot::SparkSetsBurnRate] = std::string(yes ? "1" : "0");
}

std::optional<Message> SparkHelpFailure(const EditorHelp& help) {
  if (help.missingNote.empty()) return std::nullopt;
  // A file that could not be opened gave no record at all; a short one
  // ran out part way.
  const std::string failure =
      help.specs.empty() ? "Err = 53   File not found" : "Err = 62   Input past end of file";
  return Message{failure, "", Icon::None, Buttons::OK, 1};
}

}  // namespace vm
