/*
 * Turns the engine's chain settings into a plan for a chained run. InitChainRun first takes the
 * counts, start values and step sizes from the spec store, then walks two parallel list files to
 * find each chained spec's section and item. Once all are found, it saves their present texts in
 * the plan. A missing list, a bad entry or an unmatched position ends in a refusal with its
 * reason.
 */
#include "sim/driver/chain_plan.h"

#include <cmath>

#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {
namespace {

int WholeNumber(const std::string& text) {
  return static_cast<int>(RoundHalfEven(LeadingNumber(text)));
}

// Keeps an item from reaching into the next section's slots; section 16 is bounded by the end of
// the store instead.
bool SlotInsideSection(int section, int item) {
  if (section < 1 || section > 16 || item < 0) return false;
  int end = section == 16 ? kSpecSlotCount : SectionStart[section + 1];
  return SectionStart[section] + item < end;
}

// "Name(S I)": name before the first "(", section up to the first blank
// after it, item after that blank.
bool SplitEntry(const std::string& line, std::string& name, int& section, int& item) {
  // "Name(6 26)" gives section 6 and item 26. The blank is sought after the parenthesis, so a name
  // may hold blanks itself.
  auto p = line.find('(');
  if (p == std::string::npos) return false;
  auto q = line.find(' ', p);
  if (q == std::string::npos) return false;
  name = line.substr(0, p);
  section = WholeNumber(line.substr(p + 1, q - p - 1));
  item = WholeNumber(line.substr(q + 1));
  return true;
}

ChainSetupResult Refuse(const std::string& why) {
  return {false, "The chain calculation can not start:\r" + why};
}

// Section 6, item 26 is worked out from the two centerlines: intake 106 and exhaust 114 give 110 -
// 106 = 4, an advance; 110 and 106 give -2, a retard.
void SaveChainedText(EngineData& engine, ChainPlan& plan, int k) {
  const int section = plan.ChainSpecSections[k], item = plan.ChainSpecItems[k];
  if (section == 6 && item == 26) {
    const double intake = engine.Number(slot::IntakeCenterline);
    const double exhaust = engine.Number(slot::ExhaustCenterline);
    const double advance = (intake + exhaust) / 2 - intake;
    const char* label = advance == 0 ? " Straight Up" : advance > 0 ? " Advance" : " Retard";
    std::string text = FormatMask(std::fabs(advance), "##.0") + label;
    engine.SpecStore[slot::CamAdvance] = text;
    plan.SavedIntakeCenterlines[k] = engine.SpecStore[slot::IntakeCenterline];
    plan.SavedExhaustCenterlines[k] = engine.SpecStore[slot::ExhaustCenterline];
    plan.ChainSavedTexts[k] = text;
    double value = LeadingNumber(text);
    // The text holds the size without a sign, so the label gives it back: a retard of 2 becomes
    // -2.
    plan.ChainCamAdvance = text.find("Ret") != std::string::npos ? -value : value;
  } else {
    plan.ChainSavedTexts[k] = engine.SpecStore[SectionStart[section] + item];
    plan.SavedExhaustCenterlines[k].clear();
  }
}

}  // namespace

ChainSetupResult InitChainRun(EngineData& engine, ChainPlan& plan) {
  const auto& s = engine.SpecStore;
  plan.RunStartTime = std::chrono::steady_clock::now();
  plan.ChainFlag = 1;
  plan.ChainedSpecCount = WholeNumber(s[slot::ChainSpecCount]) == 2 ? 2 : 1;
  const int specIndex[2] = {WholeNumber(s[slot::ChainSpec1]), WholeNumber(s[slot::ChainSpec2])};
  // The store holds a list position, and position 0 means 2 runs. Positions 3 and 1 make 5 * 3 =
  // 15 runs in total.
  plan.ChainRunCounts[0] = WholeNumber(s[slot::ChainSteps1]) + 2;
  plan.ChainStartValues[0] = LeadingNumber(s[slot::ChainStart1]);
  plan.ChainStepSizes[0] = LeadingNumber(s[slot::ChainStep1]);
  plan.ChainTotalRuns = plan.ChainRunCounts[0];
  if (plan.ChainedSpecCount == 2) {
    plan.ChainRunCounts[1] = WholeNumber(s[slot::ChainSteps2]) + 2;
    plan.ChainStartValues[1] = LeadingNumber(s[slot::ChainStart2]);
    plan.ChainStepSizes[1] = LeadingNumber(s[slot::ChainStep2]);
    plan.ChainTotalRuns *= plan.ChainRunCounts[1];
  }

  auto specs = TextReader::Open(ProgramPath("calc\\chain.spc"));
  auto abbrevs = TextReader::Open(ProgramPath("calc\\chain.abr"));
  if (!specs || !abbrevs) return Refuse("The chain spec list (calc\\chain.spc, calc\\chain.abr) can not be found.");
  std::string specLine, abbrevLine;
  specs->ReadLine(specLine);
  abbrevs->ReadLine(abbrevLine);
  // The first line is the last index, not the count: 4 means five entries, 0 to 4.
  const int last = WholeNumber(specLine);
  bool found[2] = {false, plan.ChainedSpecCount == 1};
  for (int i = 0; i <= last; ++i) {
    if (!specs->ReadLine(specLine) || !abbrevs->ReadLine(abbrevLine))
      return Refuse("The chain spec list (calc\\chain.spc, calc\\chain.abr) is shorter than its count.");
    // Both chained specs may name the same entry, so the search goes on after a match.
    for (int k = 0; k < plan.ChainedSpecCount; ++k) {
      if (i != specIndex[k]) continue;
      std::string name;
      int section = 0, item = 0;
      if (!SplitEntry(specLine, name, section, item) || !SlotInsideSection(section, item))
        return Refuse("The chain spec list entry \"" + specLine + "\" names no spec.");
      plan.ChainSpecNames[k] = name;
      plan.ChainSpecSections[k] = section;
      plan.ChainSpecItems[k] = item;
      plan.ChainSpecAbbrevs[k] = abbrevLine;
      found[k] = true;
    }
  }
  if (!found[0] || !found[1])
    return Refuse("A chained spec is not in the chain spec list. Pick the chained specs again.");
  // Runs only after every refusal, since it can write the cam advance text into the engine.
  for (int k = 0; k < plan.ChainedSpecCount; ++k) SaveChainedText(engine, plan, k);
  return {};
}

}  // namespace vm
