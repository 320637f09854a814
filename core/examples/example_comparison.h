#pragma once
// The comparison of a picked example with the current specs, spec by spec,
// and the loading of the example into them: its standard-edition items
// mapped to this program's, its coding converted, and the component's name,
// comment and changed flags set. The notes on the examples of a kind are
// shown after its first load in a run.
#include <filesystem>
#include <string>

#include "engine/engine_data.h"
#include "examples/example_state.h"

namespace vm {

// "Compare Current specs with: " and the name part of ChosenExample.
std::string ComparisonCaption(const ExampleState& state);

// The comparison text: a heading, then one line per column (spec name at
// character 1, current value at 29, example value at 50; an "&" is doubled
// for the label that shows it and a blank keeps the columns in line). The
// example's flow summaries come from LoadExampleCatalogue. Lines end in a
// carriage return. `folder`: the program folder, whose choice lists name
// the current values (and from which a relative library folder is taken).
std::string BuildExampleComparison(const ExampleState& state, const std::filesystem::path& folder,
                                   const EngineData& engine, int component,
                                   const std::string& exampleIntakeSummary,
                                   const std::string& exampleExhaustSummary);

// The current head's flow summary of `side` (0 intake, 1 exhaust): empty
// when the side uses its single flow coefficient or has no usable point.
std::string CurrentFlowSummary(const EngineData& engine, int side);

// Writes the picked example (ExampleChosenValues, ChosenExample) into the
// component's section of `engine`. `metric`: the head's sizes are in
// millimetres. The answer: the notes of this kind are due (not yet shown in
// this run).
bool LoadExampleSpecs(ExampleState& state, EngineData& engine, int component, bool metric);

// The notes shown after the first load of a kind, and their title; a
// relative library folder is taken from the program folder `folder`.
std::string ExampleNotesText(const ExampleState& state, const std::filesystem::path& folder);
std::string ExampleNotesTitle();
// Shows the notes and remembers that this kind's were shown.
void ShowExampleNotes(ExampleState& state, const std::filesystem::path& folder);

}  // namespace vm
