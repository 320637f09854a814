#pragma once
// What happens when a spec's box takes and leaves the focus: the text it
// held is remembered, and on leaving a typed value is rewritten as a number
// and held to its limits; a value outside them is refused with a warning
// and the remembered text comes back.
#include <optional>
#include <string>

#include "editors/spec_values.h"
#include "platform/prompter.h"

namespace vm {

// The editor's focus state; one per editor window.
struct SpecEntryState {
  std::string FocusValue;    // the text the box held when it took the focus
  int FocusListIndex = -1;   // the position a choice list held then
  int RangeWarningFlag = 0;  // -1 after a warning until a box takes the focus again
  // The desktop writes decimals with a comma: a typed comma is the user's
  // decimal mark, and the spec is stored with a point as the files need.
  bool DecimalComma = false;
};

// A text box or an editable combo took the focus holding `text`.
void EnterSpecBox(SpecEntryState& state, const std::string& text);
// A choice list took the focus at `listIndex`.
void EnterChoiceList(SpecEntryState& state, int listIndex);

struct LeaveOutcome {
  std::string text;                // what the box holds now
  bool showRestingHelp = false;    // the help panel goes back to its resting text
  bool passed = false;             // the value was rewritten and lies within its limits
  std::optional<Message> warning;  // shown, then the box takes the focus back
};

// The box left with `text`; `limits` none when the help file gives none.
// An empty box is left alone; after a warning no box is checked until one
// takes the focus again. A text the user typed must be one number, else it
// is refused like a value beyond its limits; a number nearer 0 than any the
// program holds is 0, and one too large to hold is beyond the limits. A
// fraction typed where the limits take whole numbers is refused, naming the
// whole numbers either side; the text the box took the focus with is
// rounded (halves up) before the limits are held to it. That text, and a
// choice picked from an editable combo's list (`listChoice`), whose choices
// begin with their number and go on in words, are read by their leading
// number as the files are.
LeaveOutcome LeaveSpecBox(SpecEntryState& state, const std::string& text,
                          const std::optional<SpecLimits>& limits, const std::string& caption,
                          bool listChoice = false);

}  // namespace vm
