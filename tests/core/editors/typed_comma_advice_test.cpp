// Every number box of every spec editor, typed into on a desktop that
// writes a point: a number typed with its thousands parted by commas
// ("8,410" meaning 8410) and one typed with a comma for its decimals
// ("8,41" meaning 8.41). The box refuses the text, and its words name the
// number meant among what they advise; each number they advise, typed,
// is taken and reads back as that number. A fraction typed into a box of
// whole numbers is refused with the whole numbers beside it, each of which
// the box takes. A comma-typed number whose every reading the box refuses
// is told by the box's range, never by a number it refuses, and a number
// advised is stored as typed. Boxes held to no limits (the flow table's,
// the calculators') give every reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "editors/editor_help.h"
#include "editors/editor_table.h"
#include "editors/spec_entry.h"
#include "editors/spec_values.h"
#include "editors/supercharger_rules.h"
#include "engine/spec_kinds.h"
#include "platform/number_forms.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// The number written with its thousands parted by commas, and its
// decimals after a point: 1234567.5 -> "1,234,567.5".
std::string WithThousandsSeparators(double value) {
  const double whole = std::floor(value);
  std::string digits = std::to_string(static_cast<long long>(whole));
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  const std::string plain = PlainText(value - whole, 6);
  return digits + (value == whole ? "" : plain);
}

