#include "editors/spec_values.h"

#include <cmath>
#include <cstdint>

#include "engine/list_positions.h"
#include "engine/spec_kinds.h"
#include "platform/number_forms.h"

namespace vm {

SpecControlValue FillChoiceList(int slot, const std::string& stored, int choiceCount) {
  SpecControlValue value;
  value.kind = kKindChoiceList;
  if (stored.empty()) return value;
  // Read as the run and the check before it read it: a position between
  // two entries (2.5) is the one the run rounds it to where the run reads
  // the list as a whole position, and none of them elsewhere.
  const double position = LeadingNumber(stored);
  if (position == -1) return value;
  if (const std::optional<int> chosen = ListChoiceRead(slot, position, choiceCount - 1)) {
    value.listIndex = *chosen;
  } else {
    value.keptText = stored;
  }
  return value;
}

Message NoChoiceNotice(const std::vector<HeldText>& settings) {
  std::string text;
  for (const HeldText& setting : settings) {
    if (!text.empty()) text += "\r";
    text += setting.caption + " = '" + setting.text + "'.";
  }
  text += settings.size() == 1 ? "  This is none of its choices, so none is selected."
                               : "  These are none of their choices, so none is selected.";
  text +=
      "  Choose one; until then the setting keeps this text, which the check before a "
      "calculation refuses where the setting is used.";
  return {text, "Warning", Icon::Exclamation, Buttons::OK};
}

std::string StoreChoiceList(const SpecControlValue& value) {
  if (value.keptText) return *value.keptText;
  return SignedText(value.listIndex);
}

std::vector<SpecControlValue> FillSpecControls(const EditorSpec& editor, const EngineData& engine,
                                               const std::vector<int>& choiceCounts) {
  std::vector<SpecControlValue> values;
  for (int i = 0; i < editor.specCount; ++i) {
    const int slot = SectionStart[editor.section] + i;
    const std::string& stored = engine.SpecStore[slot];
    const int kind = ItemKind(editor, i);
    if (kind == kKindChoiceList) {
      const int count = i < static_cast<int>(choiceCounts.size()) ? choiceCounts[i] : 0;
      values.push_back(FillChoiceList(slot, stored, count));
    } else {
      SpecControlValue value;
      value.kind = kind;
      value.text = stored;
      values.push_back(value);
    }
  }
  return values;
}

void StoreSpecControls(const EditorSpec& editor, const std::vector<SpecControlValue>& values,
                       EngineData& engine) {
  for (int i = 0; i < editor.specCount && i < static_cast<int>(values.size()); ++i) {
    const SpecControlValue& value = values[i];
    engine.SpecStore[SectionStart[editor.section] + i] =
        value.kind == kKindChoiceList ? StoreChoiceList(value) : value.text;
  }
}

std::string RewriteSpecNumber(std::string_view text, bool wholeNumbers) {
  double value = LeadingNumber(text);
  if (wholeNumbers) value = std::floor(value + 0.5);
  return PlainText(value);
}

bool WithinSpecLimits(const std::string& rewritten, const SpecLimits& limits) {
  const float value = static_cast<float>(LeadingNumber(rewritten));
  return !(value > limits.max) && !(value < limits.min);
}

Message EditorWarning(const std::string& caption, const std::string& shown,
                      const std::string& why) {
  return {caption + " = " + shown + ".  " + why, "Warning", Icon::Exclamation, Buttons::OK};
}

Message RangeWarning(const std::string& caption, const std::string& rewritten,
                     const SpecLimits& limits) {
  // A whole-number spec's maximum carries the ".001" that marks it; the
  // user is told the whole number itself.
  const float max = limits.wholeNumbers ? std::floor(limits.max) : limits.max;
  return EditorWarning(
      caption, rewritten,
      "Value must be between " + SignedText(limits.min, 7) + " and " + SignedText(max, 7));
}

namespace {

// `typed` without its thousands separators, where its commas part the
// thousands of a whole number ("-12,500" -> "-12500"); nothing otherwise.
std::optional<std::string> WithoutThousandsSeparators(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  const std::size_t last = typed.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view number = typed.substr(first, last - first + 1);
  std::string plain;
  if (number.front() == '-' || number.front() == '+') {
    if (number.front() == '-') plain += '-';
    number.remove_prefix(1);
  }
  std::size_t groupDigits = 0;
  bool separated = false;
  for (const char c : number) {
    if (c == ',') {
      // A separator stands after one to three digits, then after three.
      if (groupDigits == 0 || groupDigits > 3 || (separated && groupDigits != 3))
        return std::nullopt;
      separated = true;
      groupDigits = 0;
    } else if (c >= '0' && c <= '9') {
      plain += c;
      ++groupDigits;
    } else {
      return std::nullopt;
    }
  }
  if (!separated || groupDigits != 3) return std::nullopt;
  return plain;
}

}  // namespace

Message NotANumberWarning(const std::string& caption, const std::string& typed, bool decimalComma,
                          bool wholeNumber) {
  Message message;
  message.title = "Warning";
  message.icon = Icon::Exclamation;
  // A number too large to hold is a number all the same: the user is told
  // what is wrong with it.
  if (TooLargeNumber(typed, decimalComma)) {
    message.text = caption + ":  '" + typed + "' is too large a number";
    return message;
  }
  message.text = caption + ":  '" + typed + "' is not a number";
  // Whole numbers have no decimals for a comma to mark: it parts the
  // thousands, and the number is typed without it.
  if (wholeNumber && !decimalComma) {
    if (const std::optional<std::string> plain = WithoutThousandsSeparators(typed)) {
      message.text += ": type it without the thousands separator, as " + *plain;
      return message;
    }
  }
  // A comma typed where the desktop writes a point is the one slip the
  // advice mends; any other text is told only that it is no number.
  if (!decimalComma && typed.find(',') != std::string::npos)
    message.text += ": use a point for the decimals";
  return message;
}

}  // namespace vm
