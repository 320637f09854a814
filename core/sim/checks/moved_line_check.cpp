// The check's question about signs that lines of the file an engine was
// loaded from moved: a value in a place no setting uses, a lift among the
// flow readings, a reading among the lifts. The opener told of the first
// one by its file line; here it is named by its setting, and a Yes runs.
// The signs are read from the values each time, so once the user has
// mended what moved, the question is not asked any more.
#include "engine/slot_section.h"
#include "engine/spec_help_file.h"
#include "engine/spec_menus.h"
#include "engine/spec_unused_slots.h"
#include "filelib/moved_line_signs.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

// The warning's place among the check's remembered warnings.
constexpr int kMovedLinesCheck = 1000;
constexpr int kFirstSeeEngineDefault = 330;

std::string MenuPhrase(int section) {
  const std::string name = SpecMenuName(section);
  return name.empty() ? "the chain settings" : "the " + name + " Menu";
}

// Names the place of `sign` as the editors show it.
std::string PlaceText(const InputCheckContext& context, const MovedLineSign& sign) {
  const char* side = sign.side == 0 ? "Intake" : "Exhaust";
  if (sign.place == SignPlace::FlowHeader)
    return std::string("The heading above the ") + side + " Flow Table holds '" + sign.value + "'";
  if (sign.place != SignPlace::Slot) {
    return std::string("Row ") + std::to_string(sign.row + 1) + " of the " + side +
           " Flow Table in the Heads Menu holds the " +
           (sign.place == SignPlace::FlowLift ? "Valve Lift" : "Flow, CFM") + " '" + sign.value +
           "'";
  }
  if (sign.slot >= kFirstSeeEngineDefault)
    return "The See-Engine settings hold '" + sign.value + "'";
  const int section = SectionOfSlot(sign.slot);
  // The unused places of a run follow the section's last setting.
  int item = sign.slot - SectionStart[static_cast<std::size_t>(section)];
  while (item > 0 && UnusedSpecSlot(SectionStart[static_cast<std::size_t>(section)] + item)) --item;
  std::string text = MenuPhrase(section) + " holds '" + sign.value + "'";
  if (auto caption = SpecCaption(section, item, context.metricUnits, context.folder))
    text += " after " + *caption;
  text[0] = 'T';
  return text;
}

}  // namespace

bool AskAboutMovedLines(const InputCheckContext& context) {
  const std::vector<MovedLineSign> signs = FindMovedLineSigns(context.engine, context.metricUnits);
  if (signs.empty()) return true;
  const MovedLineSign& first = signs.front();
  std::string text = PlaceText(context, first) + ": " + first.reason + ".";
  if (signs.size() > 1)
    text += "  " + std::to_string(signs.size() - 1) + " more place" +
            (signs.size() > 2 ? "s" : "") + " show the same.";
  text +=
      "\r\rA line of the file it was loaded from may be missing, written twice or split, so that "
      "the settings after it stand one place on.  Look at them in the editors.";
  std::vector<WarningValue> values;
  for (const MovedLineSign& sign : signs) {
    values.emplace_back(double(sign.place));
    values.emplace_back(
        double(sign.place == SignPlace::Slot ? sign.slot : 8 * sign.side + sign.row));
    values.emplace_back(sign.value);
  }
  return WarnCheck(context, kMovedLinesCheck, text, std::move(values));
}

}  // namespace vm
