#include "sim/models/ducts/duct_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sim/models/ducts/duct_fixture.h"
#include "platform/guarded.h"
#include "platform/scripted_prompter.h"
#include "sim/models/ducts/duct_mesh.h"
#include "support/statement_by_statement.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::StableStep;
using testing::UniformDucts;

double TotalMass(const DuctMeshes& s, int d) {
  double total = 0;
  for (int i = 1; i <= s.DuctCellCount[d]; ++i) total += s.DuctCellMass(i, d);
  return total;
}

class DuctStepTest : public ::testing::Test {
 protected:
  DuctStepTest() { log.Reset(folder.path()); }
  // Steps with nothing shown and no log written unless a test asks for it.
  void Step(DuctMeshes& s, const DuctStepInputs& in) { StepDucts(s, in, portHeat, log); }

  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  testing::TempFolder folder;
  CalcErrorLog log;
  double portHeat = 0;
};

TEST_F(DuctStepTest, GasAtRestStaysAtRest) {
  auto s = UniformDucts(10);
  s->DuctFrictionCoeff = {0, 0.02f, 0.02f};
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  const float pressure = s->DuctCellPressure(5, 2);
  const double mass = TotalMass(*s, 1);
  for (int n = 0; n < 500; ++n) Step(*s, in);
  // Only the rounding of the stored state stirs the gas.
  for (int d = 1; d <= 2; ++d) {
    for (int i = 1; i <= 11; ++i) EXPECT_NEAR(s->DuctNodeVelocity(i, d), 0, 0.05) << d << " " << i;
  }
  EXPECT_NEAR(s->DuctCellPressure(5, 2), pressure, 1e-5 * pressure);
  EXPECT_NEAR(TotalMass(*s, 1), mass, 1e-6 * mass);
  EXPECT_NEAR(portHeat, 0, 1);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DuctStepTest, StartStateSettlesOnTheFitsAndThenStaysAtRest) {
  // The start state comes from the ratio of specific heats, which the energy
  // fits do not match exactly: the first step moves the cells to the fits'
  // own temperature. With the reservoirs and walls at that state nothing
  // moves any more.
  auto s = std::make_unique<DuctMeshes>();
  GasStateInputs geometry;
  geometry.IntakePortDiameter = 2;
  geometry.IntakePortLength = 5;
  geometry.IntakeRunnerDiameter = 1.9;
  geometry.IntakeRunnerLength = 8;
  geometry.IntakeMeanDiameter = 1.95;
  geometry.IntakePathLength = 13;
  geometry.ExhaustPortDiameter = 1.6;
  geometry.ExhaustPortLength = 4;
  geometry.HeaderDiameter = 1.75;
  geometry.HeaderLength = 30;
  geometry.ExhaustMeanDiameter = 1.7;
  geometry.ExhaustPathLength = 34;
  InitGasState(*s, geometry);
  s->IntakeWallTemp = 300;
  s->ExhaustWallTemp = 750;
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  Step(*s, in);
  EXPECT_NEAR(s->DuctCellTemp(3, 1), 301.16, 0.01);
  EXPECT_NEAR(s->DuctCellTemp(3, 2), 652.8, 0.5);
  for (int d = 1; d <= 2; ++d) {
    s->DuctStartPressure[d] = s->DuctCellPressure(1, d);
    (d == 1 ? s->IntakeWallTemp : s->ExhaustWallTemp) = s->DuctCellTemp(1, d);
  }
  const double mass = TotalMass(*s, 2);
  for (int n = 0; n < 200; ++n) Step(*s, in);
  for (int d = 1; d <= 2; ++d) {
    for (int i = 1; i <= s->DuctNodeCount[d]; ++i) EXPECT_NEAR(s->DuctNodeVelocity(i, d), 0, 0.05);
  }
  EXPECT_NEAR(TotalMass(*s, 2), mass, 1e-6 * mass);
}

