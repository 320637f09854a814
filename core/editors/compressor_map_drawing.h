#pragma once
// The compressor map as the map window shows it: the grid of texts built
// from a map (pressure-ratio lines down, CFM columns across), and the
// colour-band chart drawn from that grid as a picture in twips (origin at
// the picture's top-left corner, y growing downward) that a window only
// has to paint. Also where an operating point of a run lands on the chart.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/classic_palette.h"
#include "filelib/compressor_map_file.h"

namespace vm {

// The map window's grid: Cells[row][column], row 0 the CFM headers,
// column 0 the pressure-ratio headers, then per line a speed row and an
// efficiency row.
struct MapGrid {
  int Rows = 0;
  int Cols = 0;
  std::vector<std::vector<std::string>> Cells;

  const std::string& Text(int row, int column) const { return Cells[row][column]; }
};

// The grid for `map`: n pressure-ratio lines and m CFM columns as its
// ranges give them (at most 20 and 12), Rows 2n + 1 and Cols m + 1; a map
// whose ranges give no line or no column shows 21 rows by 13 columns, all
// empty.
MapGrid BuildMapGrid(const CompressorMapData& map);

// Plot modes: efficiency bands, or impeller speed bands (any other value).
inline constexpr int kMapEfficiencyMode = 1;
inline constexpr int kMapSpeedMode = 2;

inline constexpr int kMapBands = 9;
// Band 0 white for the lowest values up to band 8 yellow.
Rgb MapBandColour(int band);

// The chart's edges in twips of the picture.
struct MapPlotArea {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

struct MapBox {  // one filled box from (X1, Y1) to (X2, Y2)
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int Band = 0;
};

// A label inside the picture: 0 the legend's title, 1..8 the legend (in
// their band's colour), 9..12 the ends of the two axes.
struct MapLabel {
  double Left = 0;
  double Top = 0;
  double Width = 0;  // 0: as wide as its text
  Rgb Colour;
  std::string Caption;
  bool Bold = false;  // the legend's labels
};
inline constexpr int kMapLabels = 13;

struct CompressorMapDrawing {
  MapPlotArea Area;
  double BottomLevel = 0;
  double TopLevel = 0;
  double BandScale = 0;       // bands per unit of value
  std::vector<MapBox> Boxes;  // in painting order
  std::array<MapLabel, kMapLabels> Labels;
  MapPlotArea Frame;          // the rectangle around the chart
  std::string SwitchCaption;  // the speed/efficiency button: "Show RPM", "Show Eff%"
};

// The chart of `grid` in `mode` on a picture of `width` × `height` twips.
// Each cell between two lines and two columns is painted as 20 × 20 boxes,
// each in the band of the value interpolated at its corner. A map of a
// single line or column has no cell: the legend, labels and frame only.
CompressorMapDrawing DrawCompressorMap(const MapGrid& grid, int mode, double width, double height);

// An operating point's dot on the chart last drawn, with the caption shown
// above the chart.
struct MapMark {
  double X = 0;
  double Y = 0;
  std::string Caption;  // "CFM = 1234       PR = 2.50"
};
inline constexpr double kMapMarkRadius = 50;  // twips

// Where (pressureRatio, cfm) lands: the first CFM at the left edge, the
// lowest pressure ratio at the top; points off the map land off the chart.
// Nothing when the grid's first and last CFM, or first and last pressure
// ratio, are equal, so there is no scale to place it by.
std::optional<MapMark> MapMarkPosition(const MapGrid& grid, const MapPlotArea& area,
                                       double pressureRatio, double cfm);

}  // namespace vm
