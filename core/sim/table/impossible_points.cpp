#include "sim/table/impossible_points.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

std::vector<std::string> ImpossibleFigures(const RunResults& results, int column) {
  std::vector<std::string> found;
  const struct {
    int row;
    const char* name;
  } kNeeded[] = {{row::TorqueRow, "torque"},
                 {row::PowerRow, "power"},
                 {row::VolEffRow, "volumetric efficiency"},
                 {row::AirFlowRow, "air flow"}};
  bool missing = false;
  for (const auto& needed : kNeeded) {
    if (CellValue(results, column, needed.row)) continue;
    found.push_back(std::string("no ") + needed.name);
    missing = true;
  }
  if (missing) return found;
  const auto shown = [&](int row) {
    return " (" +
           TrimBlanks(results.ResultsTable[static_cast<std::size_t>(column)]
                                          [static_cast<std::size_t>(row)]) +
           ")";
  };
  const double volEff = *CellValue(results, column, row::VolEffRow);
  if (volEff < 0) found.push_back("a volumetric efficiency below 0" + shown(row::VolEffRow));
  const double air = *CellValue(results, column, row::AirFlowRow);
  if (air < 0) found.push_back("an air flow below 0" + shown(row::AirFlowRow));
  // Work out with nothing in: no air drawn or no fuel burnt.
  const bool work = *CellValue(results, column, row::TorqueRow) > 0 ||
                    *CellValue(results, column, row::PowerRow) > 0;
  const auto fuel = CellValue(results, column, row::FuelFlowRow);
  if (work && air == 0) found.push_back("power from no air flow" + shown(row::AirFlowRow));
  if (work && fuel && *fuel <= 0) found.push_back("power from no fuel" + shown(row::FuelFlowRow));
  // A run writes the efficiency at every point, blank where it could not
  // be formed.
  const auto thermal = CellValue(results, column, row::ThermalEfficiencyRow);
  if (!thermal && ResultCellWritten(results, column, row::ThermalEfficiencyRow))
    found.push_back("an indicated thermal efficiency ('Thermal Eff, %') that can not be formed");
  else if (thermal && *thermal > kMostThermalEfficiency)
    found.push_back("an indicated thermal efficiency ('Thermal Eff, %') above 100 %" + shown(row::ThermalEfficiencyRow));
  const auto imep = CellValue(results, column, row::ImepRow);
  if (imep && *imep < kLeastImep)
    found.push_back("an indicated mean pressure below any pumping loop" + shown(row::ImepRow));
  const auto ratio = CellValue(results, column, row::ScPressureRatioRow);
  const double pressureRatio = ratio && *ratio > 1 ? *ratio : 1;
  if (volEff > kMostVolEffPerPressureRatio * pressureRatio)
    found.push_back("a volumetric efficiency beyond any intake tuning" + shown(row::VolEffRow));
  return found;
}

bool SaidCanNotHold(const RunResults& results, int column) {
  return column > 0 && column < kResultColumnCount &&
         results.SaidCanNotRun.test(static_cast<std::size_t>(column));
}

bool PointImpossible(const RunResults& results, int column) {
  return SaidCanNotHold(results, column) || !ImpossibleFigures(results, column).empty();
}

}  // namespace vm
