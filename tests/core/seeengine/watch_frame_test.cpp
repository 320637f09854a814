// One frame of the See-Engine as a drawing list, and the strip graph's lists.
#include "seeengine/watch_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vm {
namespace {

// Entry 0 is only a filler, since points count from 1, so count + 1 entries are made. Point n lies
// at (0.01 n, -0.02 n), which lets the tests work out positions by hand.
Outline Points(int count) {
  Outline o;
  for (int n = 0; n <= count; ++n) {
    o.x.push_back(0.01 * n);
    o.y.push_back(-0.02 * n);
  }
  return o;
}

// A still engine: lifts, velocities and depths are 0 until a test sets them. The outlines have the
// point counts of the unmirrored layout, 37 and 25 for the ports and 14 for each valve.
WatchData Chamber(double bore = 4) {
  WatchData d;
  d.geometry.Bore = bore;
  d.geometry.Gasket = 0.04;
  d.geometry.DeckClearance = 0.025;
  d.geometry.IntakeValveToHead = 0.1;
  d.geometry.ExhaustValveToHead = 0.1;
  d.outlines.intakePort = Points(37);
  d.outlines.exhaustPort = Points(25);
  d.outlines.intakeValve = Points(14);
  d.outlines.exhaustValve = Points(14);
  d.sparkAdvance = 30;
  return d;
}

// The pointers lead into the list's own items, so the list must live as long as the result is
// used. That is why callers that look at the items keep the drawing in a variable.
std::vector<const DrawItem*> Items(const DrawList& list,
                                   const std::function<bool(const DrawItem&)>& take) {
  std::vector<const DrawItem*> out;
  for (const DrawItem& item : list.items) {
    if (take(item)) out.push_back(&item);
  }
  return out;
}

// Polylines are left out, so the port and valve outlines in the same colour do not count as lines.
std::vector<const DrawItem*> Lines(const DrawList& list, int colour) {
  return Items(list, [colour](const DrawItem& i) {
    return i.kind == DrawKind::kLine && i.pen.colour == colour;
  });
}

double Length(const DrawItem& line) {
  return std::hypot(line.points[1].x - line.points[0].x, line.points[1].y - line.points[0].y);
}

// The view's half height W is 3.2 at a bore of 4 and 3.7 at 5, and its centre C moves from 0.7 to
// 1.0. A bore of 3.5 has the same left edge as 4. The left edge is the larger x, so x grows
// towards the left of the picture.
TEST(WatchFrameTest, TheViewFollowsTheBore) {
  const DrawScale four = DrawWatchFrame(Chamber(4), 0, {}).drawing.scale;
  EXPECT_NEAR(four.left, 4.86, 1e-12);
  EXPECT_NEAR(four.right, -3.46, 1e-12);
  EXPECT_NEAR(four.top, -3.2, 1e-12);
  EXPECT_NEAR(four.bottom, 3.2, 1e-12);
  EXPECT_EQ(DrawWatchFrame(Chamber(3.5), 0, {}).drawing.scale.left, four.left);
  const DrawScale five = DrawWatchFrame(Chamber(5), 0, {}).drawing.scale;
  EXPECT_NEAR(five.top, -3.7, 1e-12);                   // W = 3.7
  EXPECT_NEAR(five.left + five.right, 2 * 1.0, 1e-12);  // C = 1.0
}

// The radius is the degrees since the spark divided by 80: 8 gives 0.1 and 39 gives 0.4875.
// Nothing is drawn at 4 degrees, nor from the other end at 40. The arc is a half circle around
// point 26 of the intake port.
TEST(WatchFrameTest, TheSparkKernelGrowsAfterTheSpark) {
  WatchData d = Chamber();
  d.outlines.intakePort.x[26] = -0.5;
  d.outlines.intakePort.y[26] = -0.065;
  const double spark = 720 - 30;
  for (auto [after, radius] :
       {std::pair{0.0, 0.0}, {4.0, 0.0}, {8.0, 0.1}, {39.0, 0.4875}, {40.0, 0.0}}) {
    // The crank angle alone decides the kernel's size; the step number only says where to read it.
    d.cycle.CrankAngle[7] = static_cast<float>(spark + after);
    const WatchFrame frame = DrawWatchFrame(d, 7, {});
    const auto arcs =
        Items(frame.drawing, [](const DrawItem& i) { return i.kind == DrawKind::kArc; });
    if (radius == 0) {
      EXPECT_TRUE(arcs.empty()) << after;
      continue;
    }
    ASSERT_EQ(arcs.size(), 1u) << after;
    EXPECT_NEAR(arcs[0]->radius, radius, 1e-6);
    EXPECT_EQ(arcs[0]->pen, (DrawPen{kPaletteYellow, 4}));
    EXPECT_EQ(arcs[0]->points[0].x, -0.5);
    EXPECT_EQ(arcs[0]->startAngle, 3.14);
    EXPECT_EQ(arcs[0]->endAngle, 6.28);
  }
}

TEST(WatchFrameTest, FlowArrowsFollowTheRunnerVelocities) {
  WatchData d = Chamber();
  const size_t needle = Lines(DrawWatchFrame(d, 3, {}).drawing, kPaletteCyan).size();
  EXPECT_EQ(needle, 1u);  // the gauge's needle only: no arrow at 0 ft/sec

  // The arrow's lines after the needle.
  auto arrow = [](const DrawList& list) {
    // The gauge needle shares the arrow's colour and is drawn first, so it is recognised by its
    // length of 0.35 and taken off.
    auto lines = Lines(list, kPaletteCyan);
    EXPECT_NEAR(Length(*lines.front()), 0.35, 1e-9);
    lines.erase(lines.begin());
    return lines;
  };
  d.cycle.IntakeVelocity[3] = 10;
  const DrawList slow = DrawWatchFrame(d, 3, {}).drawing;
  auto lines = arrow(slow);
  // An arrow is always five shaft pieces and two head strokes, whatever its length.
  ASSERT_EQ(lines.size(), 5 + 2u);
  double total = 0;
  for (const DrawItem* l : lines) total += Length(*l);
  // At 10 ft/sec the shaft is held at its minimum of 0.3, so the pieces that are not needed have
  // to add nothing to the sum.
  EXPECT_NEAR(total, 0.3 + 2 * 0.2, 1e-9);  // at least 0.3 long, and the head

  d.cycle.IntakeVelocity[3] = 150;
  const DrawList list = DrawWatchFrame(d, 3, {}).drawing;
  lines = arrow(list);
  ASSERT_EQ(lines.size(), 5 + 2u);
  // The start is set off by 0.2 in both directions from the intake valve's point 2, which gives
  // (-0.18, -0.24) with these outlines.
  const DrawPoint start{d.outlines.intakeValve.x[2] - 0.2, d.outlines.intakeValve.y[2] - 0.2};
  EXPECT_NEAR(lines[0]->points[0].x, start.x, 1e-12);
  EXPECT_NEAR(Length(*lines[0]), 0.25, 1e-9);
  // The head's two strokes end at the arrow's start, at the valve.
  for (int k : {1, 2}) {
    EXPECT_NEAR(lines[k]->points[1].x, start.x, 1e-12);
    EXPECT_NEAR(Length(*lines[k]), 0.2, 1e-9);
  }
  for (int k : {3, 4, 5}) EXPECT_NEAR(Length(*lines[k]), 0.25, 1e-9);
  EXPECT_NEAR(Length(*lines[6]), 0, 1e-9);

  // A negative exhaust velocity is flow back into the cylinder, so the head sits at the valve, as
  // it does for a positive intake velocity. Thick lines give the arrow a width of 4.
  d.cycle.ExhaustVelocity[3] = -450;
  const DrawList back = DrawWatchFrame(d, 3, {kEmphasiseBoth, true}).drawing;
  const auto reverse = Lines(back, kPaletteLightRed);
  ASSERT_EQ(reverse.size(), 5 + 2u);
  const DrawPoint exhaustStart{d.outlines.exhaustValve.x[13] + 0.2,
                               d.outlines.exhaustValve.y[13] - 0.2};
  EXPECT_NEAR(reverse[1]->points[1].x, exhaustStart.x, 1e-12);  // head at the valve end
  EXPECT_NEAR(reverse[1]->points[1].y, exhaustStart.y, 1e-12);
  EXPECT_EQ(reverse[0]->pen.width, 4);
}

// With gasket, deck, depth and lift all 0 the clearance is the valve-to-head distance itself. The
// limit is compared in inches before conversion: 0.099 is marked although it reads 2.515 in
// millimetres, and exactly 0.1 is not.
TEST(WatchFrameTest, ClearancesBelowOneTenthAreMarked) {
  WatchData d = Chamber();
  d.geometry.Gasket = 0;
  d.geometry.DeckClearance = 0;
  d.geometry.ExhaustValveToHead = 0.5;
  for (auto [toHead, unit, text, warned] : {std::tuple{0.099, 1.0, ".099", true},
                                            {0.1, 1.0, ".100", false},
                                            {0.099, 25.4, "2.515", true},
                                            {0.1, 25.4, "2.540", false}}) {
    d.geometry.IntakeValveToHead = toHead;
    d.geometry.Unit = unit;
    const WatchFrameLabels l = DrawWatchFrame(d, 0, {}).labels;
    EXPECT_EQ(l.intakeClearance.text, text);
    EXPECT_EQ(l.intakeClearance.colour, warned ? kWarningColour : kIntakeColour) << toHead;
    EXPECT_EQ(l.exhaustClearance.colour, kExhaustColour);
  }
}

// The port is one polyline made of two separate strokes. The pen is lifted at point 1 and again at
// point 16, or at point 27 in the mirrored layout; using the wrong one would draw a line across
// the port.
TEST(WatchFrameTest, TheExhaustPortHasItsOwnPenUpUnlessMirrored) {
  WatchData d = Chamber();
  for (int mirrored : {0, 1}) {
    d.geometry.MirroredLayout = mirrored;
    d.outlines.exhaustPort = Points(mirrored ? 37 : 25);
    const DrawList list = DrawWatchFrame(d, 0, {}).drawing;
    const auto red = Items(list, [](const DrawItem& i) {
      return i.kind == DrawKind::kPolyline && i.pen.colour == kPaletteRed;
    });
    ASSERT_EQ(red.size(), 2u);  // port and valve
    const DrawItem& port = *red[0];
    ASSERT_EQ(port.points.size(), mirrored ? 37u : 25u);
    // The list counts from 0 and the outline from 1, hence n + 1.
    for (size_t n = 0; n < port.moveOnly.size(); ++n) {
      EXPECT_EQ(port.moveOnly[n], n == 0 || n + 1 == (mirrored ? 27u : 16u)) << n;
    }
    EXPECT_EQ(red[1]->points.size(), 14u);
  }
}

TEST(WatchFrameTest, EmphasisDotsTheOtherSideAndThickLinesWidenTheSolidOnes) {
  WatchData d = Chamber();
  auto pens = [&](WatchFrameOptions options) {
    const DrawList list = DrawWatchFrame(d, 0, options).drawing;
    // Later polylines overwrite earlier ones, so the pen returned for each colour is that of the
    // last outline drawn in it.
    DrawPen exhaust, intake;
    for (const DrawItem& i : list.items) {
      if (i.kind != DrawKind::kPolyline) continue;
      if (i.pen.colour == kPaletteRed) exhaust = i.pen;
      if (i.pen.colour == kPaletteCyan) intake = i.pen;
    }
    return std::pair{exhaust, intake};
  };
  // The side not emphasised stays dotted at width 1 even when thick lines are on; only solid pens
  // go from 1 to 2.
  const DrawPen dotRed{kPaletteRed, 1, DashStyle::kDotted};
  const DrawPen dotCyan{kPaletteCyan, 1, DashStyle::kDotted};
  EXPECT_EQ(pens({kEmphasiseIntake, false}), (std::pair{dotRed, DrawPen{kPaletteCyan, 1}}));
  EXPECT_EQ(pens({kEmphasiseIntake, true}), (std::pair{dotRed, DrawPen{kPaletteCyan, 2}}));
  EXPECT_EQ(pens({kEmphasiseExhaust, true}), (std::pair{DrawPen{kPaletteRed, 2}, dotCyan}));
  EXPECT_EQ(pens({kEmphasiseBoth, false}),
            (std::pair{DrawPen{kPaletteRed, 1}, DrawPen{kPaletteCyan, 1}}));
}

TEST(WatchFrameTest, ThePanelsShowTheStepsValues) {
  WatchData d = Chamber();
  d.geometry.Unit = 25.4;
  d.cycle.CrankAngle[9] = 364;
  d.cycle.CylPressure[9] = 1234.4f;
  d.cycle.PistonDepth[9] = 0.035f;
  d.cycle.ExhaustPortPressure[9] = 16.25f;
  const WatchFrameLabels l = DrawWatchFrame(d, 9, {}).labels;
  EXPECT_EQ(l.crankDegrees, " 364");
  EXPECT_EQ(l.cylPressure, "1234");
  EXPECT_EQ(l.pistonToHead, "2.540");
  EXPECT_EQ(l.exhaustPortPressure, "16.3");
}

TEST(StripGraphListTest, SeriesInTheSideColoursAndTheCursorInGreen) {
  WatchData d = Chamber();
  // Step s stands at 4 s + 92 degrees, so the first plotted step is at 96 and step 10 at 132.
  for (int s = 0; s < 180; ++s) d.cycle.CrankAngle[s] = static_cast<float>(4 * s + 92);
  // The graph has to be scaled before it is drawn, because both the series and the cursor take
  // their range from it.
  d.graph = ScaleStripGraph(d.cycle, kGraphValveLift);
  const DrawList graph = DrawStripGraph(d);
  EXPECT_EQ(graph.scale.left, 0);
  EXPECT_EQ(graph.scale.right, 900);
  EXPECT_EQ(graph.scale.top, 0.9);
  EXPECT_EQ(graph.scale.bottom, -0.1);
  const auto series = Items(graph, [](const DrawItem& i) { return i.kind == DrawKind::kPolyline; });
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0]->pen.colour, kPaletteRed);
  EXPECT_EQ(series[1]->pen.colour, kPaletteCyan);
  EXPECT_EQ(series[0]->points.size(), 179u);  // steps 1..179
  EXPECT_EQ(series[0]->points[0].x, 96);
  // The cursor is a list of its own with a single upright line, so it can be drawn without the
  // series. It spans the full range from 0.9 down to -0.1.
  const DrawList cursor = DrawStripCursor(d, 10);
  ASSERT_EQ(cursor.items.size(), 1u);
  EXPECT_EQ(cursor.items[0].pen.colour, kPaletteGreen);
  EXPECT_EQ(cursor.items[0].points[0].x, 132);
  EXPECT_EQ(cursor.items[0].points[0].y, 0.9);
  EXPECT_EQ(cursor.items[0].points[1].y, -0.1);
}

}  // namespace
}  // namespace vm
