#pragma once
// How an editor's controls take their values from the spec store and give
// them back, by the kind of each slot (SpecKinds): a text box and an
// editable combo hold the slot's text, a choice list its position. Also the
// rewriting of a typed number and the range check against its limits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editor_table.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

// What one spec's control shows.
struct SpecControlValue {
  int kind = 0;        // SpecKinds of the slot
  std::string text;    // text box or editable combo
  int listIndex = -1;  // choice list: the position chosen, -1 none
  // A choice list's stored text that names no position of the list: it is
  // written back as it was unless a choice is made, so an index from a
  // longer list of another version is not lost.
  std::optional<std::string> keptText;
};

// The list position the stored text of the list in `slot` stands for:
// none (-1) for an empty text or -1, else the choice the run reads for its
// leading number (engine/list_positions.h). A position the list (of
// `choiceCount` choices) does not hold, or one between two of its entries
// where the run reads the fraction itself, shows no choice and keeps the
// text: the check before a run refuses it.
SpecControlValue FillChoiceList(int slot, const std::string& stored, int choiceCount);

// A setting shown with none of its choices, by its caption and the text it
// holds.
struct HeldText {
  std::string caption;
  std::string text;
};
// What an editor tells as it opens with such settings: none is selected,
// and each keeps its text until the user chooses.
Message NoChoiceNotice(const std::vector<HeldText>& settings);
// The text a list stores: the position as number text (" 2", "-1"), or
// the kept text.
std::string StoreChoiceList(const SpecControlValue& value);

// The controls of items 0 .. specCount - 1 filled from the store;
// `choiceCounts[i]` is the number of choices in item i's list.
std::vector<SpecControlValue> FillSpecControls(const EditorSpec& editor, const EngineData& engine,
                                               const std::vector<int>& choiceCounts);
// Writes the controls back into the editor's slots.
void StoreSpecControls(const EditorSpec& editor, const std::vector<SpecControlValue>& values,
                       EngineData& engine);

// A spec's limits from its help file; a spec the file lacks has none.
struct SpecLimits {
  float max = 0;
  float min = 0;
  // The maximum is written with ".001": the spec takes whole numbers.
  bool wholeNumbers = false;
};

// A typed text rewritten as the number it starts with: "4.0" -> "4",
// ".50" -> ".5", "abc" -> "0"; a whole-number spec rounds halves up
// (2.5 -> "3", -2.5 -> "-2").
std::string RewriteSpecNumber(std::string_view text, bool wholeNumbers);

// True when the rewritten text lies within the limits, both included
// (compared in single precision).
bool WithinSpecLimits(const std::string& rewritten, const SpecLimits& limits);

// The editors' warning for a value shown as `shown` in the box captioned
// `caption`: "<caption> = <shown>.  <why>".
Message EditorWarning(const std::string& caption, const std::string& shown, const std::string& why);

// The warning for a value outside its limits.
Message RangeWarning(const std::string& caption, const std::string& rewritten,
                     const SpecLimits& limits);

// The numbers a text typed with a comma on a desktop that writes a point
// may stand for: the comma parting thousands ("8,410" -> "8410", also
// "1,234.5" -> "1234.5") or marking the decimals ("8,410" -> "8.410"),
// each as the text to type. With `limits`, only those the box takes: within
// them, and whole where they take whole numbers, a decimals reading of
// such a box written as its whole number ("1,000" -> "1") and one with a
// fraction never given.
struct CommaReading {
  enum Kind { Thousands, Decimals } kind;
  std::string text;
};
std::vector<CommaReading> CommaReadings(const std::string& typed,
                                        const std::optional<SpecLimits>& limits);

// The warning for a typed text that is not one number, naming what was
// typed. Where a comma was typed on a desktop that writes a point, it
// names the number to type for each reading CommaReadings gives ("type it
// without the thousands separator, as 8410, or with a point for the
// decimals, as 8.410"), and never a number `limits` refuse: where the box
// takes none of them it asks for a number of its range ("type a whole
// number between 1 and 16"). A number too large to hold is told as too
// large.
Message NotANumberWarning(const std::string& caption, const std::string& typed, bool decimalComma,
                          const std::optional<SpecLimits>& limits = std::nullopt);

// The warning for a fraction typed where `limits` take whole numbers, with
// the whole numbers either side of it that they take: "RPM Steps = 2.5.
// Value must be a whole number, as 2 or 3".
Message WholeNumberWarning(const std::string& caption, const std::string& typed,
                           const SpecLimits& limits);

}  // namespace vm
