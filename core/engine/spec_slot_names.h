#pragma once
// The named slots of the spec store looked up by their names, for tools
// and studies that let a user name the spec to change.
#include <string_view>

namespace vm {

// The slot named `name` (letter case ignored), or -1 when no slot has it.
int SpecSlotByName(std::string_view name);

// The name of slot `index`, or an empty text for a slot without one.
std::string_view SpecSlotName(int index);

}  // namespace vm
