#include "sim/table/settings_at_limits.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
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
// How far in a trial moves a setting: a quarter of its range from its end.
constexpr double kMovedInShare = 0.25;

// A help file's limits that stand for a name or a switch, not a range.
bool RangeOfANumber(const SpecHelp& help) {
  return help.max < 1e8 && !(help.wholeNumbers && help.UpperLimit() <= 1 && help.min == 0);
}

// The starting RPM, the number of steps and their size pick where the
// engine is tested, not the engine; the RPM for the horsepower peak is
// read only by Analyze.
bool NoSettingOfTheEngine(int slot) {
  return slot == slot::StartRpm || slot == slot::RpmStepCount || slot == slot::RpmStep ||
         slot == slot::RecommendationRpm;
}

double ThreeDigits(double value) {
  if (value == 0) return 0;
  const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(value))));
  return std::round(value * scale) / scale;
}

}  // namespace

double EndNearness(double value, const SpecHelp& help) {
  const double low = help.min;
  const double high = help.UpperLimit();
  if (!(high > low) || !(value > low) || !(value < high)) return 0;
  if (low > 0 && high / low >= kRatioRange)
    return std::min(std::log(value / low), std::log(high / value)) / std::log(high / low);
  return std::min(value - low, high - value) / (high - low);
}

double MovedIn(double value, const SpecHelp& help) {
  const double low = help.min;
  const double high = help.UpperLimit();
  if (!(high > low)) return value;
  double moved = 0;
  if (low > 0 && high / low >= kRatioRange) {
    const double step = std::pow(high / low, kMovedInShare);
    moved = value / low <= high / value ? low * step : high / step;
  } else {
    const double step = kMovedInShare * (high - low);
    moved = value - low <= high - value ? low + step : high - step;
  }
  moved = ThreeDigits(moved);
  return help.wholeNumbers ? std::round(moved) : moved;
}

void ForEachNumberSettingOfTheRun(const EngineData& engine, bool metric,
                                  const std::filesystem::path& folder,
                                  const std::function<void(int slot, const SpecHelp&)>& visit) {
  for (int menu = kShortBlock; menu <= kSparkCurve; ++menu) {
    if (!MenuUsedByRun(engine, menu)) continue;
    const auto help = ReadSpecHelpFile(menu, metric, folder);
    if (!help) continue;
    const int items = SectionStart[menu + 1] - SectionStart[menu];
    for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
      const int slot = SectionStart[menu] + item;
      const SpecHelp& h = (*help)[static_cast<std::size_t>(item)];
      if (slot >= kSpecKindSlotCount || SpecKinds[slot] == kKindChoiceList || !RangeOfANumber(h) ||
          NoSettingOfTheEngine(slot))
        continue;
      visit(slot, h);
    }
  }
}

std::vector<SettingAtLimit> SettingsAtTheirLimits(const EngineData& engine, bool metric,
                                                  const std::filesystem::path& folder) {
  std::vector<SettingAtLimit> found;
  ForEachNumberSettingOfTheRun(engine, metric, folder, [&](int slot, const SpecHelp& h) {
    if (TrimBlanks(engine.SpecStore[slot]).empty()) return;
    // Compared as the editors compare: in single precision.
    const float value = static_cast<float>(engine.Number(slot));
    // 0 is a setting's "none" (no lash, no dyno loss, no taper), where
    // engines stand as a rule, not an end they were pushed to.
    if (value == 0) return;
    const double nearness = EndNearness(value, h);
    if (nearness > kNearShare) return;
    found.push_back({slot, h.caption, TrimBlanks(engine.SpecStore[slot]), nearness,
                     PlainText(MovedIn(value, h))});
  });
  std::stable_sort(
      found.begin(), found.end(),
      [](const SettingAtLimit& a, const SettingAtLimit& b) { return a.nearness < b.nearness; });
  if (found.size() > kMostNamed) found.resize(kMostNamed);
  return found;
}

}  // namespace vm
