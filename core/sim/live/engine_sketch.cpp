/*
 * Turns one step's crank angle, valve lifts, port velocities and burn into line segments and,
 * during the burn, a flame arc, all in the sketch's user coordinates. Each shape goes through Pen,
 * which appends to the sketch's lines and carries colour and width on until changed, so the order
 * of calls sets both what lies on top and which colour applies. Nothing is kept between calls.
 */
#include "sim/live/engine_sketch.h"

#include <cmath>

#include "platform/guarded.h"

namespace vm {
namespace {

// Lines joined end to end, as one pen stroke through the points.
class Pen {
 public:
  explicit Pen(std::vector<DrawLine>& lines) : lines_(lines) {}
  Pen& Color(TuneColor c) {
    color_ = c;
    return *this;
  }
  Pen& Width(int w) {
    width_ = w;
    return *this;
  }
  Pen& Line(DrawPoint from, DrawPoint to) {
    lines_.push_back({from, to, color_, width_, false});
    last_ = to;
    return *this;
  }
  // Continues from the end of the latest line, so a stroke has to start with Line.
  Pen& Then(DrawPoint to) { return Line(last_, to); }

 private:
  std::vector<DrawLine>& lines_;
  TuneColor color_ = TuneColor::Foreground;
  int width_ = 1;
  DrawPoint last_;
};

// 0.4 at full lift; a rocker ratio or lobe lift of 0 leaves the valve shut.
double ValveTravel(double lift, double rocker, double lobeLift) {
  double travel = 0;
  // With rocker ratio 1.6 and lobe lift 0.3, full lift is 0.48, so a lift of 0.24 gives 0.2.
  GuardedAssign(travel, [&] { return 0.4 * lift / (rocker * lobeLift); });
  return travel;
}

}  // namespace

EngineSketch DrawEngineSketch(const EngineSketchInputs& in) {
  EngineSketch sketch;
  const double a = in.CrankAngle;
  // The half turn puts the crank pin at the top at angle 0, as y grows downwards: c is about -1
  // there and yp about -3, against -1 at 180.
  const double t = (a + 180) * 0.01745;
  const double s = std::sin(t), c = std::cos(t);
  const double yp = c + std::sqrt(9 - s * s) - 5;
  const double mi = ValveTravel(in.IntakeLift, in.IntakeRockerRatio, in.IntakeLobeLiftInUse);
  const double me = ValveTravel(in.ExhaustLift, in.ExhaustRockerRatio, in.ExhaustLobeLiftInUse);

  if (in.BurnDuration > 0 && in.BurnStartAngle < a && a < in.BurnStartAngle + in.BurnDuration) {
    // Grows from 0 to 0.5 over the burn; the first tenth draws no flame.
    double r = 0.5 * (a - in.BurnStartAngle) / in.BurnDuration;
    if (r > 0.05) sketch.flame = DrawArc{{0, -3.7}, r, 3.14, 6.28, TuneColor::Yellow, 4};
  }

  Pen pen(sketch.lines);
  pen.Width(4).Line({0, 0}, {-s, c}).Then({0, yp});

  pen.Width(1).Color(TuneColor::LightGrey);
  pen.Line({-0.7, yp - 0.4}, {0.7, yp - 0.4});
  pen.Line({-0.7, yp + 0.4}, {0.7, yp + 0.4});
  pen.Color(TuneColor::Foreground);
  pen.Line({-0.7, yp - 0.3}, {0.7, yp - 0.3});
  pen.Line({-0.7, yp - 0.2}, {0.7, yp - 0.2});

  pen.Color(TuneColor::Teal);
  // Adding the travel to y moves the valve down off its seat.
  pen.Line({0.32, mi - 3.65}, {0.32, mi - 4.7});
  pen.Line({0.02, mi - 3.65}, {0.64, mi - 3.65});
  pen.Line({0.02, -3.7}, {0.1, -4}).Then({0.3, -4.3}).Then({1.1, -4.7});
  pen.Line({0.64, -3.7}, {0.72, -3.9}).Then({0.9, -4}).Then({1.2, -4.1});

  const double vi = in.IntakePortVelocity;
  if (vi > 0) {
    // The added 100 keeps a slow flow's arrow visible; 400 ft/s gives g = 1.
    double g = (vi + 100) / 500;
    pen.Line({0.7, -4.2}, {0.7 + 0.8 * g, -4.2 - 0.35 * g});
    pen.Line({0.85, -4.4}, {0.7, -4.2}).Then({0.95, -4.2});
  } else if (vi < 0) {
    // Reverse flow has a red arrow of fixed length.
    pen.Color(TuneColor::LightRed);
    pen.Line({0.7, -4.2}, {1.1, -4.4});
    pen.Line({0.9, -4.4}, {1.1, -4.4}).Then({0.95, -4.2});
  }

  pen.Color(TuneColor::Maroon);
  pen.Line({-0.35, me - 3.65}, {-0.35, me - 4.7});
  pen.Line({-0.63, me - 3.65}, {-0.07, me - 3.65});
  pen.Line({-0.07, -3.7}, {-0.15, -3.95}).Then({-0.35, -4.2}).Then({-1.15, -4.55});
  pen.Line({-0.63, -3.7}, {-0.8, -3.9}).Then({-1, -4}).Then({-1.3, -4.1});

  const double ve = in.ExhaustPortVelocity;
  if (ve > 0) {
    double g = (ve + 100) / 800;
    double tipX = -0.7 - 0.8 * g, tipY = -4.1 - 0.35 * g;
    pen.Line({-0.7, -4.1}, {tipX, tipY});
    pen.Line({-0.5 - 0.8 * g, tipY}, {tipX, tipY}).Then({-0.5 - 0.8 * g, -3.9 - 0.35 * g});
  } else if (ve < 0) {
    pen.Color(TuneColor::LightRed);
    pen.Line({-0.7, -4.1}, {-1.2, -4.3});
    pen.Line({-0.85, -4.25}, {-0.7, -4.1}).Then({-0.9, -4.1});
  }

  pen.Color(TuneColor::Foreground);
  pen.Line({-0.7, -3.7}, {-0.7, -1});
  pen.Line({0.7, -3.7}, {0.7, -1});
  pen.Line({-0.7, -3.7}, {0.7, -3.7});
  return sketch;
}

}  // namespace vm
