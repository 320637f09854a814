// The pass set-up on the shipped current engine (a 350 cubic inch V8 on a
// dual-plane carburettor manifold, 1.5 in headers, hydraulic cam), and the
// derived values that change with single specs.
#include <cmath>

#include "core/sim/run/cycle/setup_fixture.h"
#include "sim/models/burn/combustion_efficiency.h"
#include "sim/run/cycle/engine_setup.h"

namespace vm::testing {
namespace {

// Pins the whole derived model with no spec changed, as the baseline for the tests below that
// alter one spec at a time. A change to the shipped engine file shows up here first.
TEST_F(SetupTest, ShippedEngineGetsItsDerivedValues) {
  ASSERT_TRUE(SetUpPass());
  EXPECT_FALSE(results->Status.Failed());
  // Two prompters are in play: the host's takes the run's questions and the fixture's own takes
  // messages raised by the models. A plain set-up must leave both silent.
  EXPECT_TRUE(host.prompter.shown.empty());
  EXPECT_TRUE(prompter.shown.empty());
  const EngineModel& m = M();

  // Short block: 4.000 x 3.480, rod 5.700, 10:1, leakage choice 1.
  EXPECT_DOUBLE_EQ(m.crank.PistonArea, 4.0 * 4.0 / 4 * 3.14159);
  // The expected values repeat the models' own rounded constants, here 3.14159 and elsewhere
  // 3.1416 or 0.7854. EXPECT_DOUBLE_EQ allows only a few units in the last place, so swapping one
  // for a more exact pi makes these checks fail.
  EXPECT_DOUBLE_EQ(m.crank.SweptVolume, m.crank.PistonArea * 3.48);
  // The crank radius is half the stroke, 3.48 / 2 = 1.74, which gives about 0.305 here and 3.276
  // for the inverse.
  EXPECT_DOUBLE_EQ(m.crank.CrankRodRatio, 1.74 / 5.7);
  EXPECT_DOUBLE_EQ(m.crank.RodCrankRatio, 5.7 / 1.74);
  EXPECT_DOUBLE_EQ(m.crank.LeakArea, 0.7854 * 0.04 * 0.04);  // bore / (2 x 50)
  EXPECT_DOUBLE_EQ(m.crank.PistonTopFactor, 0);
  EXPECT_DOUBLE_EQ(m.crank.BlowByConstant, m.crank.SweptVolume * 0.03 * 4.42e-5);

  // Exhaust: one 1.600 valve, port 1.430 x 3.5, plain 1.5 x 32 header,
  // 600 CFM system, simple collector.
  EXPECT_EQ(m.exhaust.ExhaustValves, 1);
  EXPECT_EQ(m.exhaust.ExhaustPorts, 1);
  EXPECT_DOUBLE_EQ(m.exhaust.HeaderDiameter, 1.5);
  EXPECT_DOUBLE_EQ(m.exhaust.HeaderLength, 32);
  EXPECT_DOUBLE_EQ(m.exhaust.HeaderTaper, 0);
  // Port and header lengths add up: 3.5 + 32.
  EXPECT_DOUBLE_EQ(m.exhaust.ExhaustPathLength, 35.5);
  // A mean area weighted by length: port and header volumes are summed and divided by the whole
  // path. That is 0.7854 x (7.157 + 72) / 35.5, about 1.751, and the equivalent diameter is that
  // of a circle with this area, about 1.493.
  const double exhaustArea = 0.7854 * (1.43 * 1.43 * 3.5 + 1.5 * 1.5 * 32) / 35.5;
  EXPECT_DOUBLE_EQ(m.exhaust.ExhaustMeanArea, exhaustArea);
  EXPECT_DOUBLE_EQ(m.exhaust.ExhaustEquivDiameter, 2 * std::sqrt(exhaustArea / 3.1416));
  // The restriction falls with the square of the rated flow: 600 CFM gives about 0.042, and half
  // the flow would give four times as much.
  EXPECT_DOUBLE_EQ(m.exhaust.ExhaustRestriction, 15115.0 / (600.0 * 600.0));
  EXPECT_DOUBLE_EQ(m.exhaust.ExhaustSingleFlowCoef, 0);  // the flow table is used
  EXPECT_DOUBLE_EQ(m.flowFactors.ExhaustFlowFactor, 1);

  // Intake: 1.700 x 5.5 port, 1.750 x 6 runner with coefficient 1.2.
  EXPECT_DOUBLE_EQ(m.intake.IntakePortArea, 0.7854 * 1.7 * 1.7);
  // Comes to 1.5, the flow value that the runner loss checks in the induction tests rely on.
  EXPECT_DOUBLE_EQ(m.intake.RunnerFlowValue, 1.2 * 1.25);
  EXPECT_DOUBLE_EQ(m.intake.IntakeLength, 11.5);
  EXPECT_DOUBLE_EQ(m.intake.MeanRunnerDiameter, 1.75);
  EXPECT_DOUBLE_EQ(m.intake.RunnerPortEndDia, 1.75);
  // The same length weighting as on the exhaust side: 0.7854 x (15.895 + 18.375) / 11.5, about
  // 2.34.
  EXPECT_DOUBLE_EQ(m.intake.MeanIntakeArea, 0.7854 * (1.7 * 1.7 * 5.5 + 1.75 * 1.75 * 6) / 11.5);
  EXPECT_DOUBLE_EQ(m.intake.IntakeSingleFlowCoef, 0);

  // Dual-plane carburettor manifold: code 1, four cylinders a plenum.
  EXPECT_EQ(m.induction.ManifoldCode, 1);
  EXPECT_EQ(m.induction.FuelInjected, 0);
  EXPECT_EQ(m.induction.IntakeHeatCode, 1);
  EXPECT_DOUBLE_EQ(m.induction.CylindersPerPlenum, 4);
  EXPECT_DOUBLE_EQ(m.induction.PlenumGroups, 2);
  EXPECT_DOUBLE_EQ(m.induction.PlenumPulseInterval, 180);

  // Hydraulic cam 224/234 on 106/114: lashes 0.006, events from the
  // centerlines.
  EXPECT_DOUBLE_EQ(m.cam.IntakeLash, 0.006);
  EXPECT_DOUBLE_EQ(m.cam.ExhaustLash, 0.006);
  // Half the duration sits on each side of the lobe centerline. Intake: 112 - 106 = 6 before top
  // centre and 112 + 106 - 180 = 38 after bottom centre. Exhaust: 117 - 114 = 3 after top centre
  // and 117 + 114 - 180 = 51 before bottom centre.
  EXPECT_DOUBLE_EQ(m.cam.IntakeOpening, 6);
  EXPECT_DOUBLE_EQ(m.cam.IntakeClosing, 38);
  EXPECT_DOUBLE_EQ(m.cam.ExhaustClosing, 3);
  EXPECT_DOUBLE_EQ(m.cam.ExhaustOpening, 51);
  EXPECT_DOUBLE_EQ(m.cam.AdvertisedLiftThreshold, 0.003);
  EXPECT_EQ(m.cam.CalcValveTrainDynamics, 1);

  // Collector pulses of a V8, wall temperature from the 180 F coolant.
  EXPECT_EQ(m.start.CollectorPulseInterval, 180);
  EXPECT_DOUBLE_EQ(m.exhaust.CollectorLen, 12);
  // Four collector lengths of 12 over a speed of 18000, about 0.00267.
  EXPECT_DOUBLE_EQ(m.start.CollectorWaveTime, 4 * 12.0 / 18000);
  // 0.9 x 180 + 540 = 702, scaled to about 390. The model keeps the temperature as a float, so the
  // expected value is cast and compared at float precision.
  EXPECT_FLOAT_EQ(m.heat.CylWallTemp, static_cast<float>((0.9 * 180 + 540) * 0.55555));
  EXPECT_EQ(m.heat.WallTempStart, m.heat.CylWallTemp);

  // The cycle starts just after the exhaust opens.
  EXPECT_EQ(m.start.CompressionStartOffset,
            CompressionStartOffsetFor(m.valveTables.IntakeCloseAngle, 2));
  // The expected offset is computed from the model's own valve event, so this checks the wiring
  // only; the SetupOffsets tests pin the figures themselves.
  EXPECT_EQ(run->CrankStartOffset, CrankStartOffsetFor(m.valveTables.ExhaustOpenAngle, 2));
  EXPECT_EQ(run->CrankStep, 2);
  // No cycle has run yet, so the convergence check starts from the estimated air mass, which at
  // this stage is nothing but the fresh charge.
  EXPECT_DOUBLE_EQ(run->convergence.AirMass, m.start.AirMassPerCycle);
  EXPECT_DOUBLE_EQ(m.start.AirMassPerCycle, m.start.FreshChargeMass);
  EXPECT_FLOAT_EQ(m.cyl.ResidualFraction, 1);
  EXPECT_FLOAT_EQ(m.cyl.BurnRateFactor, 1);
  EXPECT_GT(m.cyl.CylMass, 0);
  // The divisor turns psi into dynes per square centimetre: 14.7 psi becomes about 1.01 million.
  // Against numbers of that size a tolerance of 1 is about one part in a million.
  EXPECT_NEAR(m.cyl.CylPressure, m.start.StartPressurePsi / 1.4505e-05, 1);

  // Runner losses and tuning: code 1 loss base 0.5 for one port.
  EXPECT_DOUBLE_EQ(m.runners.RunnerLossCoef[2], (0.2 + 0.65 / 1.5) * 0.1);
  EXPECT_DOUBLE_EQ(m.runners.RunnerLossCoefAlt[2], m.runners.RunnerLossCoef[2]);
  // 0.5 x 5.5 / 7 = 0.3929, which gives a coefficient of about 0.4045.
  EXPECT_DOUBLE_EQ(m.runners.RunnerLossCoef[1], 0.15 + 0.1 / (0.5 * 5.5 / 7));
  // The target falls as the intake gets longer: at 11.5 it is 200 + 48.96, about 248.96.
  EXPECT_DOUBLE_EQ(m.runners.TargetIntakeVelocity, 200 + 563 / 11.5);

  // Carburettor: two primaries and two secondaries of 1.375, power valve
  // choice 5.
  EXPECT_DOUBLE_EQ(m.carb.PrimaryVenturis, 2);
  EXPECT_DOUBLE_EQ(m.carb.SecondaryVenturiRatio, 1);
  // The total area of the two primary jets is divided by the two plenum groups of the dual-plane
  // manifold, as is the venturi area below.
  EXPECT_DOUBLE_EQ(m.carb.PrimaryJetArea, 2 * 3.1416 / 4 * 0.07 * 0.07 / 2);
  EXPECT_DOUBLE_EQ(m.carb.PrimaryVenturiArea, 2 * 3.1416 / 4 * 1.375 * 1.375 / 2);
  // The text comes from the choice list that the fixture's constructor copies into the home
  // folder; without that copy there would be nothing to read. A "Pri Only" entry leaves the
  // secondary value at 0.
  EXPECT_EQ(m.carb.PowerValveText, ".08 in Channels, Pri Only");
  EXPECT_DOUBLE_EQ(m.carb.PowerValveValue, 0.08);
  EXPECT_DOUBLE_EQ(m.carb.PowerValveSecondary, 0);
  EXPECT_DOUBLE_EQ(m.carb.FuelStartSignal, 0.7);
  EXPECT_LE(m.carb.SignalFactor, 1);
  EXPECT_EQ(m.supercharger.SuperchargerKind, "N");
  EXPECT_EQ(m.supercharger.ThrottleLocationCode, "B");

  // The ducts are laid out for the cycle.
  EXPECT_GT(ducts->DuctCellCount[kIntakeDuct], 0);
  EXPECT_GT(ducts->DuctCellCount[kExhaustDuct], 0);
}

TEST_F(SetupTest, VolumeTableHoldsClearanceToFullStrokeOnEvenDegrees) {
  ASSERT_TRUE(SetUpPass());
  const CrankGeometry& g = M().crank;
  // Compression ratio is (swept + clearance) / clearance, so at 10:1 the clearance is a ninth of
  // the swept volume, about 4.86.
  const double clearance = g.SweptVolume / 9;
  EXPECT_DOUBLE_EQ(g.ClearanceVolume, clearance);
  EXPECT_DOUBLE_EQ(g.CylinderVolumeTable[0], clearance);
  // Index 180 is bottom centre, where the whole stroke is added. The looser tolerance is needed
  // because this line uses 0.7854 and the swept volume uses 3.14159 / 4, which differ by about
  // 0.00014 over this cylinder.
  EXPECT_NEAR(g.CylinderVolumeTable[180], clearance + 3.48 * 0.7854 * 16, 1e-3);
  // The cycle steps two degrees at a time, so only even entries are filled. Code that reads the
  // tables with an odd crank angle would get a volume of zero.
  for (int i = 1; i < kCrankTableSize; i += 2) {
    EXPECT_EQ(g.CylinderVolumeTable[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(g.WallAreaTable[static_cast<size_t>(i)], 0) << i;
  }
  // Volume must grow strictly from top to bottom centre; a repeated or falling entry would mean a
  // wrong geometry step.
  for (int i = 2; i < kCrankTableSize; i += 2)
    EXPECT_GT(g.CylinderVolumeTable[static_cast<size_t>(i)],
              g.CylinderVolumeTable[static_cast<size_t>(i - 2)])
        << i;
  // At top centre the wall is a band as high as the clearance, around the 4 in bore; 6.45 turns
  // square inches into square centimetres.
  EXPECT_DOUBLE_EQ(g.WallAreaTable[0], 4 * 3.1416 * g.ClearanceHeight * 6.45);
}

TEST(SetupOffsets, CompressionStartOffsetByIntakeClosing) {
  // The offset is 720 minus the closing angle, rounded up to the two-degree step and held between
  // 20 and 160. Closing at 699 leaves 21, which becomes 22; 710 leaves 10 and is raised to 20; 500
  // leaves 220 and is cut to 160.
  struct Case {
    int closing, offset;
  } cases[] = {{710, 20}, {700, 20}, {699, 22}, {617, 104}, {560, 160}, {500, 160}};
  for (const Case& c : cases)
    EXPECT_EQ(CompressionStartOffsetFor(c.closing, 2), c.offset) << c.closing;
}

TEST(SetupOffsets, CrankStartOffsetByExhaustOpeningStaysInTheTables) {
  // Here it is 180 minus the opening angle, rounded up to an even degree and held between 2 and
  // 180. Opening at 109 leaves 71, which becomes 72; 250 would go negative and is raised to 2; -1
  // would give 181 and is cut to 180.
  struct Case {
    int opening, offset;
  } cases[] = {{109, 72}, {108, 72}, {88, 92},  {178, 2},  {180, 2},
               {250, 2},  {0, 180},  {-1, 180}, {-40, 180}};
  for (const Case& c : cases) EXPECT_EQ(CrankStartOffsetFor(c.opening, 2), c.offset) << c.opening;
}

TEST_F(SetupTest, CollectorPulseIntervalByCylinderCount) {
  // The interval is 720 degrees divided by the pulses that meet in one collector: four for the V8
  // and the four-cylinder, three for the six, one for the single.
  struct Case {
    const char* cylinders;
    int interval;
  } cases[] = {{"8", 180}, {"6", 240}, {"4", 180}, {"1", 720}};
  for (const Case& c : cases) {
    Set(slot::CylinderCount, c.cylinders);
    ASSERT_TRUE(SetUpPass()) << c.cylinders;
    EXPECT_EQ(M().start.CollectorPulseInterval, c.interval) << c.cylinders;
  }
}

TEST_F(SetupTest, CollectorModelZeroLeavesTheCollectorTiming) {
  Set(slot::CollectorModel, "0");
  ASSERT_TRUE(SetUpPass());
  EXPECT_EQ(M().start.CollectorPulseInterval, 0);
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorLen, 0);
}

// The limit applies after the factor 1.25, so a coefficient below 3 can still reach it. The second
// pass shows that values under the limit go through unchanged.
TEST_F(SetupTest, RunnerFlowValueIsLimitedToThree) {
  Set(slot::IntakeRunnerFlowCoef, "2.5");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().intake.RunnerFlowValue, 3);  // 2.5 x 1.25 = 3.125
  Set(slot::IntakeRunnerFlowCoef, "2.0");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().intake.RunnerFlowValue, 2.5);
}

TEST_F(SetupTest, SingleFlowCoefficientsOnlyWhenSwitchedOn) {
  ASSERT_TRUE(SetUpPass());
  // Zero is how the model marks that the flow table is in use, so a stored coefficient must not
  // show until its switch is on.
  EXPECT_DOUBLE_EQ(M().intake.IntakeSingleFlowCoef, 0);
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustSingleFlowCoef, 0);
  Set(slot::IntakeUseSingleFlowCoef, "1");
  Set(slot::ExhaustUseSingleFlowCoef, "1");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().intake.IntakeSingleFlowCoef, 0.52);
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustSingleFlowCoef, 0.45);
}

