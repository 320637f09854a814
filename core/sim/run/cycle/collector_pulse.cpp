/*
 * Times a collector's pressure wave in crank degrees from engine speed and exhaust events.
 * CollectorPulseAtCycleStart fixes the pulse once, and CollectorPulseAt then samples it without
 * changing it.
 */
#include "sim/run/cycle/collector_pulse.h"

#include <algorithm>
#include <cmath>

#include "sim/models/model_math.h"

namespace vm {

CollectorPulse CollectorPulseAtCycleStart(const CollectorPulseInputs& in) {
  CollectorPulse pulse;
  // 6 * rpm is degrees per second: 52 in at 6000 rpm takes 120 degrees.
  const double travel = 6 * in.Rpm * (in.SystemLength / 15600);  // crank degrees down and back
  const double e1 = in.ExhaustOpening;
  const double e2 = in.ExhaustClosing;
  pulse.Period = std::max(6 * in.Rpm * in.WaveTime, 100.0);
  double lag = e1 + travel + 15 * in.VelocityIndex;
  lag = std::min(lag, 0.5 * (e1 + e2) + travel);
  const double centre = 50 + travel + lag + in.PulseInterval;
  const double halfWidth = 40 + in.Rpm * in.Stroke * 0.0025;
  pulse.Begin = lag - pulse.Period + 45;
  pulse.Amplitude = in.CollectorModel == 1 ? 0.9 : 1.2;
  // The cosine reaches zero at the window's edges, so the bump fades out rather than breaking off.
  if (centre - halfWidth < 360 && 360 < centre + halfWidth)
    pulse.OverlapBump = 2.5 * pulse.Amplitude * std::cos(6.2832 * (360 - centre) / (4 * halfWidth));
  return pulse;
}

double CollectorPulseAt(const CollectorPulse& pulse, double CrankAngle) {
  const double x = CheckedDiv(CrankAngle - pulse.Begin, pulse.Period);
  if (x <= 0) return 0;
  // One period in, x = 1 gives 2^-0.2, about 0.87 of the amplitude.
  const double e = std::max(-(0.12 + 0.08 * x), -2.0);
  return pulse.Amplitude * CheckedPow(1 + x, e) * std::cos(6.2832 * x);
}

}  // namespace vm
