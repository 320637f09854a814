/*
 * Reads the list of specs that can be chained and turns the user's picks into section and item
 * numbers. LookUpChainedSpecs walks the spec list and the abbreviation list line by line together,
 * splits each picked line with SplitChainEntry and checks it with ChainSlotInsideSection before
 * accepting it. Its outcome travels in the fault text, which stays empty on success. The smaller
 * checks judge the stored settings without opening the lists.
 */
#include "sim/run/chain/chain_spec_list.h"

#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {
// The -1 for a number that does not convert matches no list position, and as a section or item it
// is refused.
int ChainWholeNumber(const std::string& text) {
  int16_t whole = 0;
  return ToInt16(LeadingNumber(text), whole) == 0 ? whole : -1;
}

namespace {

// "Name(S I": name before the first "(", section up to the first blank
// after it, item after that blank.
std::string Refusal(const std::string& why) {
  return "The chain calculation can not start:\r" + why;
}

}  // namespace

bool ChainSlotInsideSection(int section, int item) {
  // The section is tested first because it indexes SectionStart below. With starts of 100 and 130
  // for a section and the next, items 0 to 29 pass.
  if (section < 1 || section > 16 || item < 0) return false;
  int end = section == 16 ? kSpecSlotCount : SectionStart[section + 1];
  return SectionStart[section] + item < end;
}

bool SplitChainEntry(const std::string& line, ChainSpecEntry& entry) {
  auto p = line.find('(');
  if (p == std::string::npos) return false;
  auto q = line.find(' ', p);
  // Searching from the bracket lets names contain blanks: "Cam Advance(6 26" gives section 6, item
  // 26.
  if (q == std::string::npos) return false;
  entry.name = line.substr(0, p);
  entry.section = ChainWholeNumber(line.substr(p + 1, q - p - 1));
  entry.item = ChainWholeNumber(line.substr(q + 1));
  return true;
}

ChainSpecLines ReadChainSpecLines(const std::filesystem::path& folder) {
  ChainSpecLines list;
  auto specs = TextReader::Open(ResolvePath("calc\\chain.spc", folder));
  if (!specs) return list;
  std::string line;
  specs->ReadLine(line);
  // The first line holds the last position, not the number of entries: 2 means three lines follow.
  // A short file returns the lines read so far, without the complete mark.
  const int last = ChainWholeNumber(line);
  for (int i = 0; i <= last; ++i) {
    if (!specs->ReadLine(line)) return list;
    list.lines.push_back(line);
  }
  list.complete = true;
  return list;
}

bool ChainCalculationsOn(const EngineData& engine) {
  // Only the text its window writes: blank, as files from before the chain
  // calculations leave it, is off, and the check before a run refuses any
  // other text.
  return engine.SpecStore[slot::ChainOff] == "0";
}

int ChainedSpecCount(const EngineData& engine) {
  return ChainWholeNumber(engine.SpecStore[slot::ChainSpecCount]) == 2 ? 2 : 1;
}

bool ChainSpecCountValid(const EngineData& engine) {
  const std::string& text = engine.SpecStore[slot::ChainSpecCount];
  // Stricter than ChainedSpecCount, which takes a text such as "3" as 1; here it fails.
  return text.empty() || text == "1" || ChainedSpecCount(engine) == 2;
}

bool ChainListPositionValid(const std::string& stored, int choiceCount) {
  return ChoicePositionValid(LeadingNumber(stored), choiceCount - 1);
}

ChainedSpecs LookUpChainedSpecs(const EngineData& engine, const std::filesystem::path& folder) {
  const auto& s = engine.SpecStore;
  ChainedSpecs chained;
  chained.count = ChainedSpecCount(engine);
  const int picked[2] = {ChainWholeNumber(s[slot::ChainSpec1]),
                         ChainWholeNumber(s[slot::ChainSpec2])};

  auto specs = TextReader::Open(ResolvePath("calc\\chain.spc", folder));
  auto abbrevs = TextReader::Open(ResolvePath("calc\\chain.abr", folder));
  if (!specs || !abbrevs) {
    chained.fault =
        Refusal("The chain spec list (calc\\chain.spc, calc\\chain.abr) can not be found.");
    return chained;
  }
  std::string specLine, abbrevLine;
  specs->ReadLine(specLine);
  abbrevs->ReadLine(abbrevLine);
  const int last = ChainWholeNumber(specLine);
  // With one chained spec the second counts as found from the start, so its stored pick is
  // ignored.
  bool found[2] = {false, chained.count == 1};
  for (int i = 0; i <= last; ++i) {
    // The walk goes on after both picks are found, so a list that ends early is refused even when
    // the picks came before its end.
    if (!specs->ReadLine(specLine) || !abbrevs->ReadLine(abbrevLine)) {
      chained.fault = Refusal(
          "The chain spec list (calc\\chain.spc, calc\\chain.abr) is shorter than its count.");
      return chained;
    }
    // No early exit, so the same pick made twice fills both entries.
    for (int k = 0; k < chained.count; ++k) {
      if (i != picked[k]) continue;
      ChainSpecEntry& entry = chained.entries[k];
      if (!SplitChainEntry(specLine, entry) || !ChainSlotInsideSection(entry.section, entry.item)) {
        chained.fault = Refusal("The chain spec list entry \"" + specLine + "\" names no spec.");
        return chained;
      }
      entry.abbrev = abbrevLine;
      found[k] = true;
    }
  }
  if (!found[0] || !found[1])
    chained.fault =
        Refusal("A chained spec is not in the chain spec list. Pick the chained specs again.");
  return chained;
}

}  // namespace vm
