/*
 * Reads the outline files into points numbered from 1, then scales, turns and shifts copies of
 * them into place. ReadOutlineFiles must have succeeded before PlaceOutlines runs: its minimum
 * point counts are what make fixed indices such as 37 and 25 valid there. The valve file serves
 * both valves, and in the mirrored layout the intake file serves both ports. In the placed
 * outlines y grows downward, from the valves towards the head surface.
 */
#include "seeengine/watch_outlines.h"

#include <cmath>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Refused(const std::filesystem::path& path, const std::string& why) {
  return "The outline file " + path.string() + " " + why +
         ", so the engine cannot be drawn.  You may need to reinstall this program.";
}

// Scales a file point by the valve diameter and turns it by the side's angle.
void Turn(const Outline& file, double diameter, double angle, double lift, Outline& out) {
  out.x.assign(file.x.size(), 0);
  out.y.assign(file.y.size(), 0);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (size_t n = 1; n < file.x.size(); ++n) {
    const double x = diameter * file.x[n];
    const double y = diameter * file.y[n];
    out.x[n] = x * c - y * s;
    // The lift comes off after scaling and turning, so it stays a plain vertical distance in
    // inches.
    out.y[n] = x * s + y * c - lift;
  }
}

// Points first+1..last are moved away from `first` so that `last` ends up
// `span` below it; skipped when the file's two points lie level.
void Stretch(Outline& o, int first, int last, double span) {
  // With `first` at 1, `last` at 3 and a span of 4, k is 2: a point at 2 moves to 3 and `last` to
  // 5.
  const double divisor = o.y[last] - o.y[first];
  if (divisor == 0) return;
  const double k = span / divisor;
  for (int n = first + 1; n <= last; ++n) o.y[n] = o.y[first] + (o.y[n] - o.y[first]) * k;
}

void ShiftX(Outline& o, int last, double shift) {
  // `last` may lie beyond the outline, as kValveMaxPoints does for a valve of 14 points, so the
  // size bounds the loop too.
  for (int n = 0; n <= last && n < static_cast<int>(o.x.size()); ++n) o.x[n] += shift;
}

// The two chamber walls of a port drawn from the intake file: from the seat
// on the chamber's side down to the head surface (where the spark plug
// sits), and from the seat on the wall's side down to the head surface.
void StretchIntakeShape(Outline& o, double diameter, double totalAngle, double valveToHead,
                        double headSurface) {
  Stretch(o, 23, 26, diameter * std::sin(totalAngle) + valveToHead);
  // The stretch only places point 26 relative to point 23; this pins it to the surface exactly.
  o.y[26] = headSurface;
  Stretch(o, 34, 37, valveToHead);
}

}  // namespace

bool ReadOutlineFile(const std::filesystem::path& path, int maxPoints, int minPoints,
                     Outline& outline, std::string& message) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    message = Refused(path, "cannot be read");
    return false;
  }
  std::vector<double> numbers;
  size_t pos = 0;
  const std::string& text = *bytes;
  // Reading stops once maxPoints pairs are in, so whatever follows them is not even checked for
  // being a number.
  while (pos < text.size() && static_cast<int>(numbers.size()) < 2 * maxPoints) {
    while (pos < text.size() && IsSeparator(text[pos])) ++pos;
    size_t end = pos;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end == pos) break;
    double value = 0;
    if (!ReadsAsNumber(std::string_view(text).substr(pos, end - pos), value)) {
      message = Refused(path, "holds text that is not a number");
      return false;
    }
    numbers.push_back(value);
    pos = end;
  }
  // Integer division drops an unpaired last number: 75 numbers make 37 points.
  const int points = static_cast<int>(numbers.size()) / 2;
  if (points < minPoints) {
    message = Refused(path, "holds " + std::to_string(points) + " points where " +
                                std::to_string(minPoints) + " are needed");
    return false;
  }
  // The outline is touched only from here on, so a refused file leaves it as it was.
  outline.x.assign(1, 0);
  outline.y.assign(1, 0);
  for (int n = 0; n < points; ++n) {
    outline.x.push_back(numbers[2 * n]);
    outline.y.push_back(numbers[2 * n + 1]);
  }
  return true;
}

