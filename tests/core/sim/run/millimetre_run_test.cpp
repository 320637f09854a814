// An engine converted to millimetres, as the preferences window converts
// the current engine, passes the check before a run and makes the torque
// and power it makes in inches; and back again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "filelib/unit_conversion.h"
#include "settings/preferences.h"
#include "sim/checks/input_check.h"
#include "sim/table/result_rows.h"

namespace vm::testing {
namespace {

class MillimetreRunTest : public WholeRunTest {
 protected:
  // Changes the units of the loaded engine as the preferences window does.
  void SwitchUnits(bool toMetric) {
    ConvertFileDimensions(toMetric ? 1 : 0, 0, "CURENGPR.QRV", 0, calc->engine);
    calc->prefs.Prefs[kPrefMetricUnits] = toMetric ? 1 : 0;
  }

  // The check before a run: the messages it showed, none when it passed.
  std::string Check() {
    prompter.shown.clear();
    AcceptedWarnings accepted;
    CheckInputSpecs(
        {calc->engine, calc->shell, accepted, calc->log, home.path(), calc->prefs.MetricUnits()});
    std::string said;
    for (const auto& m : prompter.shown) said += m.text + "\n";
    EXPECT_EQ(calc->shell.InputErrorFlag, said.empty() ? 0 : 1);
    return said;
  }

  struct Figures {
    double torque = 0;
    double power = 0;
  };
  Figures RunOnce() {
    EXPECT_TRUE(calc->Run());
    EXPECT_FALSE(calc->results->Status.Failed());
    return {Cell(1, row::TorqueRow), Cell(1, row::PowerRow)};
  }

  // The dimensions are written with two decimals in millimetres and three
  // in inches, so a lift of .477 in comes back as .47716: the figures may
  // move by a few hundredths of a per cent, which the table's whole units
  // can round one unit apart.
  static void ExpectAlike(const Figures& inches, const Figures& other) {
    EXPECT_NEAR(other.torque, inches.torque, 1 + 0.002 * std::abs(inches.torque));
    EXPECT_NEAR(other.power, inches.power, 1 + 0.002 * std::abs(inches.power));
  }
};

struct Engine {
  const char* file;
  const char* rpm;
};
constexpr Engine kShipped[] = {
    {"CURENGPR.QRV", "4500"},
    {"350 SB V8 Street.QRV", "5000"},
    {"2.0L 16V EFI.QRV", "5000"},
    {"2.0L 16V Turbo.QRV", "5000"},
    {"454 BB V8 Roots Blown.QRV", "5000"},
    {"383 SB V8 Centrifugal SC.QRV", "6500"},
    {"5.9L I6 Turbo Diesel.QRV", "2600"},
};

TEST_F(MillimetreRunTest, EveryShippedEngineRunsAlikeInMillimetres) {
  for (const Engine& e : kShipped) {
    SCOPED_TRACE(e.file);
    Load(e.file, e.rpm, "1", "500");
    ASSERT_EQ(Check(), "");
    const Figures inches = RunOnce();

    Load(e.file, e.rpm, "1", "500");
    const std::string grossLift = calc->engine.SpecStore[slot::IntakeValveLift];
    SwitchUnits(true);
    // The gross valve lift keeps the inches its file gave it: the run reads
    // the lobe lifts, which are converted.
    EXPECT_EQ(calc->engine.SpecStore[slot::IntakeValveLift], grossLift);
    ASSERT_EQ(Check(), "");
    ExpectAlike(inches, RunOnce());
  }
}

// The cam editor shows the gross lift in the units of the moment: one it
// derived in millimetres stays in millimetres after a change to inches.
TEST_F(MillimetreRunTest, ALiftDerivedInMillimetresRunsAfterAChangeToInches) {
  Load("CURENGPR.QRV", "4500", "1", "500");
  const Figures inches = RunOnce();

  Load("CURENGPR.QRV", "4500", "1", "500");
  SwitchUnits(true);
  EngineData& engine = calc->engine;
  for (int side : {0, 1}) {
    const int lobe = side == 0 ? slot::IntakeLobeLift : slot::ExhaustLobeLift;
    const int rocker = side == 0 ? slot::IntakeRockerRatio : slot::ExhaustRockerRatio;
    const int gross = side == 0 ? slot::IntakeValveLift : slot::ExhaustValveLift;
    engine.SpecStore[gross] = std::to_string(engine.Number(lobe) * engine.Number(rocker));
    ASSERT_GT(engine.Number(gross), 2);  // beyond the inch editor's limit
  }
  ASSERT_EQ(Check(), "");
  SwitchUnits(false);
  ASSERT_EQ(Check(), "");
  ExpectAlike(inches, RunOnce());
}

}  // namespace
}  // namespace vm::testing