// The number written with a comma for its decimals and a 0 before them:
// 8.41 -> "8,41", .5 -> "0,5".
// The number to the thousandth with a point, as a user types it: 8.41 ->
// "8.41", 20000.5 -> "20000.5".
std::string WithDecimalPoint(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string WithDecimalComma(double value) {
  std::string text = WithDecimalPoint(value);
  text[text.find('.')] = ',';
  return text;
}

// The numbers the words advise to type: each "as <number>", and the whole
// numbers after "as" in "as 2 or 3".
std::vector<std::string> Advised(const std::string& words) {
  std::vector<std::string> numbers;
  static const std::regex as(R"(as (-?[0-9.]+)(?: or (-?[0-9.]+))?)");
  for (auto it = std::sregex_iterator(words.begin(), words.end(), as); it != std::sregex_iterator();
       ++it) {
    numbers.push_back((*it)[1]);
    if ((*it)[2].matched) numbers.push_back((*it)[2]);
  }
  return numbers;
}

struct Box {
  std::string where;
  std::string caption;
  std::optional<SpecLimits> limits;
};

// Every text box and editable combo of every spec editor, in inches and in
// millimetres, with the limits its window holds it to.
std::vector<Box> NumberBoxes() {
  std::vector<Box> boxes;
  for (const EditorSpec& editor : SpecEditors()) {
    for (const bool millimetres : {false, true}) {
      if (millimetres && !editor.metricHelp) continue;
      const EditorHelp help = ReadEditorHelp(editor, millimetres, testing::ShippedDataDir());
      for (int item = 0; item < editor.specCount; ++item) {
        const int kind = ItemKind(editor, item);
        if (kind != kKindTextBox && kind != kKindEditableChoice) continue;
        std::optional<SpecLimits> limits = help.LimitsOf(item);
        if (editor.formName == "frmCent") {
          if (const auto fixed = CentFixedHelp(item))
            limits = SpecLimits{fixed->max, fixed->min, fixed->wholeNumbers};
        }
        const SpecHelp* spec = help.For(item);
        boxes.push_back(
            {editor.formName + (millimetres ? " mm" : "") + " item " + std::to_string(item),
             spec ? spec->caption : "Spec", limits});
      }
    }
  }
  // The boxes no help file limits: every reading is given.
  boxes.push_back({"a box without limits", "Flow, CFM", std::nullopt});
  return boxes;
}

// The numbers a user means in `box`, each with the text typed for it:
// thousands parted by commas, decimals marked by a comma.
std::vector<std::pair<std::string, double>> Typings(const Box& box) {
  const double low = box.limits ? box.limits->min : -1e6;
  const double high =
      box.limits ? (box.limits->wholeNumbers ? std::floor(box.limits->max) : box.limits->max) : 1e7;
  const bool whole = box.limits && box.limits->wholeNumbers;
  std::vector<std::pair<std::string, double>> typings;
  for (const double meant : {1000.0, 1234.0, 8410.0, 12500.0, 100000.0, 1234567.0, 1234.5, high}) {
    if (meant < 1000 || meant < low || meant > high) continue;
    if (whole && meant != std::floor(meant)) continue;
    typings.emplace_back(WithThousandsSeparators(meant), meant);
  }
  if (whole) return typings;
  for (int k = 1; k < 8; ++k) {
    const double meant = std::round((low + (high - low) * k / 8) * 1000) / 1000;
    if (meant == std::floor(meant) || meant < low || meant > high) continue;
    typings.emplace_back(WithDecimalComma(meant), meant);
  }
  for (const double meant : {8.41, 0.5, 1.25}) {
    if (meant >= low && meant <= high) typings.emplace_back(WithDecimalComma(meant), meant);
  }
  return typings;
}

// Leaves the box with `typed`, as its window does on a point desktop.
LeaveOutcome Leave(const Box& box, const std::string& typed) {
  SpecEntryState state;
  EnterSpecBox(state, "");
  return LeaveSpecBox(state, typed, box.limits, box.caption);
}

TEST(TypedCommaAdvice, TheWordsLeadToTheNumberMeantInEveryNumberBox) {
  int typed = 0;
  int both = 0;
  std::vector<std::string> wrong;
  for (const Box& box : NumberBoxes()) {
    for (const auto& [text, meant] : Typings(box)) {
      ++typed;
      const std::string where = box.where + " '" + text + "' meaning " + PlainText(meant, 7);
      const LeaveOutcome out = Leave(box, text);
      if (!out.warning) {
        wrong.push_back(where + ": taken as " + out.text);
        continue;
      }
      const std::vector<std::string> advised = Advised(out.warning->text);
      bool named = false;
      for (const std::string& number : advised) {
        named = named || LeadingNumber(number) == meant;
        // Followed, each advice gives the number it names.
        const LeaveOutcome followed = Leave(box, number);
        if (!followed.passed || LeadingNumber(followed.text) != LeadingNumber(number))
          wrong.push_back(where + ": '" + number + "' advised, then " +
                          (followed.warning ? followed.warning->text : followed.text));
      }
      if (!named) wrong.push_back(where + ": " + out.warning->text);
      both += advised.size() == 2 ? 1 : 0;
    }
  }
  std::string list;
  for (std::size_t i = 0; i < wrong.size() && i < 30; ++i) list += "\n  " + wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << typed << list;
  EXPECT_GT(typed, 500);
  // "8,410" in a box that takes both 8410 and 8.41, and the like.
  EXPECT_GT(both, 20);
}

TEST(TypedCommaAdvice, AFractionInABoxOfWholeNumbersIsRefusedWithTheWholeNumbersBesideIt) {
  int typed = 0;
  std::vector<std::string> wrong;
  for (const Box& box : NumberBoxes()) {
    if (!box.limits || !box.limits->wholeNumbers) continue;
    const double low = box.limits->min;
    const double high = std::floor(box.limits->max);
    for (const double whole : {low, std::floor((low + high) / 2), high - 1}) {
      for (const double fraction : {0.5, 0.25, 0.999}) {
        const double value = whole + fraction;
        if (value < low || value > high) continue;
        ++typed;
        const std::string text = WithDecimalPoint(value);
        const std::string where = box.where + " '" + text + "'";
        const LeaveOutcome out = Leave(box, text);
        if (!out.warning || out.passed) {
          wrong.push_back(where + ": taken as " + out.text);
          continue;
        }
        const std::vector<std::string> advised = Advised(out.warning->text);
        if (advised.empty() || LeadingNumber(advised.front()) != std::floor(value))
          wrong.push_back(where + ": " + out.warning->text);
        for (const std::string& number : advised) {
          const LeaveOutcome followed = Leave(box, number);
          if (!followed.passed || followed.text != number)
            wrong.push_back(where + ": '" + number + "' advised, then " + followed.text);
        }
      }
    }
  }
  std::string list;
  for (std::size_t i = 0; i < wrong.size() && i < 30; ++i) list += "\n  " + wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << typed << list;
  EXPECT_GT(typed, 50);
}

// Comma-typed numbers around a box's range: thousands parted by commas,
// and a comma marking decimals, below, inside and beyond it.
std::vector<std::string> CommaTypingsAround(const SpecLimits& limits) {
  const double low = limits.min;
  const double high = limits.wholeNumbers ? std::floor(limits.max) : limits.max;
  std::vector<std::string> texts;
  for (const double value : {1000.0, 1234.0, 4000.0, 8410.0, 12500.0, 100000.0, 1234567.0,
                             std::floor(high) * 10 + 1000, std::floor(high) + 1000})
    if (value >= 1000) texts.push_back(WithThousandsSeparators(value));
  for (const double value : {low - 1.5, low / 2, high + 0.5, high * 1.5 + 0.25, 8.41, 0.5, 1.25,
                             (low + high) / 2 + 0.125})
    if (value != std::floor(value)) texts.push_back(WithDecimalComma(value));
  for (const double whole : {low - 1, low, std::floor((low + high) / 2), high, high + 1, 4.0})
    texts.push_back(PlainText(whole) + ",0");
  texts.push_back("1,000");
  return texts;
}

TEST(TypedCommaAdvice, AReadingTheBoxRefusesIsNeverAdvised) {
  int refusedAll = 0;
  int advisedTyped = 0;
  std::vector<std::string> wrong;
  for (const Box& box : NumberBoxes()) {
    if (!box.limits) continue;
    const SpecLimits& limits = *box.limits;
    const double high = limits.wholeNumbers ? std::floor(limits.max) : limits.max;
    const std::string range = "between " + PlainText(limits.min, 7) + " and " + PlainText(high, 7);
    for (const std::string& text : CommaTypingsAround(limits)) {
      if (CommaReadings(text, std::nullopt).empty()) continue;
      const std::string where = box.where + " '" + text + "'";
      const LeaveOutcome out = Leave(box, text);
      if (!out.warning) {
        wrong.push_back(where + ": taken as " + out.text);
        continue;
      }
      const std::vector<std::string> advised = Advised(out.warning->text);
      if (CommaReadings(text, limits).empty()) {
        ++refusedAll;
        if (!advised.empty() || out.warning->text.find(range) == std::string::npos)
          wrong.push_back(where + ": " + out.warning->text);
        continue;
      }
      if (advised.empty()) wrong.push_back(where + ": nothing advised: " + out.warning->text);
      // Each number advised, typed, is taken and stored as typed: nothing
      // is rounded or cut unseen, and no fraction goes to whole numbers.
      for (const std::string& number : advised) {
        ++advisedTyped;
        const LeaveOutcome followed = Leave(box, number);
        if (!followed.passed || LeadingNumber(followed.text) != LeadingNumber(number) ||
            (limits.wholeNumbers && followed.text != number))
          wrong.push_back(where + ": '" + number + "' advised, then " +
                          (followed.warning ? followed.warning->text : followed.text));
      }
      if (limits.wholeNumbers &&
          out.warning->text.find("point for the decimals") != std::string::npos)
        wrong.push_back(where + ": " + out.warning->text);
    }
  }
  std::string list;
  for (std::size_t i = 0; i < wrong.size() && i < 30; ++i) list += "\n  " + wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong" << list;
  std::printf("%d comma-typed numbers every reading of which the box refuses, %d numbers advised\n",
              refusedAll, advisedTyped);
  EXPECT_GT(refusedAll, 500);
  EXPECT_GT(advisedTyped, 500);
}

}  // namespace
}  // namespace vm
