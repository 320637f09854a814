// The shipped port and valve outlines placed for the two head layouts: each
// port runs from its own seat out past the bore towards its own gauge, does
// not loop over the far side of its valve, and meets its closed valve only
// where the stem passes through the port roof.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "seeengine/watch_outlines.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

struct Segment {
  double x0, y0, x1, y1;
  int to;  // number of the point the segment is drawn to
};

// The segments drawn for points 1..last, the pen only moving to `penUp`.
std::vector<Segment> Drawn(const Outline& o, int last, int penUp) {
  std::vector<Segment> out;
  for (int n = 2; n <= last; ++n) {
    if (n != penUp) out.push_back({o.x[n - 1], o.y[n - 1], o.x[n], o.y[n], n});
  }
  return out;
}

bool Cross(const Segment& p, const Segment& q) {
  auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  };
  return side(p.x0, p.y0, p.x1, p.y1, q.x0, q.y0) * side(p.x0, p.y0, p.x1, p.y1, q.x1, q.y1) < 0 &&
         side(q.x0, q.y0, q.x1, q.y1, p.x0, p.y0) * side(q.x0, q.y0, q.x1, q.y1, p.x1, p.y1) < 0;
}

// How often the port crosses each segment of the valve (index: the valve
// point the segment is drawn to).
std::vector<int> ValveCrossings(const std::vector<Segment>& port, const Outline& valve) {
  std::vector<int> count(15, 0);
  for (const Segment& v : Drawn(valve, 14, 1)) {
    for (const Segment& p : port) count[v.to] += Cross(p, v) ? 1 : 0;
  }
  return count;
}

int Crossings(const std::vector<Segment>& a, const std::vector<Segment>& b) {
  int count = 0;
  for (const Segment& p : a) {
    for (const Segment& q : b) count += Cross(p, q) ? 1 : 0;
  }
  return count;
}

struct Layout {
  const char* name;
  double bore, intakeDiameter, exhaustDiameter, intakeAngle, exhaustAngle, toHead, gasket, deck;
  int mirrored;
};

class OutlineShapesTest : public ::testing::TestWithParam<Layout> {};

TEST_P(OutlineShapesTest, EachPortRunsFromItsOwnSeatToItsOwnSide) {
  const Layout& l = GetParam();
  OutlineFiles files;
  std::string message;
  const auto text = ShippedDataDir() / "TEXT";
  ASSERT_TRUE(ReadOutlineFile(text / "INTPORT.DAT", kPortMaxPoints, kIntakePortMinPoints,
                              files.intakePort, message))
      << message;
  ASSERT_TRUE(ReadOutlineFile(text / "EXHPORT.DAT", kPortMaxPoints, kExhaustPortMinPoints,
                              files.exhaustPort, message))
      << message;
  ASSERT_TRUE(
      ReadOutlineFile(text / "VALVE.DAT", kValveMaxPoints, kValveMinPoints, files.valve, message))
      << message;
  WatchGeometry g;
  g.Bore = l.bore;
  g.Gasket = l.gasket;
  g.DeckClearance = l.deck;
  g.IntakeValveToHead = l.toHead;
  g.ExhaustValveToHead = l.toHead;
  g.IntakeAngle = -l.intakeAngle * kWatchDegree;
  g.ExhaustAngle = -l.exhaustAngle * kWatchDegree;
  g.MirroredLayout = l.mirrored;
  const WatchOutlines o = PlaceOutlines(files, g, l.intakeDiameter, l.exhaustDiameter);

  const int exhaustLast = l.mirrored ? 37 : 25;
  const int exhaustPenUp = l.mirrored ? 27 : 16;
  const auto intake = Drawn(o.intakePort, 37, 27);
  const auto exhaust = Drawn(o.exhaustPort, exhaustLast, exhaustPenUp);

  // Both walls of each port end beyond the bore on its gauge's side (x grows
  // to the left: the exhaust side).
  const double wallRight = -0.15 * l.bore;
  const double wallLeft = wallRight + l.bore;
  for (int n : {1, 27}) EXPECT_LT(o.intakePort.x[n], wallRight) << n;
  for (int n : {1, exhaustPenUp}) EXPECT_GT(o.exhaustPort.x[n], wallLeft) << n;

  // The intake port never reaches past the high side of its seat (point 23).
  for (int n = 1; n <= 34; ++n) {
    if (n < 24 || n >= 27) {
      EXPECT_LE(o.intakePort.x[n], o.intakePort.x[23] + 0.01) << n;
    }
  }
  // The spark sits on the head surface inside the bore.
  EXPECT_GT(o.intakePort.x[26], wallRight);
  EXPECT_LT(o.intakePort.x[26], wallLeft);

  // Side by side the ports never meet; in line (one valve hiding the other)
  // the roofs cross once above the valves and the exhaust floor touches the
  // corner of the intake seat.
  EXPECT_LE(Crossings(intake, exhaust), l.mirrored ? 0 : 2);

  // Each closed valve is crossed only by its port's roof, once on each side
  // of the stem.
  for (const auto& [port, valve] :
       {std::pair{&intake, &o.intakeValve}, {&exhaust, &o.exhaustValve}}) {
    const std::vector<int> count = ValveCrossings(*port, *valve);
    for (int n = 2; n <= 14; ++n) EXPECT_EQ(count[n], n == 2 || n == 14 ? 1 : 0) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OutlineShapesTest,
    ::testing::Values(Layout{"InLineValves", 4, 2.02, 1.6, 23, 23, 0.1, 0.041, 0.025, 0},
                      Layout{"SideBySideValves", 3.386, 1.299, 1.102, 21, 23, 0.05, 0.03, 0.01, 1}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::testing
