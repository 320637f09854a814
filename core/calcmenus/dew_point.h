#pragma once
// The dew point calculator: the dew point of the intake air, in degrees
// Fahrenheit, from the air temperature and its relative humidity, or from
// a dry-bulb and a wet-bulb reading through the humidity table that ships
// in the program folder's CALC.
#include <array>
#include <filesystem>
#include <optional>

#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kDewPointCalculator = 50;

// Relative humidity in percent by dry bulb 0, 5 .. 40 deg C (rows) and
// wet-bulb depression 0, 1, 2, 3, 4, 6 .. 20 deg C (columns).
using HumidityTable = std::array<std::array<double, 13>, 9>;

// CALC\RHDATA.CLC of the program folder `folder`.
std::filesystem::path HumidityTablePath(const std::filesystem::path& folder);
// The table's 117 numbers; nothing when the file is missing or short or a
// cell is no percentage (0 to 100).
std::optional<HumidityTable> ReadHumidityTable(const std::filesystem::path& path);

// Saturation vapour pressure, inches of mercury, at `fahrenheit`.
double SaturationPressure(double fahrenheit);
// The fitted dew point, deg F, of a vapour pressure in inches of mercury.
double DewPointOf(double pressure);
// The table's relative humidity, interpolated and rounded to a whole
// percent, for a dry bulb and a wet bulb in deg F.
int TableHumidity(const HumidityTable& table, double dryBulb, double wetBulb);

void ComputeDewPoint(EstimateContext& context);

}  // namespace vm
