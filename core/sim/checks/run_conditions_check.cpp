// The part of the input check that guards the run itself: the RPM range of
// the calculation conditions and, for a chain calculation, the number of
// chained specs and the chained specs. Engine files carry these values past
// the editors' limits, and a run with a start RPM of 0, more points than the
// results table holds or a step of 0 can not give results.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/engine_data.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "platform/number_forms.h"
#include "sim/checks/input_check_steps.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {
namespace {

constexpr const char* kMenuName = "Calculation Conditions";
constexpr const char* kChainMenuName = "Chain Calculation";
constexpr int kMostRpmPoints = 20;        // columns of the results table
constexpr double kHighestRunRpm = 32767;  // each point's RPM is a 16-bit whole number in the run

// The run takes these values as whole numbers, halves rounded up.
double RunValue(const EngineData& engine, int slot) {
  return std::floor(engine.Number(slot) + 0.5);
}

bool InsideLimits(const InputCheckContext& context, const SpecHelp& help, int slot, double low,
                  double high) {
  const double value = RunValue(context.engine, slot);
  const std::string& text = context.engine.SpecStore[slot];
  if (value < low || value > high)
    return StopCheck(context.shell, OutsideLimitsText(help.caption, kMenuName, text, low, high));
  // A fraction would be rounded away without a word: 10.5 steps ran 11.
  if (value != context.engine.Number(slot))
    return StopCheck(context.shell, NotWholeText(help.caption, kMenuName, text, low, high));
  return true;
}

bool CheckRpmRange(const InputCheckContext& context) {
  constexpr int kStart = 9, kPoints = 10, kStep = 11;
  auto help = ReadSpecHelpFile(kCalcConditions, false, context.folder, kStep + 1);
  if (!help || static_cast<int>(help->size()) <= kStep)
    return StopCheck(context.shell,
                     "The limits of the RPM range can not be checked because the help file " +
                         SpecHelpFileName(kCalcConditions, false) +
                         " is missing or incomplete.  Please correct this problem before trying "
                         "to Calculate Performance.");
  auto low = [&](int item) { return static_cast<double>((*help)[item].min); };
  auto high = [&](int item) { return static_cast<double>((*help)[item].UpperLimit()); };
  if (!InsideLimits(context, (*help)[kStart], slot::StartRpm, low(kStart), high(kStart)))
    return false;
  if (!InsideLimits(context, (*help)[kPoints], slot::RpmStepCount, std::max(low(kPoints), 1.0),
                    std::min(high(kPoints), double{kMostRpmPoints})))
    return false;
  if (!InsideLimits(context, (*help)[kStep], slot::RpmStep, low(kStep), high(kStep))) return false;
  // A range ending above the highest starting RPM runs, and the notes say
  // where the engine can not follow it. Past the RPM the run can hold, each
  // point stops on a bare "Overflow" and a Yes to go on shows the points
  // beyond as more columns of the last RPM it could hold (32000, 32000, ...).
  const double lastRpm =
      RunValue(context.engine, slot::StartRpm) +
      (RunValue(context.engine, slot::RpmStepCount) - 1) * RunValue(context.engine, slot::RpmStep);
  if (lastRpm > kHighestRunRpm)
    return StopCheck(context.shell,
                     "The settings " + (*help)[kStart].caption + ", " + (*help)[kPoints].caption +
                         " and " + (*help)[kStep].caption + " in the " + kMenuName +
                         " Menu give a last RPM of " + PlainText(lastRpm) +
                         ".  It can not be above " + PlainText(kHighestRunRpm) +
                         ".  Please correct this problem before trying to Calculate Performance.");
  if (RunValue(context.engine, slot::RpmStepCount) > 1 &&
      RunValue(context.engine, slot::RpmStep) == 0)
    return StopCheck(context.shell,
                     "The setting " + (*help)[kStep].caption + " in the " + kMenuName +
                         " Menu is either Blank or '0'.  This is not possible when more than one "
                         "RPM point is calculated.  Please correct this problem before trying to "
                         "Calculate Performance.");
  return true;
}

// The conditions, and the nitrous and spark curve specs they call in: no
// editor scans them, a position beyond its list is no condition the model
// knows, and a value beyond its editor's limits (a coolant at 2,000 °F)
// runs to a result that looks normal and is not.
bool CheckConditionSpecs(const InputCheckContext& context) {
  constexpr std::array<std::pair<int, const char*>, 3> kMenus = {{{kCalcConditions, kMenuName},
                                                                  {kNitrousOxide, "Nitrous Oxide"},
                                                                  {kSparkCurve, "Spark Curve"}}};
  for (const auto& [menu, name] : kMenus) {
    if (!MenuChoicesWithinLists(context, name, menu) ||
        !MenuValuesWithinLimits(context, name, menu))
      return false;
  }
  return true;
}

// A stored runs position as the chain window shows it: the number of runs
// (position + 2), or blank when nothing is chosen.
std::string ChainRunsShown(const std::string& stored) {
  const double position = LeadingNumber(stored);
  if (stored.find_first_not_of(' ') == std::string::npos || position == -1) return "";
  return PlainText(position + 2);
}

// Each chained spec's runs, a position in the chain window's list: a hand-
// edited file may hold any number, and the run multiplies the two counts.
// The refusal speaks of runs, as the window offers them.
bool CheckChainRuns(const InputCheckContext& context, int chainedCount) {
  constexpr std::array<int, 2> kRunsSlots = {slot::ChainSteps1, slot::ChainSteps2};
  auto help = ReadSpecHelpFile(kChainSettings, false, context.folder);
  for (int k = 0; k < chainedCount; ++k) {
    const int slot = kRunsSlots[static_cast<std::size_t>(k)];
    const int item = slot - SectionStart[kChainSettings];
    const std::string& stored = context.engine.SpecStore[slot];
    if (ChainListPositionValid(stored, kChainRunsChoices)) continue;
    const int position = ChainWholeNumber(stored);
    const bool whole = position == LeadingNumber(stored);
    const std::string caption = help && static_cast<int>(help->size()) > item
                                    ? (*help)[static_cast<std::size_t>(item)].caption
                                    : std::string("# Steps");
    const std::string shown = ChainRunsShown(stored);
    // Between two of the window's counts is none of them.
    if (!whole && position >= 0 && position < kChainRunsChoices)
      return StopCheck(context.shell,
                       NotWholeText(caption, kChainMenuName, shown, 2, kChainRunsChoices + 1));
    return StopCheck(context.shell,
                     OutsideLimitsText(caption, kChainMenuName, shown, 2, kChainRunsChoices + 1));
  }
  return true;
}

// Each chained spec's entry, a position in the chain window's list: the
// look-up would round a fraction to a neighbouring entry.
bool CheckChainEntries(const InputCheckContext& context, int chainedCount) {
  constexpr std::array<int, 2> kSpecSlots = {slot::ChainSpec1, slot::ChainSpec2};
  const auto last = static_cast<double>(ReadChainSpecLines(context.folder).lines.size()) - 1;
  auto help = ReadSpecHelpFile(kChainSettings, false, context.folder);
  for (int k = 0; k < chainedCount; ++k) {
    const int slot = kSpecSlots[static_cast<std::size_t>(k)];
    const std::string& stored = context.engine.SpecStore[slot];
    // A number past 16 bits is past the list, which the look-up tells.
    const int position = ChainWholeNumber(stored);
    if (position == -1 || position == LeadingNumber(stored)) continue;
    const int item = slot - SectionStart[kChainSettings];
    const std::string caption = help && static_cast<int>(help->size()) > item
                                    ? (*help)[static_cast<std::size_t>(item)].caption
                                    : std::string("Spec Type and Name");
    return StopCheck(context.shell, NotWholeText(caption, kChainMenuName, stored, 0, last));
  }
  return true;
}

// The number of chained specs, one of the chain window's two options: the
// run and the window once read any other text differently, two chained
// specs shown and one run.
bool CheckChainSpecCount(const InputCheckContext& context) {
  if (ChainSpecCountValid(context.engine)) return true;
  return StopCheck(context.shell,
                   NotAChoiceText(SwitchCaption(slot::ChainSpecCount), kChainMenuName,
                                  context.engine.SpecStore[slot::ChainSpecCount], "1 or 2"));
}

}  // namespace

bool CheckRunConditions(const InputCheckContext& context) {
  if (!CheckRpmRange(context) || !CheckConditionSpecs(context)) return false;
  if (!ChainCalculationsOn(context.engine)) return true;
  if (!CheckChainSpecCount(context)) return false;
  const ChainedSpecs chained = LookUpChainedSpecs(context.engine, context.folder);
  if (!CheckChainEntries(context, chained.count)) return false;
  if (!chained.fault.empty()) return StopCheck(context.shell, chained.fault);
  return CheckChainRuns(context, chained.count);
}

}  // namespace vm
