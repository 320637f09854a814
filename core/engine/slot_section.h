#pragma once
// The section (the menu) a spec slot belongs to.
#include "engine/engine_data.h"

namespace vm {

// The last section whose first slot is at or below `slot`, section 7 left
// out, as it owns none.
constexpr int SectionOfSlot(int slot) {
  int section = 1;
  for (int s = 1; s <= 16; ++s)
    if (SectionStart[static_cast<std::size_t>(s)] <= slot && s != 7) section = s;
  return section;
}
static_assert(SectionOfSlot(8) == 1 && SectionOfSlot(35) == 2 && SectionOfSlot(169) == 6 &&
              SectionOfSlot(170) == 8);

}  // namespace vm
