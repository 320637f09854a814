/*
 * Steps a chain calculation by overwriting spec texts in the engine's store. ApplyChainStep turns
 * the run number into a step index for each chained spec, writes the stepped values and reads them
 * back as text for the progress window and the labels. The plan keeps the texts held before the
 * chain, from which RestoreChainedSpecs puts the store back.
 */
#include "sim/run/chain/chain_step.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

// Writes chained spec k's value; for the cam advance also the centerlines.
void WriteChainedValue(const ChainPlan& plan, int k, double value, EngineData& engine) {
  engine.Item(plan.ChainSpecSections[k], plan.ChainSpecItems[k]) = PlainText(value);
  // An empty saved exhaust centerline marks a plain spec.
  if (plan.SavedExhaustCenterlines[k].empty()) return;
  // The advance is half the difference of the centerlines; their mean is
  // the lobe separation, which the cam keeps.
  const double separation = (LeadingNumber(plan.SavedIntakeCenterlines[k]) +
                             LeadingNumber(plan.SavedExhaustCenterlines[k])) /
                            2;
  // The mean comes from the saved texts, not the store, so repeated steps do not drift: saved
  // centerlines of 106 and 110 give 108, and a value of 4 writes 104 and 112.
  engine.SpecStore[slot::IntakeCenterline] = PlainText(separation - value);
  engine.SpecStore[slot::ExhaustCenterline] = PlainText(separation + value);
}

}  // namespace

void ApplyChainStep(const ChainPlan& plan, int ChainFlag, EngineData& engine, RunHost& host,
                    ChainRunLabels& labels) {
  const int runs0 = plan.ChainRunCounts[0];
  // Taking off 0.01 keeps the last run of a group in that group: with 3 runs, flag 3 gives
  // floor(0.99) = 0 and i0 = 2, while flag 4 gives group 1 and i0 = 0. The run count must be above
  // 0.
  const double group = std::floor(static_cast<double>(ChainFlag) / runs0 - 0.01);
  const int i0 = ChainFlag - static_cast<int>(group) * runs0 - 1;
  const int i1 = static_cast<int>(group);
  const bool two = plan.ChainedSpecCount == 2;

  if (two)
    WriteChainedValue(plan, 1, plan.ChainStartValues[1] + plan.ChainStepSizes[1] * i1, engine);
  // Written last, so the first spec wins where both write the same slot.
  WriteChainedValue(plan, 0, plan.ChainStartValues[0] + plan.ChainStepSizes[0] * i0, engine);

  const std::string value1 = engine.Item(plan.ChainSpecSections[0], plan.ChainSpecItems[0]);
  const std::string value2 =
      two ? engine.Item(plan.ChainSpecSections[1], plan.ChainSpecItems[1]) : std::string();
  host.SetCaption(ProgressCaption::ChainValue1, value1);
  host.SetCaption(ProgressCaption::ChainValue2, value2);
  host.SetCaption(ProgressCaption::ChainIndex2, two ? SignedText(i1 + 1) : std::string());
  host.SetCaption(ProgressCaption::ChainIndex1, SignedText(i0 + 1));

  labels[0] = "Chain # " + SignedText(ChainFlag);
  labels[1] = plan.ChainSpecAbbrevs[0] + "=" + value1;
  labels[2] =
      two ? plan.ChainSpecAbbrevs[1] + "=" + value2 : std::string(labels[1].size() + 6, ' ');
}

void RestoreChainedSpecs(const ChainPlan& plan, EngineData& engine) {
  for (int k = 0; k < plan.ChainedSpecCount; ++k) {
    if (!plan.ChainSavedTexts[k].empty())
      engine.Item(plan.ChainSpecSections[k], plan.ChainSpecItems[k]) = plan.ChainSavedTexts[k];
    if (!plan.SavedExhaustCenterlines[k].empty()) {
      engine.SpecStore[slot::IntakeCenterline] = plan.SavedIntakeCenterlines[k];
      engine.SpecStore[slot::ExhaustCenterline] = plan.SavedExhaustCenterlines[k];
    }
  }
}

// A list such as " 2000, 2500," becomes "2000, 2500". It must end in a comma, trailing blanks
// aside, since the last character is dropped without a look at it.
std::string UnreliableRpmMessage(const std::string& RpmFailureList) {
  const auto first = RpmFailureList.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string list = RpmFailureList.substr(first, RpmFailureList.find_last_not_of(' ') + 1 - first);
  list.pop_back();  // the comma after the last RPM
  return "Reliable answers could not be found (Calc Error not 0) at the following RPMs:\r\r" +
         list + "\r\rDo not trust results at these RPMs.";
}

}  // namespace vm
