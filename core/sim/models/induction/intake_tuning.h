#pragma once
// The engine speed at which the throttle passage and the plenum of a
// naturally aspirated common-plenum intake resonate, with the size and
// width of the tuning effect around it. The runners' own waves are not
// counted here: the intake duct carries them.
#include <cstdint>
#include <string>

namespace vm {

struct IntakeTuningInputs {
  double CylinderCount = 0;
  int ManifoldCode = 0;             // 1 + the ManifoldType choice
  double CylinderDisplacement = 0;  // in3, one cylinder
  int16_t IntakeCloseAngle = 0;     // on the cycle scale, 540 = BDC
  double PlenumVolume = 0;          // in3
  double CarbLength = 0;            // in
  double CarbFlowArea = 0;          // in2 in use
  double RunnerFlowCoef = 0;
  std::string InductionCode;  // "N" naturally aspirated
};

struct IntakeTuning {
  double TuningPeakRpm = 0;
  double TuningAmplitude = 0;
  double TuningHalfWidth = 0;
  double TuningStartRpm = 0;
  double TuningEndRpm = 0;
};

// Fills `out`. An engine the estimate does not cover (supercharged, a
// single cylinder, a manifold without a common plenum) gets
// TuningStartRpm 99999 and TuningEndRpm 0, so no correction applies.
void EstimateIntakeTuning(const IntakeTuningInputs& in, IntakeTuning& out);

}  // namespace vm