TEST_F(SetupTest, AntiReversionSetsTheFlowFactors) {
  Set(slot::IntakeAntiReversion, "20");
  Set(slot::ExhaustAntiReversion, "35");
  ASSERT_TRUE(SetUpPass());
  // The spec is a percentage taken off the full flow: 20 leaves 0.8 and 35 leaves 0.65.
  EXPECT_DOUBLE_EQ(M().flowFactors.IntakeFlowFactor, 0.8);
  EXPECT_DOUBLE_EQ(M().flowFactors.ExhaustFlowFactor, 0.65);
  EXPECT_GE(M().flowFactors.ExhaustFlowExponent, 1);
  EXPECT_LE(M().flowFactors.ExhaustFlowExponent, 1.2);
}

TEST_F(SetupTest, OpenHeadersIgnoreTheExhaustSystemRating) {
  Set(slot::OpenHeaders, "1");
  // Chosen to differ from the shipped 600, so a rating that leaked through would show. Open
  // headers use 100000 CFM instead, which leaves a restriction of about 0.0000015 against 0.168
  // for 300 CFM.
  Set(slot::ExhaustSystemCfm, "300");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustRestriction, 15115 / (100000.0 * 100000.0));
  // The switch is read by its value, as the printed specs and the check
  // before a run read it: " 1" is open headers too, and only 1 is.
  Set(slot::OpenHeaders, " 1");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustRestriction, 15115 / (100000.0 * 100000.0));
  Set(slot::OpenHeaders, "2");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustRestriction, 15115 / (300.0 * 300.0));
}

