#pragma once
// The main window's commands that need no window of their own: the flags a
// calculation is started with, opening a total engine, the refusal while a
// calculation runs, and the fixed information texts.
#include <array>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/file_library_hooks.h"

namespace vm {

// Before a run: ChainFlag 1 only for a ChainOff of exactly "0" (" 0" is a
// single run), SuperchargedFlag from SuperchargerType, FuelInjectedFlag for
// manifold types 3 and above except 5; a run stopped or abandoned last time
// also drops the pending hand-over to the vehicle program.
void SetRunFlags(const EngineData& engine, ShellState& shell);

// While a calculation runs, a command that would start another one or
// change or save the engine under it is refused with a message. True when
// the command must not go on.
bool RefuseWhileRunning(const ShellState& shell);

// Opens a total engine through the library browser or, with
// ExternalDriveFlag 1, the file dialog; the caller has closed the editors
// and stored the comment box. False when nothing was opened or the file
// was refused. An engine read from an external drive counts as changed.
bool CallOpenFile(const FileLibraryContext& context);

// The windows the main window's component buttons (Command1(0..6)) open,
// by window id.
inline constexpr std::array<const char*, 7> kComponentButtonForms = {
    "frmShortBlock", "frmHead", "frmIntake", "frmExhaust", "frmCamx", "frmSCType", "frmCalcConds"};

// The information texts of "New" and "Import Individual Files".
std::string NewEngineMessage();
std::string ImportIndividualMessage();

}  // namespace vm
