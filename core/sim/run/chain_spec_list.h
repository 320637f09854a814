#pragma once
// The specs a chain calculation may step, listed in calc\chain.spc ("Name(S I"
// per entry after a count line) with their short names in calc\chain.abr,
// and the entries the chain settings pick from them. The input check looks
// the picked entries up before a run, the chain set-up again as it starts.
#include <array>
#include <string>

#include "engine/engine_data.h"

namespace vm {

// Chain calculations are on while ChainOff holds the text "0".
bool ChainCalculationsOn(const EngineData& engine);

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
// 1..16) are faults.
ChainedSpecs LookUpChainedSpecs(const EngineData& engine);

// A chain setting's whole number: its leading number, halves to the even
// neighbour; -1 (never a usable section, item or count) when it does not
// fit 16 bits.
int ChainWholeNumber(const std::string& text);

}  // namespace vm
