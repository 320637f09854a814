/*
 * Lays a compressor map out as a grid of texts, then turns that grid into colored boxes, labels
 * and a frame in plot coordinates. BuildMapGrid fixes the layout the rest depends on: a header row
 * of flows, then an RPM row and an efficiency row for each pressure ratio. DrawCompressorMap picks
 * one kind of row by mode and interpolates between its cells. MapMarkPosition scales by the same
 * grid edges, so it needs the area of the drawing the mark goes on. Everything is returned as
 * data; nothing is painted here.
 */
#include "editors/compressor_map_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

// The blank grid has the same layout as a filled one: 2 * 10 + 1 rows for ten pressure lines and
// 12 + 1 columns.
constexpr int kEmptyGridRows = 21;
constexpr int kEmptyGridCols = 13;
constexpr int kBoxSteps = 20;  // boxes per cell in each direction
// Must stay 1 / kBoxSteps, or the boxes of a cell would leave a gap or run into the next cell.
constexpr double kBoxStep = 0.05;

// Needs at least one row and one column, since the corner cell is written without a test.
MapGrid EmptyGrid(int rows, int cols) {
  MapGrid grid;
  grid.Rows = rows;
  grid.Cols = cols;
  grid.Cells.assign(static_cast<std::size_t>(rows),
                    std::vector<std::string>(static_cast<std::size_t>(cols)));
  grid.Cells[0][0] = "Pres Ratio";
  return grid;
}

double CellNumber(const MapGrid& grid, int row, int column) {
  // Reading 0 outside the grid lets the axis labels be made for a grid too small to hold those
  // cells.
  if (row < 0 || row >= grid.Rows || column < 0 || column >= grid.Cols) return 0;
  return LeadingNumber(grid.Text(row, column));
}

}  // namespace

MapGrid BuildMapGrid(const CompressorMapData& map) {
  const double prStep = LeadingNumber(map.RangeFields[1]);
  const double cfmStep = LeadingNumber(map.RangeFields[3]);
  // The limit is applied while the extent is still a double, so a huge one can not overflow the
  // conversion to int.
  const int n = static_cast<int>(std::min<double>(
      CompressorMapExtent(LeadingNumber(map.RangeFields[0]), prStep), kMapPressureLines));
  const int m = static_cast<int>(std::min<double>(
      CompressorMapExtent(LeadingNumber(map.RangeFields[2]), cfmStep), kMapTableColumns));
  if (n < 1 || m < 1) return EmptyGrid(kEmptyGridRows, kEmptyGridCols);
  MapGrid grid = EmptyGrid(2 * n + 1, m + 1);
  for (int c = 1; c <= m; ++c) grid.Cells[0][c] = FormatMask(c * cfmStep, "####0");
  for (int r = 1; r <= n; ++r) {
    const std::string ratio = FormatMask(r * prStep, "###.00");
    // The ratio stands first in the text because CellNumber later reads it back as the leading
    // number. Ratio r takes rows 2r - 1 and 2r.
    grid.Cells[2 * r - 1][0] = ratio + " RPM";
    grid.Cells[2 * r][0] = ratio + " Eff%";
  }
  for (int row = 1; row < grid.Rows; ++row) {
    // The map table shares the grid's row and column numbers, so its row 0 and column 0 are passed
    // over.
    for (int c = 1; c <= m; ++c) grid.Cells[row][c] = map.MapTable[row][c];
  }
  return grid;
}

Rgb MapBandColour(int band) {
  // White, black, grey, dark blue, dark magenta, magenta, dark red, red, yellow.
  constexpr int kClassic[kMapBands] = {15, 0, 8, 1, 5, 13, 4, 12, 14};
  return ClassicColour(band >= 0 && band < kMapBands ? kClassic[band] : 15);
}

