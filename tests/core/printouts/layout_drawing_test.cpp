// The layout drawing of valves, ports and runners: scales, shapes, leader
// lines and captions made from the spec store, and the print heading.
#include "printouts/layout_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/spec_slots.h"
#include "printouts/layout_heading.h"

namespace vm {
namespace {

// Degrees to radians, rounded as the drawing rounds it. The edges are compared within 1e-12, and
// the exact pi / 180 would already move the end of an 8 degree collector 12 long by about 0.00016.
constexpr double kRad = 0.01745;

// One valve and one port on both sides, straight runners, a single header
// section and no collector.
EngineData Engine4() {
  // The further header sections and the collector have sizes although design 0 and model 0 leave
  // them out, so a test brings them into the picture by changing a code alone.
  EngineData e;
  auto set = [&](int slot, const char* text) { e.SpecStore[slot] = text; };
  set(slot::Bore, "4");
  set(slot::IntakeValvesPorts, "0");
  set(slot::IntakeValveDiameter, "2");
  set(slot::IntakePortDiameter, "1.8");
  set(slot::IntakePortLength, "2");
  set(slot::IntakeRunnerDiameter, "1.5");
  set(slot::IntakeRunnerDesign, "0");
  set(slot::IntakeRunnerLength, "10");
  set(slot::ExhaustValvesPorts, "0");
  set(slot::ExhaustValveDiameter, "1.6");
  set(slot::ExhaustPortDiameter, "1.4");
  set(slot::ExhaustPortLength, "2.5");
  set(slot::ExhaustDesign, "0");
  set(slot::HeaderPrimaryDiameter, "1.5");
  set(slot::HeaderPrimaryLength, "30");
  set(slot::HeaderSection2Diameter, "1.75");
  set(slot::HeaderSection2Length, "6");
  set(slot::HeaderSection3Diameter, "2");
  set(slot::HeaderSection3Length, "5");
  set(slot::CollectorModel, "0");
  set(slot::CollectorLength, "12");
  set(slot::CollectorDiameter, "3");
  set(slot::CollectorTaper, "8");
  return e;
}

using Take = std::function<bool(const DrawItem&)>;

// Returns the matching items in drawing order as pointers into the list. The list must outlive
// them, so keep the LayoutDrawing in a variable and fetch the items again after assigning to it.
std::vector<const DrawItem*> Items(const DrawList& list, const Take& take) {
  std::vector<const DrawItem*> out;
  for (const DrawItem& item : list.items)
    if (take(item)) out.push_back(&item);
  return out;
}

Take OfKind(DrawKind kind) {
  return [kind](const DrawItem& i) { return i.kind == kind; };
}

// Closed polylines whose first point lies at `x` (a runner, section or
// collector starts its outline at its far end), and whose lower edge starts
// at `lowerStart` when one is given.
Take DuctEndingAt(double x, std::optional<double> lowerStart = std::nullopt) {
  // Five points or more leave out the open port outlines, which have four. Point 0 is the far end
  // of the lower edge and point 1 the next point back along it; y grows downwards, so the lower
  // edge has the larger y.
  return [x, lowerStart](const DrawItem& i) {
    return i.kind == DrawKind::kPolyline && i.points.size() >= 5 &&
           std::abs(i.points.front().x - x) < 1e-9 &&
           (!lowerStart || std::abs(i.points[1].y - *lowerStart) < 1e-9);
  };
}

// Lines ending at a caption's point on the picture's edge.
Take LeaderTo(const DrawList& list, double across, bool top) {
  // The target is worked out now and captured by value, so the test must be made from the same
  // list it is applied to. At scale 1 the picture is 20 by 6, and 0.25 across at the bottom means
  // the point (5, 6).
  const DrawPoint to{across * list.scale.right, top ? 0 : list.scale.bottom};
  return [to](const DrawItem& i) {
    return i.kind == DrawKind::kLine && std::abs(i.points[1].x - to.x) < 1e-9 &&
           std::abs(i.points[1].y - to.y) < 1e-9;
  };
}

// Coordinates are compared exactly, with no tolerance, because equal specs go through the same
// arithmetic. The count is checked first so that the index into b stays in range.
bool SameItems(const DrawList& a, const DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (size_t n = 0; n < a.items.size(); ++n) {
    const DrawItem& x = a.items[n];
    const DrawItem& y = b.items[n];
    if (x.kind != y.kind || !(x.pen == y.pen) || x.radius != y.radius ||
        x.points.size() != y.points.size())
      return false;
    for (size_t p = 0; p < x.points.size(); ++p)
      if (x.points[p].x != y.points[p].x || x.points[p].y != y.points[p].y) return false;
  }
  return true;
}

// A division by zero while a shape is worked out would leave an infinity or NaN in its points.
// Radii are not looked at.
bool AllFinite(const LayoutDrawing& d) {
  for (const DrawList& list : d.pictures)
    for (const DrawItem& item : list.items)
      for (const DrawPoint& p : item.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// The scale is the larger of length / 18 and the ports' width / 6, but not below 1. The first case
// gives 16 / 18 and stays at 1; the third needs 3 * 4.1 = 12.3 of height against a length of 16,
// so 12.3 / 6 = 2.05 wins and the box becomes 41 by 12.3.
TEST(LayoutDrawing, ScaleFollowsTheLongerOfTheLengthAndThePortsWidth) {
  struct Case {
    const char* runnerLength;
    const char* intakeCode;
    const char* runnerDiameter;
    double scale;
  };
  const Case cases[] = {
      {"10", "0", "1.5", 1},              // bore + port + runner = 16 fits 18
      {"20", "0", "1.5", 26.0 / 18},      // 26 long
      {"10", "4", "3.5", 3 * 4.1 / 6.0},  // three ports of 3.5 + 0.3 x 2 side by side
  };
  for (const Case& c : cases) {
    EngineData e = Engine4();
    e.SpecStore[slot::IntakeRunnerLength] = c.runnerLength;
    e.SpecStore[slot::IntakeValvesPorts] = c.intakeCode;
    e.SpecStore[slot::IntakeRunnerDiameter] = c.runnerDiameter;
    const LayoutDrawing d = DrawLayout(e);
    SCOPED_TRACE(c.runnerLength);
    EXPECT_NEAR(d.scaleFactor[kLayoutIntake], c.scale, 1e-12);
    const DrawScale& box = d.pictures[kLayoutIntake].scale;
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_NEAR(box.right, 20 * c.scale, 1e-12);
    EXPECT_NEAR(box.bottom, 6 * c.scale, 1e-12);
  }
  // The exhaust side counts its further sections and collector too.
  EngineData e = Engine4();
  // Design 3 adds the sections of 6 and 5, and model 2 the collector of 12, giving 59.5 / 18,
  // about 3.31. With the codes left at 0 these lengths would not count.
  e.SpecStore[slot::ExhaustDesign] = "3";
  e.SpecStore[slot::CollectorModel] = "2";
  EXPECT_NEAR(DrawLayout(e).scaleFactor[kLayoutExhaust], (4 + 2.5 + 30 + 6 + 5 + 12) / 18.0, 1e-12);
}

// Since y grows downwards, adding to the centre line puts the intake valve below it: x is 5.2 -
// 0.8 = 4.4 and y is 3 + 0.9 = 3.9. The exhaust subtracts its offset instead. Both offsets follow
// the side's own valve diameter.
TEST(LayoutDrawing, OneValveSitsBelowTheCentreOnTheIntakeAndAboveOnTheExhaust) {
  const LayoutDrawing d = DrawLayout(Engine4());
  const auto intake = Items(d.pictures[kLayoutIntake], OfKind(DrawKind::kCircle));
  ASSERT_EQ(intake.size(), 2u);  // bore and valve
  EXPECT_DOUBLE_EQ(intake[0]->points[0].x, 4);
  EXPECT_DOUBLE_EQ(intake[0]->radius, 2);
  EXPECT_DOUBLE_EQ(intake[1]->points[0].x, 1.3 * 4 - 0.4 * 2);
  EXPECT_DOUBLE_EQ(intake[1]->points[0].y, 3 + 0.45 * 2);
  const auto exhaust = Items(d.pictures[kLayoutExhaust], OfKind(DrawKind::kCircle));
  ASSERT_EQ(exhaust.size(), 2u);
  // The box is 6 * s high, so its centre line lies at 3 * s. The intake fits at scale 1 and can
  // use a plain 3, but the 30 long header pipe makes the exhaust scale larger.
  const double s = d.scaleFactor[kLayoutExhaust];
  EXPECT_DOUBLE_EQ(exhaust[1]->points[0].x, 1.3 * 4 - 0.4 * 1.6);
  EXPECT_DOUBLE_EQ(exhaust[1]->points[0].y, 3 * s - 0.45 * 1.6);
  EXPECT_DOUBLE_EQ(exhaust[1]->radius, 0.8);
  // The port covers the valve: a white box, then the port open towards it.
  const auto boxes = Items(d.pictures[kLayoutIntake], OfKind(DrawKind::kFilledRect));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->pen.colour, kPaletteWhite);
}

// With a shared port the valves sit symmetrically about the centre line, and the runner starts one
// port length, 2, past the outer valves' centres. The common port's outline begins before that, at
// 1 for two valves and at 1.5 for three, leaving room for the branches.
TEST(LayoutDrawing, SharedPortsGatherTheirValvesOnTheCentreLine) {
  struct Case {
    const char* code;
    std::vector<DrawPoint> valves;  // centres, bore 4, centre line at 3
    double portStart;               // where the common port's outline begins
    double runnerStart;
  };
  // With a bore of 4 the three valves lie at 1.1 and 1.3 times the bore across and 0.33 times the
  // bore off the centre line: 4.4, 5.2 and 1.32.
  const Case cases[] = {
      {"1", {{4.6, 4}, {4.6, 2}}, 4.6 + 1, 4.6 + 2},
      {"3", {{4.4, 3 + 1.32}, {5.2, 3}, {4.4, 3 - 1.32}}, 4.4 + 1.5, 4.4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EngineData e = Engine4();
    e.SpecStore[slot::IntakeValvesPorts] = c.code;
    const LayoutDrawing d = DrawLayout(e);
    const DrawList& list = d.pictures[kLayoutIntake];
    const auto circles = Items(list, OfKind(DrawKind::kCircle));
    // The bore is the first circle drawn, so valve n is circle n + 1.
    ASSERT_EQ(circles.size(), c.valves.size() + 1);
    for (size_t n = 0; n < c.valves.size(); ++n) {
      EXPECT_NEAR(circles[n + 1]->points[0].x, c.valves[n].x, 1e-12);
      EXPECT_NEAR(circles[n + 1]->points[0].y, c.valves[n].y, 1e-12);
    }
    // No white box: the branches run into one port, open towards the valves.
    EXPECT_TRUE(Items(list, OfKind(DrawKind::kFilledRect)).empty());
    // Four points mark an open outline, which sets the port apart from the closed ducts of five
    // points or more.
    const auto ports = Items(list, [](const DrawItem& i) {
      return i.kind == DrawKind::kPolyline && i.points.size() == 4;
    });
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_NEAR(ports[0]->points[0].x, c.portStart, 1e-12);
    EXPECT_NEAR(ports[0]->points[0].y, 3 + 0.9, 1e-12);
    // The runner is 10 long and 1.5 wide, so its lower edge starts 0.75 below the centre line; the
    // port above it is 1.8 wide, hence 0.9.
    EXPECT_EQ(Items(list, DuctEndingAt(c.runnerStart + 10, 3 + 0.75)).size(), 1u);
    // There is a leader to the valve caption from each valve, but a single one to the port
    // caption, as the valves share the port.
    EXPECT_EQ(Items(list, LeaderTo(list, 0.06, false)).size(), c.valves.size());
    EXPECT_EQ(Items(list, LeaderTo(list, 0.25, false)).size(), 1u);
  }
}

// A count leads the valve or port text when there is more than one, so the shared intake port has
// none and the two exhaust ports begin with 2. The runner text turns plural but carries no count.
TEST(LayoutDrawing, CaptionsCountValvesAndPorts) {
  EngineData e = Engine4();
  e.SpecStore[slot::IntakeValvesPorts] = "1";  // two valves, one port
  e.SpecStore[slot::IntakeValveDiameter] = "1.6";
  e.SpecStore[slot::ExhaustValvesPorts] = "2";  // two valves, two ports
  const LayoutDrawing d = DrawLayout(e);
  EXPECT_EQ(d.captions[kIntakeValvesCaption], " 2  1.6\" valves");
  EXPECT_EQ(d.captions[kIntakePortsCaption], " 1.8\" dia x 2\" long port");
  EXPECT_EQ(d.captions[kIntakeRunnersCaption], " 1.5\" dia x 10\" long runner");
  EXPECT_EQ(d.captions[kExhaustValvesCaption], " 2  1.6\" valves");
  EXPECT_EQ(d.captions[kExhaustPortsCaption], " 2  1.4\" dia x 2.5\" long ports");
  EXPECT_EQ(d.captions[kExhaustRunnersCaption], " 1.5\" dia x 30\" long runners");
  EXPECT_EQ(d.captions[kIntakeTaperCaption], "");
}

// The angle comes from the growth of 1.5 to 1.75 over 30: atan(0.125 / 30) is .239 degrees a side,
// .477 in all, shown as .48. The outline is then drawn from the rounded angle, so each edge moves
// out by tan(.24 degrees) * 30 = 0.1256 and not by 0.125.
TEST(LayoutDrawing, TaperedFirstHeaderSectionTakesItsAngleFromTheGrowth) {
  EngineData e = Engine4();
  e.SpecStore[slot::ExhaustDesign] = "1";
  LayoutDrawing d = DrawLayout(e);
  EXPECT_EQ(d.captions[kExhaustTaperOrSectionCaption], " .48 deg Taper, 1.75\" dia exit");
  EXPECT_EQ(d.sectionCaptionTop, kRaisedSectionCaptionTop);
  // The runner widens by tan(T / 2) each side, with leaders near both ends.
  const DrawList& list = d.pictures[kLayoutExhaust];
  // The runner starts one port length past the valve's centre: 4.56 + 2.5 = 7.06, which puts its
  // far end at 37.06.
  const double x0 = 1.3 * 4 - 0.4 * 1.6 + 2.5;
  const auto runner = Items(list, DuctEndingAt(x0 + 30));
  ASSERT_EQ(runner.size(), 1u);
  const double y = 3 * d.scaleFactor[kLayoutExhaust] - 0.45 * 1.6;
  EXPECT_NEAR(runner[0]->points[0].y, y + 0.75 + std::tan(0.24 * kRad) * 30, 1e-12);
  EXPECT_EQ(Items(list, LeaderTo(list, 0.35, true)).size(), 1u);
  EXPECT_EQ(Items(list, LeaderTo(list, 0.6, false)).size(), 1u);

  // Without a first-section length there is no angle to form: no taper.
  e.SpecStore[slot::HeaderPrimaryLength] = "0";
  d = DrawLayout(e);
  EXPECT_EQ(d.captions[kExhaustTaperOrSectionCaption], "");
  EXPECT_EQ(d.sectionCaptionTop, kSectionCaptionTop);
  EXPECT_TRUE(AllFinite(d));
}

// The design code decides whether the taper applies, and a taper of 0 counts as straight: it gives
// no caption and no leader at the top, while the entrance leader at the bottom stays.
TEST(LayoutDrawing, TaperedIntakeRunnerAndEntryTransition) {
  EngineData e = Engine4();
  e.SpecStore[slot::IntakeRunnerDesign] = "1";
  e.SpecStore[slot::IntakeRunnerTaper] = "0";
  LayoutDrawing d = DrawLayout(e);
  EXPECT_EQ(d.captions[kIntakeTaperCaption], "");  // straight at taper 0
  const DrawList* list = &d.pictures[kLayoutIntake];
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.63, false)).size(), 1u);
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.53, true)).size(), 0u);

  // The entrance is 1.5 + 2 * tan(1 degree) * 10 = 1.849, shown as 1.85: half the taper falls on
  // each side.
  e.SpecStore[slot::IntakeRunnerTaper] = "2";
  d = DrawLayout(e);
  EXPECT_EQ(d.captions[kIntakeTaperCaption], " 2 deg Taper, 1.85\" dia entrance");
  list = &d.pictures[kLayoutIntake];
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.53, true)).size(), 1u);

  // An entry transition narrows from the port to the runner over a fifth of it.
  e.SpecStore[slot::IntakeRunnerDesign] = "2";
  // The taper of 2 is still stored, yet design 2 ignores it, which is why the caption is expected
  // to be empty again below.
  d = DrawLayout(e);
  const double x0 = 1.3 * 4 - 0.4 * 2 + 2;
  const auto runner = Items(d.pictures[kLayoutIntake], DuctEndingAt(x0 + 10));
  ASSERT_EQ(runner.size(), 1u);
  // Seven points instead of five, because the transition puts one more corner into the upper and
  // the lower edge.
  ASSERT_EQ(runner[0]->points.size(), 7u);
  // A fifth of the runner's 10 is 2. There the outline has its corner, and the next point lies
  // back at the port, half the port's 1.8 below the valve's line at 3.9.
  EXPECT_DOUBLE_EQ(runner[0]->points[1].x, x0 + 2);
  EXPECT_DOUBLE_EQ(runner[0]->points[2].y, 3 + 0.9 + 0.9);
  EXPECT_EQ(d.captions[kIntakeTaperCaption], "");
}

