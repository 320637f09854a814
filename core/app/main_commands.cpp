/*
 * Prepares the shared shell state for a calculation or for opening a total engine, and supplies
 * two fixed information texts. Values in the engine data become 0 or 1 flags in ShellState.
 * Opening goes the other way: the flags are set first, OpenEngineFile acts on them, and its
 * outcome is read back from the same state.
 */
#include "app/main_commands.h"

#include "engine/manifold_types.h"
#include "filelib/open_engine_file.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {

void SetRunFlags(const EngineData& engine, ShellState& shell) {
  shell.ChainFlag = ChainCalculationsOn(engine) ? 1 : 0;
  // The slot just before the one SectionStart[9] gives holds the supercharger type; any nonzero
  // value counts as supercharged.
  shell.SuperchargedFlag = engine.Number(SectionStart[9] - 1) != 0 ? 1 : 0;
  // The type is stored as a number, so it is rounded before the test, halves going to the even
  // neighbour: 2.5 becomes 2, 3.5 becomes 4.
  const int manifold = static_cast<int>(RoundHalfEven(engine.Number(slot::ManifoldType)));
  shell.FuelInjectedFlag = IsInjectedManifold(manifold) ? 1 : 0;
  // StopRequest still tells of the last run here, so this must come before it is reset for the new
  // one.
  if (shell.StopRequest > 0) shell.AutoLinkPendingFlag = 0;
}

// The message is shown here, so a caller only has to return when this gives true.
bool RefuseWhileRunning(const ShellState& shell) {
  if (shell.RunInProgress == 0) return false;
  ShowMessage(
      "A calculation is running.\r\rStop it from its progress window first, or wait "
      "until it has finished.",
      "Calculation Running", Icon::Exclamation);
  return true;
}

bool CallOpenFile(const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  // These fields are set before the open; clearing OpenFailedFlag matters most, as an old 1 would
  // make this open look refused.
  shell.FileDialogFlag = 0;
  shell.ResultsState = kResultsCurrent;
  shell.CurrentComponent = kTotalEngine;
  shell.LibraryFolder = "Users Total Engine Files";
  shell.OpenFailedFlag = 0;
  int mode = kOpenPick;
  // The mode may come back changed, and the test below relies on that: one still at kOpenPick
  // means the pick was left to the browser.
  OpenEngineFile(mode, ctx);
  // The browser opens its pick later; only a file read here has been loaded.
  const bool loaded = mode != kOpenPick && shell.OpenFailedFlag == 0;
  // A refused file leaves before the caption and the changed mark are touched.
  if (shell.OpenFailedFlag == 1) return false;
  if (ctx.hooks.UpdateMainCaption) ctx.hooks.UpdateMainCaption();
  // The flag serves one open, so it is cleared here even when nothing was loaded; the engine is
  // marked changed only if a file was read.
  if (shell.ExternalDriveFlag == 1) {
    shell.ExternalDriveFlag = 0;
    if (loaded) ctx.engine.ChangedFlags[0] = 1;
  }
  // False does not always mean failure: a browser still waiting for its pick gives it too.
  return loaded;
}

// The double carriage returns part the paragraphs; the quoted menu and button names must match the
// captions the user sees.
std::string NewEngineMessage() {
  return "In this version of Velmora Pro, you always start with an existing engine, never a "
         "blank engine.  That is because there are so many inputs, that if you were to enter (or "
         "guess at) each spec, some may be very wrong and produce very inaccurate results."
         "\r\r"
         "Instead, pick an engine from the Engine Library which is somewhat close to your "
         "engine:  click on 'File', then 'Open Example Engine from Quorvane' (or 'Open One of My "
         "Saved Engines'), or on the 'Open from Engine Library' button.  Change the specs you are "
         "sure of for your engine.  Choose from various Components in each menu by clicking on "
         "the 'Retrieve from Library' button at the bottom of each menu.  Then you can pick from "
         "the hundreds of preloaded specs.  Or click on the Help button in the component menus "
         "(Short Block, Heads, etc) for estimating engine specs you are not sure of."
         "\r\r"
         "To save your engine to a New Name of your choosing:  Click on 'File', then 'Save "
         "Engine As' and the program will then ask you to enter a New name for this engine "
         "where you can enter most any name of your choosing.";
}

std::string ImportIndividualMessage() {
  return "The Velmora Pro v3.3 will read files from earlier Velmora Pro programs (both v1.1 DOS "
         "and v2.1 Windows).  It will also read complete engine files from our smaller Velmora "
         "v3.2 and v3.2 Plus.  This can be done in a couple of ways:"
         "\r\r"
         "The easiest way is to click on File, then Import All Files and have the program copy "
         "all Engine and Component files from the earlier version to this new version."
         "\r\r"
         "You can copy these engine files (using a program like Windows Explorer) from these "
         "older versions into the Velmora Pro v3.3's series of 'Users' folders, like 'Users "
         "Total Engine Files'.  Then you can open them as any other Engine or Component file "
         "from inside this Velmora Pro program."
         "\r\r"
         "You can copy these older files to a floppy disk or CD, then click on 'File' (upper "
         "left corner of Main Screen), then 'Open from External Drive (floppy or CD)' and read "
         "them into this Version 3.3.";
}

}  // namespace vm
