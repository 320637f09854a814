/*
 * Turns one crank step of a loaded WatchData into drawing items and label texts, and draws the
 * strip graph with its cursor. DrawWatchFrame reads that step's values and lets the helpers append
 * to one list, working in inches with y growing downwards and x growing to the left. The order of
 * appending matters, since white fills must come after what they hide and before the lines that
 * lie on them. The graph and its cursor are separate lists that must use the same scale to line
 * up.
 */
#include "seeengine/watch_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

// One past the last recorded step, so the cycle's arrays need kWatchSteps + 1 entries.
constexpr int kLastStepIndex = kWatchSteps;

// Direction of each flow-arrow segment along the port, degrees.
constexpr double kIntakeArrowAngles[5] = {55, 46, 38, 27, 18};
// Arrow subtracts the cosine and sine from its position. The cosine of -241 degrees is -0.485, so
// exhaust segments step towards greater x, while the intake angles step towards smaller x. The
// sines are positive in both tables, so before the tilt both arrows climb away from the valve.
constexpr double kExhaustArrowAngles[5] = {-241, -228, -217, -203, -190};

DrawScale FrameScale(double bore) {
  double w = 3.2;
  double c = 0.7;
  if (bore > 4) {
    w = 3.2 + 0.5 * (bore - 4);
    c = 0.7 + 0.3 * (bore - 4);
  }
  return {c + 1.3 * w, -w, c - 1.3 * w, w};
}

// The outline of points 1..last, the pen only moving to point 1 and `penUp`.
void DrawOutline(DrawList& list, const Outline& o, int last, int penUp, DrawPen pen) {
  // Outline points count from 1. `points` and `moveOnly` grow together, one flag for each point.
  // An outline shorter than `last` is drawn as far as it goes.
  DrawItem item;
  item.kind = DrawKind::kPolyline;
  item.pen = pen;
  for (int n = 1; n <= last && n <= o.Points(); ++n) {
    item.points.push_back({o.x[n], o.y[n]});
    item.moveOnly.push_back(n == 1 || n == penUp);
  }
  list.items.push_back(std::move(item));
}

// The closed valve moved along its stem by `lift`.
void Valve(DrawList& list, const Outline& o, double lift, double sin, double cos, DrawPen pen) {
  // With a 20 degree intake the sine is -0.342, so a lift of 0.5 moves each point by +0.171 in x
  // and +0.470 in y, down into the cylinder.
  DrawItem item;
  item.kind = DrawKind::kPolyline;
  item.pen = pen;
  for (int n = 1; n <= 14 && n <= o.Points(); ++n) {
    item.points.push_back({o.x[n] - lift * sin, o.y[n] + lift * cos});
    item.moveOnly.push_back(n == 1);
  }
  list.items.push_back(std::move(item));
}

// Dotted wins over thick: the side that is not emphasised keeps width 1 even when thick lines are
// chosen.
DrawPen SideStyle(bool dotted, bool thick, int colour) {
  if (dotted) return {colour, 1, DashStyle::kDotted};
  return {colour, thick ? 2 : 1, DashStyle::kSolid};
}

// Needs at least one point, because the first flag is set without a check. The flags are sized
// before `points` is moved away.
void Polyline(DrawList& list, std::vector<DrawPoint> points, DrawPen pen) {
  DrawItem item;
  item.kind = DrawKind::kPolyline;
  item.pen = pen;
  item.moveOnly.assign(points.size(), false);
  item.moveOnly[0] = true;
  item.points = std::move(points);
  list.items.push_back(std::move(item));
}

void Gauge(DrawList& list, DrawPoint centre, int colour, double psi) {
  // The white disc comes first, so it covers what lies behind the gauge without hiding the rim,
  // caption and needle.
  list.Circle(centre, 0.4, DrawPen{}, kPaletteWhite);
  list.Circle(centre, 0.4, DrawPen{colour});
  DrawItem caption;
  caption.kind = DrawKind::kText;
  caption.pen = DrawPen{colour};
  caption.points = {{centre.x + 0.18, centre.y - 0.1}};
  caption.text = "PSI";
  list.items.push_back(std::move(caption));
  // With y downwards, 0 psi points straight down, 7.2 psi to the left and 14.4 psi straight up. A
  // full turn is 28.8 psi, beyond which positions repeat.
  const double q = (90 - 12.5 * psi) * kWatchDegree;
  list.Line(centre, {centre.x + 0.35 * std::cos(q), centre.y + 0.35 * std::sin(q)},
            DrawPen{colour});
}