TEST_F(SetupTest, LashesByProfileType) {
  Set(slot::IntakeActualLash, ".022");
  Set(slot::ExhaustActualLash, ".024");
  struct Case {
    const char* profile;
    double intakeLash, exhaustLash;
  } cases[] = {{"0", 0.006, 0.006}, {"3", 0.006, 0.006}, {"4", 0.022, 0.024}, {"6", 0.022, 0.024}};
  for (const Case& c : cases) {
    // Only the intake profile is changed, yet both lashes follow it. Types "0" and "3" ignore the
    // entered lashes and use a fixed 0.006; "4" and "6" take each side's own figure.
    Set(slot::IntakeProfileType, c.profile);
    ASSERT_TRUE(SetUpPass()) << c.profile;
    EXPECT_DOUBLE_EQ(M().cam.IntakeLash, c.intakeLash) << c.profile;
    EXPECT_DOUBLE_EQ(M().cam.ExhaustLash, c.exhaustLash) << c.profile;
  }
}

TEST_F(SetupTest, RepeatabilityAndLiftThresholdFromThePreferences) {
  // Each level up buys accuracy with ten more cycles, a tighter tolerance and a shorter time step.
  // Level 7 is out of range and gets the values of level 2, the highest.
  struct Case {
    int level;
    double tolerance;
    int maxCycles;
    double timeStepFactor;
  } cases[] = {{0, 0.005, 13, 1}, {1, 0.004, 23, 0.75}, {2, 0.003, 33, 0.5}, {7, 0.003, 33, 0.5}};
  for (const Case& c : cases) {
    prefs.Prefs[kPrefCalcRepeatability] = c.level;
    // One number drives two unrelated preferences to save a second loop. The lift threshold knows
    // only two values: 0.003 for index 0 and 0.0005 for the others tried.
    prefs.Prefs[kPrefAdvertisedLiftIndex] = c.level;
    ASSERT_TRUE(SetUpPass());
    EXPECT_DOUBLE_EQ(run->repeatability.ConvergenceTolerance, c.tolerance) << c.level;
    EXPECT_EQ(run->repeatability.MaxCycles, c.maxCycles) << c.level;
    EXPECT_DOUBLE_EQ(run->repeatability.TimeStepFactor, c.timeStepFactor) << c.level;
    EXPECT_DOUBLE_EQ(M().cam.AdvertisedLiftThreshold, c.level == 0 ? 0.003 : 0.0005) << c.level;
  }
}

