#pragma once
// Putting the shared results on the results window: around every run
// (before it, titles over empty cells; after it, the values with their
// peak summary, notes and Special Calculations, the history entry and the
// comparison with the run before), and again for "Past Tests".
#include <string>

#include "results/results_context.h"

namespace vm {

// The results window has just been created: Back is offered at once unless
// a vehicle program is linked after each run and the window did not come
// from "Past Tests" (the link then offers it when it is done).
void ResultsWindowLoaded(const ResultsContext& context);

// A run is about to start: the results shown are no saved test's, and the
// peak summary of the results shown before (a chain's note among them) goes
// until the run has peaks of its own.
void BeginNewResults(ResultsView& view);

// Fills the results window from the shared tables. A step that fails is
// reported by its number and the display goes on with the next one.
void ShowCalcResults(const ResultsContext& context);

// Brake or road names of torque and power, where the grid and the Special
// Calculations box stand, and the main window's caption.
void LayoutResultsGrid(const ResultsContext& context);

// The results are what is in front: the main window's caption names them
// (the engine and the test's title). A save of the test names the engine
// in front for its own work, and gives the caption back to the results
// once it is done.
void CaptionShownResults(const ResultsContext& context);

// After a saved test was loaded, once its results are on the window (laid
// out and shown, so that the question is asked in front of the results it
// speaks of): the offer to retrieve its engine specs, made once.
void OfferSpecsOfShownTest(const ResultsContext& context);

// The engine whose run made the shown results, as everything printed or
// exported of them names it: the specs kept with them, whatever engine is
// in front; without those, the engine in front for a run's own results,
// and none for a test put back whose specs could not be read.
const EngineData* ShownResultsEngine(const ResultsContext& context);

// That engine's file name and comment; blank when it is not known.
std::string ShownEngineFileName(const ResultsContext& context);
std::string ShownEngineComment(const ResultsContext& context);

}  // namespace vm
