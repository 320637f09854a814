// Writing and reading the plot type files.
#include "graphs/plot_type_file.h"

#include <vector>

#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

// Turns the format in force into the plot type file's lines and reads them back by position alone,
// so writer and reader must keep the same order. The drawn graph's codes are written from the
// store or the window's lists and come back in graphCodes, which the writer itself does not use.
std::string PlotTypeFileBytes(const PlotTypeFormat& format, const SavedPatternStore& store) {
  TextWriter out;
  out.Line(IntegerLine(format.chosenPatternNumber));
  out.Line(IntegerLine(format.useSavedPatternFlag));
  out.Line(OneLine(format.patternName, kPatternNameLimit));
  for (int i = 0; i < 4; ++i) {
    if (format.useSavedPatternFlag == 1) {
      out.Line(IntegerLine(store.types[i]));
      out.Line(IntegerLine(store.multipliers[i]));
    } else {
      out.Line(IntegerLine(format.lists[2 * i]));
      out.Line(IntegerLine(format.lists[2 * i + 1]));
    }
  }
  out.Line(IntegerLine(format.useSavedPatternFlag == 1 ? store.xAxis : format.lists[8]));
  // The window's own indexes are written in either mode, so they survive while a saved pattern is
  // drawn.
  for (int index : format.lists) out.Line(IntegerLine(index));
  out.Line(FlagLine(format.guessMultipliers));
  out.Line(FlagLine(format.useClosestRpm));
  out.Line(IntegerLine(format.spareValue));
  return out.Bytes();
}

bool SavePlotConfig(GraphKind kind, const PlotTypeFormat& format, const SavedPatternStore& store,
                    const std::filesystem::path& folder, ByteSink* sink) {
  return SaveGraphFile(PlotDataFile(kind, "PLOTS.CFG", folder), PlotTypeFileBytes(format, store),
                       sink);
}

bool ReadPlotTypeFile(GraphKind kind, PlotTypeFormat& format, const std::filesystem::path& folder) {
  auto in = TextReader::Open(PlotDataFile(kind, "PLOTS.CFG", folder));
  if (!in) return false;
  std::vector<std::string> lines;
  std::string line;
  while (static_cast<int>(lines.size()) < kPlotTypeLines && in->ReadLine(line)) {
    lines.push_back(line);
  }
  // Line numbers count from 1 here, and value may be called only after has has confirmed the line,
  // since it does not check.
  const auto has = [&](int number) { return number <= static_cast<int>(lines.size()); };
  const auto value = [&](int number) { return LineInteger(lines[number - 1]); };
  if (has(1)) format.chosenPatternNumber = value(1);
  if (has(2)) format.useSavedPatternFlag = value(2);
  if (has(3)) format.patternName = lines[2];
  for (int i = 0; i < 9; ++i) {
    if (has(4 + i)) format.graphCodes[i] = value(4 + i);
    if (has(13 + i)) format.lists[i] = value(13 + i);
  }
  // Any number but 0 turns this on, while useClosestRpm needs exactly 1.
  if (has(22)) format.guessMultipliers = value(22) != 0;
  if (has(23)) format.useClosestRpm = value(23) == 1;
  if (has(24)) format.spareValue = value(24);
  return true;
}

}  // namespace vm
