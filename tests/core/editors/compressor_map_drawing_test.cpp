// The compressor map chart drawn from the map window's grid: the grid's
// texts, the band of each painted box, the legend and labels, the chart's
// edges, where an operating point lands, and maps with nothing to paint.
#include "editors/compressor_map_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Checks the compressor map chart in two stages: BuildMapGrid turns the map's range fields and
// table into a grid of texts, then DrawCompressorMap turns that grid, a mode and a picture size
// into boxes, labels, a frame and a plot area. MapMarkPosition needs the same grid and the area
// from that drawing to place an operating point. Many tests feed in a map with one speed and one
// efficiency throughout, so the expected band follows from a single number. The last test reads a
// shipped map file instead.
constexpr double kWidth = 3615;  // the map window's picture
constexpr double kHeight = 3495;

// A map of `lines` pressure-ratio lines (step 1) and `columns` CFM columns
// (step 100), every speed `speed` and every efficiency `efficiency`.
CompressorMapData UniformMap(int lines, int columns, const std::string& speed,
                             const std::string& efficiency) {
  CompressorMapData map;
  // The fields are the highest pressure ratio, its step, the highest CFM and its step. Three lines
  // and four columns give "3", "1", "400", "100".
  map.RangeFields = {std::to_string(lines), "1", std::to_string(columns * 100), "100"};
  for (int r = 1; r <= lines; ++r) {
    for (int c = 1; c <= columns; ++c) {
      // Each line takes two table rows, speed on the odd one and efficiency on the even one. Row 0
      // and column 0 are not filled, because the grid makes its headers from the ranges.
      map.MapTable[2 * r - 1][c] = speed;
      map.MapTable[2 * r][c] = efficiency;
    }
  }
  return map;
}

TEST(CompressorMapGrid, HeadersAndCellsFromTheMap) {
  CompressorMapData map = UniformMap(3, 4, "20000", "70");
  // Row 5 is the speed row of the third line, 2 * 3 - 1.
  map.MapTable[5][2] = "55000";
  const MapGrid grid = BuildMapGrid(map);
  // One header row plus two rows for each of 3 lines is 7; one header column plus 4 is 5.
  ASSERT_EQ(grid.Rows, 7);
  ASSERT_EQ(grid.Cols, 5);
  EXPECT_EQ(grid.Text(0, 1), "100");
  EXPECT_EQ(grid.Text(0, 4), "400");
  EXPECT_EQ(grid.Text(1, 0), "1.00 RPM");
  EXPECT_EQ(grid.Text(2, 0), "1.00 Eff%");
  EXPECT_EQ(grid.Text(6, 0), "3.00 Eff%");
  // Steps below 1 are written without a leading zero.
  map.RangeFields = {"2", ".5", "400", "100"};
  // This builds a second grid. The checks after it still read the first one, which keeps its step
  // of 1.
  EXPECT_EQ(BuildMapGrid(map).Text(1, 0), ".50 RPM");
  EXPECT_EQ(grid.Text(5, 2), "55000");
  EXPECT_EQ(grid.Text(6, 4), "70");
}

TEST(CompressorMapGrid, NoLineOrColumnGivesTheEmptyGrid) {
  CompressorMapData map = UniformMap(3, 4, "20000", "70");
  // A CFM step of 0 gives no column count, so the grid falls back to a fixed size: 21 rows (a
  // header and 10 lines) by 13 columns (a header and 12).
  map.RangeFields[3] = "0";
  const MapGrid grid = BuildMapGrid(map);
  EXPECT_EQ(grid.Rows, 21);
  EXPECT_EQ(grid.Cols, 13);
  for (int r = 0; r < grid.Rows; ++r) {
    for (int c = 0; c < grid.Cols; ++c) {
      // The corner cell is left out of the check.
      if (r + c > 0) {
        EXPECT_EQ(grid.Text(r, c), "") << r << "," << c;
      }
    }
  }
  // Ranges past the largest map are cut to 20 lines and 12 columns.
  map = UniformMap(3, 4, "1", "1");
  map.RangeFields = {"30", "1", "5000", "100"};
  // 1 + 2 * 20 rows; the 50 columns asked for (5000 / 100) are cut as well.
  EXPECT_EQ(BuildMapGrid(map).Rows, 41);
  EXPECT_EQ(BuildMapGrid(map).Cols, 13);
}