TEST_F(SetupTest, HeaderDesigns) {
  Set(slot::HeaderSection2Diameter, "1.625");
  Set(slot::HeaderSection2Length, "10");
  Set(slot::HeaderSection3Diameter, "1.75");
  Set(slot::HeaderSection3Length, "8");
  // Stepped designs add their sections to the 32 primary: 42 for two sections and 50 for three.
  // The header diameter is then that of the last section, while the primary diameter stays at 1.5
  // throughout.
  struct Case {
    const char* design;
    double diameter, length, step1Length, step2Length, taper;
  } cases[] = {
      {"0", 1.5, 32, 0, 0, 0},
      {"1", 1.5, 32, 0, 0, std::atan(0.125 / 32)},
      {"2", 1.625, 42, 10, 0, 0},
      {"3", 1.75, 50, 10, 8, 0},
  };
  // Sections 2 and 3 are filled in for every case, so designs "0" and "1" also prove that leftover
  // section specs are ignored.
  for (const Case& c : cases) {
    Set(slot::ExhaustDesign, c.design);
    ASSERT_TRUE(SetUpPass()) << c.design;
    const ExhaustGeometry& x = M().exhaust;
    EXPECT_DOUBLE_EQ(x.HeaderDiameter, c.diameter) << c.design;
    EXPECT_DOUBLE_EQ(x.HeaderLength, c.length) << c.design;
    EXPECT_DOUBLE_EQ(x.HeaderSection2Length, c.step1Length) << c.design;
    EXPECT_DOUBLE_EQ(x.HeaderSection3Length, c.step2Length) << c.design;
    EXPECT_DOUBLE_EQ(x.HeaderTaper, c.taper) << c.design;
    EXPECT_DOUBLE_EQ(x.HeaderPrimaryDiameter, 1.5) << c.design;
  }
}

