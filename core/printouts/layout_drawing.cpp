#include "printouts/layout_drawing.h"

#include <vector>

#include "printouts/layout_captions.h"
#include "printouts/layout_specs.h"

namespace vm {
namespace {

// Draws one side into its picture, part by part: the bore, each valve with
// its port, the runners, the further header sections and the collector, each
// with the leader lines to where its caption stands.
class SideDrawing {
 public:
  SideDrawing(const LayoutSideSpecs& side, double scale, DrawList& list)
      : k_(side), list_(list), width_(20 * scale), height_(6 * scale), centre_(3 * scale) {
    list_.scale = {0, 0, width_, height_};
  }

  void Draw() {
    list_.Circle({k_.bore, centre_}, k_.bore / 2, pen_);
    const double b = k_.bore;
    if (k_.ports == 1) {
      const double x0 = ValvesAndPort();
      FinishPort(x0, SharedPortAxis());
    } else if (k_.ports == 2) {
      ManyPorts({{1.15 * b, centre_ + 0.25 * b}, {1.15 * b, centre_ - 0.25 * b}});
    } else if (k_.ports == 3) {
      ManyPorts({{1.1 * b, centre_ + 0.33 * b}, {1.3 * b, centre_}, {1.1 * b, centre_ - 0.33 * b}});
    }
  }

 private:
  void Line(DrawPoint a, DrawPoint b) { list_.Line(a, b, pen_); }
  // A leader from `from` to a point of the picture's upper (`top`) or lower
  // edge at a fraction of its width.
  void Leader(DrawPoint from, double across, bool top) {
    Line(from, {across * width_, top ? 0 : height_});
  }
  void Polyline(std::vector<DrawPoint> points, bool closed) {
    if (closed) points.push_back(points.front());
    DrawItem item;
    item.kind = DrawKind::kPolyline;
    item.pen = pen_;
    item.points = std::move(points);
    list_.items.push_back(std::move(item));
  }
  // A duct from x to x + length around the line y, `diameter` wide at x;
  // its lower and upper edges end `lowerEnd` and `upperEnd` further down.
  void Duct(double x, double length, double y, double diameter, double lowerEnd, double upperEnd) {
    const double r = diameter / 2;
    Polyline(
        {{x + length, y + r + lowerEnd}, {x, y + r}, {x, y - r}, {x + length, y - r + upperEnd}},
        true);
  }
  void Valve(DrawPoint centre) {
    list_.Circle(centre, k_.valveDiameter / 2, pen_);
    Leader(centre, 0.06, false);
  }
  void PortLeader(DrawPoint from) { Leader(from, 0.25, false); }

  // A valve with a port of its own, open towards the valve; the port hides
  // the part of the valve it covers.
  void ValveWithPort(DrawPoint v) {
    Valve(v);
    const double r = k_.portDiameter / 2;
    const double x0 = v.x + k_.portLength;
    DrawItem box;
    box.kind = DrawKind::kFilledRect;
    box.pen.colour = kPaletteWhite;
    box.points = {{v.x, v.y + r}, {x0, v.y - r}};
    list_.items.push_back(std::move(box));
    Polyline({{v.x, v.y + r}, {x0, v.y + r}, {x0, v.y - r}, {v.x, v.y - r}}, false);
    PortLeader({v.x + 0.5 * k_.portLength, v.y});
  }

  // The valves of a side with one port and that port; returns where the
  // runner starts (on the line SharedPortAxis()).
  double ValvesAndPort() {
    const double b = k_.bore;
    const double lp = k_.portLength;
    const double half = k_.portDiameter / 2;
    const double w = 0.707 * k_.portDiameter / 2;  // half a branch's width
    const double y = centre_;
    if (k_.valves == 1) {
      const double x = 1.3 * b - 0.4 * k_.valveDiameter;
      ValveWithPort({x, SharedPortAxis()});
      return x + lp;
    }
    if (k_.valves == 2) {
      const double x = 1.15 * b;
      for (double sign : {1.0, -1.0}) {
        const double yv = y + sign * 0.25 * b;
        Valve({x, yv});
        Line({x, yv + sign * w}, {x + 0.5 * lp, y + sign * half});
        Line({x, yv - sign * w}, {x + 0.2 * lp, y});
      }
      return SharedPort(x, 0.5);
    }
    // Three valves: the middle one on the centre line, further out.
    const double xa = 1.1 * b;
    const double xm = 1.3 * b;
    auto outer = [&](double sign) {
      const double yv = y + sign * 0.33 * b;
      Valve({xa, yv});
      Line({xa, yv + sign * w}, {xa + 0.75 * lp, y + sign * half});
      Line({xa, yv - sign * w}, {xa + 0.3 * lp, y + sign * w});
    };
    outer(1);
    Valve({xm, y});
    Line({xm, y - w}, {xa + 0.3 * lp, y - w});
    Line({xm, y + w}, {xa + 0.3 * lp, y + w});
    outer(-1);
    return SharedPort(xa, 0.75);
  }

  // The port the branches of valves at `x` run into, open towards them from
  // `mouth` of its length; returns where its runner starts.
  double SharedPort(double x, double mouth) {
    const double lp = k_.portLength;
    const double half = k_.portDiameter / 2;
    Polyline({{x + mouth * lp, centre_ + half},
              {x + lp, centre_ + half},
              {x + lp, centre_ - half},
              {x + mouth * lp, centre_ - half}},
             false);
    PortLeader({x + 0.5 * lp, centre_});
    return x + lp;
  }

