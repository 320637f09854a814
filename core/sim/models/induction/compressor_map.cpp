/*
 * Reads a detailed compressor map from its text file and interpolates pressure ratio and
 * efficiency at an impeller speed and inlet flow. The loader bounds the table's size and checks
 * that speeds rise up every column, and the interpolation relies on both. A lookup picks two flow
 * columns, brackets the speed along the lower one, interpolates up each column and then across
 * them, and clamps the result to the map. The run flags carry over from call to call, so each kind
 * of message appears once while its flag stays set.
 */
#include "sim/models/induction/compressor_map.h"

#include <algorithm>
#include <cmath>

#include "filelib/compressor_map_file.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_file.h"

namespace vm {
namespace {

using Kind = CompressorMapTable::Kind;

std::string PointName(const CompressorMapTable& t, int row, int column) {
  return "pressure ratio " + PlainText(t.At(row, column, Kind::kPressureRatio)) + " and " +
         PlainText(t.At(row, column, Kind::kCfm)) + " CFM";
}

void ShowOutOfMapWarning(const std::string& unit, double value, CompressorMapRunFlags& flags) {
  if (flags.MapWarningShown != 0) return;
  // The suggested range has a 15 % margin over the value that was asked for: 1000 CFM gives 1150.
  ShowMessage(
      "At at least one condition attempted, the program assumed the engine would 'push' the "
      "Centrifugal Compressor beyond the limits of what you have specified in the Detailed "
      "Compressor Map.  Inaccurate results are possible.\r\rTo avoid this situation, extend the " +
      unit + " range of the map to cover at least " + SignedText(std::floor(1.15 * value)) + unit +
      " .");
  flags.MapWarningShown = 1;
}

void ShowRefusal(std::string_view mapPath, const std::string& problem,
                 CompressorMapRunFlags& flags) {
  if (flags.MapRefusedShown != 0) return;
  ShowMessage("The Detailed Compressor Map file\r" + std::string(mapPath) +
              "\rcan not be used: " + problem +
              ".\r\rThe calculation stops at this RPM point; the points calculated before it are "
              "kept.");
  flags.MapRefusedShown = 1;
}

// Value of `kind` at `rpm` along one column, with the speed bracket of
// lines `j` - 1 and `j`; `clampFraction` keeps it between the two lines.
double AlongColumn(const CompressorMapTable& t, int j, int column, double rpm, Kind kind,
                   bool clampFraction) {
  double s0 = t.At(j - 1, column, Kind::kSpeed);
  double s1 = t.At(j, column, Kind::kSpeed);
  // The loader's check that speeds rise strictly keeps this divisor above 0. Unclamped, a speed
  // outside the two lines extrapolates: 28000 between 30000 and 40000 gives -0.2.
  double fraction = (rpm - s0) / (s1 - s0);
  if (clampFraction) fraction = std::clamp(fraction, 0.0, 1.0);
  double q0 = t.At(j - 1, column, kind);
  return q0 + fraction * (t.At(j, column, kind) - q0);
}

}  // namespace

// On failure `problem` says why, and `table` may be left partly filled, so it must not be used.
bool LoadCompressorMapTable(const std::string& file, CompressorMapTable& table,
                            std::string& problem) {
  auto reader = TextReader::Open(file);
  if (!reader) {
    problem = "the file could not be found or opened";
    return false;
  }
  double header[4] = {0, 0, 0, 0};
  std::string item;
  // A file that ends early leaves the remaining header values at 0.
  for (double& h : header) {
    if (!reader->ReadItem(item)) break;
    h = LeadingNumber(item);
  }
  // Asked before the counts are judged, so damage is reported as damage and not as bad ranges.
  if (reader->Damaged()) {
    problem = DamagedMapLine(*reader);
    return false;
  }
  // The counts come from the file: bound them before anything is sized.
  double rows = CompressorMapExtent(header[0], header[1]);
  double columns = CompressorMapExtent(header[2], header[3]);
  if (rows < 1 || rows > kMapPressureLines || columns < 1 || columns > kMapTableColumns) {
    problem = "its ranges give " + PlainText(rows) + " pressure-ratio lines and " +
              PlainText(columns) + " CFM columns (a map has 1 to 20 lines and 1 to 12 columns)";
    return false;
  }
  table.RowCount = static_cast<int>(rows);
  table.ColumnCount = static_cast<int>(columns);
  // One row and column more than the map has: index 0 is the edge at zero ratio and zero flow,
  // which lets a lookup use the line or column before the first.
  table.Map.assign(table.RowCount + 1,
                   std::vector<CompressorMapTable::Point>(table.ColumnCount + 1));
  double ratioStep = header[1];
  double cfmStep = header[3];
  bool ended = false;
  // The file is laid out for the largest map, column by column, whatever its ranges say. Items
  // outside the ranges are still read and dropped, or the next column would start at the wrong
  // item: a map of 10 lines skips 10 pairs after each column.
  for (int c = 0; c <= kMapTableColumns; ++c) {
    for (int r = 0; r <= kMapPressureLines; ++r) {
      bool inside = c <= table.ColumnCount && r <= table.RowCount;
      if (inside) {
        table.Map[r][c].Value[Kind::kPressureRatio] = r * ratioStep;
        table.Map[r][c].Value[Kind::kCfm] = c * cfmStep;
      }
      // Skipping only here, after the axis values are set, keeps the axes complete even when the
      // file has ended.
      if (c == 0 || r == 0 || ended) continue;
      for (Kind kind : {Kind::kSpeed, Kind::kEfficiency}) {
        if (!reader->ReadItem(item)) {
          // Entries not reached keep their initial values, and the checks below name the first one
          // that fails.
          ended = true;
          break;
        }
        if (inside) table.Map[r][c].Value[kind] = LeadingNumber(item);
      }
    }
  }
  if (reader->Damaged()) {
    problem = DamagedMapLine(*reader);
    return false;
  }
  for (int c = 1; c <= table.ColumnCount; ++c) {
    for (int r = 1; r <= table.RowCount; ++r) {
      // Written as a negation so that a value that is no number fails as well.
      if (!(table.At(r, c, Kind::kSpeed) > table.At(r - 1, c, Kind::kSpeed))) {
        problem = "the impeller speed at " + PointName(table, r, c) +
                  " is missing or not above the speed of the line below it";
        return false;
      }
      if (!(table.At(r, c, Kind::kEfficiency) > 0)) {
        problem = "the efficiency at " + PointName(table, r, c) + " is missing";
        return false;
      }
    }
  }
  return true;
}

bool InterpolateCompressorMap(std::string_view MapPath, const std::filesystem::path& folder,
                              double ImpellerRpm, double InletCfm, double& Efficiency,
                              double& PressureRatio, CompressorMapRunFlags& flags) {
  const MapForRun map = CompressorMapForRun(MapPath, folder);
  const std::filesystem::path& file = map.file;
  CompressorMapTable t;
  // This text stands only when there is no file to try.
  std::string problem = "the name does not lead to a file in the CENTMAP folder";
  if (file.empty() || !LoadCompressorMapTable(file.string(), t, problem)) {
    // A path not read where it points is named as the engine names it,
    // with where the map of its name was looked for.
    if (!map.notReadWhere.empty())
      problem = map.notReadWhere + "; the map of that name in this program's CENTMAP folder,\r" +
                file.string() + "\rcan not be used either: " + problem;
    ShowRefusal(file.empty() || !map.notReadWhere.empty() ? MapPath
                                                          : std::string_view(file.native()),
                problem, flags);
    return false;
  }
  // Reached only once the substitute map has loaded, so a call that refuses the map does not also
  // announce it.
  if (!map.notReadWhere.empty() && flags.MapElsewhereShown == 0) {
    ShowMessage("The Detailed Compressor Map named in the Centrifugal Supercharger specs,\r" +
                std::string(MapPath) + "\ris not read where it points: " + map.notReadWhere +
                ".\r\rThis run uses the map of the same name in this program's CENTMAP "
                "folder:\r" + file.string());
    flags.MapElsewhereShown = 1;
  }

  // CFM column: the first whose flow lies above the inlet flow.
  double cfm = std::max(InletCfm, 0.0);
  int k = 1;
  // A bracket includes its lower end only: with columns 100 CFM apart, 250 gives k = 3 and exactly
  // 100 gives k = 2.
  while (k <= t.ColumnCount && !(t.At(0, k - 1, Kind::kCfm) <= cfm && cfm < t.At(0, k, Kind::kCfm)))
    ++k;
  // A flow exactly on the last column also ends here, since no bracket includes its upper end. The
  // flow is then held at that column.
  if (k > t.ColumnCount) {
    ShowOutOfMapWarning(" CFM", InletCfm, flags);
    k = t.ColumnCount;
    cfm = t.At(0, k, Kind::kCfm);
  }
  // Below the first column the map says nothing: its first column holds.
  int columnA = std::max(k - 1, 1);
  // With k = 1 both columns are the first, and `interpolate` returns before it would divide by a
  // zero flow gap.
  int columnB = k;
  cfm = std::max(cfm, t.At(0, 1, Kind::kCfm));

  // Speed line: bracketed along the lower-flow column.
  double rpm = std::max(ImpellerRpm, 0.0);
  int j = 1;
  // Speeds differ between columns, so this bracket is certain to hold `rpm` in column A only;
  // column B may have to extrapolate from the same two lines.
  while (j <= t.RowCount &&
         !(t.At(j - 1, columnA, Kind::kSpeed) <= rpm && rpm < t.At(j, columnA, Kind::kSpeed)))
    ++j;
  bool atEdge = false;
  if (j > t.RowCount) {
    ShowOutOfMapWarning(" Supercharger RPM", ImpellerRpm, flags);
    j = t.RowCount;
    rpm = t.At(j, columnA, Kind::kSpeed);
    // Past the top line both columns are clamped, so column B does not extrapolate beyond its
    // lines at column A's top speed.
    atEdge = true;
  }

  auto interpolate = [&](Kind kind) {
    double qa = AlongColumn(t, j, columnA, rpm, kind, atEdge);
    if (columnA == columnB) return qa;
    double qb = AlongColumn(t, j, columnB, rpm, kind, atEdge);
    double ca = t.At(0, columnA, Kind::kCfm);
    // Linear in flow: 250 CFM between columns at 200 and 300 takes half of each.
    return qa + (cfm - ca) * (qb - qa) / (t.At(0, columnB, Kind::kCfm) - ca);
  };
  // The answer never leaves the values the map holds.
  double lowEff = 1e300, highEff = 0;
  for (int c = 1; c <= t.ColumnCount; ++c) {
    for (int r = 1; r <= t.RowCount; ++r) {
      lowEff = std::min(lowEff, t.At(r, c, Kind::kEfficiency));
      highEff = std::max(highEff, t.At(r, c, Kind::kEfficiency));
    }
  }
  // Extrapolation along column B can overshoot, hence the clamps. The lower bound is 0 and not the
  // first line's ratio, because speeds below that line interpolate towards row 0.
  PressureRatio =
      std::clamp(interpolate(Kind::kPressureRatio), 0.0, t.At(t.RowCount, 1, Kind::kPressureRatio));
  // The map holds efficiency in percent; callers get a fraction.
  Efficiency = std::clamp(interpolate(Kind::kEfficiency), lowEff, highEff) * 0.01;
  // The view gets the flow as asked for, even where the lookup held it at the map's edge.
  if (flags.View) flags.View->MarkOperatingPoint(PressureRatio, InletCfm);
  return true;
}

}  // namespace vm
