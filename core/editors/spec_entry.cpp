#include "editors/spec_entry.h"

#include <cmath>

#include "platform/number_forms.h"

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
    out.warning = NotANumberWarning(caption, text, state.DecimalComma);
    state.RangeWarningFlag = -1;
    out.text = state.FocusValue;
    return out;
  }
  const std::string typed = WithDecimalPoint(text, state.DecimalComma);
  // A fraction typed where whole numbers are taken is no count at all:
  // rounding it would run another number than the one typed.
  if (typedByUser && limits && limits->wholeNumbers) {
    const double number = LeadingNumber(typed);
    if (number != std::floor(number)) {
      out.warning = NotWholeWarning(caption, RewriteSpecNumber(typed, false), *limits);
      state.RangeWarningFlag = -1;
      out.text = state.FocusValue;
      return out;
    }
  }
  const std::string rewritten = RewriteSpecNumber(typed, limits && limits->wholeNumbers);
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