TEST_F(DuctStepTest, MassChangesOnlyThroughTheEnds) {
  auto s = std::make_unique<DuctMeshes>();
  GasStateInputs geometry;
  geometry.IntakePortDiameter = 2;
  geometry.IntakePortLength = 5;
  geometry.IntakeRunnerDiameter = 1.9;
  geometry.IntakeRunnerLength = 8;
  geometry.IntakeMeanDiameter = 1.95;
  geometry.IntakePathLength = 13;
  geometry.ExhaustPortDiameter = 1.6;
  geometry.ExhaustPortLength = 4;
  geometry.HeaderDiameter = 1.875;
  geometry.HeaderLength = 30;
  geometry.HeaderStep1Length = 10;
  geometry.HeaderStep1Diameter = 1.625;
  geometry.CollectorLength = 12;
  geometry.CollectorDiameter = 3;
  geometry.ExhaustMeanDiameter = 1.7;
  geometry.ExhaustPathLength = 34;
  InitGasState(*s, geometry);
  s->DuctFrictionCoeff = {0, 0.02f, 0.02f};
  s->PortHeatFactor = {0, 1, 1};
  DuctStepInputs in;
  in.CylSpecEnergy = 8e9;
  for (int n = 0; n < 400; ++n) {
    if (n % 5 == 0) in.TimeStep = StableStep(*s);
    // A valve flow that draws from the intake and blows into the exhaust, and reverses.
    in.ValveMassFlow = {0, -60 * std::sin(n * 0.02), 80 * std::sin(n * 0.03)};
    const double before[3] = {0, TotalMass(*s, 1), TotalMass(*s, 2)};
    Step(*s, in);
    for (int d = 1; d <= 2; ++d) {
      const int n1 = s->DuctNodeCount[d];
      const double through =
          in.TimeStep * (double{s->DuctNodeMassFlux(1, d)} - s->DuctNodeMassFlux(n1, d));
      EXPECT_NEAR(TotalMass(*s, d) - before[d], through, before[d] * 1e-6)
          << "step " << n << " duct " << d;
      for (int i = 1; i < n1; ++i) ASSERT_GT(s->DuctCellMass(i, d), 0.001);
    }
  }
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_GT(portHeat, 0);  // the port of the exhaust is cooler than the burned gas
}

// When the pressure in a probe cell peaked, between sub-steps by a parabola
// through the highest sample and its neighbours. The peak is the measure:
// the scheme's artificial viscosity spreads the front both ways.
double PeakTime(const std::vector<double>& time, const std::vector<double>& pressure) {
  size_t k = 1;
  for (size_t i = 1; i + 1 < pressure.size(); ++i) {
    if (pressure[i] > pressure[k]) k = i;
  }
  const double before = pressure[k - 1], at = pressure[k], after = pressure[k + 1];
  const double shift = 0.5 * (before - after) / (before - 2 * at + after);
  return time[k] + shift * (time[k + 1] - time[k - 1]) / 2;
}

TEST_F(DuctStepTest, PressurePulseTravelsAtTheSoundSpeed) {
  const int cells = 90;
  const double length = 2;
  auto s = UniformDucts(cells, length);
  const double base = s->DuctCellPressure(1, 1);
  const double soundSpeed =
      std::sqrt(GetGamma(s->DuctCellTemp(1, 1), 0) * base / s->DuctCellDensity(1, 1));
  // 2 % more gas of the same state in five cells near the valve: half of
  // the pulse runs towards the open end.
  for (int i = 8; i <= 12; ++i) {
    s->DuctCellMass(i, 1) *= 1.02f;
    s->DuctCellEnergy(i, 1) *= 1.02f;
    s->DuctCellDensity(i, 1) *= 1.02f;
    s->DuctCellPressure(i, 1) *= 1.02f;
  }
  const int nearCell = 30, farCell = 70;
  std::vector<double> time, nearPressure, farPressure;
  DuctStepInputs in;
  double now = 0;
  // Until the pulse has passed the far probe but before its reflection from
  // the open end comes back.
  while (now < 3.0 * (farCell * length) / soundSpeed / 2) {
    in.TimeStep = 0.5 * StableStep(*s);
    Step(*s, in);
    now += in.TimeStep;
    time.push_back(now);
    nearPressure.push_back(s->DuctCellPressure(nearCell, 1));
    farPressure.push_back(s->DuctCellPressure(farCell, 1));
  }
  const double speed =
      (farCell - nearCell) * length / (PeakTime(time, farPressure) - PeakTime(time, nearPressure));
  EXPECT_NEAR(speed / soundSpeed, 1.0, 0.03) << speed << " cm/s against " << soundSpeed;
}

TEST_F(DuctStepTest, ShutValveKeepsTheValveNodeAtRest) {
  auto s = UniformDucts(6);
  for (int i = 2; i <= 7; ++i) s->DuctNodeVelocity(i, 1) = 1500;
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  Step(*s, in);
  EXPECT_EQ(s->DuctNodeMomentumRate(1, 1), 0);
  EXPECT_EQ(s->DuctNodeVelocity(1, 1), 0);
}

