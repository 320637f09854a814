#include "results/results_window_actions.h"

#include "platform/prompter.h"
#include "results/test_results_file.h"

namespace vm {

BackOutcome CloseResults(const ResultsContext& ctx) {
  ShellState& shell = ctx.shell;
  ResultsView& view = ctx.view;
  auto close = [&] {
    shell.CurrentComponent = kTotalEngine;
    if (ctx.hooks.UpdateMainCaption) ctx.hooks.UpdateMainCaption();
    return BackOutcome::Close;
  };
  if (shell.ResultsState == kResultsSavedTest) {
    shell.TestTitle.clear();
    return close();
  }

  const int ask = ctx.prefs.Prefs[kPrefAskSaveLatestResults];
  bool keep = false;
  // True when this Back decides what becomes of a run's new results.
  bool decided = false;
  if (shell.ResultsState == kResultsCurrent && shell.NewResultsFlag == 1) {
    shell.NewResultsFlag = 0;
    keep = true;
    decided = true;
    if (ask == 1 && view.BackSaveRequested == 0) {
      Message question;
      question.title = "Save These Last Results ?";
      question.text =
          "Save these last calculated results?\r\rIf you answer Yes, then these results can be "
          "easily graphed with any new results by clicking on 'Last' at the top of the graph "
          "screen.  (To stop having this question asked and have all results saved as the "
          "'Last' results, click on 'Preferences' at the top of the Main Screen.";
      question.buttons = Buttons::YesNoCancel;
      const Answer answer = CurrentPrompter().Show(question);
      if (answer == Answer::Cancel) {
        shell.NewResultsFlag = 1;
        return BackOutcome::StayOpen;
      }
      if (answer == Answer::No) keep = false;
    }
  }

  if ((ask != 2 && keep) || view.BackSaveRequested == 1) {
    // A failed save has said why, and Back goes back all the same: on a
    // full or read-only disk it would fail every time. The results stay in
    // memory, still new, until the next run replaces them.
    if (!SaveTestResults(ctx, {TestPlace::Library, "", "Last"}, "Last Calculated test results") &&
        decided) {
      shell.NewResultsFlag = 1;
    }
  } else {
    ctx.grid.Clear();
    view.SpecialCalcText.clear();
    // A run not kept leaves the history log with the next run; results
    // already dealt with (shown again, or a history test) leave it alone.
    if (decided) ctx.config.History.HistoryFileNumbers[0].clear();
  }
  close();
  shell.StaleResultsFlag = 1;
  return BackOutcome::Close;
}

bool CurrentEngineResults(const ShellState& shell) {
  return shell.ResultsState == kResultsCurrent && shell.ChainFlag == 0 &&
         shell.StaleResultsFlag != 1;
}

namespace {

std::string ImpossibleList(const char* heading, const char* lastLineIndent) {
  return std::string(heading) +
         "\r\r - No data has been calculated (no data is displayed)"
         "\r - The test results are for a Saved Test File and the"
         "\r   engine specs were not also retrieved"
         "\r - Test results are for a Chain Calculation."
         "\r - You returned to the Main Menu after test results\r" +
         lastLineIndent + "were calculated, possibly changing engine specs.";
}

}  // namespace

std::string AnalyzeRefusal() {
  return ImpossibleList("An Analysis Report is not possible if:", "    ");
}

std::string SeeEngineRefusal() {
  return ImpossibleList("The 'See-Engine' feature is not possible if:", "   ");
}

Message NotesMessage(const ResultNotes& notes) {
  Message m;
  // No blanks around the title: a window manager counts them in the title's
  // width and cuts the words short ("Notes on Cal...").
  m.title = "Notes on Calculations";
  m.text =
      notes.NotesText.empty() ? "No Notes of interest for this Engine Combo." : notes.NotesText;
  return m;
}

std::string CommentsNotRetrieved() {
  return "The comments for the engine and component specs which produced these test results are "
         "not available unless you retrieved them when you retrieved these test results.";
}

bool StartResultsComments(ShellState& shell) {
  if (shell.ResultsState == kResultsSavedTest) {
    ShowMessage(CommentsNotRetrieved());
    return false;
  }
  shell.CommentsOnSaveFlag = 0;
  return true;
}

std::string PeakLabelHint() {
  return "Click on History at top of this screen for more details on Peaks and Averages for this "
         "run and previous runs.";
}

std::string AutoLinkHint() {
  return "Click on Preferences at the top of the Main Screen and find the selection about how to "
         "'Auto-Link' to other programs and choose the appropriate option.";
}

std::string StaleSaveRefusal() {
  return "Saving of these test results is not possible because the Engine Specs may have been "
         "changed since these results were calculated.\r\rOnce results have been calculated, they "
         "must be saved before you return back to the Main Screen.";
}

bool StartSaveCurrentResults(const ShellState& shell) {
  if (shell.StaleResultsFlag != 1) return true;
  ShowMessage(StaleSaveRefusal());
  return false;
}

bool StartSendToVehicleProgram(const ShellState& shell) {
  if (shell.StaleResultsFlag != 1) return true;
  ShowMessage(
      "Sending these test results is not possible because the Engine Specs may have been changed "
      "since these results were calculated.\r\rOnce results have been calculated, they must be "
      "Sent before you return back to the Main Screen.");
  return false;
}

}  // namespace vm
