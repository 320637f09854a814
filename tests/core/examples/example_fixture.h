#pragma once
// A temporary example library for the example tests: a program folder with
// a "vmexmp" folder, its choice lists and spec names, and the state that
// points the example code at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/example_catalogue.h"
#include "examples/example_state.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {

// Flow lists of a big block head, as an example file gives them.
inline const std::string kIntakeTable =
    "28 ~ .1 ~ .2 ~ .3 ~ .4 ~ .5 ~ .6 ~ .65 ~ .7 ~ 72 ~ 142 ~ 208 ~ 258 ~ 292 ~ 310 ~ 316 ~ 320 ~ "
    "0 "
    "~ 0 ~ 0";
inline const std::string kExhaustTable =
    "28 ~ .1 ~ .2 ~ .3 ~ .4 ~ .5 ~ .6 ~ .65 ~ .7 ~ 60 ~ 118 ~ 165 ~ 200 ~ 222 ~ 236 ~ 240 ~ 243 ~ "
    "0 "
    "~ 0 ~ 0";

// CR LF lines.
std::string Lines(const std::vector<std::string>& lines);

// A header of `kind` in the shipped layout, with `examples` (each a name,
// its values and its notes) after it.
std::string HeadHeader();
std::string CarbHeader();
std::string CamHeader();

class ExampleLibraryTest : public ::testing::Test {
 protected:
  ExampleLibraryTest();

  // Writes `bytes` as the category file `name` and opens it for `kind`.
  void UseCategory(const std::string& kind, const std::string& name, const std::string& bytes);
  // The choice lists of the standard edition, as shipped.
  void ShipChoiceLists();
  bool Load(int exampleNumber = 0);

  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ExampleState state;
  ExampleGrid grid;
  ExampleGridMeasures measures;
  bool metric = false;
  std::string intakeSummary, exhaustSummary;
};

}  // namespace vm::testing