// Neighbouring runners are turned 6 degrees apart, the full taper, and each edge opens by half of
// it. The lowest runner's edges therefore run at 6 + 3 = 9 and 6 - 3 = 3 degrees, the middle one's
// at 3 and -3, the highest one's at -3 and -9.
TEST(LayoutDrawing, SeveralRunnersFanOutByTheTaper) {
  EngineData e = Engine4();
  e.SpecStore[slot::IntakeValvesPorts] = "4";  // three valves, three ports
  e.SpecStore[slot::IntakeRunnerDesign] = "1";
  e.SpecStore[slot::IntakeRunnerTaper] = "6";
  const LayoutDrawing d = DrawLayout(e);
  const DrawList& list = d.pictures[kLayoutIntake];
  const double s = d.scaleFactor[kLayoutIntake];
  const double lr = 10;
  // Over a length of 10 the 9 degree edge drops by about 1.58 and the 3 degree edge by about 0.52.
  const double t9 = std::tan(9 * kRad) * lr;
  const double t3 = std::tan(3 * kRad) * lr;
  struct Runner {
    double x;
    double y;
    double lowerEnd;  // how far the lower edge's end lies below its start
    // The same measure for the upper edge. A negative value means the edge ends above its start,
    // as y grows downwards.
    double upperEnd;
  };
  const Runner runners[] = {{1.1 * 4, 3 * s + 0.33 * 4, t9, t3},
                            {1.3 * 4, 3 * s, t3, -t3},
                            {1.1 * 4, 3 * s - 0.33 * 4, -t3, -t9}};
  for (const Runner& r : runners) {
    const double x0 = r.x + 2;
    // The two outer runners end at the same x, so the start of the lower edge is needed to tell
    // them apart.
    const auto found = Items(list, DuctEndingAt(x0 + lr, r.y + 0.75));
    ASSERT_EQ(found.size(), 1u) << r.y;
    const auto& p = found[0]->points;
    EXPECT_NEAR(p[0].y - p[1].y, r.lowerEnd, 1e-12);
    EXPECT_NEAR(p[3].y - p[2].y, r.upperEnd, 1e-12);
  }
  // Three separate ports mean three white boxes over the valves and three leaders to the taper
  // caption, where a shared port has no box at all.
  EXPECT_EQ(Items(list, OfKind(DrawKind::kFilledRect)).size(), 3u);
  EXPECT_EQ(Items(list, LeaderTo(list, 0.53, true)).size(), 3u);
  EXPECT_EQ(d.captions[kIntakeValvesCaption], " 3  2\" valves");
}

