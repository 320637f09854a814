#pragma once
// Where a picture of a window goes on the printed page: fitted to the whole
// printable area, or into the upper or lower of two copies on one portrait
// page. Sizes in any one unit; the picture keeps its own ratio.
namespace vm {

struct PicturePlacement {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Portrait unless the picture is wider than tall; a square prints portrait.
bool FitPageIsLandscape(double pictureWidth, double pictureHeight);

// The picture as large as the printable area of the chosen orientation
// allows, at its top left corner; a ratio tie spans the whole width.
// Nothing (all 0) when a height is 0.
PicturePlacement FitPicture(double pictureWidth, double pictureHeight, double areaWidth,
                            double areaHeight);

// The upper copy (`part` 0) sets the page to portrait; others keep the
// orientation.
bool HalfPageSetsPortrait(int part);

// One copy at most 0.47 of the area high: part 1 below the upper copy with
// a gap of 0.05 of its height, any other part at the top.
PicturePlacement HalfPagePicture(double pictureWidth, double pictureHeight, double areaWidth,
                                 double areaHeight, int part);

}  // namespace vm