TEST_F(SetupTest, DetailedCollectorKeepsItsSizeAndTaper) {
  Set(slot::CollectorModel, "2");
  Set(slot::CollectorTaper, "4");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorLen, 12);
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorDia, 3);
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorTaper, 4);
  // The taper spec is still 4 and the diameter spec still 3, so the results of 0 and 1 come from
  // the simpler model setting them aside. Only the length is shared by both models.
  Set(slot::CollectorModel, "1");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorDia, 1);
  EXPECT_DOUBLE_EQ(M().exhaust.CollectorTaper, 0);
}

TEST_F(SetupTest, TaperedRunnerWidensTowardThePort) {
  Set(slot::IntakeRunnerDesign, "1");
  Set(slot::IntakeRunnerTaper, "2");
  ASSERT_TRUE(SetUpPass());
  // The taper is in degrees and 0.01743 is the models' rounded radians per degree. Over the length
  // of 6 the runner widens by about 0.209, so the port end is 1.959 and the mean, with half the
  // widening, 1.855.
  const double widening = 6 * std::tan(2 * 0.01743);
  EXPECT_DOUBLE_EQ(M().intake.RunnerTaper, 2);
  EXPECT_DOUBLE_EQ(M().intake.RunnerPortEndDia, 1.75 + widening);
  EXPECT_DOUBLE_EQ(M().intake.MeanRunnerDiameter, 1.75 + widening / 2);
  // The taper spec keeps its 2; the straight design alone must bring the taper back to 0.
  Set(slot::IntakeRunnerDesign, "0");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().intake.RunnerTaper, 0);
}