// The section captions depend on the design and the collector captions mostly on the model. Design
// 2 with model 1 is where both matter: the collector is given as 3.5, twice the second section's
// 1.75, and not as the stored 3.
TEST(LayoutDrawing, HeaderDesignsAndCollectorsGiveTheirCaptions) {
  struct Case {
    const char* design;
    const char* model;
    const char* section;    // Label1(6)
    const char* third;      // Label1(10)
    const char* collector;  // Label1(8)
    const char* taper;      // Label1(9)
    // Model 1 raises this position although its taper text is empty; models 0 and 2 leave it at
    // the usual height.
    int collectorTaperTop;
  };
  // In the last row the exit is 3 + 2 * tan(4 degrees) * 12 = 4.678, shown as 4.68. This text
  // starts without the leading blank of the others and gives the angle with two decimals.
  const Case cases[] = {
      {"0", "0", "", "", "", "", kCollectorTaperCaptionTop},
      {"2", "0", " 1.75\" dia x 6\" long step", "", "", "", kCollectorTaperCaptionTop},
      {"3", "0", " 1.75\" dia x 6\" long step", " 2\" dia x 5\" long step", "", "",
       kCollectorTaperCaptionTop},
      {"2", "1", " 1.75\" dia x 6\" long step", "", " 3.5\" dia x 12\" long collector", "",
       kRaisedCollectorTaperCaptionTop},
      {"0", "1", "", "", " 3\" dia x 12\" long collector", "", kRaisedCollectorTaperCaptionTop},
      {"3", "1", " 1.75\" dia x 6\" long step", " 2\" dia x 5\" long step",
       " 3\" dia x 12\" long collector", "", kRaisedCollectorTaperCaptionTop},
      {"0", "2", "", "", " 3\" dia x 12\" long collector", "8.00 deg Taper, 4.68\" dia exit",
       kCollectorTaperCaptionTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.design) + "/" + c.model);
    EngineData e = Engine4();
    e.SpecStore[slot::ExhaustDesign] = c.design;
    e.SpecStore[slot::CollectorModel] = c.model;
    const LayoutDrawing d = DrawLayout(e);
    EXPECT_EQ(d.captions[kExhaustTaperOrSectionCaption], c.section);
    EXPECT_EQ(d.captions[kThirdSectionCaption], c.third);
    EXPECT_EQ(d.captions[kCollectorCaption], c.collector);
    EXPECT_EQ(d.captions[kCollectorTaperCaption], c.taper);
    EXPECT_EQ(d.collectorTaperCaptionTop, c.collectorTaperTop);
    // None of the cases uses design 1, the tapered first section, which is what raises this
    // caption.
    EXPECT_EQ(d.sectionCaptionTop, kSectionCaptionTop);
  }
}

