/*
 * Checks the line drawing of the engine for given crank angles, valve lifts, port velocities and
 * burn timing. Each test fills an EngineSketchInputs, calls DrawEngineSketch and looks up parts of
 * the result by colour and position, since the lines carry no names. The lookups therefore depend
 * on drawing order and on which colours are used for what. The y axis points down: the crown is at
 * -3.4 at top dead centre and at -1.4 at the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/live/engine_sketch.h"

namespace vm {
namespace {

// The first light grey line is the piston crown.
double CrownY(const EngineSketch& s) {
  auto it = std::find_if(s.lines.begin(), s.lines.end(),
                         [](const DrawLine& l) { return l.color == TuneColor::LightGrey; });
  EXPECT_NE(it, s.lines.end());
  return it->from.y;
}

int CountColor(const EngineSketch& s, TuneColor c) {
  return static_cast<int>(std::count_if(s.lines.begin(), s.lines.end(),
                                        [&](const DrawLine& l) { return l.color == c; }));
}

// Valve head lines: the horizontal teal or maroon line that is 0.62 or 0.56 wide.
double ValveHeadY(const EngineSketch& s, TuneColor color) {
  // The limit of -3.7 skips horizontal lines of the same colour that lie higher up; a shut head at
  // -3.65 just passes it.
  for (const DrawLine& l : s.lines)
    if (l.color == color && l.from.y == l.to.y && l.from.y > -3.7) return l.from.y;
  ADD_FAILURE() << "no valve head";
  return 0;
}

TEST(EngineSketch, PistonCrownAtTheDeadCentres) {
  struct Case {
    double angle, crown;
  } cases[] = {{0, -3.4}, {180, -1.4}, {360, -3.4}, {540, -1.4}, {720, -3.4}};
  for (const Case& c : cases) {
    EngineSketchInputs in;
    in.CrankAngle = c.angle;
    EngineSketch s = DrawEngineSketch(in);
    EXPECT_NEAR(CrownY(s), c.crown, 1e-3) << c.angle;
    // The crank throw points straight up at top dead centre, down at bottom.
    const DrawLine& throwLine = s.lines.front();
    EXPECT_NEAR(throwLine.to.x, 0, 1e-2) << c.angle;
    // Up is negative y, so the throw ends at -1 when the crown is at its highest, -3.4, and at 1
    // when it is at -1.4.
    EXPECT_NEAR(throwLine.to.y, c.crown == -3.4 ? -1 : 1, 1e-3) << c.angle;
    EXPECT_EQ(throwLine.width, 4);
  }
}

TEST(EngineSketch, ValveHeadsDropWithLift) {
  EngineSketchInputs in;
  in.IntakeRockerRatio = 1.5;
  in.IntakeLobeLiftInUse = 0.4;
  in.ExhaustRockerRatio = 1.6;
  in.ExhaustLobeLiftInUse = 0.35;
  EngineSketch shut = DrawEngineSketch(in);
  EXPECT_DOUBLE_EQ(ValveHeadY(shut, TuneColor::Teal), -3.65);
  EXPECT_DOUBLE_EQ(ValveHeadY(shut, TuneColor::Maroon), -3.65);
  // Head travel follows the share of full lift, which is rocker ratio times lobe lift, and not the
  // lift itself: 0.6 and 0.56 are both full lift, and both heads drop 0.4, from -3.65 to -3.25.
  in.IntakeLift = 1.5 * 0.4;  // full lift
  in.ExhaustLift = 1.6 * 0.35;
  EngineSketch open = DrawEngineSketch(in);
  EXPECT_NEAR(ValveHeadY(open, TuneColor::Teal), -3.25, 1e-12);
  EXPECT_NEAR(ValveHeadY(open, TuneColor::Maroon), -3.25, 1e-12);
}

// A zero ratio makes the full lift zero, so there is no share of it to compute, and the valve is
// drawn shut despite its lift of 0.5.
TEST(EngineSketch, ZeroRockerRatioLeavesTheValveShut) {
  EngineSketchInputs in;
  in.IntakeLift = 0.5;
  in.IntakeRockerRatio = 0;
  in.IntakeLobeLiftInUse = 0.4;
  EngineSketch s = DrawEngineSketch(in);
  EXPECT_DOUBLE_EQ(ValveHeadY(s, TuneColor::Teal), -3.65);
}

TEST(EngineSketch, PortArrowsFollowTheFlow) {
  EngineSketchInputs in;
  // The line count without flow is the baseline, so the two arrows can be counted without knowing
  // how many lines the rest of the engine takes.
  const int bare = static_cast<int>(DrawEngineSketch(in).lines.size());
  EXPECT_EQ(CountColor(DrawEngineSketch(in), TuneColor::LightRed), 0) << "no flow, no arrow";

  in.IntakePortVelocity = 1e-9;   // a small forward flow: g = 0.2
  in.ExhaustPortVelocity = 1e-9;  // g = 0.125
  EngineSketch forward = DrawEngineSketch(in);
  EXPECT_EQ(static_cast<int>(forward.lines.size()), bare + 6);
  auto hasLine = [](const EngineSketch& s, DrawPoint a, DrawPoint b, TuneColor c) {
    return std::any_of(s.lines.begin(), s.lines.end(), [&](const DrawLine& l) {
      return l.color == c && std::abs(l.from.x - a.x) < 1e-9 && std::abs(l.from.y - a.y) < 1e-9 &&
             std::abs(l.to.x - b.x) < 1e-9 && std::abs(l.to.y - b.y) < 1e-9;
    });
  };
  EXPECT_TRUE(hasLine(forward, {0.7, -4.2}, {0.86, -4.27}, TuneColor::Teal));
  EXPECT_TRUE(hasLine(forward, {-0.7, -4.1}, {-0.8, -4.14375}, TuneColor::Maroon));

  in.IntakePortVelocity = -3;
  in.ExhaustPortVelocity = -900;
  EngineSketch reverse = DrawEngineSketch(in);
  // In reverse both ports switch to light red, so all six arrow lines are found under that one
  // colour.
  EXPECT_EQ(CountColor(reverse, TuneColor::LightRed), 6);
  EXPECT_TRUE(hasLine(reverse, {0.7, -4.2}, {1.1, -4.4}, TuneColor::LightRed));
  EXPECT_TRUE(hasLine(reverse, {-0.7, -4.1}, {-1.2, -4.3}, TuneColor::LightRed));
}

TEST(EngineSketch, FlameGrowsOverTheBurn) {
  EngineSketchInputs in;
  in.BurnStartAngle = 700;
  in.BurnDuration = 50;
  struct Case {
    double angle;
    bool drawn;
    // The radius is half the burnt share of the duration: at 706, 6 / 50 * 0.5 = 0.06, and at 749
    // it is 0.49. At 705, a tenth of the way, nothing is drawn yet, and at 750 the burn has ended.
    double radius;
  } cases[] = {{700, false, 0},   {705, false, 0}, {706, true, 0.06}, {725, true, 0.25},
               {749, true, 0.49}, {750, false, 0}, {300, false, 0}};
  for (const Case& c : cases) {
    in.CrankAngle = c.angle;
    EngineSketch s = DrawEngineSketch(in);
    ASSERT_EQ(s.flame.has_value(), c.drawn) << c.angle;
    if (!c.drawn) continue;
    EXPECT_NEAR(s.flame->radius, c.radius, 1e-12) << c.angle;
    EXPECT_DOUBLE_EQ(s.flame->centre.y, -3.7);
    EXPECT_EQ(s.flame->color, TuneColor::Yellow);
  }
  // With no duration the angle equals both start and end of the burn, and no flame may come of it.
  in.BurnDuration = 0;
  in.CrankAngle = 700;
  EXPECT_FALSE(DrawEngineSketch(in).flame.has_value());
}

}  // namespace
}  // namespace vm
