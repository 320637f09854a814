#pragma once
// The slots of the spec store that no setting uses: those at the end of
// each section, and the valve-train dynamics' between the exhaust's seated
// spring force and the supercharger type. No earlier layout holds a setting
// that a conversion puts in them. Every file the program writes leaves them
// blank, so in a file whose lines have moved by one, a
// line too many or too few, a section's last setting or the next section's
// first one stands in them: the engine reader refuses such a file.
#include <array>
#include <utility>

namespace vm {

// First and last slot of each run, in section order; a full section has
// none.
inline constexpr std::array<std::pair<int, int>, 13> kUnusedSpecSlots = {{
    {13, 19},    // short block
    {49, 49},    // head
    {71, 79},    // intake
    {97, 109},   // fuel delivery
    {124, 129},  // exhaust
    {160, 169},  // cam and valve train
    {184, 188},  // valve-train dynamics, before the supercharger type
    {200, 204},  // roots supercharger
    {220, 224},  // centrifugal supercharger
    {242, 249},  // turbocharger
    {271, 279},  // calculation conditions
    {292, 299},  // nitrous oxide
    {321, 329},  // chain settings
}};

constexpr bool UnusedSpecSlot(int slot) {
  for (const auto& [first, last] : kUnusedSpecSlots)
    if (slot >= first && slot <= last) return true;
  return false;
}

}  // namespace vm
