#pragma once
// Compares an editor schedule's points with the (RPM, value) pairs a test
// expects, point by point in single precision.
#include <gtest/gtest.h>

#include <vector>

#include "editors/schedule_plot.h"

namespace vm::testing {

struct XY {
  float x, y;
};

inline void ExpectPoints(const std::vector<PlotPoint>& got, const std::vector<XY>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_FLOAT_EQ(got[k].x, want[k].x) << "point " << k;
    EXPECT_FLOAT_EQ(got[k].y, want[k].y) << "point " << k;
  }
}

}  // namespace vm::testing
