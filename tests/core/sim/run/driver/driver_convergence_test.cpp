/*
 * Plays scripted air masses and works into TestConvergence and checks when an RPM point ends, with
 * what error, and what becomes of the two values. RunPoint takes a point through all its cycles
 * from a reset state. Other tests fill the history in ConvergenceState by hand and make a single
 * call, which reaches a late cycle directly. The state carries over from call to call, so each
 * case builds its own. The last test covers the texts that list points with unreliable results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/guarded.h"
#include "sim/run/chain/chain_step.h"
#include "sim/run/driver/convergence_test.h"

namespace vm {
namespace {

// What RunPoint saw when the point ended. If it never ends, the verdict stays Repeat with 100
// cycles, which no test expects.
struct Outcome {
  CycleVerdict verdict = CycleVerdict::Repeat;
  int cycles = 0;
  double calcError = 0;
  double work = 0;
};

// Feeds cycle k the air mass x(k) and work w(k) until the test ends the point.
template <class X, class W>
Outcome RunPoint(int level, X x, W w) {
  const RepeatabilitySettings settings = RepeatabilityFor(level);
  ConvergenceState s;
  // The estimate is put in before the reset. It equals the first value of the air scripts used
  // here, so the first cycle brings no jump.
  s.AirMass = 0.002;
  ResetConvergence(s);
  Outcome out;
  // The cap lies well above the 35 cycles of the longest expected case, so a test that never ends
  // a point fails instead of hanging.
  for (int k = 0; k < 100; ++k) {
    // The script overwrites whatever air mass the last call left in the state. A corrected value
    // therefore lives on only in the history, and the script does not react to it.
    s.AirMass = x(k);
    // Needs to be a variable: TestConvergence may replace it, and on convergence it holds the mean
    // of the recent works.
    double work = w(k);
    out.verdict = TestConvergence(s, settings, work);
    out.cycles = k + 1;
    if (out.verdict != CycleVerdict::Repeat) {
      out.calcError = s.PointCalcError;
      out.work = work;
      return out;
    }
  }
  return out;
}

TEST(DriverConvergence, RepeatabilityLevels) {
  struct Row { int pref; int level; double tolerance; int maxCycles; double factor; };
  // A preference above the highest level is taken as the highest: 7 gives level 2 and its
  // settings.
  const Row rows[] = {{0, 0, 0.005, 13, 1}, {1, 1, 0.004, 23, 0.75}, {2, 2, 0.003, 33, 0.5},
                      {7, 2, 0.003, 33, 0.5}};
  for (const Row& r : rows) {
    const auto s = RepeatabilityFor(r.pref);
    EXPECT_EQ(s.Level, r.level);
    EXPECT_EQ(s.ConvergenceTolerance, r.tolerance);
    EXPECT_EQ(s.MaxCycles, r.maxCycles);
    EXPECT_EQ(s.TimeStepFactor, r.factor);
  }
}

TEST(DriverConvergence, ScriptedSequencesGiveTheirCycleCountsAndErrors) {
  const auto steady = [](int) { return 0.002; };
  const auto work = [](int) { return 1000.0; };
  // 1 % more air every cycle: beyond every tolerance, within every step limit.
  const auto drifting = [](int k) { return 0.002 * std::pow(1.01, k); };
  // The work alternates 10 % apart: the air settles, the work never does.
  const auto seesaw = [](int k) { return k % 2 ? 1100.0 : 1000.0; };
  // Reaches its final value on the fourth cycle; two equal cycles later it is settled.
  const auto late = [](int k) { return k < 3 ? 0.002 * (1 + 0.01 * k) : 0.00206; };
  // Giving up comes two cycles after MaxCycles: 13, 23 and 33 become 15, 25 and 35. The error is
  // then half the last change in percent plus 0.5, so a 1 % drift gives 1.0 and steady air 0.5.
  struct Row { const char* name; int level; std::function<double(int)> x, w;
               CycleVerdict verdict; int cycles; double calcError; };
  const std::vector<Row> rows = {
      {"steady converges on the third cycle", 0, steady, work, CycleVerdict::Converged, 3, 0},
      {"steady, higher", 1, steady, work, CycleVerdict::Converged, 3, 0},
      {"steady, highest", 2, steady, work, CycleVerdict::Converged, 3, 0},
      {"settling late", 0, late, work, CycleVerdict::Converged, 6, 0},
      {"drift, standard", 0, drifting, work, CycleVerdict::GaveUp, 15, 1.0},
      {"drift, higher", 1, drifting, work, CycleVerdict::GaveUp, 25, 1.0},
      {"drift, highest", 2, drifting, work, CycleVerdict::GaveUp, 35, 1.0},
      {"work never settles", 0, steady, seesaw, CycleVerdict::GaveUp, 15, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Outcome out = RunPoint(r.level, r.x, r.w);
    EXPECT_EQ(out.verdict, r.verdict);
    EXPECT_EQ(out.cycles, r.cycles);
    EXPECT_NEAR(out.calcError, r.calcError, 1e-9);
  }
}

// The mean takes in two, three or four works by level: 1000.5, 1000.33 and 1000.25. The highest
// level needs four after only three cycles, so a history slot left at zero would show up here.
TEST(DriverConvergence, ConvergedWorkIsAveragedOverTheLevelsHistory) {
  // Works 1000 until the last cycle's 1001: within every tolerance.
  auto w = [](int k) { return k < 2 ? 1000.0 : 1001.0; };
  auto x = [](int) { return 0.002; };
  EXPECT_DOUBLE_EQ(RunPoint(0, x, w).work, (1000.0 + 1001.0) / 2);
  EXPECT_DOUBLE_EQ(RunPoint(1, x, w).work, (1000.0 + 1000.0 + 1001.0) / 3);
  EXPECT_DOUBLE_EQ(RunPoint(2, x, w).work, (1000.0 + 1000.0 + 1000.0 + 1001.0) / 4);
}

TEST(DriverConvergence, StandardComparesTheWorkWithTheLastTwoCyclesOnly) {
  // Cycle 1's work is far off; by cycle 4 it has left the two-cycle history
  // of Standard but not the three-cycle one of Higher.
  auto x = [](int) { return 0.002; };
  auto w = [](int k) { return k == 0 ? 500.0 : 1000.0; };
  // On cycle 3 Standard holds 1000 against cycle 2's 1000 and is done. Higher still sees the 500
  // of cycle 1 there and needs one cycle more.
  EXPECT_EQ(RunPoint(0, x, w).cycles, 3);
  EXPECT_EQ(RunPoint(1, x, w).cycles, 4);
}

// The new 0.002 and the previous 0.00202 average to 0.00201. That mean, not the raw value, enters
// the history, and the old AirMass1 moves down to AirMass2.
TEST(DriverConvergence, AnOscillatingAirMassIsReplacedByTheMeanOfTheLastTwo) {
  const auto settings = RepeatabilityFor(0);
  ConvergenceState s;
  s.AirMass1 = 0.00202;
  s.AirMass2 = 0.002;
  s.CycleCount = 3;
  s.Work1 = s.Work2 = s.Work3 = 1000;
  s.AirMass = 0.002;  // back where it was two cycles ago, 1 % from the last
  double work = 1000;
  EXPECT_EQ(TestConvergence(s, settings, work), CycleVerdict::Repeat);
  EXPECT_DOUBLE_EQ(s.AirMass, 0.00201);
  EXPECT_DOUBLE_EQ(s.AirMass1, 0.00201);
  EXPECT_DOUBLE_EQ(s.AirMass2, 0.00202);
  EXPECT_EQ(s.CycleCount, 4);
}

TEST(DriverConvergence, TheAirMassMovesAtMostTheStepLimitPerCycle) {
  const auto settings = RepeatabilityFor(0);
  // The limit is a share of the new value, not of the old one: for 0.003 on the third cycle it is
  // 0.0003, giving 0.0023. The later rows give 0.00215, 0.002045 and, downwards, 0.00195.
  struct Row { int n; double newX; double expected; };
  const Row rows[] = {
      // Third cycle: 10 % of x.
      {2, 0.003, 0.002 + 0.1 * 0.003},
      // Later: half of that.
      {5, 0.003, 0.002 + 0.05 * 0.003},
      // After nine cycles a further 0.3 of it.
      {10, 0.003, 0.002 + 0.3 * 0.05 * 0.003},
      // Downwards alike.
      {5, 0.001, 0.002 - 0.05 * 0.001},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    ConvergenceState s;
    s.AirMass1 = s.AirMass2 = 0.002;
    s.CycleCount = r.n;
    s.Work1 = s.Work2 = s.Work3 = 1000;
    s.AirMass = r.newX;
    double work = 1000;
    EXPECT_EQ(TestConvergence(s, settings, work), CycleVerdict::Repeat);
    EXPECT_NEAR(s.AirMass1, r.expected, 1e-15);
  }
}

TEST(DriverConvergence, GivingUpTakesTheMeanOfTheLastTwoAirMasses) {
  const auto settings = RepeatabilityFor(0);
  ConvergenceState s;
  s.AirMass1 = 0.0020;
  s.AirMass2 = 0.0019;
  // With 14 cycles behind it, this call is the fifteenth and last at Standard. AirMass2 is set
  // apart from the others so that a mean that wrongly took it in would miss 0.00201.
  s.CycleCount = 14;
  s.Work1 = s.Work2 = s.Work3 = 1000;
  s.AirMass = 0.00202;
  double work = 1000;
  EXPECT_EQ(TestConvergence(s, settings, work), CycleVerdict::GaveUp);
  EXPECT_NEAR(s.PointCalcError, 0.01 * 100 / 2 + 0.5, 1e-9);
  EXPECT_NEAR(s.AirMass, 0.00201, 1e-15);
}

// Three equal air masses look settled, but a relative change cannot be formed from zero. The call
// has to throw rather than report convergence.
TEST(DriverConvergence, AZeroAirMassFaultsInsteadOfPassing) {
  ConvergenceState s;
  s.AirMass1 = 0;
  s.AirMass2 = 0;
  s.CycleCount = 3;
  s.AirMass = 0;
  double work = 1000;
  EXPECT_THROW(TestConvergence(s, RepeatabilityFor(0), work), ArithmeticFault);
}

// The label is written only when the chain run changes. The list keeps its trailing comma so that
// the next RPM can be appended; the message drops it along with the leading blanks, and an empty
// list gives no message.
TEST(DriverConvergence, ChainFailuresAreListedUnderTheirChainRunOnce) {
  std::string list;
  AddChainFailure(list, 2, 3000);
  AddChainFailure(list, 2, 3500);
  AddChainFailure(list, 12, 4000);
  EXPECT_EQ(list, "   Ch#2: 3000, 3500,   Ch#12: 4000,");
  EXPECT_EQ(UnreliableRpmMessage(list),
            "Reliable answers could not be found (Calc Error not 0) at the following RPMs:\r\r"
            "Ch#2: 3000, 3500,   Ch#12: 4000\r\rDo not trust results at these RPMs.");
  EXPECT_EQ(UnreliableRpmMessage(""), "");
}

}  // namespace
}  // namespace vm