// The collector follows whatever sections the design has. Design 2 has the second but not the
// third, so it starts at 4.56 + 2.5 + 30 + 6 = 43.06.
TEST(LayoutDrawing, CollectorLeadersAndPlaceWithOnePort) {
  EngineData e = Engine4();
  e.SpecStore[slot::ExhaustDesign] = "2";
  e.SpecStore[slot::CollectorModel] = "2";
  // A taper of 0 keeps the leader to the collector caption at the top but drops the one to the
  // taper caption at the bottom.
  e.SpecStore[slot::CollectorTaper] = "0";
  LayoutDrawing d = DrawLayout(e);
  const DrawList* list = &d.pictures[kLayoutExhaust];
  const double xc = 1.3 * 4 - 0.4 * 1.6 + 2.5 + 30 + 6;
  EXPECT_EQ(Items(*list, DuctEndingAt(xc + 12)).size(), 1u);
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.66, true)).size(), 1u);
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.8, false)).size(), 0u);

  e.SpecStore[slot::CollectorTaper] = "8";
  d = DrawLayout(e);
  list = &d.pictures[kLayoutExhaust];
  const auto cone = Items(*list, DuctEndingAt(xc + 12));
  ASSERT_EQ(cone.size(), 1u);
  // The lower edge drops by half the taper over the length: tan(4 degrees) * 12, about 0.84.
  EXPECT_NEAR(cone[0]->points[0].y - cone[0]->points[1].y, std::tan(4 * kRad) * 12, 1e-12);
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.66, true)).size(), 1u);
  EXPECT_EQ(Items(*list, LeaderTo(*list, 0.8, false)).size(), 1u);
}

