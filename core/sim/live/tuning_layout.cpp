/*
 * Builds the whole layout as data from the flags and valve events, without touching a window. The
 * scales are set first because the grid lines take their length from them; then come crank,
 * pressure and velocity axes, and last the valve events, which therefore lie over the grid. Labels
 * that a view does not use stay invisible by default.
 */
#include "sim/live/tuning_layout.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

// Covers 1500 ft/s at the top down to -500 at the bottom.
constexpr double kVelocitySpan = 2000;
constexpr double kCrankLabelTop = 30;
constexpr double kEventLabelTop = 5280;

// Twips per degree of the whole-cycle view, and where angle 0 would lie.
struct WholeCycleX {
  double k;
  double x0;
  // Sets the label 100 twips left of its line. With the exhaust opening at 130, angle 180 lies
  // near 1278 and its label at 1178.
  double LabelLeft(double angle) const { return std::round(angle * k + x0 - 100); }
};

// Adds the line to hidden graphs too; both scales must already be set.
void VerticalOnBoth(TuningLayout& layout, double angle, TuneColor color) {
  for (TuneGraphLayout& g : layout.graphs) {
    double bottom = g.scale.height;
    g.grid.push_back({{angle, 0}, {angle, bottom}, color, 1, true});
  }
}

void Horizontal(TuneGraphLayout& g, double y, TuneColor color) {
  g.grid.push_back({{0, y}, {1000, y}, color, 1, true});
}

void Show(TuneLabel& label, std::string text, double left, double top) {
  label.visible = true;
  label.text = std::move(text);
  label.left = left;
  label.top = top;
}

}  // namespace

double PressureScaleTop(const TuningFlags& flags) {
  return flags.TuneHighPressureScale != 0 ? 120 : 60;
}

TuningLayout LayOutTuningWindow(const TuningFlags& flags, const TuneLayoutInputs& in) {
  TuningLayout layout;
  layout.printing = flags.TunePrintingOn == 1;
  const bool overlap = flags.TuneOverlapOnly == 1;
  const int show = flags.TuneShowMode;
  const double s = PressureScaleTop(flags);

  // The overlap view runs from 240 to 480, centred on TDC at 360. The whole view leaves 30 degrees
  // either side of a cycle: an opening at 130 gives 100 to 880, with the next opening at 850.
  const double xLeft = overlap ? 240 : in.ExhaustOpenAngle - 30;
  const double xSpan = overlap ? 240 : 780;
  TuneGraphLayout& pressure = layout.graphs[static_cast<int>(TuneGraph::Pressure)];
  TuneGraphLayout& velocity = layout.graphs[static_cast<int>(TuneGraph::Velocity)];
  pressure.scale = {xLeft, 0, xSpan, s};
  velocity.scale = {xLeft, 0, xSpan, kVelocitySpan};
  pressure.visible = show == 0 || show == 2;
  velocity.visible = show == 0 || show == 1;
  if (show == 0) {
    pressure.top = 240, pressure.height = 2655;
    velocity.top = 3000, velocity.height = 2295;
  } else {
    pressure.top = velocity.top = 240;
    pressure.height = velocity.height = 5055;
  }

  auto& labels = layout.labels;
  const WholeCycleX whole{kTuneGraphWidth / 780,
                          kTuneGraphLeft - (in.ExhaustOpenAngle - 30) * (kTuneGraphWidth / 780)};
  if (!overlap) {
    const char* names[] = {"BDC", "TDC", "BDC", "TDC"};
    for (int i = 1; i <= 4; ++i) {
      double angle = 180.0 * i;
      VerticalOnBoth(layout, angle, TuneColor::Black);
      Show(labels[i], names[i - 1], whole.LabelLeft(angle), kCrankLabelTop);
    }
  } else {
    for (int i = 1; i <= 5; ++i) {
      double angle = 225 + 45.0 * i;
      VerticalOnBoth(layout, angle, TuneColor::Black);
      Show(labels[i], angle == 360 ? std::string("TDC") : PlainText(angle), 1230.0 * i - 30,
           kCrankLabelTop);
    }
  }

  if (pressure.visible) {
    // b is the top of the lowest label and d the spacing upwards.
    const double b = show == 0 ? 2700 : 5150;
    const double d = show == 0 ? 420 : 830;
    const double step = flags.TuneHighPressureScale != 0 ? 20 : 10;
    for (int i = 0; i <= 6; ++i) {
      Show(labels[6 + i], FormatMask(i * step, "##0"), 120, b - d * i);
      // Even steps make the lines fall on the labelled values although y counts from the top: at
      // scale 60, y = 10 is 50 psi.
      if (i >= 1) Horizontal(pressure, i * step, TuneColor::Black);
    }
    // Halfway between the two highest labels.
    Show(labels[13], "PSI", 30, std::round(b - 5.5 * d));
    labels[13].height = 200;
    Horizontal(pressure, s - in.BaroPressurePsi, TuneColor::Blue);
  }
  if (velocity.visible) {
    const double b = 5150;
    const double d = show == 0 ? 535 : 1230;
    for (int i = 0; i <= 4; ++i) {
      Show(labels[18 + i], FormatMask(500.0 * i - 500, "###0"), 120, b - d * i);
      // Here y = 1500 is 0 ft/s and y = 500 is 1000; the skipped values would fall on the top edge
      // or above it.
      if (i >= 2) Horizontal(velocity, 500.0 * i - 500, TuneColor::Black);
    }
    Show(labels[23], "ft/sec", 30, std::round(b - 3.5 * d));
  }

  VerticalOnBoth(layout, in.IntakeOpenAngle, TuneColor::Teal);
  VerticalOnBoth(layout, in.IntakeCloseAngle, TuneColor::Teal);
  VerticalOnBoth(layout, in.ExhaustOpenAngle, TuneColor::Maroon);
  VerticalOnBoth(layout, in.ExhaustCloseAngle, TuneColor::Maroon);
  const char* events[] = {"IO", "IC", "EO", "EC"};
  const int eventAngles[] = {in.IntakeOpenAngle, in.IntakeCloseAngle, in.ExhaustOpenAngle,
                             in.ExhaustCloseAngle};
  for (int i = 0; i < 4; ++i) {
    TuneLabel& mark = labels[14 + i];
    // The overlap view labels only IO and EC, at 28 twips per degree: 330 gives 2940.
    if (!overlap)
      Show(mark, events[i], whole.LabelLeft(eventAngles[i]), kEventLabelTop);
    else if (i == 0 || i == 3)
      Show(mark, events[i], 28.0 * eventAngles[i] - 6300, kEventLabelTop);
  }
  return layout;
}

}  // namespace vm
