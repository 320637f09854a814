#pragma once
// How one reduced value becomes one results cell: its text, the row it
// lands in (chain runs fold every chain step into three rows), and the
// same text in the results table and on the results grid.
#include <array>
#include <string>

#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

// Decimals for a value whose size varies: 2 below 50, 1 below 100, else 0,
// judged by its magnitude.
int AutoDecimals(double value);

// The labels of the chain step in progress: [0] "Chain # " and its number,
// [1] and [2] each chained spec's abbreviation, "=" and its value (blanks
// when only one spec is chained).
using ChainRunLabels = std::array<std::string, 3>;

class ReductionCellWriter {
 public:
  // `column` is the point's results column; `chainFlag` 0 for a single run,
  // else the 1-based chain step.
  ReductionCellWriter(RunResults& results, ResultsGrid& grid, int column, int chainFlag,
                      const ChainRunLabels& labels);

  enum class Outcome { Written, NotMapped, OutOfRange };

  // Decimals -1 writes a blank cell (eight blanks in the table, an empty
  // grid cell); 0..4 the value with that many decimals.
  Outcome Write(double value, int row, int decimals);
  Outcome WriteAuto(double value, int row) { return Write(value, row, AutoDecimals(value)); }

  // The row the last written cell landed in; -1 before any.
  int TargetRow() const { return targetRow_; }

 private:
  void WriteChainTitles(int row);

  RunResults& results_;
  ResultsGrid& grid_;
  int column_;
  int chainFlag_;
  const ChainRunLabels& labels_;
  int targetRow_ = -1;
};

// The supercharger rows of one RPM point of a single run. For "T" with the
// wastegate shut the compressor power shown (and left in `CompressorPower`)
// is the turbine's. Returns 0, or error 9 when `RpmPointCount` is not a
// results column.
int WriteResultCell(const std::string& InductionCode, double Efficiency, double PressureRatio,
                    double WastegateState, double& CompressorPower, double TurbinePower,
                    double DrivePower, double SpeedRatio, double PointRpm, double FlowRatio,
                    double SurgePercent, int RpmPointCount, RunResults& results, ResultsGrid& grid);

}  // namespace vm
