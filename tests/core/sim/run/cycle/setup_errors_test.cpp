// A damaged spec faults inside the set-up: the calculation's error trap
// reports it with the set-up's stretch number, and the set-up goes on past
// it when the user lets it; the set-up's own refusals end the run with
// their status.
#include <filesystem>
#include <string>

#include "platform/text_file.h"
#include "core/sim/run/cycle/setup_fixture.h"
#include "sim/run/driver/calculation_driver.h"
#include "support/file_lines.h"

namespace vm::testing {
namespace {

// The question's line of the error itself, after the sentence that says a
// step of the set-up failed.
std::string QuestionLine(const Message& m) {
  const std::string lead = "A step of the calculation's set-up failed.\r\r";
  if (m.text.rfind(lead, 0) != 0) return "(no lead) " + m.text;
  return m.text.substr(lead.size(), m.text.find('\r', lead.size()) - lead.size());
}

TEST_F(SetupTest, ZeroExhaustSystemRatingIsReportedAndTheSetUpGoesOn) {
  Set(slot::ExhaustSystemCfm, "0");
  host.prompter.answers = {Answer::Yes};
  ASSERT_TRUE(SetUpPass());
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  EXPECT_EQ(QuestionLine(host.prompter.shown[0]), "Error Line: 2100   Division by zero");
  EXPECT_EQ(host.prompter.shown[0].buttons, Buttons::YesNo);
  // The failed statement stored nothing; the rest of the set-up ran.
  EXPECT_DOUBLE_EQ(M().exhaust.ExhaustRestriction, 0);
  EXPECT_NEAR(M().crank.CylinderVolumeTable[180], M().crank.ClearanceVolume + M().crank.SweptVolume,
              1e-3);
  EXPECT_GT(M().carb.PrimaryVenturiArea, 0);
  EXPECT_GT(ducts->DuctCellCount[kExhaustDuct], 0);
}

TEST_F(SetupTest, AnsweringNoEndsTheCalculation) {
  Set(slot::ExhaustSystemCfm, "0");
  host.prompter.answers = {Answer::No};
  EXPECT_THROW(SetUpPass(), RunAborted);
}

TEST_F(SetupTest, DamagedSpecsNameTheirStretch) {
  struct Case {
    int slot;
    const char* text;
    const char* line;
  } cases[] = {
      {slot::RodLength, "0", "Error Line: 2100   Division by zero"},
      {slot::HeaderPrimaryLength, "0", "Error Line: 2100   Division by zero"},
      {slot::CompressionRatio, "1", "Error Line: 2534   Division by zero"},
      {slot::ExhaustRunnerFlowCoef, "0", "Error Line: 2845   Division by zero"},
      {slot::PowerValve, "42", "Error Line: 2849   Subscript out of range"},
      {slot::PrimaryVenturiDiameter, "0", ""},  // 0.5 in stands in: no fault
  };
  for (const Case& c : cases) {
    const std::string kept = engine.SpecStore[c.slot];
    Set(c.slot, c.text);
    if (c.slot == slot::HeaderPrimaryLength) Set(slot::ExhaustDesign, "1");
    host.prompter.shown.clear();
    host.prompter.answers.assign(20, Answer::Yes);
    ASSERT_TRUE(SetUpPass()) << c.slot;
    if (*c.line == 0) {
      EXPECT_TRUE(host.prompter.shown.empty()) << c.slot;
    } else {
      ASSERT_FALSE(host.prompter.shown.empty()) << c.slot;
      EXPECT_EQ(QuestionLine(host.prompter.shown[0]), c.line) << c.slot;
    }
    Set(c.slot, kept);
    Set(slot::ExhaustDesign, " 0");
  }
}

// Whole numbers the set-up takes from specs go through the checked
// conversion: a value no integer holds is an overflow (error 6), never an
// undefined conversion.
TEST_F(SetupTest, HugeWholeNumberSpecsAreAnOverflow) {
  struct Case {
    int slot;
    const char* text;
  } cases[] = {
      {slot::CylinderCount, "1e9"},
      {slot::CamTimingReference, "1e30"},
      {slot::ManifoldType, "1e30"},
      {slot::IntakeValveTrainType, "1e30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const std::string kept = engine.SpecStore[c.slot];
    Set(c.slot, c.text);
    Set(slot::CalcValveTrainDynamics, "1");
    host.prompter.shown.clear();
    host.prompter.answers.assign(40, Answer::Yes);
    try {
      SetUpPass();
    } catch (const RunAborted&) {
    }
    std::string shown;
    for (const auto& m : host.prompter.shown) shown += QuestionLine(m) + "\n";
    EXPECT_NE(shown.find("Overflow"), std::string::npos) << shown;
    Set(c.slot, kept);
  }
}

TEST_F(SetupTest, WithTheErrorLogTheFaultIsWrittenDown) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  Set(slot::ExhaustSystemCfm, "0");
  ASSERT_TRUE(SetUpPass());
  log.Close();
  EXPECT_TRUE(host.prompter.shown.empty());
  const auto lines = CrLfLines(ReadFileBytes(CalcErrorLog::Path(home.path())).value_or(""));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1  RPM:  0  Error Line: 2100   Division by zero");
}

// Whole calculations on the real models: the set-up's refusals come before
// any RPM point.
class SetupRunTest : public SetupTest {
 protected:
  SetupRunTest() {
    std::filesystem::create_directories(home.path() / "PLOTDATA");
    Set(slot::ChainOff, "1");
    Set(slot::StartRpm, "2000");
    Set(slot::RpmStepCount, "3");
    Set(slot::RpmStep, "500");
  }
  void Calculate() {
    ASSERT_TRUE(CalcPerformance(Context(models, host)));
  }
};

TEST_F(SetupRunTest, AFuelTheModelsDoNotHandleEndsTheRun) {
  Set(slot::FuelType, "30");
  Calculate();
  EXPECT_EQ(results->Status, RunStatus{RunFailure::StoppedOnError});
  EXPECT_EQ(results->ResultRowCount, 0);
  EXPECT_EQ(results->RpmPointCount, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "A Fuel was specified which the program does not yet handle.");
}

TEST_F(SetupRunTest, AMissingCamFileEndsTheRunBeforeAnyPoint) {
  Set(slot::IntakeUseCamFile, "1");
  Set(slot::IntakeCamFile, "NO SUCH CAM.CAM");
  Calculate();
  EXPECT_EQ(results->Status, RunStatus{RunFailure::UnusableCamOrFlowTable});
  EXPECT_EQ(results->ResultRowCount, 0);
  EXPECT_EQ(results->RpmPointCount, 0);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace vm::testing
