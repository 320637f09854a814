#include "editors/spec_entry.h"

#include <cmath>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {

void EnterSpecBox(SpecEntryState& state, const std::string& text) {
  state.RangeWarningFlag = 0;
  state.FocusValue = text;
}

void EnterChoiceList(SpecEntryState& state, int listIndex) { state.FocusListIndex = listIndex; }

LeaveOutcome LeaveSpecBox(SpecEntryState& state, const std::string& text,
                          const std::optional<SpecLimits>& limits, const std::string& caption,
                          bool listChoice) {
  LeaveOutcome out;
  out.text = text;
  if (text.empty()) return out;
  out.showRestingHelp = true;
  if (state.RangeWarningFlag == -1) return out;
  const bool typedByUser = text != state.FocusValue && !listChoice;
  if (typedByUser && !TypedNumber(text, state.DecimalComma)) {
    // A number too large to hold lies beyond the limits: it is told by
    // them, as any value beyond them is, and named as it was typed, having
    // no shorter form.
    const bool tooLarge = limits && TooLargeNumber(text, state.DecimalComma);
    out.warning =
        tooLarge
            ? RangeWarning(caption, TrimBlanks(WithDecimalPoint(text, state.DecimalComma)), *limits)
            : NotANumberWarning(caption, text, state.DecimalComma, limits);
    state.RangeWarningFlag = -1;
    out.text = state.FocusValue;
    return out;
  }
  const std::string typed = WithDecimalPoint(text, state.DecimalComma);
  // A fraction typed where whole numbers are taken is refused with the
  // whole numbers either side, not rounded unseen; one beyond the limits
  // is told by them. A text the box already held is rounded, and the box
  // shows the whole number that is stored and run.
  const bool wholeNumbers = limits && limits->wholeNumbers;
  const double value = LeadingNumber(typed);
  if (wholeNumbers && typedByUser && value != std::floor(value)) {
    const std::string shown = PlainText(value);
    out.warning = WithinSpecLimits(shown, *limits) ? WholeNumberWarning(caption, typed, *limits)
                                                   : RangeWarning(caption, shown, *limits);
    state.RangeWarningFlag = -1;
    out.text = state.FocusValue;
    return out;
  }
  const std::string rewritten = RewriteSpecNumber(typed, wholeNumbers);
  if (!limits || WithinSpecLimits(rewritten, *limits)) {
    out.text = rewritten;
    out.passed = true;
    return out;
  }
  out.warning = RangeWarning(caption, rewritten, *limits);
  state.RangeWarningFlag = -1;
  out.text = state.FocusValue;
  return out;
}

}  // namespace vm
