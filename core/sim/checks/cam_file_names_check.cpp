// The part of the input check that stops a run whose ticked "Use a Cam
// File" box names no place a file can be read from (a blank name, a name
// climbing out of the cam files' folder, a folder that does not exist).
// The run would find it only as it prepares the cam, with the results
// window already open on an empty table, as if a run had ended. The box can
// stay ticked that way: the cam editor refuses its OK, but it stores its
// values as it closes when the user clicks another window.
#include <array>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "filelib/cam_file_error.h"
#include "filelib/cam_file_path.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

struct CamFileSide {
  int useCamFile;
  int camFile;
  const char* side;
};

constexpr std::array<CamFileSide, 2> kSides = {{
    {slot::IntakeUseCamFile, slot::IntakeCamFile, "Intake"},
    {slot::ExhaustUseCamFile, slot::ExhaustCamFile, "Exhaust"},
}};

}  // namespace

bool CamFileNamesUsable(const InputCheckContext& context) {
  for (const CamFileSide& lobe : kSides) {
    if (!SwitchOn(context.engine, lobe.useCamFile)) continue;
    const std::string& name = context.engine.SpecStore[lobe.camFile];
    if (CamFileNamePlaceExists(name)) continue;
    // The message the run gives, and the side it is for.
    ShowCamFileNameProblem(name, lobe.side);
    context.shell.InputErrorFlag = 1;
    return false;
  }
  return true;
}

}  // namespace vm
