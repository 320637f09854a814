// The piston on its crank: inside every crank step the cylinder volume of
// each sub-step is the slider-crank volume at the sub-step's own crank
// angle, and the indicated work the results report is the closed integral
// of p dV over the sub-steps, on every shipped engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "settings/preferences.h"
#include "platform/unit_factors.h"
#include "sim/table/result_rows.h"
#include "core/sim/run/whole_run_fixture.h"

namespace vm::testing {
namespace {

constexpr double kRadiansPerDeg = 3.14159265358979 / 180;

// What the watch measured at one RPM point.
struct PointWork {
  double pdv = 0;            // the work of the cycles the results average, psi x in3
  double volumeError = 0;    // largest |V - V(crank)| over the last cycle, share of Vd
  double worstAngle = 0;     // where it was largest
};

class PistonWatch : public ForwardingCycleModels {
 public:
  explicit PistonWatch(RealCycleModels& real) : ForwardingCycleModels(real), real_(real) {}

  bool StartCycle(RunState& run) override {
    const bool found = ForwardingCycleModels::StartCycle(run);
    cycleWork_.push_back(0);
    volumeError_ = 0;
    return found;
  }

  void BeginCrankStep(RunState& run) override {
    ForwardingCycleModels::BeginCrankStep(run);
    const CrankStepState& st = real_.Model().cycle.step;
    stepStartTime_ = st.SimTimeInCycle;
    stepEndTime_ = st.NominalTimeInCycle;
    subStep_ = 0;
  }

  void SubStep(RunState& run) override {
    const EngineModel& m = real_.Model();
    const CrankStepState& st = m.cycle.step;
    const double before = m.cyl.CylPressure;
    const double v0 = st.SubStepStartVolume, v1 = st.SubStepEndVolume;
    // The crank angles at the start and the end of this sub-step: the
    // step's own angle is reached at the step's nominal end time.
    auto angleAt = [&](double t) {
      return run.CrankAngle + (t - stepEndTime_) / m.cycle.start.TimePerCrankStep * run.CrankStep;
    };
    const double t0 = stepStartTime_ + subStep_ * st.TimeStep;
    for (auto [volume, angle] : {std::pair{v0, angleAt(t0)}, {v1, angleAt(t0 + st.TimeStep)}}) {
      const double error = std::fabs(volume - CrankVolume(m.crank, angle)) / m.crank.SweptVolume;
      if (error > volumeError_) {
        volumeError_ = error;
        worstAngle_ = angle;
      }
    }
    ++subStep_;
    ForwardingCycleModels::SubStep(run);
    cycleWork_.back() += 0.5 * (before + m.cyl.CylPressure) * (v1 - v0) * units::kPsiPerDyn;
  }

  void EndCycle(RunState& run) override {
    ForwardingCycleModels::EndCycle(run);
    cycleSum.push_back(run.CycleWork);  // before the convergence test averages it
  }

  void EndRpmPoint(RunState& run) override {
    // The results average the last cycles of a point: two, three or four
    // by the repeatability the preferences ask for.
    const size_t averaged = static_cast<size_t>(run.repeatability.Level) + 2;
    const size_t n = std::min(averaged, cycleWork_.size());
    PointWork p;
    for (size_t i = cycleWork_.size() - n; i < cycleWork_.size(); ++i) p.pdv += cycleWork_[i] / n;
    p.volumeError = volumeError_;
    p.worstAngle = worstAngle_;
    points.push_back(p);
    cycleWork_.clear();
    ForwardingCycleModels::EndRpmPoint(run);
  }

  std::vector<PointWork> points;
  std::vector<double> cycleSum;  // the cycle's own work sum, every cycle of the run

 private:
  // The slider-crank volume at a crank angle from top dead centre.
  static double CrankVolume(const CrankGeometry& g, double degrees) {
    const double a = degrees * kRadiansPerDeg;
    const double r = g.Stroke / 2, l = g.RodLength;
    const double travel = l + r - r * std::cos(a) - std::sqrt(l * l - r * r * std::sin(a) * std::sin(a));
    return g.ClearanceVolume + g.PistonArea * travel;
  }

  RealCycleModels& real_;
  std::vector<double> cycleWork_;
  double stepStartTime_ = 0, stepEndTime_ = 0;
  int subStep_ = 0;
  double volumeError_ = 0, worstAngle_ = 0;
};

class PistonWorkTest : public WholeRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PistonWorkTest, VolumeFollowsTheCrankAndTheImepRowIsTheClosedPdv) {
  Load(GetParam(), "2000", "4", "1500");
  PistonWatch watch(*calc->real);
  ASSERT_TRUE(calc->Run(watch));
  ASSERT_EQ(calc->results->ResultRowCount, 50);
  ASSERT_FALSE(calc->results->Status.Failed());
  ASSERT_EQ(static_cast<int>(watch.points.size()), calc->results->RpmPointCount);
  const double swept = calc->real->Model().crank.SweptVolume;
  for (size_t i = 0; i < watch.points.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    const PointWork& p = watch.points[i];
    SCOPED_TRACE(std::to_string(static_cast<int>(Cell(column, row::RpmRow))) + " rpm");
    // The old path ran a whole crank step behind: up to 1.7 % of the
    // swept volume off at mid-stroke.
    EXPECT_LT(p.volumeError, 0.002) << "at " << p.worstAngle << " deg";
    const double imep = p.pdv / swept;  // psi
    // The row is shown in whole psi.
    EXPECT_NEAR(Cell(column, row::ImepRow), imep, 0.005 * std::fabs(imep) + 0.5);
  }
}

// Once the air a point breathes has settled, its cycles do the same work:
// each cycle sums the work of the same stretch of crank angle, and the next
// cycle's clock starts where the last sub-step ended.
TEST_F(WholeRunTest, ASettledPointRepeatsItsWorkCycleAfterCycle) {
  Load("CURENGPR.QRV", "4000", "1", "500");
  calc->prefs.Prefs[kPrefCalcRepeatability] = 2;  // the tightest tolerance, 0.3 %
  PistonWatch watch(*calc->real);
  ASSERT_TRUE(calc->Run(watch));
  EXPECT_EQ(Cell(1, row::CalcErrorRow), 0);
  ASSERT_GE(watch.cycleSum.size(), 2u);
  const double last = watch.cycleSum.back(), before = *(watch.cycleSum.end() - 2);
  EXPECT_LT(std::fabs(last - before) / last, 0.002);
  // Summing whole sub-steps across the cycle's ends made the work swing
  // 0.4 % from cycle to cycle with the air settled, and the point took 21
  // cycles to meet the tolerance.
  EXPECT_LE(watch.cycleSum.size(), 8u) << "cycles to settle";
}

INSTANTIATE_TEST_SUITE_P(ShippedEngines, PistonWorkTest,
                         ::testing::Values("CURENGPR.QRV", "2.0L 16V EFI.QRV",
                                           "2.0L 16V Turbo.QRV", "383 SB V8 Centrifugal SC.QRV",
                                           "454 BB V8 Roots Blown.QRV",
                                           "5.9L I6 Turbo Diesel.QRV"));

}  // namespace
}  // namespace vm::testing