TEST_F(SetupTest, ShortBlockChoices) {
  // The leak is a round hole whose diameter is the 4 in bore over 50, 100 or 150 for choices "0"
  // to "2", and choice "3" seals the cylinder. Choice "1" is the shipped one, checked above.
  struct Case {
    const char* pistonTop;
    const char* leakage;
    double topFactor, leakDiameter;
  } cases[] = {{"0", "0", 0, 4.0 / 50}, {"1", "2", 1, 4.0 / 150}, {"2", "3", 0.01, 0}};
  for (const Case& c : cases) {
    Set(slot::PistonTop, c.pistonTop);
    Set(slot::CylinderLeakage, c.leakage);
    ASSERT_TRUE(SetUpPass());
    EXPECT_DOUBLE_EQ(M().crank.PistonTopFactor, c.topFactor) << c.pistonTop;
    EXPECT_DOUBLE_EQ(M().crank.LeakArea, 0.7854 * c.leakDiameter * c.leakDiameter) << c.leakage;
  }
}

TEST_F(SetupTest, BurnEfficiencyFollowsTheMixtureAndTheChamberAndFallsAboveItsCompression) {
  // Petrol at best power, a fuel-air ratio of 0.08 against 0.068
  // stoichiometric: the oxygen-limited heat less the rich mixture's loss.
  ASSERT_TRUE(SetUpPass());
  const double base = M().burn.ChamberBurnEfficiency;
  // The ratio is 1.176, which is rich, and the efficiency comes to about 0.961.
  const double rich = CombustionEfficiency(0.08 / 0.068);
  EXPECT_DOUBLE_EQ(M().heat.BurnEfficiency, rich);  // 10:1 is below the threshold
  prefs.Prefs[kPrefOldCalcMatch] = 1;  // the old calculation: the chamber's figure
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().heat.BurnEfficiency, base);
  // An extreme ratio, far over any threshold near 10:1, so the compression loss must show in the
  // old calculation too.
  Set(slot::CompressionRatio, "30");
  ASSERT_TRUE(SetUpPass());
  EXPECT_LT(M().heat.BurnEfficiency, base);

  // The open chamber (efficiency 0.87) releases that share of what the
  // closed wedge (0.93) does, and has its own, lower threshold: 10:1 is
  // already above it.
  Set(slot::ChamberDesign, "3");
  Set(slot::CompressionRatio, "10");
  prefs.Prefs[kPrefOldCalcMatch] = 0;
  ASSERT_TRUE(SetUpPass());
  // Makes sure the choice really selects the 0.87 chamber before the long formula below depends on
  // it.
  ASSERT_DOUBLE_EQ(M().burn.ChamberBurnEfficiency, 0.87);
  const double Vd = M().crank.SweptVolume;
  // The threshold depends on cylinder size. With a swept volume of about 43.73 it is 8.78, so 10:1
  // lies 1.22 above it.
  const double threshold = 4 + 1.5 * (0.0975 * Vd - 0.000562 * Vd * Vd);
  // The chamber share is taken relative to the closed wedge: 0.961 x 0.87 / 0.93 is about 0.899.
  // The compression loss, sin(0.02 x 1.22) or about 0.024, is subtracted afterwards and leaves
  // about 0.875.
  EXPECT_DOUBLE_EQ(M().heat.BurnEfficiency, rich * 0.87 / 0.93 - std::sin(0.02 * (10 - threshold)));

  // The pent-roof chamber (0.9) burns 10:1 cleanly.
  Set(slot::ChamberDesign, "2");
  ASSERT_TRUE(SetUpPass());
  // No sine term here, since 10:1 does not reach this chamber's threshold; the result is about
  // 0.930.
  EXPECT_DOUBLE_EQ(M().heat.BurnEfficiency, rich * 0.9 / 0.93);
}

