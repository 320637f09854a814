#pragma once
// The plot type files PLOTDATA\RPMPLOTS.CFG and CYCPLOTS.CFG: the mixed
// graph format in force, 24 lines, CR LF:
//   1 the chosen saved pattern's number (0 none), 2 the use-saved flag,
//   3 the chosen pattern's name, 4..11 four pairs of data-type and
//   multiplier codes and 12 the X axis code of the graph drawn (from the
//   saved pattern when line 2 is 1, else from the window's lists),
//   13..21 the window's nine list indexes, 22 "Guess at Multipliers" and
//   23 "Use Closest RPM" as "1"/"0", 24 a value the window keeps.
#include <array>
#include <filesystem>
#include <string>

#include "graphs/graph_file_lines.h"
#include "graphs/plot_pattern_file.h"
#include "saving/save_file.h"

namespace vm {

inline constexpr int kPlotTypeLines = 24;

// What the mixed data graph format window keeps in the file.
struct PlotTypeFormat {
  int chosenPatternNumber = 0;
  int useSavedPatternFlag = 0;
  std::string patternName;
  // Lines 4..12: type 1, multiplier 1, ..., type 4, multiplier 4, X axis.
  std::array<int, 9> graphCodes{};
  // Lines 13..21: the list indexes of the window's nine lists, same order.
  std::array<int, 9> lists{};
  bool guessMultipliers = false;
  bool useClosestRpm = false;
  int spareValue = 0;
};

// The file's 24 lines: lines 4..12 from `store` when the format uses the
// saved pattern, else from its own lists.
std::string PlotTypeFileBytes(const PlotTypeFormat& format, const SavedPatternStore& store);

// Writes the plot type file of the graph kind in the program folder
// `folder`; false (after a message naming the file) when it could not be
// written, the old file kept.
bool SavePlotConfig(GraphKind kind, const PlotTypeFormat& format, const SavedPatternStore& store,
                    const std::filesystem::path& folder, ByteSink* sink = nullptr);

// Reads the plot type file of the graph kind into `format`: each line the
// file holds replaces its item, items of missing lines keep their values.
// False when there is no file in the program folder `folder`.
bool ReadPlotTypeFile(GraphKind kind, PlotTypeFormat& format, const std::filesystem::path& folder);

}  // namespace vm
