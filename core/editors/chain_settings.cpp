/*
 * Carries the chain section between the spec store and the window's controls and judges the
 * chained values before they are kept. FillChainControls reads the slots, CheckChainSpecs turns
 * the controls into a ChainCheck, and both ChainOkRefusal and DeactivateChain decide from its
 * code. Neither of those two writes anything: the caller has to call StoreChainSpecs when the
 * outcome says to store. TurnOffChainCalcs stores without consulting a check.
 */
#include "editors/chain_settings.h"

#include "editors/rpm_list_preview.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {

namespace {

// Items are positions inside their section. The cam ones must agree with cam_item: advance 26,
// intake centerline 0, exhaust centerline 0 + 13.
constexpr int kCamSection = 6;
constexpr int kCamAdvanceItem = 26;
constexpr int kIntakeCenterlineItem = 0;
constexpr int kExhaustCenterlineItem = 13;
constexpr int kHeadSection = 2;
constexpr int kIntakeFlowCoefItem = 4;
constexpr int kExhaustFlowCoefItem = 12;

const char* const kCamConflict =
    "You can not chain both Cam Advance and Cam Centerline.  Change one of these specs, select 1 "
    "for # Specs to Chain, or Turn Off the Chain Calculations.";

// Returns a reference into the store itself, so assigning to the result changes the engine at
// once.
std::string& ChainSlot(EngineData& engine, int item) {
  return engine.SpecStore[SectionStart[kChainSection] + item];
}

// The entry chosen at a position, when it names a slot inside its section.
std::optional<ChainSpecEntry> ChosenEntry(const SpecControlValue& spec,
                                          const std::vector<std::string>& entries) {
  const int index = spec.listIndex;
  if (index < 0 || index >= static_cast<int>(entries.size())) return std::nullopt;
  ChainSpecEntry entry;
  // The section and item come from a line of a text file and later index SectionStart and the
  // store, so an entry outside its section is dropped here.
  if (!SplitChainEntry(entries[index], entry) || !ChainSlotInsideSection(entry.section, entry.item))
    return std::nullopt;
  return entry;
}

// True only for the two flow coefficients of the head section, and only while that side's
// single-coefficient switch is off.
bool UsesFlowTable(const ChainSpecEntry& entry, const EngineData& engine) {
  if (entry.section != kHeadSection) return false;
  if (entry.item == kIntakeFlowCoefItem) return !SwitchOn(engine, slot::IntakeUseSingleFlowCoef);
  if (entry.item == kExhaustFlowCoefItem) return !SwitchOn(engine, slot::ExhaustUseSingleFlowCoef);
  return false;
}

// An advance and a centerline can not vary independently, because applying an advance moves both
// centerlines. Either position may hold the advance, so both orders are tested; two centerlines
// together are no conflict.
bool CamConflict(const ChainSpecEntry& a, const ChainSpecEntry& b) {
  auto centerline = [](int item) {
    return item == kIntakeCenterlineItem || item == kExhaustCenterlineItem;
  };
  if (a.section != kCamSection || b.section != kCamSection) return false;
  return (a.item == kCamAdvanceItem && centerline(b.item)) ||
         (b.item == kCamAdvanceItem && centerline(a.item));
}

// A chained spec's list as the run reads it; a text the check before a run
// refuses shows no choice and is kept until the user picks one.
SpecControlValue FillChainList(const std::string& stored, int choiceCount) {
  // Either the list position or the kept text is set, never both; ChainListsWithoutChoice relies
  // on kept text meaning that no choice is shown.
  SpecControlValue value;
  value.kind = kKindChoiceList;
  if (ChainListPositionValid(stored, choiceCount)) {
    value.listIndex = static_cast<int>(LeadingNumber(stored));
  } else {
    value.keptText = stored;
  }
  return value;
}

Message ComboProblem(std::string text) {
  Message message;
  message.title = "Chain Combo Problem";
  message.text = std::move(text);
  return message;
}

}  // namespace