TEST(CombustionEfficiencyTest, LeanReleasesItsFuelRichIsHeldByItsOxygen) {
  // Up to phi 1 the points follow 0.97 x phi, so 0.5 gives 0.485. Beyond it they drop by 0.05 for
  // each unit of phi: 1.2 loses 0.01 and 1.5 loses 0.025. Both branches meet at 0.97.
  struct Case {
    double phi, efficiency;
  } cases[] = {{0, 0}, {0.5, 0.485}, {1, 0.97}, {1.2, 0.96}, {1.5, 0.945}};
  for (const Case& c : cases) EXPECT_NEAR(CombustionEfficiency(c.phi), c.efficiency, 1e-12) << c.phi;
}

TEST_F(SetupTest, FrictionOfEachSideFromItsOwnSeatedForce) {
  ASSERT_TRUE(SetUpPass());
  const ValveTrainValues& vt = M().valveTrain;
  EXPECT_DOUBLE_EQ(vt.DampingCoef, 0.1);
  // Each side is compared with its own spring force, so a mix-up between intake and exhaust fails
  // as soon as the two forces differ.
  EXPECT_DOUBLE_EQ(vt.IntakeFrictionForce, 0.1 * vt.Inputs.Intake.SeatedForce);
  EXPECT_DOUBLE_EQ(vt.ExhaustFrictionForce, 0.1 * vt.Inputs.Exhaust.SeatedForce);
}