TEST(CompressorMapDrawing, EfficiencyBands) {
  // The cases sit on the rounding edges of floor(0.5 + (efficiency - 40) * 0.2), held to 0..8.
  // 42.4 gives 0.98 and so band 0, 42.5 gives exactly 1, 77.4 gives 7.98 and so 7, and 95 gives
  // 11.5, cut to 8. A blank paints like 0.
  const std::pair<const char*, int> cases[] = {{"", 0},     {"0", 0},    {"40", 0},
                                               {"42.4", 0}, {"42.5", 1}, {"62.5", 5},
                                               {"77.4", 7}, {"77.5", 8}, {"95", 8}};
  for (const auto& [efficiency, band] : cases) {
    SCOPED_TRACE(efficiency);
    const CompressorMapDrawing d = DrawCompressorMap(
        BuildMapGrid(UniformMap(3, 3, "1", efficiency)), kMapEfficiencyMode, kWidth, kHeight);
    // Boxes fill the gaps between neighbouring lines and columns: 3 by 3 leaves 2 by 2 gaps, each
    // split into 20 by 20 boxes.
    ASSERT_EQ(d.Boxes.size(), 2u * 2u * 400u);
    for (const MapBox& box : d.Boxes) ASSERT_EQ(box.Band, band);
  }
}

TEST(CompressorMapDrawing, LegendTitlesAndSwitchCaptionByMode) {
  // The speed of 79990 is chosen so that the top level comes out at a round 80000, which makes the
  // eight legend steps 10000 each.
  const MapGrid grid = BuildMapGrid(UniformMap(3, 3, "79990", "70"));
  const CompressorMapDrawing eff = DrawCompressorMap(grid, kMapEfficiencyMode, kWidth, kHeight);
  // The switch names the mode it would change to, not the one being shown.
  EXPECT_EQ(eff.SwitchCaption, "Show RPM");
  EXPECT_EQ(eff.Labels[0].Caption, "Eff%");
  for (int k = 1; k <= 8; ++k) {
    // The caption is the middle of its band: band 1 runs from 42.5 up to 47.5 and reads 45.
    EXPECT_EQ(eff.Labels[k].Caption, std::to_string(40 + 5 * k));
    EXPECT_EQ(eff.Labels[k].Colour, MapBandColour(k));
    // kWidth - 950 is the chart's right edge, 2665, so the legend stands 150 to the right of it.
    EXPECT_EQ(eff.Labels[k].Left, kWidth - 950 + 150);
    EXPECT_EQ(eff.Labels[k].Top, 600 + 300 * k);
  }
  const CompressorMapDrawing speed = DrawCompressorMap(grid, kMapSpeedMode, kWidth, kHeight);
  EXPECT_EQ(speed.SwitchCaption, "Show Eff%");
  EXPECT_EQ(speed.Labels[0].Caption, "RPM");
  EXPECT_EQ(speed.TopLevel, 80000);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(speed.Labels[k].Caption, std::to_string(10000 * k));
  // The top level lies 10 above the highest speed, so a map that reaches 80000 gets 80010.
  EXPECT_EQ(DrawCompressorMap(BuildMapGrid(UniformMap(3, 3, "80000", "70")), kMapSpeedMode, kWidth,
                              kHeight)
                .TopLevel,
            80010);
}