void Arrow(DrawList& list, bool intake, double velocity, DrawPoint start, double tilt, bool thick) {
  // The same velocity gives an exhaust arrow a third as long as an intake one.
  double length = intake ? velocity / 150 : velocity / 450;
  if (length == 0) return;
  int headAtEnd = intake ? 0 : 1;
  DrawPen pen{intake ? kPaletteCyan : kPaletteRed, thick ? 4 : 1};
  // Reverse flow keeps the path along the port but moves the head to the other end and changes the
  // colour. Forward intake flow has its head at the valve, forward exhaust flow at the far end.
  if (length < 0) {
    headAtEnd = 1 - headAtEnd;
    pen.colour = kPaletteLightRed;
  }
  // At least 0.3 long, so a weak flow stays visible. An intake velocity of 90 gives 0.6, drawn as
  // 0.25, 0.25 and 0.1; the fifth segment takes whatever is left of a longer arrow.
  double rest = std::max(std::abs(length), 0.3);
  const double* angles = intake ? kIntakeArrowAngles : kExhaustArrowAngles;
  DrawPoint from = start;
  for (int m = 0; m < 5; ++m) {
    const bool last = rest < 0.25 || m == 4;
    const double segment = last ? rest : 0.25;
    const double q = angles[m] * kWatchDegree + tilt;
    const DrawPoint to{from.x - segment * std::cos(q), from.y - segment * std::sin(q)};
    list.Line(from, to, pen);
    if (m == 0 && headAtEnd == 0) {
      for (double side : {-0.4, 0.4}) {
        list.Line({from.x - 0.2 * std::cos(q + side), from.y - 0.2 * std::sin(q + side)}, from,
                  pen);
      }
    }
    if (last && headAtEnd == 1) {
      // The barbs are set 2.8 radians, about 160 degrees, off the direction so that they trail
      // back from the tip; at the start 0.4 radians does the same for the opposite heading.
      for (double side : {-2.8, 2.8}) {
        list.Line({to.x - 0.2 * std::cos(q + side), to.y - 0.2 * std::sin(q + side)}, to, pen);
      }
      return;
    }
    rest -= segment;
    from = to;
  }
}

void Spark(DrawList& list, const WatchData& data, double crank) {
  const double start = 720 - data.sparkAdvance;
  // The kernel shows for 40 crank degrees from the spark, its radius growing to 0.5. With 30
  // degrees of advance it starts at 690, and at 710 the radius is 0.25.
  if (!(crank > start && crank < start + 40)) return;
  const double radius = (crank - start) * 0.5 / 40;
  // The first 4 degrees are too small to draw, and the centre is point 26 of the intake port, so a
  // shorter outline gives no spark.
  if (radius <= 0.05 || data.outlines.intakePort.Points() < 26) return;
  DrawItem arc;
  arc.kind = DrawKind::kArc;
  arc.pen = DrawPen{kPaletteYellow, 4};
  arc.points = {{data.outlines.intakePort.x[26], data.outlines.intakePort.y[26]}};
  arc.radius = radius;
  arc.startAngle = 3.14;
  arc.endAngle = 6.28;
  list.items.push_back(std::move(arc));
}

