#pragma once
// What the results window's commands do beyond opening other windows:
// Back, which may keep the results as the test "Last", the refusals of
// commands that need the current engine's own results, and the fixed texts
// the window shows.
#include <string>

#include "platform/prompter.h"
#include "results/results_context.h"

namespace vm {

enum class BackOutcome { StayOpen, Close };

// Back (and Back+Save, Escape). New results are kept as SavedDta\Last as
// the preference "Save latest results" says (0 always, 1 after asking,
// 2 only through Back+Save); results not kept are cleared from the window,
// and the newest history entry of a run not kept gives up its test. A save
// of Last that fails is told, and the window closes all the same with the
// results kept in memory. Only Cancel to the question stays. The caller
// closes the window on Close.
BackOutcome CloseResults(const ResultsContext& context);

// Analysis and See-Engine need results of the current engine, not of a
// chain run, from before any return to the specs.
bool CurrentEngineResults(const ShellState& shell);

std::string AnalyzeRefusal();
std::string SeeEngineRefusal();

// The Notes button's message: its text and title.
Message NotesMessage(const ResultNotes& notes);
// "Cmnts": true when the names and comments may open (for the current
// engine, not as part of a save); a saved test's comments are not at hand,
// which the user is told.
bool StartResultsComments(ShellState& shell);
// "Cmnts" while a saved test is shown.
std::string CommentsNotRetrieved();
// A click on the peak summary.
std::string PeakLabelHint();
// A click on the vehicle-program labels without a linked program.
std::string AutoLinkHint();

// "Save Current Test Results": refused, with its message, once the user
// went back to the specs after the run (they may have changed since).
bool StartSaveCurrentResults(const ShellState& shell);
std::string StaleSaveRefusal();

// "Send to Vehicle Program" and "Send": refused the same way.
bool StartSendToVehicleProgram(const ShellState& shell);

}  // namespace vm
