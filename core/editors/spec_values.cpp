#include "editors/spec_values.h"

#include <cmath>
#include <cstdint>

#include "engine/list_positions.h"
#include "engine/spec_kinds.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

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
// thousands of a number ("-12,500" -> "-12500", "1,234.5" -> "1234.5");
// nothing otherwise.
std::optional<std::string> WithoutThousandsSeparators(std::string_view typed) {
  const std::string trimmed = TrimBlanks(typed);
  std::string_view number = trimmed;
  if (number.empty()) return std::nullopt;
  std::string plain;
  if (number.front() == '-' || number.front() == '+') {
    if (number.front() == '-') plain += '-';
    number.remove_prefix(1);
  }
  // Decimals may follow the last group: "1,234.5".
  std::string_view decimals;
  if (const std::size_t point = number.find('.'); point != std::string_view::npos) {
    decimals = number.substr(point);
    number = number.substr(0, point);
    if (decimals.size() < 2 ||
        decimals.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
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
  return plain + std::string(decimals);
}

// `typed` with its one comma as a decimal point ("8,410" -> "8.410"),
// where that makes one number; nothing otherwise.
std::optional<std::string> WithCommaAsPoint(std::string_view typed) {
  const std::string number = TrimBlanks(typed);
  const std::size_t comma = number.find(',');
  if (comma == std::string_view::npos || number.find(',', comma + 1) != std::string_view::npos ||
      number.find('.') != std::string_view::npos)
    return std::nullopt;
  std::string pointed(number);
  pointed[comma] = '.';
  if (!TypedNumber(pointed, false)) return std::nullopt;
  return pointed;
}

// True when `text`, a number, is one a box of `limits` takes as it stands:
// within them, and whole where they take whole numbers.
bool TakenAsItStands(const std::string& text, const SpecLimits& limits) {
  const double value = LeadingNumber(text);
  if (limits.wholeNumbers && value != std::floor(value)) return false;
  return WithinSpecLimits(PlainText(value), limits);
}

// A box of whole numbers has no decimals for a comma to mark: a reading
// with the comma as its decimal point is that whole number ("1,000" is 1,
// typed "1", never "1.000", which the box would take as 1 unseen), and
// none where it has a fraction. Every other reading is as typed.
std::optional<CommaReading> AsTheBoxTakesIt(const CommaReading& reading, const SpecLimits& limits) {
  if (!limits.wholeNumbers || reading.kind != CommaReading::Decimals) return reading;
  const double value = LeadingNumber(reading.text);
  if (value != std::floor(value)) return std::nullopt;
  return CommaReading{reading.kind, PlainText(value)};
}

// "between 1 and 16": the range a box of `limits` takes, its whole
// numbers where it takes whole numbers.
std::string RangeWords(const SpecLimits& limits) {
  const float max = limits.wholeNumbers ? std::floor(limits.max) : limits.max;
  return "between " + PlainText(limits.min, 7) + " and " + PlainText(max, 7);
}

}  // namespace

std::vector<CommaReading> CommaReadings(const std::string& typed,
                                        const std::optional<SpecLimits>& limits) {
  std::vector<CommaReading> all;
  if (auto plain = WithoutThousandsSeparators(typed))
    all.push_back({CommaReading::Thousands, *plain});
  if (auto pointed = WithCommaAsPoint(typed)) all.push_back({CommaReading::Decimals, *pointed});
  if (!limits) return all;
  std::vector<CommaReading> taken;
  for (const CommaReading& reading : all) {
    const std::optional<CommaReading> typedSo = AsTheBoxTakesIt(reading, *limits);
    if (typedSo && TakenAsItStands(typedSo->text, *limits)) taken.push_back(*typedSo);
  }
  return taken;
}

Message NotANumberWarning(const std::string& caption, const std::string& typed, bool decimalComma,
                          const std::optional<SpecLimits>& limits) {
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
  // A comma typed where the desktop writes a point parts the thousands or
  // marks the decimals: the advice names the number each reading gives
  // that the box takes, so that typing it gives the number meant, both
  // where both may be meant. A reading the box refuses is never named:
  // where it refuses every one, its range is told instead.
  if (decimalComma || typed.find(',') == std::string::npos) return message;
  const std::vector<CommaReading> every = CommaReadings(typed, std::nullopt);
  const std::vector<CommaReading> readings = CommaReadings(typed, limits);
  const bool wholeNumbers = limits && limits->wholeNumbers;
  std::string advice;
  for (const CommaReading& reading : readings) {
    if (reading.kind == CommaReading::Thousands) {
      advice += (advice.empty() ? "type it " : ", or ") +
                std::string("without the thousands separator, as ") + reading.text;
    } else if (wholeNumbers) {
      advice += (advice.empty() ? "type it as " : ", or as ") + reading.text +
                " if the comma marks the decimals";
    } else if (advice.empty()) {
      advice = "use a point for the decimals, as " + reading.text;
    } else {
      advice += ", or with a point for the decimals, as " + reading.text;
    }
  }
  if (limits && advice.empty() && !every.empty())
    advice = (wholeNumbers ? "type a whole number " : "type a number ") + RangeWords(*limits);
  if (advice.empty() && wholeNumbers) advice = "type a whole number";
  if (!advice.empty()) message.text += ": " + advice;
  return message;
}

Message WholeNumberWarning(const std::string& caption, const std::string& typed,
                           const SpecLimits& limits) {
  const double value = LeadingNumber(typed);
  std::string choices;
  for (const double whole : {std::floor(value), std::ceil(value)}) {
    if (!WithinSpecLimits(PlainText(whole), limits)) continue;
    choices += (choices.empty() ? "" : " or ") + PlainText(whole);
  }
  return EditorWarning(caption, PlainText(value),
                       "Value must be a whole number" + (choices.empty() ? "" : ", as " + choices));
}

}  // namespace vm