TEST_F(DuctStepTest, VelocityAndMomentumAreLimitedToTheSoundSpeed) {
  auto s = UniformDucts(6);
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  in.ValveMassFlow = {0, 0, 1e4};  // far beyond what the port can pass
  in.CylSpecEnergy = 8e9;
  Step(*s, in);
  const float a = s->DuctCellSoundSpeed(1, 2);
  EXPECT_EQ(s->DuctNodeVelocity(1, 2), a);
  EXPECT_FLOAT_EQ(s->DuctNodeMomentumRate(1, 2), a * s->DuctCellMass(1, 2) / in.TimeStep);
  in.ValveMassFlow = {0, -1e3, 0};
  Step(*s, in);
  EXPECT_EQ(s->DuctNodeVelocity(1, 1), -s->DuctCellSoundSpeed(1, 1));
}

TEST_F(DuctStepTest, ACellDrivenNegativeHoldsAFloorMass) {
  auto s = UniformDucts(6);
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  in.ValveMassFlow = {0, -1e5, 0};  // draws far more than cell 1 holds
  Step(*s, in);
  EXPECT_EQ(s->DuctCellMass(1, 1), 0.0001f);
  EXPECT_FLOAT_EQ(s->DuctCellDensity(1, 1), 0.0001f / s->DuctCellVolume(1, 1));
}

TEST_F(DuctStepTest, AntiReversionFrictionOnlyOnReverseFlowInItsExhaustCells) {
  struct Case {
    int duct;
    double velocity;
    bool extra;
  };
  for (const Case c : {Case{2, -800, true}, Case{2, 800, false}, Case{1, -800, false}}) {
    auto s = UniformDucts(6);
    s->DuctFrictionCoeff = {0, 0.01f, 0.01f};
    s->AntiReversionFriction = 20;
    s->AntiReversionCell1 = 3;
    s->AntiReversionCell2 = 6;
    for (int i = 1; i <= 7; ++i) s->DuctNodeVelocity(i, c.duct) = static_cast<float>(c.velocity);
    DuctStepInputs in;
    in.TimeStep = StableStep(*s);
    Step(*s, in);
    const double ratio = s->DuctCellWallShear(3, c.duct) / s->DuctCellWallShear(4, c.duct);
    EXPECT_NEAR(ratio, c.extra ? 2001 : 1, 1e-3 * ratio) << c.duct << " " << c.velocity;
    EXPECT_NEAR(s->DuctCellWallShear(6, c.duct) / s->DuctCellWallShear(4, c.duct), ratio,
                1e-3 * ratio);
  }
}

TEST_F(DuctStepTest, ChangingTheStepKeepsTheMomentum) {
  // Steady flow through a uniform duct: halving the sub-step must not halve
  // the velocities.
  auto s = UniformDucts(10);
  const float velocity = 5000;
  const int d = 1;
  for (int i = 1; i <= 11; ++i) s->DuctNodeVelocity(i, d) = velocity;
  DuctStepInputs in;
  in.ValveMassFlow = {0, s->DuctCellDensity(1, d) * s->DuctNodeArea(1, d) * velocity, 0};
  in.TimeStep = StableStep(*s);
  const float nodeMass = s->DuctCellMass(1, d);
  for (int i = 2; i <= 11; ++i) {
    s->DuctNodeMomentumRate(i, d) = static_cast<float>(velocity * nodeMass / in.TimeStep);
  }
  for (int n = 0; n < 3; ++n) Step(*s, in);
  const float before = s->DuctNodeVelocity(5, d);
  ASSERT_NEAR(before, velocity, 0.02 * velocity);
  in.TimeStep *= 0.28;
  Step(*s, in);
  EXPECT_NEAR(s->DuctNodeVelocity(5, d), before, 0.02 * before);
}

TEST_F(DuctStepTest, ViscousPressureActsOnCompressionAndExpansion) {
  auto s = UniformDucts(3);
  s->DuctNodeVelocity(2, 1) = 100;
  StableStep(*s);
  CalcDuctViscousPressure(*s, 1);
  const double scale = 0.2 * s->DuctCellSoundSpeed(1, 1) * s->DuctCellDensity(1, 1) * 100;
  EXPECT_NEAR(s->work.DuctViscousPressure[1], -scale, 1e-4 * scale);
  EXPECT_NEAR(s->work.DuctViscousPressure[2], scale, 1e-4 * scale);
  EXPECT_EQ(s->work.DuctViscousPressure[3], 0);
  EXPECT_EQ(s->work.DuctViscousPressure[4], 0);
}

