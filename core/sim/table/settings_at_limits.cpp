#include "sim/table/settings_at_limits.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// A share of the range at or below which a setting counts as near its end:
// the shipped engines' settings all lie further in (their nearest, a lash
// of 0.008 in and a boost limit of 8 psi, at 8 %).
constexpr double kNearShare = 0.07;
// A range whose ends differ by this factor or more is measured in ratios.
constexpr double kRatioRange = 10;
constexpr std::size_t kMostNamed = 3;

// A help file's limits that stand for a name or a switch, not a range.
bool RangeOfANumber(const SpecHelp& help) {
  return help.max < 1e8 && !(help.wholeNumbers && help.UpperLimit() <= 1 && help.min == 0);
}

// The number of RPM steps and their size pick where the engine is tested,
// not the engine.
bool PicksTheRpms(int slot) { return slot == slot::RpmStepCount || slot == slot::RpmStep; }

}  // namespace

double EndNearness(double value, const SpecHelp& help) {
  const double low = help.min;
  const double high = help.UpperLimit();
  if (!(high > low) || !(value > low) || !(value < high)) return 0;
  if (low > 0 && high / low >= kRatioRange)
    return std::min(std::log(value / low), std::log(high / value)) / std::log(high / low);
  return std::min(value - low, high - value) / (high - low);
}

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
      if (slot >= kSpecKindSlotCount || SpecKinds[slot] == kKindChoiceList || !RangeOfANumber(h) ||
          PicksTheRpms(slot))
        continue;
      if (TrimBlanks(engine.SpecStore[slot]).empty()) continue;
      // Compared as the editors compare: in single precision.
      const float value = static_cast<float>(engine.Number(slot));
      // 0 is a setting's "none" (no lash, no dyno loss, no taper), where
      // engines stand as a rule, not an end they were pushed to.
      if (value == 0) continue;
      const double nearness = EndNearness(value, h);
      if (nearness > kNearShare) continue;
      found.push_back(
          {slot, h.caption, SpecMenuName(menu), TrimBlanks(engine.SpecStore[slot]), nearness});
    }
  }
  std::stable_sort(
      found.begin(), found.end(),
      [](const SettingAtLimit& a, const SettingAtLimit& b) { return a.nearness < b.nearness; });
  if (found.size() > kMostNamed) found.resize(kMostNamed);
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

std::string LikelyCauseSentence(const std::string& named) {
  if (named.empty()) return {};
  return "The likely cause is a setting at or near the end of its range: " + named +
         ".  Move it in from the end of its range and calculate again.";
}

}  // namespace vm
