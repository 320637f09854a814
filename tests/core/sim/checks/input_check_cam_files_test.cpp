// The check before a run leaves a ticked "Use a Cam File" box's name to the
// run: whatever the name, blank, climbing out of the cam files' folder or
// into a folder that is not there, the check passes without a word, and the
// run says what is wrong with it as it prepares the cam.
#include "core/sim/checks/input_check_fixture.h"

namespace vm::testing {
namespace {

TEST_F(InputCheckTest, ACamFileNameIsLeftToTheRun) {
  const struct {
    int useCamFile;
    const char* use;
    int camFile;
    const char* name;
  } cases[] = {
      {slot::IntakeUseCamFile, "1", slot::IntakeCamFile, ""},
      {slot::IntakeUseCamFile, " 1", slot::IntakeCamFile, "   "},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, ""},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "..\\OTHER\\X.CAM"},
      {slot::IntakeUseCamFile, "1", slot::IntakeCamFile, "NO FOLDER\\LOBE.CAM"},
      {slot::ExhaustUseCamFile, "1", slot::ExhaustCamFile, "MISSING.CAM"},
      {slot::IntakeUseCamFile, "0", slot::IntakeCamFile, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.use) + " / '" + c.name + "'");
    engine = PassingEngine();
    prompter.shown.clear();
    Set(c.useCamFile, c.use);
    Set(c.camFile, c.name);
    Check();
    ExpectPass();
  }
}

}  // namespace
}  // namespace vm::testing
