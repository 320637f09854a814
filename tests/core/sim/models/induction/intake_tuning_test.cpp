#include "sim/models/induction/intake_tuning.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

IntakeTuningInputs V8SinglePlane() {
  IntakeTuningInputs in;
  in.CylinderCount = 4;
  in.ManifoldCode = 2;
  in.CylinderDisplacement = 43.75;
  in.IntakeCloseAngle = 610;
  in.PlenumVolume = 150;
  in.CarbLength = 4;
  in.CarbFlowArea = 10;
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
  for (double plenum : {20.0, 60.0, 150.0, 400.0, 1200.0}) {
    for (double area : {2.0, 6.0, 14.0}) {
      IntakeTuningInputs in = V8SinglePlane();
      in.PlenumVolume = plenum;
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

// The carburettor's passage rings on the plenum as Helmholtz's resonator:
// A / tan(Lc w / c) = V w / c, the runners' waves left to the intake duct.
// The estimate's speed is that ring's, on its scan's 25 RPM steps, over 2.4
// and moved by the intake closing.
TEST(IntakeTuning, ThePassageRingsOnThePlenumAlone) {
  const IntakeTuningInputs in = V8SinglePlane();
  const double c = 13800;  // in/s
  const auto mismatch = [&](double w) {
    return in.CarbFlowArea / std::tan(in.CarbLength * w / c) - in.PlenumVolume * w / c;
  };
  double low = 1, high = 0.5 * 3.14159 * c / in.CarbLength;  // below the tangent's pole
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (low + high);
    (mismatch(mid) > 0 ? low : high) = mid;
  }
  const double ringRpm = low * 60 / 6.2832;
  const double closing = 2.789 - (in.IntakeCloseAngle - 540) * 0.00877;
  IntakeTuning out;
  EstimateIntakeTuning(in, out);
  EXPECT_NEAR(out.TuningPeakRpm, 2.1 * ringRpm / 2.4 / closing, 2.1 * 25 / 2.4 / closing);
}

}  // namespace
}  // namespace vm
