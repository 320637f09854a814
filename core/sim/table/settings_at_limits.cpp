#include "sim/table/settings_at_limits.h"

#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// A help file's limits that stand for a name or a switch, not a range.
bool RangeOfANumber(const SpecHelp& help) {
  return help.max < 1e8 && !(help.wholeNumbers && help.UpperLimit() <= 1 && help.min == 0);
}

}  // namespace

std::vector<SettingAtLimit> SettingsAtTheirLimits(const EngineData& engine, bool metric) {
  std::vector<SettingAtLimit> found;
  for (int menu = kShortBlock; menu <= kSparkCurve; ++menu) {
    if (!MenuUsedByRun(engine, menu)) continue;
    const auto help = ReadSpecHelpFile(menu, metric);
    if (!help) continue;
    const int items = SectionStart[menu + 1] - SectionStart[menu];
    for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
      const int slot = SectionStart[menu] + item;
      const SpecHelp& h = (*help)[static_cast<std::size_t>(item)];
      if (slot >= kSpecKindSlotCount || SpecKinds[slot] == kKindChoiceList || !RangeOfANumber(h))
        continue;
      if (TrimBlanks(engine.SpecStore[slot]).empty()) continue;
      // Compared as the editors compare: in single precision.
      const float value = static_cast<float>(engine.Number(slot));
      // 0 is a setting's "none" (no lash, no dyno loss, no taper), where
      // engines stand as a rule, not an end they were pushed to.
      if (value == 0 || (value != h.min && value != h.UpperLimit())) continue;
      found.push_back({slot, h.caption, SpecMenuName(menu), TrimBlanks(engine.SpecStore[slot])});
    }
  }
  return found;
}

std::string NameSettings(const std::vector<SettingAtLimit>& settings) {
  std::string text;
  for (const SettingAtLimit& s : settings) {
    if (!text.empty()) text += "; ";
    text += s.caption + " (" + s.text + ") in the " + s.menuName + " Menu";
  }
  return text;
}

}  // namespace vm
