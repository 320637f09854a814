/*
 * Pins down the short preview text of an RPM list given by its count, first value and step.
 */
#include "editors/rpm_list_preview.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(FormatRpmList, ShowsEveryValueUpToFourThenTheFirstThreeAndTheLast) {
  struct Case {
    int count;
    double first;
    double step;
    const char* text;
  };
  // The last value is first + (count - 1) * step, so 5 gives 2000 + 4 * 500 = 4000, and a count of
  // 0 steps back to 1500. A minus sign takes the place of the leading blank.
  const Case cases[] = {
      {1, 2000, 500, " 2000"},
      {2, 2000, 500, " 2000, 2500"},
      {3, 2000, 500, " 2000, 2500, 3000"},
      {4, 2000, 500, " 2000, 2500, 3000, 3500"},
      {5, 2000, 500, " 2000, 2500, 3000, .... 4000"},
      {21, 2000, 500, " 2000, 2500, 3000, .... 12000"},
      {10, 2000, 500, " 2000, 2500, 3000, .... 6500"},
      {0, 2000, 500, " 1500"},
      {-2, 2000, 500, " 500"},
      {4, 1000, -500, " 1000, 500, 0,-500"},
      {4, 100, 0.5, " 100, 100.5, 101, 101.5"},
      {1, 0.5, 1, " .5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRpmList(c.count, c.first, c.step), c.text) << c.count << " " << c.step;
  }
}

}  // namespace
}  // namespace vm