TEST(LayoutDrawing, SeveralExhaustPortsDrawBothFurtherSectionsBeforeTheCollector) {
  EngineData e = Engine4();
  e.SpecStore[slot::ExhaustValvesPorts] = "2";
  e.SpecStore[slot::ExhaustDesign] = "3";
  e.SpecStore[slot::CollectorModel] = "2";
  const LayoutDrawing d = DrawLayout(e);
  const DrawList& list = d.pictures[kLayoutExhaust];
  // Two ports put the valves at 1.15 times the bore, so the first sections end at 4.6 + 2.5 + 30 =
  // 37.1, the second at 43.1, the third at 48.1 and the collector at 60.1.
  const double x1 = 1.15 * 4 + 2.5 + 30;
  EXPECT_EQ(Items(list, DuctEndingAt(x1 + 6)).size(), 2u);      // second sections
  EXPECT_EQ(Items(list, DuctEndingAt(x1 + 6 + 5)).size(), 2u);  // third sections
  // The collector is a straight tube on the centre line after them.
  const auto collector = Items(list, DuctEndingAt(x1 + 6 + 5 + 12));
  ASSERT_EQ(collector.size(), 1u);
  // The stored taper of 8 with model 2 would widen the collector behind one port. Here its far end
  // is still 1.5 either side of the centre line, half its diameter of 3.
  const double yc = 3 * d.scaleFactor[kLayoutExhaust];
  EXPECT_DOUBLE_EQ(collector[0]->points[0].y, yc + 1.5);
  EXPECT_DOUBLE_EQ(collector[0]->points[3].y, yc - 1.5);
  EXPECT_EQ(d.captions[kThirdSectionCaption], " 2\" dia x 5\" long step");
}

