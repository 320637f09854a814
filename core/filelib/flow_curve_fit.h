#pragma once
// One flow coefficient for a head from up to three measured flow-bench
// points: each point's measured coefficient comes from a compressible-flow
// formula, and the program's model curve of coefficient against
// lift-to-diameter ratio is scaled until it sits best on them. Used when a
// flow list is turned into a single coefficient and by the calculation
// menus' flow-coefficient estimator, which shows the rating word too.
#include <string>
#include <vector>

namespace vm {

// One flow-bench reading.
struct FlowPoint {
  double lift = 0;  // inches
  double flow = 0;  // CFM through the port (all its valves)
};

// A point as the formula sees it.
struct FlowPointValue {
  double coefficient = 0;   // fraction; 0 when the point has no flow area
  double flowPerValve = 0;  // CFM
  double area = 0;          // square inches: curtain area, or valve area at high lift
};

struct FlowCurveFit {
  // False when nothing could be fitted: no valve diameter, or no point with
  // a measured coefficient above zero. Text and rating are then empty.
  bool fitted = false;
  double scale = 0;             // fraction, in steps of 0.001
  std::string coefficientText;  // the scale in per cent, "###.0" ("50.0", "7.5")
  std::string rating;           // "Very Well", "Well", "OK", "Poorly", "Very Poorly"
};

// Upstream absolute pressure, psi, for a bench test pressure in inches of water.
double FlowBenchPressure(double testPressureInWater);

// The measured coefficient of one point at upstream pressure `pressure` (psi)
// for `valveCount` valves of diameter `valveDiameter` (inches) sharing the port.
FlowPointValue EvaluateFlowPoint(const FlowPoint& point, double pressure, double valveDiameter,
                                 int valveCount);

// Fits the model to the first three of `points` (ascending lift expected;
// the first point's ratio is used as measured). Scales are searched over
// 0.1 .. 1.0, then best ± 0.1 by 0.01, then best ± 0.01 by 0.001.
FlowCurveFit FitCurve(const std::vector<FlowPoint>& points, double pressure, double valveDiameter,
                      int valveCount);

// The model coefficient at scale `scale` for the lift-to-diameter ratio
// `ratio` and that ratio capped at 0.25 (`cappedRatio`); within 0.05 .. 0.85.
double FlowCoefModel(double scale, double cappedRatio, double ratio);

}  // namespace vm
