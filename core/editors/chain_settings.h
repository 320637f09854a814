#pragma once
// The chain settings window's logic (section 15): the spec lists from
// calc\chain.spc, the check of the chained values against each spec's own
// limits with its previews, the store, and what OK, losing the focus and
// "Turn Off Chain Calcs" do.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editors/spec_values.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {

inline constexpr int kChainSection = 15;
inline constexpr int kChainCamConflict = 999;

// What the spec lists show; `fault` is the one message shown at load when
// calc\chain.spc is missing or shorter than its count.
struct ChainLists {
  std::vector<std::string> entries;
  std::optional<Message> fault;
};
// The lists of the program folder `folder`.
ChainLists LoadChainLists(const std::filesystem::path& folder);

// One chained spec's controls (items 4p .. 4p + 3).
struct ChainPosition {
  SpecControlValue spec;  // the chain.spc entry chosen
  std::string start;
  SpecControlValue runs;  // position k means k + 2 runs
  std::string step;
};

struct ChainControls {
  std::array<ChainPosition, 2> positions;
  // Option "1" of " # Specs to Chain " (true) or option "2" (false); none
  // for a count the check before a run refuses, which is kept until the
  // user picks one.
  std::optional<bool> oneSpec = false;
};

// The controls filled from section 15 with `entryCount` spec lines; the
// count and the lists as the run reads them (ChainSpecCountValid,
// ChainListPositionValid), blank lists as their first choice.
ChainControls FillChainControls(const EngineData& engine, int entryCount);

// The items of the lists (0, 2, 4, 6) that show no choice for a text the
// check before a run refuses, those of the second spec only while the
// count is not one spec: the run then reads them, or the user is yet to
// pick the count.
std::vector<int> ChainListsWithoutChoice(const ChainControls& controls);

// Writes the controls into section 15; sets no changed flag. A count with
// no option chosen keeps its text.
void StoreChainSpecs(const ChainControls& controls, EngineData& engine);

// The result of the check and what the previews show.
struct ChainCheck {
  int code = 0;                        // 0 within limits, 1 or 3 out of limits, 999 cam conflict
  std::array<std::string, 2> preview;  // name and run values
  std::array<std::string, 2> current;  // the chained slot's text or "Flow Table"
  // The chained entry's item, for the flow-coefficient warning's side.
  std::array<int, 2> item{-1, -1};
  // The last position found out of limits.
  std::string problemCaption;
  float problemMin = 0;
  float problemMax = 0;
};

// Each chained value is tested against its spec's limits in the help files
// of the program folder `folder`. A position whose entry can not be looked
// up (nothing chosen, past the list, a slot outside its section or its help
// file) is neither tested nor shows a current value. With no count chosen
// both positions are tested.
ChainCheck CheckChainSpecs(const ChainControls& controls, const std::vector<std::string>& entries,
                           const EngineData& engine, bool metric,
                           const std::filesystem::path& folder);

// The refusal OK shows, or nothing when the window may close.
std::optional<Message> ChainOkRefusal(const ChainCheck& check);

// Losing the focus: the warnings shown in order, and whether the window
// stores (then closes unless it opened a child window). A refusal leaves
// the window loaded and unstored with the conditions window current.
struct ChainDeactivation {
  std::vector<Message> messages;
  bool store = false;
};
ChainDeactivation DeactivateChain(const ChainCheck& check);

// "Turn Off Chain Calcs": chain calculations off, the fields stored
// without a check.
void TurnOffChainCalcs(const ChainControls& controls, EngineData& engine);

}  // namespace vm