ChainLists LoadChainLists(const std::filesystem::path& folder) {
  ChainSpecLines file = ReadChainSpecLines(folder);
  ChainLists lists;
  // The lines that were read are offered even when the file is incomplete; the fault is added
  // beside them.
  lists.entries = std::move(file.lines);
  if (!file.complete) {
    Message fault;
    fault.title = "Chain Calculation Specs";
    fault.text =
        "The list of specs that can be chained (calc\\chain.spc) is missing or shorter than its "
        "count.  Only the specs it holds can be chosen.  You may need to reinstall this program.";
    fault.icon = Icon::Exclamation;
    lists.fault = fault;
  }
  return lists;
}

ChainControls FillChainControls(const EngineData& engine, int entryCount) {
  ChainControls controls;
  const auto& s = engine.SpecStore;
  const int first = SectionStart[kChainSection];
  // Each position owns four slots in a row: spec, start, runs and step. The second position
  // therefore begins at offset 4.
  for (int p = 0; p < 2; ++p) {
    ChainPosition& position = controls.positions[p];
    position.spec = FillChainList(s[first + 4 * p], entryCount);
    position.start = s[first + 4 * p + 1];
    position.runs = FillChainList(s[first + 4 * p + 2], kChainRunsChoices);
    position.step = s[first + 4 * p + 3];
  }
  // The empty value has to be set explicitly, since the member's default of false would show
  // option "2" for a count that is not valid.
  controls.oneSpec = ChainSpecCountValid(engine)
                         ? std::optional<bool>(ChainedSpecCount(engine) == 1)
                         : std::nullopt;
  return controls;
}

std::vector<int> ChainListsWithoutChoice(const ChainControls& controls) {
  std::vector<int> items;
  // An unchosen count is treated as two specs, here and in CheckChainSpecs, so the second position
  // is not passed over.
  const int positions = controls.oneSpec.value_or(false) ? 1 : 2;
  for (int p = 0; p < positions; ++p) {
    const ChainPosition& position = controls.positions[p];
    if (position.spec.keptText) items.push_back(4 * p);
    if (position.runs.keptText) items.push_back(4 * p + 2);
  }
  return items;
}

void StoreChainSpecs(const ChainControls& controls, EngineData& engine) {
  // Both positions are written even when one spec is chosen, so the second one's fields are kept
  // for a later return to two.
  for (int p = 0; p < 2; ++p) {
    const ChainPosition& position = controls.positions[p];
    ChainSlot(engine, 4 * p) = StoreChoiceList(position.spec);
    ChainSlot(engine, 4 * p + 1) = position.start;
    ChainSlot(engine, 4 * p + 2) = StoreChoiceList(position.runs);
    ChainSlot(engine, 4 * p + 3) = position.step;
  }
  if (controls.oneSpec) engine.SpecStore[slot::ChainSpecCount] = *controls.oneSpec ? "1" : "2";
}