  // A single valve sits below the centre line on the intake side and above
  // it on the exhaust side; shared ports lie on the centre line.
  double SharedPortAxis() const {
    if (k_.valves != 1) return centre_;
    const double offset = 0.45 * k_.valveDiameter;
    return k_.exhaust ? centre_ - offset : centre_ + offset;
  }

  // The one runner of a side with one port, then what follows it.
  void FinishPort(double x0, double y) {
    const double lr = k_.runnerLength;
    if (k_.runnerShape == RunnerShape::kEntryTransition) {
      const double r = k_.runnerDiameter / 2;
      const double p = k_.portDiameter / 2;
      const double lt = k_.transitionLength;
      Polyline({{x0 + lr, y + r},
                {x0 + lt, y + r},
                {x0, y + p},
                {x0, y - p},
                {x0 + lt, y - r},
                {x0 + lr, y - r}},
               true);
    } else {
      const double spread = LayoutTan(k_.taper / 2) * lr;
      Duct(x0, lr, y, k_.runnerDiameter, spread, -spread);
    }
    RunnerLeaders(x0, y, true);
    const double x1 = x0 + lr;
    FurtherSections(x1, y);
    if (!k_.collector) return;
    const double xc = x1 + k_.section2Length + k_.section3Length;
    const double lc = k_.collectorLength;
    const double spread = LayoutTan(k_.collectorHalfAngle) * lc;
    Duct(xc, lc, y, k_.collectorDiameter, spread, -spread);
    if (k_.collectorHalfAngle == 0) {
      Leader({xc + 0.5 * lc, y}, 0.66, true);
    } else {
      Leader({xc + 0.1 * lc, y}, 0.66, true);
      Leader({xc + 0.9 * lc, y}, 0.8, false);
    }
  }

  // A valve, port, runner and further sections per port, the lowest port
  // first; the runners fan out from the middle by the side's taper, and the
  // collector, a straight tube on the centre line, follows the last port.
  void ManyPorts(const std::vector<DrawPoint>& valves) {
    const double t = k_.taper;
    const std::vector<std::pair<double, double>> ends =
        valves.size() == 2
            ? std::vector<std::pair<double, double>>{{LayoutTan(t), 0}, {0, -LayoutTan(t)}}
            : std::vector<std::pair<double, double>>{{LayoutTan(1.5 * t), LayoutTan(0.5 * t)},
                                                     {LayoutTan(0.5 * t), -LayoutTan(0.5 * t)},
                                                     {-LayoutTan(0.5 * t), -LayoutTan(1.5 * t)}};
    const double lr = k_.runnerLength;
    for (size_t n = 0; n < valves.size(); ++n) {
      const DrawPoint v = valves[n];
      ValveWithPort(v);
      const double x0 = v.x + k_.portLength;
      Duct(x0, lr, v.y, k_.runnerDiameter, ends[n].first * lr, ends[n].second * lr);
      RunnerLeaders(x0, v.y, false);
      FurtherSections(x0 + lr, v.y);
    }
    if (!k_.collector) return;
    const double xc = valves.back().x + k_.portLength + lr + k_.section2Length + k_.section3Length;
    const double lc = k_.collectorLength;
    Duct(xc, lc, centre_, k_.collectorDiameter, 0, 0);
    Leader({xc + 0.5 * lc, centre_}, 0.66, true);
  }

  void RunnerLeaders(double x0, double y, bool onePort) {
    const double lr = k_.runnerLength;
    const bool tapered = k_.taper != 0;
    // The intake's runner caption stands below its picture, the exhaust's above.
    const double across = k_.exhaust ? 0.35 : 0.63;
    const bool top = k_.exhaust;
    if (onePort && tapered) {
      Leader({x0 + 0.1 * lr, y}, across, top);
      Leader({x0 + 0.9 * lr, y}, k_.exhaust ? 0.6 : 0.53, !top);
      return;
    }
    Leader({x0 + 0.5 * lr, y}, across, top);
    if (!k_.exhaust && tapered) Leader({x0 + lr - 0.5, y}, 0.53, true);
  }

  void FurtherSections(double x1, double y) {
    if (k_.furtherSections < 1) return;
    const double l2 = k_.section2Length;
    Duct(x1, l2, y, k_.section2Diameter, 0, 0);
    Leader({x1 + 0.5 * l2, y}, 0.6, false);
    if (k_.furtherSections < 2) return;
    const double l3 = k_.section3Length;
    Duct(x1 + l2, l3, y, k_.section3Diameter, 0, 0);
    Line({x1 + l2 + 0.5 * l3, y}, {0.5 * width_, 0.15 * height_});
  }

  const LayoutSideSpecs& k_;
  DrawList& list_;
  const DrawPen pen_{};
  double width_;
  double height_;
  double centre_;
};

}  // namespace

LayoutDrawing DrawLayout(const EngineData& engine) {
  LayoutDrawing out;
  for (int side : {kLayoutIntake, kLayoutExhaust}) {
    const LayoutSideSpecs specs = ReadLayoutSide(engine, side == kLayoutExhaust);
    out.scaleFactor[side] = LayoutScaleFactor(specs);
    SideDrawing(specs, out.scaleFactor[side], out.pictures[side]).Draw();
    WriteLayoutCaptions(specs, out);
  }
  return out;
}

}  // namespace vm
