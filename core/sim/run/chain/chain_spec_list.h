#pragma once
// The specs a chain calculation may step, listed in calc\chain.spc ("Name(S I"
// per entry after a count line) with their short names in calc\chain.abr,
// and the entries the chain settings pick from them. The input check looks
// the picked entries up before a run, the chain set-up again as it starts.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_data.h"

namespace vm {

// The runs of a chained spec are stored as a position in the chain window's
// list of 2..6 runs: position k means k + 2 runs.
inline constexpr int kChainRunsChoices = 5;

// Chain calculations are on while ChainOff holds the text "0".
bool ChainCalculationsOn(const EngineData& engine);

// The number of chained specs the run takes from ChainSpecCount: 2 when it
// reads as the whole number 2, else 1.
int ChainedSpecCount(const EngineData& engine);
// True when ChainSpecCount holds one of its two choices: "1", blank (an
// earlier-layout engine's import leaves it so) or a text the run reads as
// 2, "2" as the chain window writes it. Each of these the window shows as
// the run reads it; any other text ("3", " 1", "1.0") the window once showed
// as 2 and the run took as 1, so the check before a run refuses it.
bool ChainSpecCountValid(const EngineData& engine);

// True when a chained spec's list slot holds a position the run takes: an
// entry of the chain spec list (ChainSpec1, ChainSpec2) or a runs position
// (ChainSteps1, ChainSteps2), in a list of `choiceCount` choices. The run
// reads the leading number, blank or a text without one as 0; a whole
// position of the list is that choice. Any other text (a fraction, a
// position past either end, -1) the check before a run refuses.
bool ChainListPositionValid(const std::string& stored, int choiceCount);

struct ChainSpecEntry {
  std::string name;
  int section = 0;
  int item = 0;
  std::string abbrev;
};

struct ChainedSpecs {
  int count = 1;                          // 1 or 2 chained specs
  std::array<ChainSpecEntry, 2> entries;  // the first `count` are filled
  // The message for the user when the chained specs can not be used;
  // empty when they can.
  std::string fault;
};

// The entries picked by ChainSpec1 (and ChainSpec2 when ChainSpecCount is
// 2). A list that is missing or shorter than its count, a picked entry past
// its end, and an entry that names no slot inside its section (sections
// 1..16) are faults. The lists are those of the program folder `folder`.
ChainedSpecs LookUpChainedSpecs(const EngineData& engine, const std::filesystem::path& folder);

// Every entry line of calc\chain.spc of the program folder `folder`, in file order; `complete`
// false when the file is missing or ends before its count says (the lines read so far are kept).
struct ChainSpecLines {
  std::vector<std::string> lines;
  bool complete = false;
};
ChainSpecLines ReadChainSpecLines(const std::filesystem::path& folder);

// An entry line split into its name, section and item; false when it has
// no "(" or no blank after it.
bool SplitChainEntry(const std::string& line, ChainSpecEntry& entry);

// The entry's slot lies inside its section (sections 1..16).
bool ChainSlotInsideSection(int section, int item);

// A chain setting's whole number: its leading number, halves to the even
// neighbour; -1 (never a usable section, item or count) when it does not
// fit 16 bits.
int ChainWholeNumber(const std::string& text);

}  // namespace vm