TEST(CompressorMapDrawing, EdgesLabelsAndFrame) {
  const MapGrid grid = BuildMapGrid(UniformMap(4, 5, "30000", "60"));
  const CompressorMapDrawing d = DrawCompressorMap(grid, kMapEfficiencyMode, kWidth, kHeight);
  EXPECT_EQ(d.Area.Left, 450);
  EXPECT_EQ(d.Area.Top, 300);
  // 3615 - 950 across, and 3495 - 300 for the bottom edge below.
  EXPECT_EQ(d.Area.Right, 2665);
  EXPECT_EQ(d.Area.Bottom, 3195);
  EXPECT_EQ(d.Labels[9].Caption, "1.0");  // the lowest line, at the top
  // The pressure ratio labels start 100 above the chart edge they name: 300 - 100 here, 3195 - 100
  // for the last line.
  EXPECT_EQ(d.Labels[9].Top, 200);
  EXPECT_EQ(d.Labels[10].Caption, "4.0");
  EXPECT_EQ(d.Labels[10].Top, 3095);
  EXPECT_EQ(d.Labels[11].Caption, "100");
  EXPECT_EQ(d.Labels[12].Caption, "500");
  EXPECT_EQ(d.Labels[12].Left, 2365);
  // The frame stands 70 outside the chart on all four sides.
  EXPECT_EQ(d.Frame.Left, 380);
  EXPECT_EQ(d.Frame.Top, 230);
  EXPECT_EQ(d.Frame.Right, 2735);
  EXPECT_EQ(d.Frame.Bottom, 3265);
  // The boxes cover the chart exactly, the first at its bottom-left corner
  // (the highest pressure ratio, the first CFM).
  EXPECT_EQ(d.Boxes.size(), 3u * 4u * 400u);
  EXPECT_DOUBLE_EQ(d.Boxes.front().X1, 450);
  EXPECT_DOUBLE_EQ(d.Boxes.front().Y1, 3195);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const MapBox& b : d.Boxes) {
    // Both corners are compared because a box may run in either direction; the first one starts at
    // the bottom edge.
    minX = std::min({minX, b.X1, b.X2});
    maxX = std::max({maxX, b.X1, b.X2});
    minY = std::min({minY, b.Y1, b.Y2});
    maxY = std::max({maxY, b.Y1, b.Y2});
  }
  EXPECT_NEAR(minX, 450, 1e-6);
  EXPECT_NEAR(maxX, 2665, 1e-6);
  EXPECT_NEAR(minY, 300, 1e-6);
  EXPECT_NEAR(maxY, 3195, 1e-6);
}

TEST(CompressorMapDrawing, EmptyCellsGradeDownToWhite) {
  CompressorMapData map = UniformMap(2, 2, "1", "80");
  // Rows 2 and 4 are the efficiency rows of the two lines, so the whole right column is blank and
  // counts as 0 against 80 on the left.
  map.MapTable[2][2] = "";
  map.MapTable[4][2] = "";
  const CompressorMapDrawing d =
      DrawCompressorMap(BuildMapGrid(map), kMapEfficiencyMode, kWidth, kHeight);
  ASSERT_EQ(d.Boxes.size(), 400u);
  // Across each row of boxes the band falls from 8 toward 0, never rising.
  for (int row = 0; row < 20; ++row) {
    // One above the highest band, so the first box of a row passes the comparison.
    int previous = 9;
    for (int s = 0; s < 20; ++s) {
      // Boxes are stored row by row, 20 to a row, from left to right.
      const int band = d.Boxes[static_cast<std::size_t>(row * 20 + s)].Band;
      EXPECT_LE(band, previous);
      previous = band;
    }
    EXPECT_EQ(d.Boxes[static_cast<std::size_t>(row * 20)].Band, 8);
    EXPECT_LE(d.Boxes[static_cast<std::size_t>(row * 20 + 19)].Band, 1);
  }
}