// An empty exhaust cell fails the energy transport.
std::unique_ptr<DuctMeshes> EmptyExhaustCell() {
  auto s = UniformDucts(6);
  s->DuctCellMass(3, 2) = 0;
  return s;
}

// A cell without volume fails every call, first at its volume strain.
std::unique_ptr<DuctMeshes> BrokenExhaust() {
  auto s = UniformDucts(6);
  s->DuctCellVolume(3, 2) = 0;
  return s;
}

TEST_F(DuctStepTest, AFailureWritesOneLogLinePerCall) {
  auto s = EmptyExhaustCell();
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  in.WriteErrorLog = 1;
  const float specEnergy = s->DuctCellSpecEnergy(3, 2);
  Step(*s, in);
  // The failed division leaves the specific energy as it was.
  EXPECT_EQ(s->DuctCellSpecEnergy(3, 2), specEnergy);
  EXPECT_EQ(folder.Read("Calc Error Log.txt"),
            "Error for Duct  2   Error: Division by zero   Error Line:  141\r\n");
  // The next call reports its own first failure.
  s = BrokenExhaust();
  Step(*s, in);
  log.Close();
  EXPECT_EQ(folder.Read("Calc Error Log.txt"),
            "Error for Duct  2   Error: Division by zero   Error Line:  141\r\n"
            "Error for Duct  2   Error: Division by zero   Error Line:  11\r\n");
  EXPECT_TRUE(prompter.shown.empty());
}

