// The set-up of each RPM point: the lifter pump-up question, nitrous power,
// the carburettor barrels in use with their plenum tuning, and the spark.
#include "core/sim/run/cycle/setup_fixture.h"
#include "sim/run/cycle/engine_setup.h"

namespace vm::testing {
namespace {

// A passed set-up with a known pump-up speed of 6300 and the preference set to ask, so each test
// starts at its first RPM point.
class PumpUpTest : public SetupTest {
 protected:
  PumpUpTest() {
    prefs.Prefs[kPrefPumpUpLossMode] = 1;  // ask
    EXPECT_TRUE(SetUpPass());
    // Written after the pass, because the pass itself sets one million while valve train dynamics
    // are on. A further pass replaces the 6300 again.
    Mutable().valveTrain.PumpUpRpm = 6300;
  }
  int Questions() const { return static_cast<int>(host.prompter.shown.size()); }
};

TEST_F(PumpUpTest, AskedAbovePumpUpSpeedAndAgainAfterNo) {
  SetUpPoint(6000);
  EXPECT_EQ(Questions(), 0);
  EXPECT_TRUE(host.notices.empty());

  host.prompter.answers = {Answer::No};
  SetUpPoint(6500);
  ASSERT_EQ(Questions(), 1);
  // A reference into the prompter's list; it is used only before the next question is added, which
  // may move the entries.
  const Message& q = host.prompter.shown[0];
  EXPECT_EQ(q.text, "Simulate lifter 'pump-up' at 6500 RPM.");
  EXPECT_EQ(q.title, "Velmora Pro v3.3");
  EXPECT_EQ(q.icon, Icon::Question);
  EXPECT_EQ(q.buttons, Buttons::YesNo);
  ASSERT_EQ(host.notices.size(), 1u);
  // The notice carries the pump-up speed, written with a leading blank, while the question names
  // the speed of the point.
  EXPECT_EQ(host.notices[0], (std::pair<int, std::string>{34, " 6300"}));
  EXPECT_EQ(M().valveTrain.PumpUpActive, 0);

  host.prompter.answers = {Answer::Yes};
  SetUpPoint(7000);
  ASSERT_EQ(Questions(), 2);
  EXPECT_EQ(host.prompter.shown[1].text, "Simulate lifter 'pump-up' at 7000 RPM.");
  EXPECT_EQ(M().valveTrain.PumpUpActive, 1);

  SetUpPoint(7500);  // on for the rest of the pass
  EXPECT_EQ(Questions(), 2);
  EXPECT_EQ(M().valveTrain.PumpUpActive, 1);

  // The next pass starts without pump-up.
  ASSERT_TRUE(models.SetUpPass(*run));
  EXPECT_EQ(M().valveTrain.PumpUpActive, 0);
}

TEST_F(PumpUpTest, AChainRunNeverAsks) {
  // The preference still says ask, so this shows that a chain run overrides it: pump-up goes on
  // silently, without the notice either.
  shell.ChainFlag = 1;
  SetUpPoint(6000);
  EXPECT_EQ(M().valveTrain.PumpUpActive, 0);
  SetUpPoint(6500);
  EXPECT_EQ(Questions(), 0);
  EXPECT_TRUE(host.notices.empty());
  EXPECT_EQ(M().valveTrain.PumpUpActive, 1);
}

TEST_F(PumpUpTest, AlwaysModeSwitchesOnWithoutAsking) {
  prefs.Prefs[kPrefPumpUpLossMode] = 0;
  SetUpPoint(6500);
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(M().valveTrain.PumpUpActive, 1);
}

TEST_F(PumpUpTest, TheSpeedItselfIsNotAbove) {
  prefs.Prefs[kPrefPumpUpLossMode] = 0;
  // The comparison is strict: 6300 at a pump-up speed of 6300 stays off.
  SetUpPoint(6300);
  EXPECT_EQ(M().valveTrain.PumpUpActive, 0);
}

TEST(SetupNitrous, ProgressiveAndStagedPower) {
  NitrousTables progressive;
  // The option selects the scheme: -1 is progressive, 0 is none, and a positive number is the
  // count of stages in use. Any other negative number, such as -3 below, gives no power.
  progressive.NitrousOption = -1;
  progressive.NitrousRpmTable = {3000, 5000, 0, 0};
  progressive.NitrousHpTable = {100, 200, 0, 0};
  NitrousTables staged;
  staged.NitrousOption = 2;
  staged.NitrousRpmTable = {3000, 4500, 6000, 0};
  // Staged entries are running totals, not additions. With option 2 the third stage is ignored, so
  // 7000 RPM still gives 125 and not 225.
  staged.NitrousHpTable = {50, 125, 225, 0};
  NitrousTables none = staged;
  none.NitrousOption = 0;
  // Progressive power starts at the first entry and climbs in a straight line: at 4000 it is 100 +
  // 100 x 1000 / 2000 = 150. Above 5000 it holds at 200, and below 3000 there is none.
  struct Case {
    const NitrousTables* tables;
    double rpm, hp;
  } cases[] = {
      {&progressive, 2500, 0},   {&progressive, 3000, 100}, {&progressive, 4000, 150},
      {&progressive, 5000, 200}, {&progressive, 7000, 200}, {&staged, 2900, 0},
      {&staged, 3000, 50},       {&staged, 4000, 50},       {&staged, 4500, 125},
      {&staged, 7000, 125},  // only two stages in use
      {&none, 5000, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NitrousHpAt(*c.tables, c.rpm), c.hp) << c.rpm;
  NitrousTables odd = staged;
  odd.NitrousOption = -3;
  EXPECT_DOUBLE_EQ(NitrousHpAt(odd, 5000), 0);
  // More stages than the tables hold is a damaged spec, not a read past
  // their end.
  odd.NitrousOption = 5;
  EXPECT_THROW(NitrousHpAt(odd, 5000), ArithmeticFault);
}

TEST_F(SetupTest, NitrousPerPointFromTheSpecs) {
  Set(slot::NitrousOff, "0");
  Set(slot::NitrousSystemType, "0");
  // Half of the full 200 HP is released at the start speed, which gives the 100 expected at 3000.
  Set(slot::NitrousStartPercent, "50");
  Set(slot::NitrousStartRpm, "3000");
  Set(slot::NitrousFullHp, "200");
  Set(slot::NitrousFullOnRpm, "5000");
  ASSERT_TRUE(SetUpPass());
  const double hp[] = {0, 100, 150, 200};
  const int rpm[] = {2500, 3000, 4000, 5000};
  for (int i = 0; i < 4; ++i) {
    SetUpPoint(rpm[i]);
    EXPECT_DOUBLE_EQ(M().point.NitrousHp, hp[i]) << rpm[i];
    // Power is turned into an amount per cylinder and cycle: two revolutions make a cycle and
    // eight cylinders share it. For 150 HP at 4000 RPM this is 150 x 0.067 x 2 / 4000 / 8 x 0.8,
    // about 0.0005.
    EXPECT_DOUBLE_EQ(M().point.NitrousPerCycle, hp[i] * 0.067 * 2 / rpm[i] / 8 * 0.8) << rpm[i];
  }

  Set(slot::NitrousSystemType, "2");
  Set(slot::NitrousStage1Hp, "50");
  Set(slot::NitrousStage1Rpm, "3000");
  // The stage 2 spec is an addition, unlike the table: 50 + 75 gives the 125 expected from 4500
  // on.
  Set(slot::NitrousStage2Hp, "75");
  Set(slot::NitrousStage2Rpm, "4500");
  ASSERT_TRUE(SetUpPass());
  SetUpPoint(2900);
  EXPECT_DOUBLE_EQ(M().point.NitrousHp, 0);
  SetUpPoint(4000);
  EXPECT_DOUBLE_EQ(M().point.NitrousHp, 50);
  SetUpPoint(4500);
  EXPECT_DOUBLE_EQ(M().point.NitrousHp, 125);
}

TEST_F(SetupTest, SecondariesOpenAtTheirSpeedAndTheTuningFollows) {
  ASSERT_TRUE(SetUpPass());
  ASSERT_DOUBLE_EQ(M().carb.SecondaryOpenRpm, 3000);
  // Both references stay bound to the live model, so they show the values left by the latest
  // point.
  const InductionValues& ind = M().induction;
  const CarbMetering& c = M().carb;

  SetUpPoint(2500);
  // Primaries and secondaries are of equal size, so the primaries alone are half of the whole
  // carburettor.
  EXPECT_DOUBLE_EQ(M().point.ActiveCarbArea, 0.5 * ind.CarbArea);
  EXPECT_DOUBLE_EQ(M().point.ActiveCarbCfm, 0.5 * ind.CarbCfm);
  EXPECT_DOUBLE_EQ(M().point.ActiveVenturiArea, c.PrimaryVenturiArea);
  EXPECT_DOUBLE_EQ(M().point.ActiveJetArea, c.PrimaryJetArea);
  EXPECT_DOUBLE_EQ(c.LastCarbArea, 0.5 * ind.CarbArea);
  // Copied by value, because the next point overwrites the tuning and the two have to be compared.
  const IntakeTuning primaries = M().point.PlenumTuning;
  EXPECT_GT(primaries.TuningPeakRpm, 0);

  SetUpPoint(3000);  // exactly at the opening speed counts as open
  EXPECT_DOUBLE_EQ(M().point.ActiveCarbArea, ind.CarbArea);
  EXPECT_DOUBLE_EQ(M().point.ActiveCarbCfm, ind.CarbCfm);
  EXPECT_DOUBLE_EQ(M().point.ActiveVenturiArea, c.PrimaryVenturiArea + c.SecondaryVenturiArea);
  EXPECT_DOUBLE_EQ(M().point.ActiveJetArea, c.PrimaryJetArea + c.SecondaryJetArea);
  EXPECT_DOUBLE_EQ(c.LastCarbArea, ind.CarbArea);
  // A larger open area tunes the plenum to a higher speed.
  EXPECT_GT(M().point.PlenumTuning.TuningPeakRpm, primaries.TuningPeakRpm);
}

TEST_F(SetupTest, TuningIsWorkedOutOnlyWhenTheOpenAreaChanges) {
  ASSERT_TRUE(SetUpPass());
  SetUpPoint(3500);
  const double peak = M().point.PlenumTuning.TuningPeakRpm;
  // A stale result stands until the area in use changes again.
  Mutable().point.PlenumTuning.TuningPeakRpm = -1;
  // Both speeds are above 3000, so the open area matches the last one and the planted -1 is left
  // alone. At 2000 the secondaries close, the area changes and the tuning is computed again.
  SetUpPoint(4000);
  EXPECT_DOUBLE_EQ(M().point.PlenumTuning.TuningPeakRpm, -1);
  SetUpPoint(2000);
  EXPECT_LT(M().point.PlenumTuning.TuningPeakRpm, peak);
  EXPECT_GT(M().point.PlenumTuning.TuningPeakRpm, 0);
}

TEST_F(SetupTest, NoSecondariesMeansOpenAtEveryPoint) {
  Set(slot::HasSecondaryThrottles, "0");
  ASSERT_TRUE(SetUpPass());
  ASSERT_DOUBLE_EQ(M().carb.SecondaryOpenRpm, 0);
  // Well below the shipped opening speed of 3000, where secondaries would still be shut.
  SetUpPoint(1500);
  EXPECT_DOUBLE_EQ(M().point.ActiveCarbArea, M().induction.CarbArea);
}

TEST_F(SetupTest, SparkAdvanceFollowsTheCurve) {
  Set(slot::SparkCurveType, "1");
  Set(slot::SparkAdvance1, "20");
  Set(slot::SparkRpm1, "2000");
  Set(slot::SparkAdvance2, "36");
  Set(slot::SparkRpm2, "4000");
  ASSERT_TRUE(SetUpPass());
  SetUpPoint(3000);
  // Halfway between the two curve points: 20 + 16 x 1000 / 2000 = 28. Past the last point the
  // advance stays at 36 and is not extrapolated.
  EXPECT_DOUBLE_EQ(M().point.SparkAdvance, 28);
  SetUpPoint(5000);
  EXPECT_DOUBLE_EQ(M().point.SparkAdvance, 36);
}

}  // namespace
}  // namespace vm::testing