TEST(CompressorMapDrawing, EmptyGridIsAllWhiteWithTopTen) {
  MapGrid grid = BuildMapGrid(CompressorMapData{});
  const CompressorMapDrawing d = DrawCompressorMap(grid, kMapSpeedMode, kWidth, kHeight);
  EXPECT_EQ(d.TopLevel, 10);
  // The fallback grid has 10 lines and 12 columns, hence 9 by 11 gaps. With no speed in it the top
  // level is 0 + 10.
  EXPECT_EQ(d.Boxes.size(), 9u * 11u * 400u);
  for (const MapBox& box : d.Boxes) ASSERT_EQ(box.Band, 0);
}

TEST(CompressorMapDrawing, SingleLineOrColumnPaintsNoBoxAndTakesNoMark) {
  for (const auto& [lines, columns] : {std::pair{1, 4}, std::pair{4, 1}}) {
    const MapGrid grid = BuildMapGrid(UniformMap(lines, columns, "30000", "70"));
    const CompressorMapDrawing d = DrawCompressorMap(grid, kMapEfficiencyMode, kWidth, kHeight);
    // A gap needs two lines and two columns. The labels and the frame are still made.
    EXPECT_TRUE(d.Boxes.empty());
    EXPECT_EQ(d.Labels[0].Caption, "Eff%");
    EXPECT_EQ(d.Frame.Left, 380);
    // Even a point within the ranges gets no position, since one line or column leaves no span to
    // scale along.
    EXPECT_FALSE(MapMarkPosition(grid, d.Area, 1, 200));
  }
}

TEST(CompressorMapMark, CornersAndCaption) {
  const MapGrid grid = BuildMapGrid(UniformMap(4, 5, "30000", "60"));
  const MapPlotArea area = DrawCompressorMap(grid, kMapEfficiencyMode, kWidth, kHeight).Area;
  auto first = MapMarkPosition(grid, area, 1, 100);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->X, 450);
  EXPECT_DOUBLE_EQ(first->Y, 300);
  auto last = MapMarkPosition(grid, area, 4, 500);
  ASSERT_TRUE(last);
  EXPECT_DOUBLE_EQ(last->X, 2665);
  EXPECT_DOUBLE_EQ(last->Y, 3195);
  // 2.5 is halfway from 1 to 4, so Y is halfway down the chart. The CFM is past the last column,
  // 500, and is not held to the edge.
  auto mid = MapMarkPosition(grid, area, 2.5, 1234.4);
  ASSERT_TRUE(mid);
  EXPECT_EQ(mid->Caption, "CFM = 1234       PR = 2.50");
  EXPECT_DOUBLE_EQ(mid->Y, 300 + (3195 - 300) * 0.5);
  EXPECT_GT(mid->X, 2665) << "off the map, off the chart";
}

TEST(CompressorMapDrawing, ShippedSmallMapTopLeftBoxIsTheFirstColumnsLowestLine) {
  CompressorMapData map;
  ASSERT_TRUE(ReadCompressorMapFile(testing::ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP", map));
  const MapGrid grid = BuildMapGrid(map);
  const CompressorMapDrawing d = DrawCompressorMap(grid, kMapEfficiencyMode, kWidth, kHeight);
  ASSERT_FALSE(d.Boxes.empty());
  // The box whose corner lies at the top-left of the chart.
  const MapBox* topLeft = nullptr;
  // The box is searched for by position because the list starts at the bottom-left corner. Either
  // Y may be the upper one, so the smaller is compared.
  for (const MapBox& b : d.Boxes) {
    if (std::abs(b.X1 - d.Area.Left) < 1e-6 && std::abs(std::min(b.Y1, b.Y2) - d.Area.Top) < 1e-6) {
      topLeft = &b;
    }
  }
  ASSERT_NE(topLeft, nullptr);
  // Row 2, column 1 holds the efficiency of the lowest line at the first CFM.
  const double efficiency = LeadingNumber(grid.Text(2, 1));
  const int band = std::clamp(static_cast<int>(std::floor(0.5 + (efficiency - 40) * 0.2)), 0, 8);
  EXPECT_EQ(topLeft->Band, band);
}

}  // namespace
}  // namespace vm
