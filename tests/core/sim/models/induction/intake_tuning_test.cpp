#include "sim/models/induction/intake_tuning.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

IntakeTuningInputs V8SinglePlane() {
  IntakeTuningInputs in;
  in.IntakePathLength = 11;
  in.IntakeMeanArea = 2.6;
  in.CylinderCount = 4;
  in.ManifoldCode = 2;
  in.CylinderDisplacement = 43.75;
  in.IntakeCloseAngle = 610;
  in.PlenumVolume = 150;
  in.CarbLength = 4;
  in.CarbFlowArea = 10;
  in.CylindersPerPlenum = 4;
  in.RunnerFlowCoef = 1.2;
  in.InductionCode = "N";
  return in;
}

TEST(IntakeTuning, SuperchargedEnginesGetNoCorrection) {
  IntakeTuningInputs in = V8SinglePlane();
  in.InductionCode = "R";
  IntakeTuning out;
  out.TuningAmplitude = 0.3;
  EstimateIntakeTuning(in, out);
  EXPECT_EQ(out.TuningStartRpm, 99999);
  EXPECT_EQ(out.TuningPeakRpm, 0);
  EXPECT_EQ(out.TuningEndRpm, 0);
  EXPECT_EQ(out.TuningAmplitude, 0.3);
}

TEST(IntakeTuning, WhichEnginesTheEstimateCovers) {
  struct Case {
    int code;
    double cylinders;
    bool runs;
  };
  const Case cases[] = {{1, 6, true},   {2, 6, false}, {2, 4, true},  {1, 5, false},
                        {5, 12, false}, {1, 1, false}, {6, 4, false}, {5, 8, true}};
  for (const Case& c : cases) {
    IntakeTuningInputs in = V8SinglePlane();
    in.ManifoldCode = c.code;
    in.CylinderCount = c.cylinders;
    IntakeTuning out;
    EstimateIntakeTuning(in, out);
    EXPECT_EQ(out.TuningPeakRpm > 0, c.runs) << c.code << " " << c.cylinders;
  }
}

// The split-plenum design with a carburettor (code 1) takes a short carb
// length x as 0.5 x + 3 and 85 % of its area; code 5 takes both as they are,
// so the two give the same tuned speed for matching values.
TEST(IntakeTuning, ShortCarbLengthOnSplitPlenumIsLengthened) {
  struct Case {
    double length, sameAs;
  };
  for (Case c : {Case{4, 5}, Case{8, 8}}) {
    IntakeTuningInputs carb = V8SinglePlane(), other = V8SinglePlane();
    carb.ManifoldCode = 1;
    carb.CarbLength = c.length;
    other.ManifoldCode = 5;
    other.CarbLength = c.sameAs;
    other.CarbFlowArea = 0.85 * carb.CarbFlowArea;
    IntakeTuning a, b;
    EstimateIntakeTuning(carb, a);
    EstimateIntakeTuning(other, b);
    EXPECT_GT(a.TuningPeakRpm, 0);
    EXPECT_DOUBLE_EQ(a.TuningPeakRpm, b.TuningPeakRpm) << c.length;
  }
}

TEST(IntakeTuning, HalfWidthStaysWithinItsBand) {
  for (double length : {3.0, 6.0, 11.0, 18.0, 30.0}) {
    for (double area : {2.0, 6.0, 14.0}) {
      IntakeTuningInputs in = V8SinglePlane();
      in.IntakePathLength = length;
      in.CarbFlowArea = area;
      IntakeTuning out;
      EstimateIntakeTuning(in, out);
      if (out.TuningPeakRpm <= 0) continue;
      EXPECT_GE(out.TuningHalfWidth, 600);
      EXPECT_LE(out.TuningHalfWidth, 1500);
      EXPECT_DOUBLE_EQ(out.TuningStartRpm, out.TuningPeakRpm - out.TuningHalfWidth);
      EXPECT_DOUBLE_EQ(out.TuningEndRpm, out.TuningPeakRpm + 2.667 * out.TuningHalfWidth);
      EXPECT_GT(out.TuningAmplitude, 0);
    }
  }
}

}  // namespace
}  // namespace vm
