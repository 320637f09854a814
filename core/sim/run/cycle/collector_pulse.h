#pragma once
// The pressure wave a collector sends back up the exhaust: each cycle a
// pulse whose timing follows the exhaust event, the system length and the
// collector's wave time, first as a bump of the exhaust end pressure around
// the overlap top dead centre, then (simple collector) as a decaying wave
// the crank steps follow.
namespace vm {

struct CollectorPulseInputs {
  double Rpm = 0;
  double SystemLength = 0;    // in, the three header lengths together
  double ExhaustOpening = 0;  // degrees before BDC
  double ExhaustClosing = 0;  // degrees after TDC
  double WaveTime = 0;        // s
  double VelocityIndex = 0;   // the cycle's exhaust velocity index
  int PulseInterval = 0;      // degrees between the cylinders of a collector
  double Stroke = 0;          // in
  int CollectorModel = 0;     // 1 simple, 2 detailed
};

struct CollectorPulse {
  double Begin = 0;      // crank degrees
  double Period = 0;     // crank degrees
  double Amplitude = 0;  // psi
  // Added to the exhaust end pressure at the start of the cycle, psi.
  double OverlapBump = 0;
};

CollectorPulse CollectorPulseAtCycleStart(const CollectorPulseInputs& in);

// The wave at `CrankAngle`, psi; 0 before the pulse begins.
double CollectorPulseAt(const CollectorPulse& pulse, double CrankAngle);

}  // namespace vm