bool ReadOutlineFiles(const std::filesystem::path& folder, OutlineFiles& files,
                      std::string& message) {
  return ReadOutlineFile(ResolvePath("text\\intport.dat", folder), kPortMaxPoints,
                         kIntakePortMinPoints, files.intakePort, message) &&
         ReadOutlineFile(ResolvePath("text\\exhport.dat", folder), kPortMaxPoints,
                         kExhaustPortMinPoints, files.exhaustPort, message) &&
         ReadOutlineFile(ResolvePath("text\\valve.dat", folder), kValveMaxPoints, kValveMinPoints,
                         files.valve, message);
}

WatchOutlines PlaceOutlines(const OutlineFiles& files, const WatchGeometry& g,
                            double intakeDiameter, double exhaustDiameter) {
  WatchOutlines o;
  const double headSurface = -(g.DeckClearance + g.Gasket);
  const double intakeTotal = -g.IntakeAngle;
  const double exhaustTotal = -g.ExhaustAngle;
  // With clearance 0.02, gasket 0.04 and valve-to-head 0.1, the head surface lies at -0.06 and the
  // file's origin at -0.16, that is 0.1 above it.
  const double intakeLift = g.DeckClearance + g.Gasket + g.IntakeValveToHead;
  const double exhaustLift = g.DeckClearance + g.Gasket + g.ExhaustValveToHead;

  Turn(files.intakePort, intakeDiameter, g.IntakeAngle, intakeLift, o.intakePort);
  StretchIntakeShape(o.intakePort, intakeDiameter, intakeTotal, g.IntakeValveToHead, headSurface);
  double intakeShift = 0;
  if (g.MirroredLayout == 1) {
    // Point 37 goes nine tenths of the way to -0.15 bores: with bore 4 and x at -1, the target is
    // -0.6, the shift 0.36 and the result -0.64.
    intakeShift = 0.9 * (-0.15 * g.Bore - o.intakePort.x[37]);
    ShiftX(o.intakePort, 37, intakeShift);
  }
  Turn(files.valve, intakeDiameter, g.IntakeAngle, intakeLift, o.intakeValve);
  ShiftX(o.intakeValve, kValveMaxPoints, intakeShift);

  const double h = intakeDiameter / 2 - exhaustDiameter / 2;
  Turn(files.valve, exhaustDiameter, g.ExhaustAngle, exhaustLift, o.exhaustValve);
  if (g.MirroredLayout == 1) {
    Turn(files.intakePort, exhaustDiameter, g.ExhaustAngle, exhaustLift, o.exhaustPort);
    for (double& x : o.exhaustPort.x) x = h - x;
    StretchIntakeShape(o.exhaustPort, exhaustDiameter, exhaustTotal, g.ExhaustValveToHead,
                       headSurface);
    const double exhaustShift = 0.97 * (0.85 * g.Bore - o.exhaustPort.x[37]);
    ShiftX(o.exhaustPort, 37, exhaustShift);
    // The valve gets the same mirroring and shift as its port, or the two would come apart.
    for (size_t n = 1; n < o.exhaustValve.x.size(); ++n) {
      o.exhaustValve.x[n] = h - o.exhaustValve.x[n] + exhaustShift;
    }
  } else {
    Turn(files.exhaustPort, exhaustDiameter, g.ExhaustAngle, exhaustLift, o.exhaustPort);
    for (size_t n = 1; n < o.exhaustPort.x.size(); ++n) o.exhaustPort.x[n] += h;
    // Points 12 to 15 and 24 to 25 play here the parts that 23 to 26 and 34 to 37 play in the
    // intake file.
    Stretch(o.exhaustPort, 12, 15, exhaustDiameter * std::sin(exhaustTotal) + g.ExhaustValveToHead);
    o.exhaustPort.y[15] = headSurface;
    Stretch(o.exhaustPort, 24, 25, g.ExhaustValveToHead);
    for (size_t n = 1; n < o.exhaustValve.x.size(); ++n) o.exhaustValve.x[n] += h;
  }
  return o;
}

}  // namespace vm