void Piston(DrawList& list, double bore, double depth, double crank) {
  // The piston spans -0.15 to 0.85 of the bore, -0.6 to 3.4 for a bore of 4. DrawWatchFrame places
  // the cylinder walls by the same factor, so both must change together.
  const double xL = -0.15 * bore;
  const double xR = xL + bore;
  const double xc = xL + bore / 2;
  const double d = depth;
  list.Line({xL + 0.03, d}, {xR - 0.03, d}, DrawPen{});
  list.Line({xL + 0.03, d + 0.21}, {xR - 0.03, d + 0.21}, DrawPen{kForegroundColour, 3});
  list.Line({xL + 0.03, d + 0.41}, {xR - 0.03, d + 0.41}, DrawPen{kForegroundColour, 3});
  list.Line({xL, d + 0.61}, {xR, d + 0.61}, DrawPen{});
  list.Line({xL, d + 0.81}, {xR, d + 0.81}, DrawPen{});
  for (double s = 0; s < bore; s += 0.2) {
    list.Line({xL + 0.1 + s, d + 0.62}, {xL + 0.1 + s, d + 0.81}, DrawPen{});
  }
  // The rod's lower end swings sideways by half the bore standing for the crank radius.
  const double throw_ = 0.5 * bore * std::sin(-crank * kWatchDegree);
  for (double o : {0.6, 0.45, -0.45, -0.6}) {
    list.Line({xc + o, d + 1.5}, {xc + o + throw_, d + 8}, DrawPen{});
  }
  // Hides the rod lines inside the piston, so it follows the rod and precedes the pin circles and
  // the skirt.
  DrawItem inside;
  inside.kind = DrawKind::kFilledRect;
  inside.pen = DrawPen{kPaletteWhite};
  inside.points = {{xc - 0.3 * bore, d + 2.05}, {xc + 0.3 * bore, d + 1.2}};
  list.items.push_back(std::move(inside));
  list.Circle({xc, d + 1.5}, 0.5, DrawPen{kPaletteBlack});
  list.Circle({xc, d + 1.5}, 0.4, DrawPen{});
  const double b = bore;
  // Closes the box round the pin and runs on into the flare at the greater x. The pen lifts only
  // at the first point, so the opposite flare needs its own polyline.
  Polyline(list,
           {{xc + 0.35 * b, d + 2.05},
            {xc + 0.35 * b, d + 1.35},
            {xc + 0.3 * b, d + 0.95},
            {xc - 0.3 * b, d + 0.95},
            {xc - 0.35 * b, d + 1.35},
            {xc - 0.35 * b, d + 2.05},
            {xc + 0.35 * b, d + 2.05},
            {xc + 0.42 * b, d + 2.35},
            {xc + 0.46 * b, d + 2.75},
            {xc + 0.5 * b, d + 2.75}},
           DrawPen{});
  Polyline(list,
           {{xc - 0.35 * b, d + 2.05},
            {xc - 0.42 * b, d + 2.35},
            {xc - 0.46 * b, d + 2.75},
            {xc - 0.5 * b, d + 2.75}},
           DrawPen{});
}

// Compared in inches before conversion: 0.09 warns although a metric display shows 2.286.
WatchLabel ClearanceLabel(double clearance, double unit, Rgb normal) {
  return {FormatMask(clearance * unit, "#.000"),
          clearance < kClearanceWarning ? kWarningColour : normal};
}

}  // namespace