CompressorMapDrawing DrawCompressorMap(const MapGrid& grid, int mode, double width, double height) {
  CompressorMapDrawing d;
  MapPlotArea& a = d.Area;
  a = {450, 300, width - 950, height - 300};
  // Recovers the number of pressure lines from the row count: 21 rows give 9.521, rounded to 10,
  // and 7 rows give 2.507, rounded to 3.
  const int n = static_cast<int>(std::lround(grid.Rows * 0.501 - 1));
  const int m = grid.Cols - 1;
  const bool efficiency = mode == kMapEfficiencyMode;
  d.SwitchCaption = efficiency ? "Show RPM" : "Show Eff%";

  // Level 0 is the highest pressure-ratio line (the grid's last rows).
  std::vector<std::vector<double>> z(static_cast<std::size_t>(std::max(n, 0)),
                                     std::vector<double>(static_cast<std::size_t>(std::max(m, 0))));
  double largest = -100000;
  int level = n - 1;
  // Steps over the other kind of row while the level counts down. With three lines, RPM rows 1, 3
  // and 5 fill levels 2, 1 and 0; the test on `level` keeps the index inside `z`.
  for (int row = efficiency ? 2 : 1; row <= grid.Rows - 1 && level >= 0; row += 2, --level) {
    for (int c = 1; c <= m; ++c) {
      const double v = CellNumber(grid, row, c);
      z[static_cast<std::size_t>(level)][static_cast<std::size_t>(c - 1)] = v;
      largest = std::max(largest, v);
    }
  }

  d.BottomLevel = efficiency ? 40 : 0;
  // The RPM top is the next multiple of ten strictly above the largest value: 95 and 90 both give
  // 100.
  d.TopLevel = efficiency ? 80 : 10 * (std::floor(largest / 10) + 1);
  // Bands per unit of value. Efficiency runs from 40 to 80, which gives 0.2, or one band for every
  // 5. The fallback avoids dividing by zero or a negative span, as when no cell was read.
  d.BandScale = d.TopLevel > d.BottomLevel ? 8 / (d.TopLevel - d.BottomLevel) : 40;

  for (int k = 0; k < kMapBands; ++k) {
    MapLabel& label = d.Labels[static_cast<std::size_t>(k)];
    label.Left = a.Right + 150;
    label.Top = 600 + 300 * k;
    label.Width = 1000;
    label.Bold = true;
    label.Colour = k == 0 ? Rgb{} : MapBandColour(k);
    // Label 0 is the heading; the others show the middle of their band. For efficiency, band 3
    // reads 40 + 3 / 0.2 = 55 and covers 52.5 up to 57.5.
    label.Caption = k == 0 ? (efficiency ? "Eff%" : "RPM")
                           : FormatMask(d.BottomLevel + k / d.BandScale, "#####0");
  }
  const auto axis = [&](int index, double value, const char* mask, double left, double top) {
    MapLabel& label = d.Labels[static_cast<std::size_t>(index)];
    label.Caption = FormatMask(value, mask);
    label.Left = left;
    label.Top = top;
  };
  axis(9, CellNumber(grid, 1, 0), "##.0", 50, a.Top - 100);
  axis(10, CellNumber(grid, grid.Rows - 1, 0), "##.0", 50, a.Bottom - 100);
  axis(11, CellNumber(grid, 0, 1), "#####0", a.Left, a.Bottom + 50);
  axis(12, CellNumber(grid, 0, grid.Cols - 1), "#####0", a.Right - 300, a.Bottom + 50);
  d.Frame = {a.Left - 70, a.Top - 70, a.Right + 70, a.Bottom + 70};

  // With fewer than two lines or columns the scales below would divide by zero, so the drawing
  // goes back with labels and frame but no boxes.
  if (n < 2 || m < 2) return d;
  // Level 0 falls on the bottom edge and level n - 1 on the top, so the grid's first pressure
  // ratio is at the top, as the axis labels and MapMarkPosition have it.
  const auto y = [&](int i) { return a.Bottom + (a.Top - a.Bottom) * i / (n - 1); };
  const auto x = [&](int j) { return a.Left + (a.Right - a.Left) * j / (m - 1); };
  d.Boxes.reserve(static_cast<std::size_t>((n - 1) * (m - 1) * kBoxSteps * kBoxSteps));
  for (int i = 0; i + 1 < n; ++i) {
    const auto& lower = z[static_cast<std::size_t>(i)];
    const auto& upper = z[static_cast<std::size_t>(i + 1)];
    const double y0 = y(i);
    const double dy = y(i + 1) - y0;
    for (int j = 0; j + 1 < m; ++j) {
      const auto at = static_cast<std::size_t>(j);
      const double z00 = lower[at], z01 = lower[at + 1], z10 = upper[at], z11 = upper[at + 1];
      const double x0 = x(j);
      const double dx = x(j + 1) - x0;
      for (int ti = 0; ti < kBoxSteps; ++ti) {
        const double t = ti * kBoxStep;
        // Interpolates along the cell's right and left edges, then between them. Corners 40 and 60
        // below, 60 and 80 above, give 70 and 50 at t = 0.5, and 60 at s = 0.5.
        const double aa = z01 + t * (z11 - z01);
        const double b = z00 + t * (z10 - z00);
        for (int si = 0; si < kBoxSteps; ++si) {
          const double s = si * kBoxStep;
          const double v = b + s * (aa - b);
          // Adding 0.5 before the floor rounds to the nearest band. Values off the scale are
          // clamped to band 0 or 8 before the conversion to int.
          const double band = std::floor(0.5 + (v - d.BottomLevel) * d.BandScale);
          MapBox box;
          box.X1 = x0 + s * dx;
          box.Y1 = y0 + t * dy;
          box.X2 = x0 + (s + kBoxStep) * dx;
          box.Y2 = y0 + (t + kBoxStep) * dy;
          box.Band = static_cast<int>(std::clamp(band, 0.0, 8.0));
          d.Boxes.push_back(box);
        }
      }
    }
  }
  return d;
}

std::optional<MapMark> MapMarkPosition(const MapGrid& grid, const MapPlotArea& area,
                                       double pressureRatio, double cfm) {
  if (grid.Rows < 2 || grid.Cols < 2) return std::nullopt;
  const double firstCfm = CellNumber(grid, 0, 1);
  const double lastCfm = CellNumber(grid, 0, grid.Cols - 1);
  const double firstRatio = CellNumber(grid, 1, 0);
  const double lastRatio = CellNumber(grid, grid.Rows - 1, 0);
  // Equal ends would make a scale divide by zero; a grid with one flow column or one pressure line
  // ends here, as both ends then hold the same number.
  if (firstCfm == lastCfm || firstRatio == lastRatio) return std::nullopt;
  MapMark mark;
  // Linear between the first and last flow: 200 on a grid from 100 to 500 lies a quarter of the
  // way across. Nothing is clamped, so a point off the map gets a position outside the area.
  mark.X = area.Left + (area.Right - area.Left) * (cfm - firstCfm) / (lastCfm - firstCfm);
  mark.Y =
      area.Top + (area.Bottom - area.Top) * (pressureRatio - firstRatio) / (lastRatio - firstRatio);
  mark.Caption =
      "CFM = " + FormatMask(cfm, "#####0") + "       PR = " + FormatMask(pressureRatio, "####.00");
  return mark;
}

}  // namespace vm
