#include "sim/table/impossible_points.h"

#include <cmath>
#include <optional>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

constexpr double kMostThermalEfficiency = 100;      // %
constexpr double kLeastImep = -150;                 // psi
constexpr double kMostVolEffPerPressureRatio = 200;  // %

// The number a written cell holds; nothing when it is blank or no number.
std::optional<double> CellValue(const RunResults& results, int column, int row) {
  if (!ResultCellWritten(results, column, row)) return std::nullopt;
  const std::string text = TrimBlanks(results.ResultsTable[static_cast<std::size_t>(column)]
                                                          [static_cast<std::size_t>(row)]);
  const auto value = TypedNumber(text, false);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

bool PointImpossible(const RunResults& results, int column) {
  for (int row : {row::TorqueRow, row::PowerRow, row::VolEffRow, row::AirFlowRow}) {
    if (!CellValue(results, column, row)) return true;
  }
  const double volEff = *CellValue(results, column, row::VolEffRow);
  if (volEff < 0 || *CellValue(results, column, row::AirFlowRow) < 0) return true;
  const auto thermal = CellValue(results, column, row::ThermalEfficiencyRow);
  if (thermal && *thermal > kMostThermalEfficiency) return true;
  const auto imep = CellValue(results, column, row::ImepRow);
  if (imep && *imep < kLeastImep) return true;
  const auto ratio = CellValue(results, column, row::ScPressureRatioRow);
  const double pressureRatio = ratio && *ratio > 1 ? *ratio : 1;
  return volEff > kMostVolEffPerPressureRatio * pressureRatio;
}

}  // namespace vm