WatchFrame DrawWatchFrame(const WatchData& data, int step, const WatchFrameOptions& options) {
  // A step out of range falls on the entry without recorded values instead of the nearest real
  // step.
  if (step < 0 || step > kLastStepIndex) step = kLastStepIndex;
  const WatchCycle& c = data.cycle;
  const WatchGeometry& g = data.geometry;
  const WatchOutlines& o = data.outlines;
  // Depth is measured from y = 0, with the head surface this far above it. A depth of 0.5 with
  // 0.02 deck and 0.04 gasket reads 0.56 in.
  const double head = g.DeckClearance + g.Gasket;
  const double depth = c.PistonDepth[step];
  const double crank = c.CrankAngle[step];
  WatchFrame frame;
  WatchFrameLabels& l = frame.labels;
  l.cylPressure = FormatMask(c.CylPressure[step], "####");
  l.cylTemp = FormatMask(c.CylTemp[step], "####");
  l.pistonToHead = FormatMask((depth + head) * g.Unit, "##.000");

  DrawList& list = frame.drawing;
  list.scale = FrameScale(g.Bore);
  Spark(list, data, crank);

  const DrawPen exhaust =
      SideStyle(options.emphasis == kEmphasiseIntake, options.thickLines, kPaletteRed);
  // The point counts and the pen lift must match the outlines that PlaceOutlines fills for each
  // layout.
  if (g.MirroredLayout == 1) {
    DrawOutline(list, o.exhaustPort, 37, 27, exhaust);
  } else {
    DrawOutline(list, o.exhaustPort, 25, 16, exhaust);
  }
  Valve(list, o.exhaustValve, c.ExhaustLift[step], g.ExhaustAngleSin, g.ExhaustAngleCos, exhaust);
  const DrawPen intake =
      SideStyle(options.emphasis == kEmphasiseExhaust, options.thickLines, kPaletteCyan);
  DrawOutline(list, o.intakePort, 37, 27, intake);
  Valve(list, o.intakeValve, c.IntakeLift[step], g.IntakeAngleSin, g.IntakeAngleCos, intake);

  list.Line({5, -g.DeckClearance}, {-5, -g.DeckClearance}, DrawPen{});
  list.Line({5, -head}, {-5, -head}, DrawPen{});
  const double xL = -0.15 * g.Bore;
  const double xR = xL + g.Bore;
  list.Line({xL, -head}, {xL, 1.2 * g.Bore}, DrawPen{});
  list.Line({xR, -head}, {xR, 1.2 * g.Bore}, DrawPen{});
  Piston(list, g.Bore, depth, crank);

  l.crankDegrees = SignedText(crank, 7);
  const ValveClearances clear = ShowValveClearance(c, g, step, 0, l.lift);
  l.exhaustClearance = ClearanceLabel(clear.exhaust, g.Unit, kExhaustColour);
  l.intakeClearance = ClearanceLabel(clear.intake, g.Unit, kIntakeColour);
  l.exhaustPortPressure = FormatMask(c.ExhaustPortPressure[step], "###.0");
  l.exhaustVelocity = FormatMask(c.ExhaustVelocity[step], "###0");
  l.intakeVelocity = FormatMask(c.IntakeVelocity[step], "###0");
  l.intakePortPressure = FormatMask(c.IntakePortPressure[step], "###.0");

  Gauge(list, {4, -1.5}, kPaletteRed, c.ExhaustPortPressure[step]);
  Gauge(list, {-3, -1.5}, kPaletteCyan, c.IntakePortPressure[step]);
  // The arrow starts beside the closed valve's outline and does not follow the lift; an outline
  // without that point gets no arrow.
  if (o.intakeValve.Points() >= 2) {
    Arrow(list, true, c.IntakeVelocity[step], {o.intakeValve.x[2] - 0.2, o.intakeValve.y[2] - 0.2},
          g.IntakeAngle, options.thickLines);
  }
  if (o.exhaustValve.Points() >= 13) {
    Arrow(list, false, c.ExhaustVelocity[step],
          {o.exhaustValve.x[13] + 0.2, o.exhaustValve.y[13] - 0.2}, g.ExhaustAngle,
          options.thickLines);
  }
  return frame;
}

DrawList DrawStripGraph(const WatchData& data) {
  DrawList list;
  list.scale = {kGraphFirstAngle, data.graph.max, kGraphLastAngle, data.graph.min};
  list.Line({kGraphFirstAngle, 0}, {kGraphLastAngle, 0}, DrawPen{});
  const WatchCycle& c = data.cycle;
  const int sides[2] = {kPaletteRed, kPaletteCyan};
  // The colour also selects the side whose series is drawn.
  for (int colour : sides) {
    const WatchSeries& series = colour == kPaletteRed ? StripExhaustSeries(c, data.graph.choice)
                                                      : StripIntakeSeries(c, data.graph.choice);
    DrawItem dot;
    dot.kind = DrawKind::kDot;
    dot.pen = DrawPen{kForegroundColour};
    dot.points = {{c.CrankAngle[1], series[1]}};
    list.items.push_back(dot);
    std::vector<DrawPoint> points;
    // Covers the same steps as MinClearance. Including the entry at kWatchSteps would pull the
    // curve to that unfilled entry.
    for (int s = 1; s < kWatchSteps; ++s) points.push_back({c.CrankAngle[s], series[s]});
    Polyline(list, std::move(points), DrawPen{colour});
  }
  return list;
}

DrawList DrawStripCursor(const WatchData& data, int step) {
  DrawList list;
  list.scale = {kGraphFirstAngle, data.graph.max, kGraphLastAngle, data.graph.min};
  // Negative steps go to step 0 here, whereas DrawWatchFrame sends them to the last index.
  step = std::clamp(step, 0, kLastStepIndex);
  const double x = data.cycle.CrankAngle[step];
  list.Line({x, data.graph.max}, {x, data.graph.min}, DrawPen{kPaletteGreen});
  return list;
}

}  // namespace vm
