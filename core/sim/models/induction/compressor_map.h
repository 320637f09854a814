#pragma once
// The centrifugal compressor map as the simulation uses it: the map file
// read into a table of (pressure ratio, CFM, efficiency %, impeller speed)
// points, and the lookup of pressure ratio and efficiency for an impeller
// speed and an inlet flow.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Marks operating points on the map window while it is open in its
// view-only mode.
class CompressorMapView {
 public:
  virtual ~CompressorMapView() = default;
  virtual void MarkOperatingPoint(double PressureRatio, double Cfm) = 0;
};

// The messages about the map that a run shows once; the driver clears
// both at the start of every run. `View` is where the run marks the points
// it takes from the map, given by the run's host; nullptr: nowhere.
struct CompressorMapRunFlags {
  int16_t MapWarningShown = 0;  // an operating point was outside the map
  int16_t MapRefusedShown = 0;  // the map file could not be used
  int16_t MapElsewhereShown = 0;  // the map named by a path was read in CENTMAP
  CompressorMapView* View = nullptr;
};

// Map[row][column] with row 0..RowCount (pressure-ratio lines, row 0 the
// zero line of speed 0) and column 0..ColumnCount (CFM columns, column 0
// the zero-flow column).
struct CompressorMapTable {
  enum Kind { kPressureRatio = 0, kCfm = 1, kEfficiency = 2, kSpeed = 3 };
  struct Point {
    double Value[4] = {0, 0, 0, 0};
  };
  int RowCount = 0;
  int ColumnCount = 0;
  std::vector<std::vector<Point>> Map;

  double At(int row, int column, Kind kind) const { return Map[row][column].Value[kind]; }
};

// Reads the map file at `file` into `table`. False, with `problem` saying
// why in words a user can act on, when the file cannot serve as a map:
// it cannot be opened, its ranges give no lines or columns or more than the
// 20 lines and 12 columns a map has, or a speed inside its ranges is missing
// or does not rise from one pressure-ratio line to the next.
bool LoadCompressorMapTable(const std::string& file, CompressorMapTable& table,
                            std::string& problem);

// Pressure ratio and efficiency (a fraction) at `ImpellerRpm` and
// `InletCfm`. A point beyond the map's highest CFM column or highest
// speed line is warned about once per run and then taken at the map's edge;
// a flow below the first CFM column takes the first column's values.
// Returns false, leaving both outputs as they were, when the map file
// cannot be used (the message naming the file is shown once per run).
// The map is looked for in CENTMAP of the program folder `folder`; a map
// named by a path the run does not read where it points is told once per
// run, naming the map of that name the run uses instead, or, with none,
// where it was looked for.
bool InterpolateCompressorMap(std::string_view MapPath, const std::filesystem::path& folder,
                              double ImpellerRpm, double InletCfm, double& Efficiency,
                              double& PressureRatio, CompressorMapRunFlags& flags);

}  // namespace vm