TEST(LayoutDrawing, ACodeOutsideTheChoicesDrawsOnlyTheBore) {
  EngineData e = Engine4();
  e.SpecStore[slot::ExhaustValvesPorts] = "7";
  // This design and this model would normally give sections, a collector and their captions, so
  // the empty picture shows that the valve and port code is decided first.
  e.SpecStore[slot::ExhaustDesign] = "3";
  e.SpecStore[slot::CollectorModel] = "2";
  const LayoutDrawing d = DrawLayout(e);
  const DrawList& list = d.pictures[kLayoutExhaust];
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::kCircle);
  // Relies on the exhaust captions being the last in the enumeration: an intake caption added
  // after kExhaustValvesCaption would be expected to be empty here too.
  for (int c = kExhaustValvesCaption; c < kLayoutCaptionCount; ++c) {
    EXPECT_EQ(d.captions[c], "") << c;
  }
  EXPECT_EQ(d.captions[kIntakeValvesCaption], " 2\" valve");  // the intake side as before
}

TEST(LayoutDrawing, TheSameSpecsDrawTheSameAndARemovedPartLeavesNothing) {
  EngineData e = Engine4();
  e.SpecStore[slot::ExhaustDesign] = "3";
  e.SpecStore[slot::CollectorModel] = "2";
  const LayoutDrawing first = DrawLayout(e);
  const LayoutDrawing again = DrawLayout(e);
  for (int side : {kLayoutIntake, kLayoutExhaust})
    EXPECT_TRUE(SameItems(first.pictures[side], again.pictures[side]));
  EXPECT_EQ(first.captions, again.captions);

  // The collector model stays at 2, so what disappears is the two further sections with their
  // captions, and the exhaust picture has fewer items than before.
  e.SpecStore[slot::ExhaustDesign] = "0";
  const LayoutDrawing after = DrawLayout(e);
  EXPECT_EQ(after.captions[kExhaustTaperOrSectionCaption], "");
  EXPECT_EQ(after.captions[kThirdSectionCaption], "");
  EXPECT_LT(after.pictures[kLayoutExhaust].items.size(),
            first.pictures[kLayoutExhaust].items.size());
}

