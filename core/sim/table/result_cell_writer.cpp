/*
 * Turns computed figures into text and puts each into both the run's results table and the
 * on-screen grid, so the two hold the same strings. ReductionCellWriter handles one column at a
 * time and, in a chain run, moves or refuses rows so that several steps share one table.
 * WriteResultCell fills the forced-induction rows of a point, choosing them by the induction code.
 */
#include "sim/table/result_cell_writer.h"

#include <cmath>

#include "platform/number_forms.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

constexpr int kErrSubscript = 9;

// A negative decimals count yields an empty string, which blanks the cell.
std::string CellText(double value, int decimals) {
  return decimals < 0 ? std::string() : FormatWithDecimals(value, decimals);
}

}  // namespace

// Picks decimals by magnitude, ignoring sign: 49.9 gets 2, -75 gets 1, and exactly 100 gets 0.
int AutoDecimals(double value) {
  double size = std::fabs(value);
  if (size < 50) return 2;
  if (size < 100) return 1;
  return 0;
}

ReductionCellWriter::ReductionCellWriter(RunResults& results, ResultsGrid& grid, int column,
                                         int chainFlag, const ChainRunLabels& labels)
    : results_(results), grid_(grid), column_(column), chainFlag_(chainFlag), labels_(labels) {}

ReductionCellWriter::Outcome ReductionCellWriter::Write(double value, int row, int decimals) {
  std::string text = CellText(value, decimals);
  int target = row;
  if (chainFlag_ != 0) {
    // A chain run keeps only the RPMs of its first step and each step's
    // torque and power, three rows per step after its label row.
    if (row == row::RpmRow) {
      if (chainFlag_ != 1) return Outcome::NotMapped;
    } else if (row == row::TorqueRow || row == row::PowerRow) {
      // Step 1 moves down 1 row, leaving TorqueRow itself for its label; step 2 moves down 4.
      target = row + 3 * (chainFlag_ - 1) + 1;
    } else {
      return Outcome::NotMapped;
    }
  }
  // The table goes first: if it refuses the cell, the grid and targetRow_ stay untouched.
  if (!SetResultCell(results_, column_, target, text)) return Outcome::OutOfRange;
  targetRow_ = target;
  grid_.SetText(target, column_, text);
  // Titles belong to the row, so writing them with column 1 is enough. WriteChainTitles relies on
  // targetRow_ set just above.
  if (chainFlag_ != 0 && column_ == 1) WriteChainTitles(row);
  return Outcome::Written;
}

void ReductionCellWriter::WriteChainTitles(int row) {
  if (row == row::TorqueRow) {
    std::string title = labels_[1] + "    Tq";
    grid_.SetText(targetRow_, 0, title);
    results_.ResultRowTitles[targetRow_] = title;
    grid_.SetText(targetRow_ - 1, 0, labels_[0]);
    results_.ResultRowTitles[targetRow_ - 1] = labels_[0];
  } else if (row == row::PowerRow) {
    std::string title = labels_[2] + "    HP";
    grid_.SetText(targetRow_, 0, title);
    results_.ResultRowTitles[targetRow_] = title;
  }
}

// CompressorPower is in-out: the caller gets the turbine's power back when a turbo's wastegate
// state is exactly 0.
int WriteResultCell(const std::string& InductionCode, double Efficiency, double PressureRatio,
                    double WastegateState, double& CompressorPower, double TurbinePower,
                    double DrivePower, double SpeedRatio, double PointRpm, double FlowRatio,
                    double SurgePercent, int RpmPointCount, RunResults& results,
                    ResultsGrid& grid) {
  if (RpmPointCount < 0 || RpmPointCount >= kResultColumnCount) return kErrSubscript;
  auto cell = [&](int row, double value, int decimals) {
    std::string text = FormatWithDecimals(value, decimals);
    SetResultCell(results, RpmPointCount, row, text);
    grid.SetText(row, RpmPointCount, text);
  };
  bool turbo = InductionCode == "T";
  cell(row::ScEfficiencyRow, Efficiency * 100, 1);
  cell(row::ScPressureRatioRow, PressureRatio, 2);
  // With the wastegate shut the turbine's whole power drives the compressor.
  if (turbo && WastegateState == 0) CompressorPower = TurbinePower;
  cell(row::ScPowerRow, turbo ? CompressorPower : DrivePower, 1);
  if (!turbo) cell(row::ImpellerRpmRow, SpeedRatio * PointRpm, 0);
  if (InductionCode == "R") cell(row::RootsFlowRatioRow, FlowRatio * 100, 1);
  if (turbo) {
    cell(row::WastegateRow, WastegateState, 1);
    cell(row::SurgePercentRow, SurgePercent, 1);
  }
  return 0;
}

}  // namespace vm
