#pragma once
// How the tuning window lays out its graphs at the first drawn step of an
// RPM point: which graphs show and how tall, the crank span, the grid, the
// barometric line, the valve-event lines and every axis label. Positions
// are twips of the window at its design size (client area 9255 x 5520);
// the window scales them with its size.
#include <array>
#include <string>
#include <vector>

#include "sim/live/tuning_drawing.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

enum class TuneGraph { Pressure = 0, Velocity = 1 };

inline constexpr double kTuneWindowWidth = 9255;
inline constexpr double kTuneWindowHeight = 5520;
inline constexpr double kTuneGraphLeft = 600;
inline constexpr double kTuneGraphWidth = 6615;
// The window's axis labels, numbered as the window numbers them: 1..5 crank
// angles, 6..12 pressures and 13 their unit, 14..17 the valve events, 18..22
// velocities and 23 their unit; 0 is never shown.
inline constexpr int kTuneLabelCount = 24;

struct TuneLabel {
  bool visible = false;
  std::string text;
  double left = 0;
  double top = 0;
  double height = 0;  // 0: the label's own height
};

struct TuneGraphLayout {
  bool visible = false;
  double top = 0;  // twips; left and width are kTuneGraphLeft, kTuneGraphWidth
  double height = 0;
  UserScale scale;             // x crank degrees, y from 0 at the top downwards
  std::vector<DrawLine> grid;  // in the graph's user coordinates
};

struct TuningLayout {
  std::array<TuneGraphLayout, 2> graphs;  // by TuneGraph
  std::array<TuneLabel, kTuneLabelCount> labels;
  // The graphs keep their drawing for printing, and Print is offered.
  bool printing = false;
};

// The step values the layout depends on.
struct TuneLayoutInputs {
  int ExhaustOpenAngle = 0;
  int ExhaustCloseAngle = 0;
  int IntakeOpenAngle = 0;
  int IntakeCloseAngle = 0;
  double BaroPressurePsi = 0;
};

TuningLayout LayOutTuningWindow(const TuningFlags& flags, const TuneLayoutInputs& in);

// The pressure graph's top value S, 60 or 120 psi; a trace point of p psi is
// drawn at y = S - p, a velocity of v ft/s at y = 1500 - v.
double PressureScaleTop(const TuningFlags& flags);
inline double PressureY(double psi, const TuningFlags& flags) {
  return PressureScaleTop(flags) - psi;
}
inline double VelocityY(double feetPerSecond) { return 1500 - feetPerSecond; }

}  // namespace vm