TEST(LayoutPrintHeading, NamesTheFilesTheTimeAndTheComment) {
  EngineData e;
  e.ComponentFileNames[kTotalEngine] = "350 SB V8 Street.QRV";
  e.ComponentFileNames[kHead] = "Iron Heads.QRV";
  e.ComponentFileNames[kIntake] = "Dual Plane.QRV";
  e.ComponentFileNames[kExhaust] = "Headers.QRV";
  std::tm now{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 print as 12/3/26. Hour 14
  // becomes 2 pm, with the minute padded to 05 but the day left as 3.
  now.tm_year = 126;
  now.tm_mon = 11;
  now.tm_mday = 3;
  now.tm_hour = 14;
  now.tm_min = 5;
  const auto lines = LayoutPrintHeading(e, now, std::string("dyno day"));
  // The result is an optional, so this has to stop the test before the lines are read through it.
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], "  Engine: 350 SB V8 Street.QRV" + std::string(35, ' ') +
                             "Head Specs for: Iron Heads.QRV");
  EXPECT_EQ((*lines)[1], "  Intake Specs for: Dual Plane.QRV" + std::string(19, ' ') +
                             "Exhaust Specs for: Headers.QRV");
  EXPECT_EQ((*lines)[2],
            "  Printed 12/3/26 2:05 pm" + std::string(17, ' ') + "  Comment:  dyno day");
  // The default answer, one blank, is printed as it is; an empty one prints nothing.
  EXPECT_EQ(LayoutPrintHeading(e, now, std::string(" "))->at(2).substr(42), "  Comment:   ");
  EXPECT_FALSE(LayoutPrintHeading(e, now, std::string()));
  // No answer at all is treated like an empty one and gives no heading.
  EXPECT_FALSE(LayoutPrintHeading(e, now, std::nullopt));
}

}  // namespace
}  // namespace vm