// Works position by position: builds the preview, looks up the entry, fetches its limits, then
// tests the range. A failed lookup ends that position early but leaves its preview, and the cam
// conflict is judged last over both positions.
ChainCheck CheckChainSpecs(const ChainControls& controls, const std::vector<std::string>& entries,
                           const EngineData& engine, bool metric,
                           const std::filesystem::path& folder) {
  ChainCheck check;
  std::array<std::optional<ChainSpecEntry>, 2> chosen;
  const int positions = controls.oneSpec.value_or(false) ? 1 : 2;
  for (int p = 0; p < positions; ++p) {
    const ChainPosition& position = controls.positions[p];
    // List position 3 means 5 runs, so a start of 100 with step 10 ends at 140. With no choice one
    // run is assumed, and the last value equals the start.
    const int runs = position.runs.listIndex < 0 ? 1 : position.runs.listIndex + 2;
    const double start = LeadingNumber(position.start);
    const double step = LeadingNumber(position.step);
    const std::string values = FormatRpmList(runs, start, step);
    // Set before the lookup so that a position without a usable entry still shows its run values;
    // the name is put in front further down.
    check.preview[p] = values;

    chosen[p] = ChosenEntry(position.spec, entries);
    if (!chosen[p]) continue;
    const ChainSpecEntry& entry = *chosen[p];
    check.preview[p] = entry.name + values;
    auto help = ReadSpecHelpFile(entry.section, metric, folder, entry.item + 1);
    // Item n needs at least n + 1 help entries, so a shorter list would be read past its end.
    if (!help || static_cast<int>(help->size()) <= entry.item) {
      chosen[p].reset();  // no limits to test against: never stale ones
      continue;
    }
    const SpecHelp& limits = (*help)[entry.item];
    check.item[p] = entry.item;
    check.current[p] = UsesFlowTable(entry, engine)
                           ? "Flow Table"
                           : engine.SpecStore[SectionStart[entry.section] + entry.item];
    const double last = start + step * (runs - 1);
    if (last > limits.UpperLimit() || start < limits.min) {
      // One failing position gives 1, whichever it is, and two give 2 * 1 + 1 = 3. The caption and
      // limits are overwritten, so the second failure is the one reported.
      check.code = 2 * check.code + 1;
      check.problemCaption = limits.caption;
      check.problemMin = limits.min;
      check.problemMax = limits.UpperLimit();
    }
  }
  // Comes after the loop so that the conflict replaces a code of 1 or 3. A position reset for lack
  // of help limits takes no part.
  if (positions == 2 && chosen[0] && chosen[1] && CamConflict(*chosen[0], *chosen[1]))
    check.code = kChainCamConflict;
  return check;
}

std::optional<Message> ChainOkRefusal(const ChainCheck& check) {
  // Must be tested before the general case, because 999 is also above 0.
  if (check.code == kChainCamConflict) return ComboProblem(kCamConflict);
  if (check.code > 0)
    return ComboProblem("The current combination of chain specs for '" + check.problemCaption +
                        "' are not within normal limits of" + SignedText(check.problemMin, 7) +
                        " to" + SignedText(check.problemMax, 7) +
                        ".  Change these specs or Turn Off the Chain Calculations.");
  return std::nullopt;
}

ChainDeactivation DeactivateChain(const ChainCheck& check) {
  ChainDeactivation outcome;
  for (int p = 0; p < 2; ++p) {
    // A position that was not looked up has an empty text here and is passed over. The flow table
    // warning alone does not stop the store; only the code below does.
    if (check.current[p] != "Flow Table") continue;
    const std::string side = check.item[p] == kExhaustFlowCoefItem ? "Exhaust" : "Intake";
    Message warning;
    warning.title = side + " Flow Coef Will Not Be Chained";
    warning.text = "Your choice of Chaining " + side +
                   " Flow Coef. will not be used because you have elected to use the " + side +
                   " Flow Table in the Head Specs menu.\r\rYou should select Use Single Flow Coef "
                   "under " +
                   side + " Port Specs in the Head Specs menu before doing this Chain Calculation.";
    outcome.messages.push_back(warning);
  }
  if (check.code == kChainCamConflict) {
    outcome.messages.push_back(
        ComboProblem(std::string(kCamConflict) + "\r\rYour changes will not be saved."));
  } else if (check.code > 0) {
    outcome.messages.push_back(
        ComboProblem("The current combination of chain specs are not within normal limits.  "
                     "Your changes will not be saved."));
  } else {
    outcome.store = true;
  }
  return outcome;
}

void TurnOffChainCalcs(const ChainControls& controls, EngineData& engine) {
  // The fields are stored along with the switch, so they are there again when the window is next
  // filled.
  engine.SpecStore[slot::ChainOff] = "1";
  StoreChainSpecs(controls, engine);
}

}  // namespace vm
