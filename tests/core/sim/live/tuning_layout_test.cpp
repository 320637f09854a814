/*
 * Checks how the tuning window is laid out from its flags and the engine's valve events.
 * LayOutTuningWindow returns boxes, scales, grid lines and labels in one TuningLayout, and the
 * tests read it through Graph and VisibleTexts. Two units meet here: boxes and labels are placed
 * in twips on the window, while grid lines and traces use crank degrees across and psi or ft/sec
 * down from the top of the scale. MapToBox turns the second into the first.
 */
#include "sim/live/tuning_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vm {
namespace {

// The valves overlap from 340 to 380, inside the 240 to 480 span of the overlap view, while 110
// and 600 lie outside it. That lets one set of events serve both views.
TuneLayoutInputs V8Events() {
  TuneLayoutInputs in;
  in.ExhaustOpenAngle = 110;
  in.ExhaustCloseAngle = 380;
  in.IntakeOpenAngle = 340;
  in.IntakeCloseAngle = 600;
  in.BaroPressurePsi = 14.7;
  return in;
}

const TuneGraphLayout& Graph(const TuningLayout& l, TuneGraph g) {
  return l.graphs[static_cast<int>(g)];
}

// Both ends of the range are included. Hidden labels are left out, so a comparison checks
// visibility and text together.
std::vector<std::string> VisibleTexts(const TuningLayout& l, int first, int last) {
  std::vector<std::string> texts;
  for (int i = first; i <= last; ++i)
    if (l.labels[i].visible) texts.push_back(l.labels[i].text);
  return texts;
}

TEST(TuningLayout, GraphBoxesByShowMode) {
  // With both graphs shown, the lower one ends at 3000 + 2295 = 5295, the same bottom edge as a
  // single graph at 240 + 5055.
  struct Case {
    int mode;
    bool pressure, velocity;
    double pressureTop, pressureHeight, velocityTop, velocityHeight;
  } cases[] = {
      {0, true, true, 240, 2655, 3000, 2295},
      {1, false, true, 240, 5055, 240, 5055},
      {2, true, false, 240, 5055, 240, 5055},
  };
  for (const Case& c : cases) {
    TuningFlags flags;
    flags.TuneShowMode = static_cast<int16_t>(c.mode);
    TuningLayout l = LayOutTuningWindow(flags, V8Events());
    const TuneGraphLayout& p = Graph(l, TuneGraph::Pressure);
    const TuneGraphLayout& v = Graph(l, TuneGraph::Velocity);
    EXPECT_EQ(p.visible, c.pressure) << c.mode;
    EXPECT_EQ(v.visible, c.velocity) << c.mode;
    // The box of a hidden graph is not compared, so its numbers in the table have no effect.
    if (c.pressure) {
      EXPECT_EQ(p.top, c.pressureTop) << c.mode;
      EXPECT_EQ(p.height, c.pressureHeight) << c.mode;
    }
    if (c.velocity) {
      EXPECT_EQ(v.top, c.velocityTop) << c.mode;
      EXPECT_EQ(v.height, c.velocityHeight) << c.mode;
    }
    // The axis labels of a hidden graph are hidden too.
    EXPECT_EQ(l.labels[13].visible, c.pressure) << c.mode;
    EXPECT_EQ(l.labels[23].visible, c.velocity) << c.mode;
    EXPECT_FALSE(l.labels[0].visible);
  }
}

TEST(TuningLayout, PressureScaleAndItsLabels) {
  TuningFlags flags;
  TuningLayout standard = LayOutTuningWindow(flags, V8Events());
  EXPECT_EQ(Graph(standard, TuneGraph::Pressure).scale.height, 60);
  EXPECT_EQ(VisibleTexts(standard, 6, 12),
            (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60"}));
  flags.TuneHighPressureScale = 1;
  TuningLayout high = LayOutTuningWindow(flags, V8Events());
  EXPECT_EQ(Graph(high, TuneGraph::Pressure).scale.height, 120);
  EXPECT_EQ(VisibleTexts(high, 6, 12),
            (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "120"}));
  EXPECT_EQ(high.labels[13].text, "PSI");
  // Label tops climb from the base by the spacing of the show mode.
  EXPECT_EQ(high.labels[6].top, 2700);
  // The top label is six steps up, at 180. The unit label sits half a step below it, at 390,
  // between the two highest values.
  EXPECT_EQ(high.labels[12].top, 2700 - 6 * 420);
  EXPECT_EQ(high.labels[13].top, 2700 - 5.5 * 420);

  // The barometric line lies at its pressure, in blue.
  const auto& grid = Graph(high, TuneGraph::Pressure).grid;
  auto baro = std::find_if(grid.begin(), grid.end(),
                           [](const DrawLine& l) { return l.color == TuneColor::Blue; });
  ASSERT_NE(baro, grid.end());
  // Depths are measured down from the top of the scale, so 14.7 psi lies at 105.3 on the 120
  // scale.
  EXPECT_DOUBLE_EQ(baro->from.y, 120 - 14.7);
  EXPECT_TRUE(baro->dotted);
}

TEST(TuningLayout, VelocityAxis) {
  TuningFlags flags;
  flags.TuneShowMode = 1;
  TuningLayout l = LayOutTuningWindow(flags, V8Events());
  EXPECT_EQ(VisibleTexts(l, 18, 22),
            (std::vector<std::string>{"-500", "0", "500", "1000", "1500"}));
  EXPECT_EQ(l.labels[23].text, "ft/sec");
  EXPECT_EQ(l.labels[22].top, 5150 - 4 * 1230);
  EXPECT_EQ(Graph(l, TuneGraph::Velocity).scale.height, 2000);
  std::vector<double> levels;
  // Equal y at both ends picks out the horizontal lines; 1500 minus the depth gives the velocity
  // back. The scale runs from 1500 at the top to -500 at the bottom, which makes its height 2000.
  for (const DrawLine& line : Graph(l, TuneGraph::Velocity).grid)
    if (line.from.y == line.to.y) levels.push_back(1500 - line.from.y);
  EXPECT_EQ(levels, (std::vector<double>{1000, 500, 0})) << "velocities of the grid lines";
  EXPECT_DOUBLE_EQ(VelocityY(0), 1500);
}

TEST(TuningLayout, CrankSpanWholeCycle) {
  TuningFlags flags;
  TuningLayout l = LayOutTuningWindow(flags, V8Events());
  for (TuneGraph g : {TuneGraph::Pressure, TuneGraph::Velocity}) {
    EXPECT_EQ(Graph(l, g).scale.left, 80);
    EXPECT_EQ(Graph(l, g).scale.width, 780);
  }
  // Five label slots give four texts, so one of them must be hidden in this view.
  EXPECT_EQ(VisibleTexts(l, 1, 5), (std::vector<std::string>{"BDC", "TDC", "BDC", "TDC"}));
  EXPECT_EQ(VisibleTexts(l, 14, 17), (std::vector<std::string>{"IO", "IC", "EO", "EC"}));
  // A label sits 100 twips left of where its angle is drawn on the graph.
  const double k = 6615.0 / 780;
  EXPECT_EQ(l.labels[2].left, std::round(600 + (360 - 80) * k - 100));
  EXPECT_EQ(l.labels[16].left, std::round(600 + (110 - 80) * k - 100));
  EXPECT_EQ(l.labels[16].top, 5280);
}

TEST(TuningLayout, CrankSpanOverlapOnly) {
  TuningFlags flags;
  flags.TuneOverlapOnly = 1;
  TuningLayout l = LayOutTuningWindow(flags, V8Events());
  EXPECT_EQ(Graph(l, TuneGraph::Pressure).scale.left, 240);
  EXPECT_EQ(Graph(l, TuneGraph::Pressure).scale.width, 240);
  EXPECT_EQ(VisibleTexts(l, 1, 5), (std::vector<std::string>{"270", "315", "TDC", "405", "450"}));
  EXPECT_EQ(l.labels[3].left, 1230 * 3 - 30);
  // Only the events inside the overlap are marked.
  EXPECT_EQ(VisibleTexts(l, 14, 17), (std::vector<std::string>{"IO", "EC"}));
  // Event labels follow a formula of their own in this view, 28 twips per degree less 6300: 340
  // goes to 3220 and 380 to 4340.
  EXPECT_EQ(l.labels[14].left, 28 * 340 - 6300);
  EXPECT_EQ(l.labels[17].left, 28 * 380 - 6300);
}

TEST(TuningLayout, ValveEventLinesOnBothGraphs) {
  TuningFlags flags;
  TuningLayout l = LayOutTuningWindow(flags, V8Events());
  for (TuneGraph g : {TuneGraph::Pressure, TuneGraph::Velocity}) {
    const TuneGraphLayout& graph = Graph(l, g);
    // Matches a dotted vertical line over the full height of the graph. The angles compare exactly
    // because the events are whole degrees that are drawn as given.
    auto at = [&](double angle, TuneColor c) {
      return std::any_of(graph.grid.begin(), graph.grid.end(), [&](const DrawLine& line) {
        return line.color == c && line.from.x == angle && line.to.x == angle && line.from.y == 0 &&
               line.to.y == graph.scale.height && line.dotted;
      });
    };
    EXPECT_TRUE(at(340, TuneColor::Teal));
    EXPECT_TRUE(at(600, TuneColor::Teal));
    EXPECT_TRUE(at(110, TuneColor::Maroon));
    EXPECT_TRUE(at(380, TuneColor::Maroon));
    EXPECT_TRUE(at(540, TuneColor::Black));
  }
}

TEST(TuningLayout, PrintingFlag) {
  TuningFlags flags;
  EXPECT_FALSE(LayOutTuningWindow(flags, V8Events()).printing);
  flags.TunePrintingOn = 1;
  EXPECT_TRUE(LayOutTuningWindow(flags, V8Events()).printing);
}

TEST(TuningLayout, PointsMapIntoTheGraphBox) {
  // The pressure graph of the whole-cycle view, 6615 x 2655 twips at 600, 240.
  TuningFlags flags;
  TuningLayout l = LayOutTuningWindow(flags, V8Events());
  const TuneGraphLayout& p = Graph(l, TuneGraph::Pressure);
  struct Case {
    // The span runs from 80 to 860, so 470 is halfway across, and 30 psi is halfway down the 60
    // psi scale. Together the cases fix two opposite corners and the centre.
    double angle, psi, x, y;
  } cases[] = {
      {80, 60, 600, 240},                // top-left corner: span start, top of scale
      {860, 0, 600 + 6615, 240 + 2655},  // bottom-right corner
      {470, 30, 600 + 6615 / 2.0, 240 + 2655 / 2.0},
  };
  for (const Case& c : cases) {
    // PressureY takes the flags because the depth depends on the chosen scale: 60 psi gives 0, the
    // top edge, only on the standard one.
    DrawPoint at = MapToBox(p.scale, {c.angle, PressureY(c.psi, flags)}, kTuneGraphLeft, p.top,
                            kTuneGraphWidth, p.height);
    EXPECT_NEAR(at.x, c.x, 1e-9) << c.angle;
    EXPECT_NEAR(at.y, c.y, 1e-9) << c.angle;
  }
}

}  // namespace
}  // namespace vm