TEST_F(SetupTest, PumpUpSpeedOnlyForHydraulicLiftersWithoutDynamics) {
  ASSERT_TRUE(SetUpPass());
  // One million RPM is out of reach of any run and so means that pump-up never sets in.
  EXPECT_DOUBLE_EQ(M().valveTrain.PumpUpRpm, 1000000);  // dynamics on
  Set(slot::CalcValveTrainDynamics, "0");
  ASSERT_TRUE(SetUpPass());
  const double base = M().valveTrain.PumpUpBaseRpm;
  // The base speed comes from the valve train data, so only a plausible range is checked; the
  // exact relation follows in the next check.
  EXPECT_GT(base, 3000);
  EXPECT_LT(base, 20000);
  EXPECT_DOUBLE_EQ(M().valveTrain.PumpUpRpm, base * 1.06);  // profile choice 1
  EXPECT_EQ(M().valveTrain.PumpUpActive, 0);
  // Dynamics stay off, so the return to one million comes from the profile type alone.
  Set(slot::IntakeProfileType, "4");
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().valveTrain.PumpUpRpm, 1000000);
}

TEST_F(SetupTest, PowerValveChoiceAndItsSecondaries) {
  Set(slot::PowerValve, "9");
  ASSERT_TRUE(SetUpPass());
  EXPECT_EQ(M().carb.PowerValveText, ".07 in Channels, Pri+Sec");
  EXPECT_DOUBLE_EQ(M().carb.PowerValveValue, 0.07);
  // A "Pri+Sec" entry gives the secondaries the same value as the primaries.
  EXPECT_DOUBLE_EQ(M().carb.PowerValveSecondary, 0.07);
  // No power valve chosen: the next pass keeps the last one's values.
  Set(slot::PowerValve, "0");
  // Calls the models directly, because the fixture's SetUpPass first resets the simulation state
  // and would clear the very values that have to carry over between passes.
  ASSERT_TRUE(models.SetUpPass(*run));
  EXPECT_EQ(M().carb.PowerValveText, ".07 in Channels, Pri+Sec");
  EXPECT_DOUBLE_EQ(M().carb.PowerValveValue, 0.07);
  // A new run starts without one.
  ASSERT_TRUE(SetUpPass());
  EXPECT_EQ(M().carb.PowerValveText, "");
  EXPECT_DOUBLE_EQ(M().carb.PowerValveValue, 0);
}

}  // namespace
}  // namespace vm::testing
