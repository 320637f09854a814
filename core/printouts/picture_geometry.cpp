/*
 * Places a picture on a page at its own ratio: FitInto finds the side that limits it, and the
 * half-page copy differs only in its lower box and its shifted top.
 */
#include "printouts/picture_geometry.h"

namespace vm {
namespace {

// Fits the ratio `ratio` into a box of width by height.
PicturePlacement FitInto(double ratio, double width, double height) {
  if (height <= 0 || ratio <= 0) return {};
  // In a box of 100 by 80, a ratio of 2 gives 100 by 50, and a ratio of 1 gives 80 by 80.
  if (ratio >= width / height) return {0, 0, width, width / ratio};
  return {0, 0, height * ratio, height};
}

}  // namespace

bool FitPageIsLandscape(double pictureWidth, double pictureHeight) {
  return pictureHeight < pictureWidth;
}

PicturePlacement FitPicture(double pictureWidth, double pictureHeight, double areaWidth,
                            double areaHeight) {
  if (pictureHeight <= 0) return {};
  return FitInto(pictureWidth / pictureHeight, areaWidth, areaHeight);
}

bool HalfPageSetsPortrait(int part) { return part < 1; }

PicturePlacement HalfPagePicture(double pictureWidth, double pictureHeight, double areaWidth,
                                 double areaHeight, int part) {
  if (pictureHeight <= 0) return {};
  PicturePlacement placed = FitInto(pictureWidth / pictureHeight, areaWidth, 0.47 * areaHeight);
  // In an area 1000 high, a copy 470 high starts again at 493.5 and ends at 963.5, still on the
  // page.
  if (part == 1) placed.top = 1.05 * placed.height;
  return placed;
}

}  // namespace vm
