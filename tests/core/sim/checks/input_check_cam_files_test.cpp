// A ticked "Use a Cam File" whose name names no place a file can be read
// from is stopped by the check before a run, with the run's own message
// and the lobe it is for; the run would stop as it prepared the cam, after
// the results window had opened.
#include <filesystem>

#include "core/sim/checks/input_check_fixture.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

std::string CamFileProblem(const std::string& shown, const std::string& side) {
  return "Problem with Cam File:\r\r    " + shown +
         "\r\rCheck your Cam File name or just Uncheck the 'Use a Cam File' option box.\r\r(" +
         side + " Profile in the Cam/Valve Train Menu)";
}

class CamFileNamesTest : public InputCheckTest {
 protected:
  CamFileNamesTest() { home.Write("CAMFILES/LOBE.CAM", "0\r\n"); }
};

TEST_F(CamFileNamesTest, ATickedBoxWithoutAUsableNameIsStoppedNamingItsLobe) {
  const struct {
    int useCamFile;
    const char* use;
    int camFile;
    const char* name;
    const char* side;  // empty: passes
  } cases[] = {
      {slot::IntakeUseCamFile, "1", slot::IntakeCamFile, "", "Intake"},
      {slot::IntakeUseCamFile, " 1", slot::IntakeCamFile, "   ", "Intake"},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "", "Exhaust"},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "..\\OTHER\\X.CAM", "Exhaust"},
      {slot::IntakeUseCamFile, "1", slot::IntakeCamFile, "NO FOLDER\\LOBE.CAM", "Intake"},
      // A name that names a place: a file there, or one the run tells is
      // not found.
      {slot::IntakeUseCamFile, "1", slot::IntakeCamFile, "LOBE.CAM", ""},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "lobe.cam", ""},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "MISSING.CAM", ""},
      // The box not ticked: the name is not read.
      {slot::IntakeUseCamFile, "0", slot::IntakeCamFile, "", ""},
      {slot::ExhaustUseCamFile, "", slot::ExhaustCamFile, "..\\OTHER\\X.CAM", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.use) + " / '" + c.name + "'");
    engine = PassingEngine();
    prompter.shown.clear();
    Set(c.useCamFile, c.use);
    Set(c.camFile, c.name);
    Check();
    if (*c.side == '\0') {
      ExpectPass();
      continue;
    }
    const Message& m = OnlyMessage();
    EXPECT_EQ(m.text, CamFileProblem(c.name, c.side));
    EXPECT_EQ(m.buttons, Buttons::OK);
    EXPECT_EQ(shell.InputErrorFlag, 1);
    // Nothing of a run was begun.
    EXPECT_EQ(shell.NewResultsFlag, 1);
  }
}

// Both lobes on cam files, neither named: the intake is told first, and
// the check ends there.
TEST_F(CamFileNamesTest, TheIntakeIsToldFirst) {
  Set(slot::IntakeUseCamFile, "1");
  Set(slot::IntakeCamFile, "");
  Set(slot::ExhaustUseCamFile, "1");
  Set(slot::ExhaustCamFile, "");
  Check();
  EXPECT_EQ(OnlyMessage().text, CamFileProblem("", "Intake"));
  EXPECT_EQ(shell.InputErrorFlag, 1);
}

}  // namespace
}  // namespace vm::testing
