// Where a window's picture lands on the page, fitted or as half-page copies.
#include "printouts/picture_geometry.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

void ExpectPlaced(const PicturePlacement& p, double left, double top, double width, double height) {
  EXPECT_DOUBLE_EQ(p.left, left);
  EXPECT_DOUBLE_EQ(p.top, top);
  EXPECT_DOUBLE_EQ(p.width, width);
  EXPECT_DOUBLE_EQ(p.height, height);
}

TEST(PictureGeometry, OrientationFollowsThePictureAndASquareIsPortrait) {
  EXPECT_FALSE(FitPageIsLandscape(100, 100));
  EXPECT_FALSE(FitPageIsLandscape(100, 101));
  EXPECT_TRUE(FitPageIsLandscape(101, 100));
}

// The picture's ratio is compared with the page's: 80 by 100 equals 8000 by 10000, so the tie
// fills the width and the page exactly. 200 by 100 is wider and gives 10000 by 5000; 100 by 200 is
// narrower, so the height rules and the width becomes 5000. A zero side yields an all-zero
// placement.
TEST(PictureGeometry, FitSpansTheWidthOnATieOrAWiderRatioElseTheHeight) {
  ExpectPlaced(FitPicture(100, 100, 8000, 10000), 0, 0, 8000, 8000);
  ExpectPlaced(FitPicture(80, 100, 8000, 10000), 0, 0, 8000, 10000);
  ExpectPlaced(FitPicture(200, 100, 10000, 8000), 0, 0, 10000, 5000);
  ExpectPlaced(FitPicture(100, 200, 8000, 10000), 0, 0, 5000, 10000);
  ExpectPlaced(FitPicture(100, 0, 8000, 10000), 0, 0, 0, 0);
  ExpectPlaced(FitPicture(100, 100, 8000, 0), 0, 0, 0, 0);
}

// A copy may be 0.47 of the page height, 4700 of 10000. Copy 1 starts 1.05 times its own height
// down, so 4935 here, but 2100 for the wide picture, which the page width holds to 8000 by 2000.
// Copy 2 is back at the top.
TEST(PictureGeometry, HalfPageCopiesStackWithAGapAndKeepTheirRatio) {
  EXPECT_TRUE(HalfPageSetsPortrait(0));
  EXPECT_FALSE(HalfPageSetsPortrait(1));
  EXPECT_FALSE(HalfPageSetsPortrait(2));
  ExpectPlaced(HalfPagePicture(100, 100, 8000, 10000, 0), 0, 0, 4700, 4700);
  ExpectPlaced(HalfPagePicture(100, 100, 8000, 10000, 1), 0, 4935, 4700, 4700);
  ExpectPlaced(HalfPagePicture(100, 100, 8000, 10000, 2), 0, 0, 4700, 4700);
  ExpectPlaced(HalfPagePicture(400, 100, 8000, 10000, 1), 0, 2100, 8000, 2000);
}

}  // namespace
}  // namespace vm
