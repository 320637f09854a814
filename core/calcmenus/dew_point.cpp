/*
 * Finds a dew point by turning air temperature and relative humidity into a vapour pressure, then
 * putting that pressure through a fitted curve. The humidity is either typed in or interpolated
 * from a table by dry-bulb and wet-bulb temperature; from there both methods share the same
 * pressure and text steps. The table is read from disk for each wet-bulb computation, and if it
 * can't be used the result is left empty.
 */
#include "calcmenus/dew_point.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "platform/program_folder.h"

namespace vm {

std::filesystem::path HumidityTablePath(const std::filesystem::path& folder) {
  return ResolvePath("CALC\\RHDATA.CLC", folder);
}

std::optional<HumidityTable> ReadHumidityTable(const std::filesystem::path& path) {
  std::optional<TextReader> reader = TextReader::Open(path);
  if (!reader) return std::nullopt;
  HumidityTable table{};
  // Cells are read row by row, all 13 columns of one temperature before the next. One bad cell
  // rejects the whole table, so callers never see a partly filled one.
  for (auto& row : table) {
    for (double& cell : row) {
      // Each cell is a relative humidity: a percentage.
      if (!reader->ReadNumber(cell) || !(cell >= 0 && cell <= 100)) return std::nullopt;
    }
  }
  return table;
}

double SaturationPressure(double fahrenheit) {
  return std::exp(-3.05673 + 0.0442591 * fahrenheit - 0.00007048 * fahrenheit * fahrenheit);
}

// Divides by powers of p, so p must not be zero; DewPointText checks that first. Air at 70 deg F
// and 50 percent has a pressure of about 0.369 in, which gives 51.
double DewPointOf(double p) {
  const double p2 = p * p;
  const double p4 = p2 * p2;
  return std::floor(61.036 + 58.333 * p2 - 43.378 * p2 * p + 9.885 * p4 + 0.25274 / p2 -
                    0.00012321 / p4 - 6.7289 / p + 0.7);
}

int TableHumidity(const HumidityTable& table, double dryBulb, double wetBulb) {
  double depression = 5 * (dryBulb - wetBulb) / 9;
  double celsius = 5 * (dryBulb - 32) / 9;
  // Readings off the cold end use the first row, a wet bulb above the dry bulb counts as no
  // depression, and depressions over 20 use the last column.
  if (celsius < 0) celsius = 0;
  if (depression < 0) depression = 0;
  if (depression > 20) depression = 20;
  // Columns are 1 degree apart up to 4 and 2 degrees apart after that. A depression of 5 maps to
  // 4.5, halfway between the columns for 4 and 6.
  const double p = depression < 4 ? depression : depression / 2 + 2;
  const int c = static_cast<int>(std::floor(p));
  // Beyond the last row every cell counts as 0 alike.
  const double q = std::min(celsius / 5, 9.0);
  const int r = static_cast<int>(std::floor(q));
  // Beyond the table's last row or column a cell counts as 0.
  const auto cell = [&](int row, int column) {
    if (row < 0 || row >= 9 || column < 0 || column >= 13) return 0.0;
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  // Interpolates along the depression in two neighbouring rows, then between those rows by
  // temperature. On the last column or row the outside cell has a weight of zero, so its 0 does no
  // harm; above 40 deg C the humidity fades out, reaching 0 at 45.
  const double lower = cell(r, c) + (p - c) * (cell(r, c + 1) - cell(r, c));
  const double upper = cell(r + 1, c) + (p - c) * (cell(r + 1, c + 1) - cell(r + 1, c));
  return static_cast<int>(std::floor(lower + (q - r) * (upper - lower) + 0.5));
}

namespace {

constexpr int kMethodRow = 1;
constexpr int kAirRow = 2;
constexpr int kHumidityRow = 3;
constexpr int kDryBulbRow = 4;
constexpr int kWetBulbRow = 5;

// The result of a vapour pressure, or no result when there is no vapour.
std::string DewPointText(double pressure, double airTemperature, bool byTable) {
  if (pressure == 0) return "";
  double z = DewPointOf(pressure);
  if (z < 0) z = 0;
  // A dew point can't exceed the air temperature, so any excess from the fitted curves is cut off
  // here.
  if (z > airTemperature) z = byTable ? std::floor(airTemperature + 0.5) : airTemperature;
  return FormatMask(z, byTable ? "##0" : "###");
}

void TellTableMissing(EstimateContext& context) {
  // The flag lives on the form, so repeated computations in one window tell of the table only
  // once. It is set before the message is shown, so a computation started meanwhile stays quiet.
  if (context.form.tableFailureShown) return;
  context.form.tableFailureShown = true;
  context.prompter.Show(
      Message{"The humidity table " + HumidityTablePath(context.folder).string() +
                  " is missing or incomplete, so no dew point can be found from dry and wet bulb "
                  "temperatures.  You may need to reinstall this program.",
              "Velmora Pro"});
}

}  // namespace

void ComputeDewPoint(EstimateContext& context) {
  CalcForm& form = context.form;
  // All four input rows are switched off first, and the chosen method then turns on just its own
  // two.
  for (int k = kAirRow; k <= kWetBulbRow; ++k) form.EnableRow(k, false);
  const int method = form.RowChoice(kMethodRow);
  if (method < 0) return;
  if (method == 0) {
    const double t = form.RowValue(kAirRow);
    const double pressure = SaturationPressure(t) * form.RowValue(kHumidityRow) / 100;
    form.SetOutput(0, DewPointText(pressure, t, false));
    form.EnableRow(kAirRow, true);
    form.EnableRow(kHumidityRow, true);
    return;
  }
  form.EnableRow(kDryBulbRow, true);
  form.EnableRow(kWetBulbRow, true);
  // Checked before the table is read, so a missing table is not reported until both temperatures
  // are entered.
  if (form.RowEmpty(kDryBulbRow) || form.RowEmpty(kWetBulbRow)) {
    form.SetOutput(0, "");
    return;
  }
  const std::optional<HumidityTable> table = ReadHumidityTable(HumidityTablePath(context.folder));
  if (!table) {
    form.SetOutput(0, "");
    TellTableMissing(context);
    return;
  }
  const double dry = form.RowValue(kDryBulbRow);
  const int humidity = TableHumidity(*table, dry, form.RowValue(kWetBulbRow));
  form.SetOutput(0, DewPointText(SaturationPressure(dry) * humidity / 100, dry, true));
}

}  // namespace vm