// A sub-step run plainly and replayed step by step when it faults leaves
// every stored value, the port heat and the error lines as the steps one by
// one do: on sound ducts driven by valve flows, on an empty cell, on a cell
// without volume, on a pressure beyond what the forces can hold, and on
// cells without a diameter, whose friction and wall heat both fail (the
// exhaust port cell's heat is kept apart from the others').
TEST_F(DuctStepTest, PlainSubStepsEndBitForBitAsStepByStep) {
  struct Outcome {
    std::unique_ptr<DuctMeshes> ducts;
    double portHeat = 0;
    std::string log;
  };
  auto run = [&](std::unique_ptr<DuctMeshes> s, float pressure) {
    testing::TempFolder home;
    CalcErrorLog own;
    own.Reset(home.path());
    Outcome out;
    DuctStepInputs in;
    in.WriteErrorLog = 1;
    in.CylSpecEnergy = 8e9;
    s->DuctFrictionCoeff = {0, 0.02f, 0.02f};
    for (int n = 0; n < 200; ++n) {
      if (n == 0) {
        in.TimeStep = StableStep(*s);
        if (pressure > 0) s->DuctCellPressure(5, 1) = pressure;
      }
      in.ValveMassFlow = {0, -40 * std::sin(n * 0.05), 60 * std::sin(n * 0.07)};
      StepDucts(*s, in, out.portHeat, own);
    }
    own.Close();
    out.log = home.Read("Calc Error Log.txt");
    out.ducts = std::move(s);
    return out;
  };
  struct Case {
    std::function<std::unique_ptr<DuctMeshes>()> make;
    float pressure = 0;  // set in intake cell 5 after the first stable step
  };
  const auto withoutDiameter = [](int cell, int duct) {
    return [cell, duct] {
      auto s = UniformDucts(10);
      s->DuctCellDiameter(cell, duct) = 0;
      return s;
    };
  };
  const Case cases[] = {
      {[] { return UniformDucts(10); }},        {EmptyExhaustCell},      {BrokenExhaust},
      {[] { return UniformDucts(10); }, 3e38f}, {withoutDiameter(4, 1)}, {withoutDiameter(1, 2)}};
  for (const Case& c : cases) {
    const Outcome plain = run(c.make(), c.pressure);
    Outcome reference;
    {
      testing::StatementByStatement always;
      reference = run(c.make(), c.pressure);
    }
    const DuctMeshes& a = *plain.ducts;
    const DuctMeshes& b = *reference.ducts;
    for (const DuctField DuctMeshes::*field :
         {&DuctMeshes::DuctCellMass, &DuctMeshes::DuctCellEnergy, &DuctMeshes::DuctCellDensity,
          &DuctMeshes::DuctCellSpecEnergy, &DuctMeshes::DuctCellPressure, &DuctMeshes::DuctCellTemp,
          &DuctMeshes::DuctNodeVelocity, &DuctMeshes::DuctNodeMomentumRate,
          &DuctMeshes::DuctNodeMassFlux, &DuctMeshes::DuctCellViscosity,
          &DuctMeshes::DuctCellReynolds, &DuctMeshes::DuctCellWallShear}) {
      EXPECT_EQ(std::memcmp(&(a.*field), &(b.*field), sizeof(DuctField)), 0);
    }
    EXPECT_EQ(std::memcmp(&a.work, &b.work, sizeof(DuctWork)), 0);
    EXPECT_EQ(plain.portHeat, reference.portHeat);
    EXPECT_EQ(plain.log, reference.log);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

// Entries 1..N + 1 of every array DuctStepWrittenArrays declares, and the
// step's own counters, as bytes of a DuctMeshes.
std::vector<bool> DeclaredWritten(DuctMeshes& s) {
  std::vector<bool> declared(sizeof(DuctMeshes));
  const auto* base = reinterpret_cast<const unsigned char*>(&s);
  const auto mark = [&](const void* first, size_t bytes) {
    const size_t at = static_cast<const unsigned char*>(first) - base;
    for (size_t b = 0; b < bytes; ++b) declared[at + b] = true;
  };
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    for (float* array : DuctStepWrittenArrays(s, d))
      mark(array + 1, (s.DuctCellCount[d] + 1) * sizeof(float));
  }
  mark(&s.MomentumTimeStep, sizeof s.MomentumTimeStep);
  mark(&s.StepDuctsErrorReported, sizeof s.StepDuctsErrorReported);
  mark(&s.DuctErrorLinesLogged, sizeof s.DuctErrorLinesLogged);
  mark(&s.DuctErrorMessageShown, sizeof s.DuctErrorMessageShown);
  return declared;
}

TEST_F(DuctStepTest, EveryArrayASubStepWritesIsDeclaredWritten) {
  // A plain run undoes a faulted sub-step from its snapshot of the declared
  // arrays: an array written but not declared would keep the faulted values.
  for (bool stepByStep : {false, true}) {
    auto s = UniformDucts(10);
    s->DuctFrictionCoeff = {0, 0.02f, 0.02f};
    s->AntiReversionCell1 = 2;
    s->AntiReversionFriction = 0.01f;
    DuctStepInputs in;
    in.TimeStep = StableStep(*s);
    in.CylSpecEnergy = 8e9;
    in.ValveMassFlow = {0, -400, 600};
    for (int n = 0; n < 20; ++n) Step(*s, in);  // gas moving both ways, as in a running engine
    in.ValveMassFlow = {0, 300, -500};
    in.TimeStep *= 0.9;
    std::vector<unsigned char> before(sizeof(DuctMeshes));
    std::memcpy(before.data(), s.get(), sizeof(DuctMeshes));
    {
      std::optional<testing::StatementByStatement> always;
      if (stepByStep) always.emplace();
      Step(*s, in);
    }
    const std::vector<bool> declared = DeclaredWritten(*s);
    const auto* after = reinterpret_cast<const unsigned char*>(s.get());
    size_t changed = 0;
    for (size_t b = 0; b < sizeof(DuctMeshes); ++b) {
      if (after[b] == before[b]) continue;
      ++changed;
      ASSERT_TRUE(declared[b]) << "byte " << b << " of the ducts, step by step: " << stepByStep;
    }
    EXPECT_GT(changed, 0u);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DuctStepTest, ALastingFailureShowsOneMessageARun) {
  auto s = BrokenExhaust();
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  for (int n = 0; n < 50; ++n) Step(*s, in);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Error for Duct  2   Error: Division by zero   Error Line:  11");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::OK);
  EXPECT_FALSE(log.Opened());
  // The next run reports again.
  s = BrokenExhaust();
  Step(*s, in);
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(DuctStepTest, TheLogKeepsAtMostAHundredDuctLinesARun) {
  auto s = BrokenExhaust();
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  in.WriteErrorLog = 1;
  for (int n = 0; n < 150; ++n) Step(*s, in);
  log.Close();
  const std::string text = folder.Read("Calc Error Log.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kMaxDuctErrorLines);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DuctStepTest, ACellCountBeyondTheArraysIsReportedNotStepped) {
  auto s = UniformDucts(6);
  DuctStepInputs in;
  in.TimeStep = StableStep(*s);
  s->DuctCellCount[2] = kMaxDuctCells + 1;
  Step(*s, in);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Error for Duct  2   Error: Subscript out of range   Error Line:  5");
  double limit = 0;
  EXPECT_THROW(CalcSoundSpeedAndStepLimit(*s, limit), ArithmeticFault);
}

}  // namespace
}  // namespace vm
