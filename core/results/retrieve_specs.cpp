/*
 * Offers to replace the current engine by the one behind the saved test on show, in up to two
 * questions: whether to retrieve its specs, and whether to save the current ones first. The file
 * to open is handed on through the shell's LibraryFolder and ChosenPath, either to the save-name
 * dialog, which opens it after its save, or straight to OpenEngineFile.
 */
#include "results/retrieve_specs.h"

#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/prompter.h"

namespace vm {
namespace {

// Back+Save is offered only where the preference leaves keeping to it (2) and the results are a
// run's own; a request still standing is dropped.
void UpdateBackSave(const ResultsContext& ctx) {
  ctx.view.BackSaveVisible =
      ctx.prefs.Prefs[kPrefAskSaveLatestResults] == 2 && ctx.shell.ResultsState == kResultsCurrent;
  ctx.view.BackSaveRequested = 0;
}

}  // namespace

void RetrieveSpecsForShownTest(const ResultsContext& ctx) {
  ShellState& shell = ctx.shell;
  const std::string& engineName = ctx.engine.ComponentFileNames[0];
  Message retrieve;
  retrieve.title = "Retrieve Engine Specs for These Test Results?";
  retrieve.text =
      "Do you want the engine specs (Bore, Stroke, Head Flow, Cam specs etc.) which produced "
      "these test results ( " +
      shell.TestTitle + " ) retrieved also.\r\rThey will replace the current engine specs for " +
      engineName +
      " .  If you answer Yes, you will then be asked if you want to save the current engine "
      "specs so they will not be lost.";
  retrieve.icon = Icon::Question;
  retrieve.buttons = Buttons::YesNo;
  // The second button, No, is the default, so the current specs are not replaced by a hasty key
  // press.
  retrieve.defaultButton = 2;
  const auto& test = ctx.view.ShownTest;
  // The conditions are tried in order, so the question is not shown without a folder and specs.
  // Past this test the folder is known, and with it that ShownTest holds a test.
  auto folder = test ? TestFolderText(*test) : std::nullopt;
  // Specs the load could not read are not offered: the load has told why.
  if (!folder || !ctx.results.Specs || CurrentPrompter().Show(retrieve) != Answer::Yes) {
    UpdateBackSave(ctx);
    return;
  }

  ctx.results.AnalysisRefs = {};
  shell.CurrentComponent = kTotalEngine;
  Message save;
  save.title = "Save Current Engine Specs";
  save.text = "Save the current engine specs for " + engineName +
              " before retrieving the engine specs which produced the test results you see on "
              "the screen ( " +
              shell.TestTitle + " ) ?";
  save.icon = Icon::Question;
  save.buttons = Buttons::YesNo;
  const bool saveFirst = CurrentPrompter().Show(save) == Answer::Yes;

  // Set before either way on, as both read the file from here; a test named Dyno1 gives Dyno1.SPC.
  shell.LibraryFolder = *folder;
  shell.ChosenPath = test->name + ".SPC";
  if (saveFirst) {
    // The save-name dialog opens the file left in ChosenPath and
    // LibraryFolder once the current engine has been saved; without that
    // dialog nothing can be saved, and the current specs are kept.
    shell.SaveMode = kSaveAskWithPendingOpen;
    if (!ctx.fileHooks.ShowSaveFileDialog) {
      ShowMessage(
          "The current engine specs can not be saved from here, so they have not been "
          "replaced.\r\rSave them from the Main Screen first, then open these test results "
          "again.",
          "Save Current Engine Specs", Icon::Exclamation);
      // Back to the plain mode, or a later save would still go on to open the test's specs.
      shell.SaveMode = kSaveAsk;
      return;
    }
    SaveEngineFile(ctx.File());
    return;
  }

  // Cleared first, so that a 1 afterwards can only come from this open.
  shell.OpenFailedFlag = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, ctx.File());
  if (shell.OpenFailedFlag != 1) {
    if (ctx.hooks.UpdateComponentLabels) ctx.hooks.UpdateComponentLabels();
    return;
  }
  // After a failed open the results no longer count as a saved test, so CloseResults does not take
  // its saved-test way out for them.
  shell.TestTitle.clear();
  shell.ResultsState = kResultsNone;
  ctx.view.BackSaveVisible = false;
  ctx.view.BackSaveRequested = 0;
}

}  // namespace vm
