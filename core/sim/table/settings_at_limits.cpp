#include "sim/table/settings_at_limits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/slot_section.h"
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
// Where a setting moved a quarter of its range in does not mend, the
// middle of its range shows whether moving it mends at all.
constexpr double kMiddleShare = 0.5;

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

// The chain's settings pick what a chain of runs changes, not the engine.
bool ChainSetting(int slot) {
  return slot == slot::ChainOff ||
         (slot >= SectionStart[kChainSettings] && slot < SectionStart[kChainSettings + 1]);
}

// A choice list's text that chooses nothing: empty, as a file made before
// any choice holds it, or -1, as an editor stores a list left unchosen.
bool NoChoice(const std::string& text) {
  double position = 0;
  return text.empty() || (ReadsAsNumber(text, position) && position == -1);
}

// Whether the texts `a` and `b` of `slot` are one value as the run reads
// it, so that an editor's OK storing what it was given in its own form
// (an unchosen list as -1, ".340" as ".34") changes nothing. A list's
// texts that choose nothing are one; numbers are compared as the editors
// compare them, in single precision, an empty box reading as 0; a text
// that is no number (a file's name) is compared as text.
bool SameValue(int slot, const std::string& a, const std::string& b) {
  const std::string x = TrimBlanks(a), y = TrimBlanks(b);
  if (x == y) return true;
  if (slot < kSpecKindSlotCount && SpecKinds[slot] == kKindChoiceList &&
      (NoChoice(x) || NoChoice(y)))
    return NoChoice(x) && NoChoice(y);
  const double u = LeadingNumber(x), v = LeadingNumber(y);
  if (u == 0 && v == 0) {
    double zero = 0;
    return ReadsAsNumber(x, zero) && ReadsAsNumber(y, zero);
  }
  return static_cast<float>(u) == static_cast<float>(v);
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

double MovedIn(double value, const SpecHelp& help, double share) {
  const double low = help.min;
  const double high = help.UpperLimit();
  if (!(high > low)) return value;
  double moved = 0;
  if (low > 0 && high / low >= kRatioRange) {
    const double step = std::pow(high / low, share);
    moved = value / low <= high / value ? low * step : high / step;
  } else {
    const double step = share * (high - low);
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
          NoSettingOfTheEngine(slot) || !SettingReadByRun(engine, slot))
        continue;
      visit(slot, h);
    }
  }
}

bool SettingReadByRun(const EngineData& engine, int slot) {
  // The type of supercharger stands at the end of the valve train's slots
  // and picks which supercharger's menu is read.
  if (slot == slot::SuperchargerType) return true;
  int menu = kShortBlock;
  while (menu < kChainSettings && slot >= SectionStart[menu + 1]) ++menu;
  if (!MenuUsedByRun(engine, menu)) return false;
  // The rating is read only where the intercooler's effect is above 0.
  const auto intercooled = [&](int effect) { return engine.Number(effect) > 0; };
  switch (slot) {
    case slot::RootsIntercoolerCfm: return intercooled(slot::RootsIntercoolerEff);
    case slot::CentIntercoolerCfm: return intercooled(slot::CentIntercoolerEff);
    case slot::TurboIntercoolerCfm: return intercooled(slot::TurboIntercoolerEff);
    // Only a tapered runner has a taper.
    case slot::IntakeRunnerTaper: return std::lround(engine.Number(slot::IntakeRunnerDesign)) == 1;
    // The cam's timing is read from its centerlines and durations; these
    // only show it.
    case slot::IntakeOpenPoint:
    case slot::IntakeClosePoint:
    case slot::ExhaustOpenPoint:
    case slot::ExhaustClosePoint:
    // The gross valve lifts only show lobe lift times rocker ratio, which
    // the run takes from those two; the cam window's OK writes them anew.
    case slot::IntakeValveLift:
    case slot::ExhaustValveLift: return false;
    default: return true;
  }
}

std::vector<int> ChangedSettingsOfTheRun(const EngineData& engine, const EngineData& opened) {
  std::vector<int> changed;
  for (int slot = 0; slot < kSpecSlotCount; ++slot) {
    if (NoSettingOfTheEngine(slot) || ChainSetting(slot)) continue;
    if (SameValue(slot, engine.SpecStore[slot], opened.SpecStore[slot])) continue;
    if (SettingReadByRun(engine, slot) || SettingReadByRun(opened, slot)) changed.push_back(slot);
  }
  return changed;
}

std::vector<SettingAtLimit> ChangedNumbersOfTheRun(const EngineData& engine,
                                                   const EngineData& opened, bool metric,
                                                   const std::filesystem::path& folder) {
  std::vector<SettingAtLimit> found;
  ForEachNumberSettingOfTheRun(engine, metric, folder, [&](int slot, const SpecHelp& h) {
    if (ChainSetting(slot) || SameValue(slot, engine.SpecStore[slot], opened.SpecStore[slot]))
      return;
    const std::string as = TrimBlanks(opened.SpecStore[slot]);
    if (as.empty()) return;
    found.push_back({slot, h.caption, TrimBlanks(engine.SpecStore[slot]),
                     EndNearness(engine.Number(slot), h), as, std::string()});
  });
  return found;
}

std::vector<std::string> ChangedSettingsNamed(const EngineData& engine, const EngineData& opened,
                                              bool metric, const std::filesystem::path& folder) {
  std::vector<std::string> named;
  int menuRead = -1;
  std::optional<std::vector<SpecHelp>> help;
  for (const int slot : ChangedSettingsOfTheRun(engine, opened)) {
    // The type of supercharger is kept among the valve train's slots but
    // chosen in a window of its own.
    if (slot == slot::SuperchargerType) {
      named.emplace_back("the type of supercharger (Type of Supercharger)");
      continue;
    }
    const int menu = SectionOfSlot(slot);
    if (menu != menuRead) {
      help = ReadSpecHelpFile(menu, metric, folder);
      menuRead = menu;
    }
    const std::size_t item = static_cast<std::size_t>(slot - SectionStart[menu]);
    const std::string caption =
        help && item < help->size() ? TrimBlanks((*help)[item].caption) : std::string();
    // The window without the road to it: the user has it open or finds it
    // by its caption.
    const std::string place = SettingPlaceOpened(engine, slot);
    const std::string window = place.substr(0, place.find(", from "));
    if (window.empty()) continue;
    named.push_back(caption.empty() ? window : "'" + caption + "' (" + window + ")");
  }
  return named;
}

std::vector<SettingAtLimit> SettingsAtTheirLimits(const EngineData& engine, bool metric,
                                                  const std::filesystem::path& folder) {
  std::vector<SettingAtLimit> found = SettingsNearTheirEnds(engine, metric, folder);
  if (found.size() > kMostNamed) found.resize(kMostNamed);
  return found;
}

std::vector<SettingAtLimit> SettingsNearTheirEnds(const EngineData& engine, bool metric,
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
                     PlainText(MovedIn(value, h)), PlainText(MovedIn(value, h, kMiddleShare))});
  });
  std::stable_sort(
      found.begin(), found.end(),
      [](const SettingAtLimit& a, const SettingAtLimit& b) { return a.nearness < b.nearness; });
  return found;
}

}  // namespace vm
