// An engine kept in millimetres is set up in inches: every derived value is
// the one its inch twin gets.
#include <functional>
#include <memory>
#include <vector>

#include "core/sim/run/cycle/setup_fixture.h"

namespace vm::testing {
namespace {

// One engine to compare: spec texts laid over the fixture's own, as pairs of slot and text. An
// empty list leaves the engine as the fixture made it.
struct Variant {
  const char* name;
  std::vector<std::pair<int, const char*>> specs;
};

// The bound grows with the value, so one check serves tiny areas and large volumes alike: 4 may be
// off by 5e-9, while near zero the bound stays at 1e-9 instead of shrinking to nothing.
void ExpectSame(double inch, double mm, const char* what, const char* variant) {
  EXPECT_NEAR(mm, inch, 1e-9 * (1 + std::abs(inch))) << what << " in " << variant;
}

void ExpectSameModel(const EngineModel& a, const EngineModel& b, const char* v) {
// The stringized field goes into the failure text, so a mismatch names the model member as well as
// the variant.
#define SAME(field) ExpectSame(a.field, b.field, #field, v)
  SAME(crank.Bore);
  SAME(crank.Stroke);
  SAME(crank.RodLength);
  SAME(crank.SweptVolume);
  SAME(crank.ClearanceVolume);
  SAME(crank.LeakArea);
  // Tables are sampled at a few entries only. An error confined to other entries would not show
  // here.
  SAME(crank.CylinderVolumeTable[0]);
  SAME(crank.CylinderVolumeTable[90]);
  SAME(crank.CylinderVolumeTable[180]);
  SAME(crank.WallAreaTable[100]);
  SAME(exhaust.ExhaustValveDiameter);
  SAME(exhaust.ExhaustPortDiameter);
  SAME(exhaust.HeaderDiameter);
  SAME(exhaust.HeaderLength);
  SAME(exhaust.HeaderTaper);
  SAME(exhaust.HeaderSection2Length);
  SAME(exhaust.HeaderSection3Length);
  SAME(exhaust.CollectorLen);
  SAME(exhaust.CollectorDia);
  SAME(exhaust.ExhaustEquivDiameter);
  SAME(exhaust.ExhaustRestriction);
  SAME(intake.IntakePortArea);
  SAME(intake.RunnerFlowValue);
  SAME(intake.MeanRunnerDiameter);
  SAME(intake.RunnerPortEndDia);
  SAME(intake.MeanIntakeArea);
  SAME(intake.IntakeEquivDiameter);
  SAME(induction.CarbCfm);
  SAME(induction.PlenumVolume);
  SAME(induction.CarbLength);
  SAME(induction.CarbArea);
  SAME(cam.IntakeLash);
  SAME(cam.ExhaustLash);
  SAME(cam.IntakeLobeLift);
  SAME(cam.ExhaustLobeLift);
  SAME(cam.IntakeCam.Lash);
  SAME(cam.IntakeValveLiftAt200);
  SAME(cam.ExhaustValveLiftAt200);
  SAME(valveTables.IntakeLiftTable[20]);
  SAME(valveTables.ExhaustFlowAreaTable[30]);
  SAME(valveTables.IntakeOpenAngle);
  SAME(valveTables.ExhaustOpenAngle);
  SAME(valveTrain.PumpUpRpm);
  SAME(heat.ChamberHeatArea);
  SAME(heat.ChamberSurfaceTemp);
  SAME(start.StartPressurePsi);
  SAME(start.StartTempR);
  SAME(start.StartVolume);
  SAME(start.CollectorWaveTime);
  SAME(cyl.CylMass);
  SAME(runners.RunnerLossCoef[1]);
  SAME(runners.RunnerLossCoefAlt[1]);
  SAME(runners.HelmholtzRpm);
  SAME(runners.TargetIntakeVelocity);
  SAME(carb.PrimaryVenturiDia);
  SAME(carb.SecondaryVenturiDia);
  SAME(carb.PrimaryVenturiArea);
  SAME(carb.VenturiFlowCoef);
  SAME(carb.PowerValveValue);
  SAME(carb.SignalFactor);
  SAME(supercharger.TurbineNozzleArea);
#undef SAME
}

TEST_F(SetupTest, MillimetreEngineGetsTheInchValues) {
  const Variant variants[] = {
      {"the shipped engine", {}},
      {"mechanical lifters",
       {{slot::IntakeProfileType, "5"},
        {slot::IntakeActualLash, ".020"},
        {slot::ExhaustActualLash, ".022"},
        {slot::CalcValveTrainDynamics, "0"}}},
      {"hydraulic without dynamics", {{slot::CalcValveTrainDynamics, "0"}}},
      {"tapered header", {{slot::ExhaustDesign, "1"}, {slot::HeaderSection2Diameter, "1.75"}}},
      {"three header sections",
       {{slot::ExhaustDesign, "3"},
        {slot::HeaderSection2Diameter, "1.625"},
        {slot::HeaderSection2Length, "10"},
        {slot::HeaderSection3Diameter, "1.75"},
        {slot::HeaderSection3Length, "8"},
        {slot::CollectorModel, "2"}}},
      {"tapered runner, wide port",
       {{slot::IntakeRunnerDesign, "1"},
        {slot::IntakeRunnerTaper, "1.5"},
        {slot::IntakePortDiameter, "1.9"}}},
      {"turbocharger", {{slot::SuperchargerType, "3"}, {slot::TurboNozzleDiameter, "1.1"}}},
      {"secondary power valve", {{slot::PowerValve, "9"}}},
  };
  for (const Variant& v : variants) {
    // Both the variant's specs and the conversion change the engine, so a copy is kept to start
    // the next variant from the same texts.
    EngineData original = engine;
    // The variant texts are inch values such as 1.75, so they have to go in before the conversion;
    // set afterwards, they would be read as millimetres.
    for (const auto& [slot, text] : v.specs) Set(slot, text);
    prefs.Prefs[kPrefMetricUnits] = 0;
    ASSERT_TRUE(SetUpPass()) << v.name;
    // M() is read again after the second set-up, so the inch result has to be copied out first.
    // Without the copy the model would be compared with itself.
    const auto inch = std::make_unique<EngineModel>(M());
    // The offset is kept in the run, not in the model, so ExpectSameModel does not cover it. It is
    // a whole number and must match exactly.
    const int inchStart = run->CrankStartOffset;

    ConvertToMillimetres();
    ASSERT_TRUE(SetUpPass()) << v.name;
    ExpectSameModel(*inch, M(), v.name);
    EXPECT_EQ(run->CrankStartOffset, inchStart) << v.name;
    engine = original;
  }
}

TEST_F(SetupTest, MillimetreBoreOf101Point6IsFourInches) {
  ConvertToMillimetres();
  // Shows that the conversion really rewrote the spec: 4 in times 25.4 is 101.6. The comparison of
  // the two set-ups alone would also pass if nothing had been converted.
  ASSERT_EQ(engine.SpecStore[slot::Bore], "101.6");
  ASSERT_TRUE(SetUpPass());
  EXPECT_NEAR(M().crank.Bore, 4, 1e-12);
  // 3.48 in is 88.392 mm. A text rounded to 88.4 would come back as about 3.4803, far outside this
  // bound.
  EXPECT_NEAR(M().crank.Stroke, 3.48, 1e-12);
}

}  // namespace
}  // namespace vm::testing
