/*
 * Turns the chain settings held as spec texts into a plan of run counts, start values and step
 * sizes, and keeps the texts that the chained slots hold before the runs. InitChainRun fills in
 * the numbers first, then has LookUpChainedSpecs name the slots. Only when that reports no fault
 * does SaveChainedText handle each slot, and it changes the engine only for a chained cam advance.
 */
#include "sim/run/chain/chain_plan.h"

#include <cmath>

#include "platform/number_forms.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {
namespace {

void SaveChainedText(EngineData& engine, ChainPlan& plan, int k) {
  const int section = plan.ChainSpecSections[k], item = plan.ChainSpecItems[k];
  if (section == 6 && item == 26) {
    const double intake = engine.Number(slot::IntakeCenterline);
    const double exhaust = engine.Number(slot::ExhaustCenterline);
    // Half the gap between the centerlines: intake 106 and exhaust 114 give 110 - 106 = 4, stored
    // as "4.0 Advance".
    const double advance = (intake + exhaust) / 2 - intake;
    const char* label = advance == 0 ? " Straight Up" : advance > 0 ? " Advance" : " Retard";
    std::string text = FormatMask(std::fabs(advance), "##.0") + label;
    engine.SpecStore[slot::CamAdvance] = text;
    plan.SavedIntakeCenterlines[k] = engine.SpecStore[slot::IntakeCenterline];
    plan.SavedExhaustCenterlines[k] = engine.SpecStore[slot::ExhaustCenterline];
    plan.ChainSavedTexts[k] = text;
    // Read back from the text so that the number matches the slot's one decimal; the sign is
    // carried only by the word.
    double value = LeadingNumber(text);
    plan.ChainCamAdvance = text.find("Ret") != std::string::npos ? -value : value;
  } else {
    plan.ChainSavedTexts[k] = engine.SpecStore[SectionStart[section] + item];
    plan.SavedExhaustCenterlines[k].clear();
  }
}

}  // namespace

ChainSetupResult InitChainRun(EngineData& engine, ChainPlan& plan,
                              const std::filesystem::path& folder) {
  const auto& s = engine.SpecStore;
  plan.RunStartTime = std::chrono::steady_clock::now();
  plan.ChainFlag = 1;
  plan.ChainedSpecCount = ChainedSpecCount(engine);
  // A stored 3 gives 5 runs; a text that does not convert gives -1 + 2 = 1 run.
  plan.ChainRunCounts[0] = ChainWholeNumber(s[slot::ChainSteps1]) + 2;
  plan.ChainStartValues[0] = LeadingNumber(s[slot::ChainStart1]);
  plan.ChainStepSizes[0] = LeadingNumber(s[slot::ChainStep1]);
  plan.ChainTotalRuns = plan.ChainRunCounts[0];
  if (plan.ChainedSpecCount == 2) {
    plan.ChainRunCounts[1] = ChainWholeNumber(s[slot::ChainSteps2]) + 2;
    plan.ChainStartValues[1] = LeadingNumber(s[slot::ChainStart2]);
    plan.ChainStepSizes[1] = LeadingNumber(s[slot::ChainStep2]);
    plan.ChainTotalRuns *= plan.ChainRunCounts[1];
  }

  const ChainedSpecs chained = LookUpChainedSpecs(engine, folder);
  // On this return the plan's numbers are already overwritten, but no spec text has changed.
  if (!chained.fault.empty()) return {false, chained.fault};
  for (int k = 0; k < plan.ChainedSpecCount; ++k) {
    plan.ChainSpecNames[k] = chained.entries[k].name;
    plan.ChainSpecSections[k] = chained.entries[k].section;
    plan.ChainSpecItems[k] = chained.entries[k].item;
    plan.ChainSpecAbbrevs[k] = chained.entries[k].abbrev;
    SaveChainedText(engine, plan, k);
  }
  return {};
}

}  // namespace vm
