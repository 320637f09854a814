#pragma once
// How each spec slot is edited and stored, and which unit class it belongs to
// when lengths, areas and volumes change between inches and millimetres.
// Slots 332..340 have no entry.
#include <array>
#include <initializer_list>

namespace vm {

inline constexpr int kSpecKindSlotCount = 332;

// SpecKinds values.
inline constexpr int kKindTextBox = 0;
inline constexpr int kKindChoiceList = 1;      // stored as the list position, " 3"
inline constexpr int kKindEditableChoice = 2;  // stored as the text of the box

// SpecUnitKinds values.
inline constexpr int kUnitNone = 0;
inline constexpr int kUnitLength = 1;  // inch / millimetre, 25.4
inline constexpr int kUnitArea = 2;    // square inch / square centimetre, 6.45
inline constexpr int kUnitVolume = 3;  // cubic inch / cubic centimetre, 16.39

namespace detail {

constexpr void SetAll(std::array<int, kSpecKindSlotCount>& table,
                      std::initializer_list<int> slotList, int value) {
  for (int s : slotList) table[static_cast<std::size_t>(s)] = value;
}

constexpr std::array<int, kSpecKindSlotCount> MakeSpecKinds() {
  std::array<int, kSpecKindSlotCount> kinds{};
  // Choice lists stored as their position.
  SetAll(kinds, {3, 5, 7, 8, 9, 10, 12}, kKindChoiceList);              // short block
  SetAll(kinds, {20, 27, 28, 34, 35}, kKindChoiceList);                 // head
  SetAll(kinds, {51, 55, 56, 58}, kKindChoiceList);                     // intake
  SetAll(kinds, {83, 85, 90, 92}, kKindChoiceList);                     // fuel delivery
  SetAll(kinds, {110}, kKindChoiceList);                                // exhaust
  SetAll(kinds, {138, 140, 151, 153, 156, 158}, kKindChoiceList);       // cam
  SetAll(kinds, {170, 177}, kKindChoiceList);                           // dynamics
  SetAll(kinds, {191, 192, 194, 195, 197, 198}, kKindChoiceList);       // roots
  SetAll(kinds, {211, 213, 215, 216}, kKindChoiceList);                 // centrifugal
  SetAll(kinds, {229, 235, 237, 239, 240}, kKindChoiceList);            // turbo
  SetAll(kinds, {250, 255, 257, 262, 264}, kKindChoiceList);            // conditions
  SetAll(kinds, {300}, kKindChoiceList);                                // spark curve
  SetAll(kinds, {310, 316, 321, 322, 323, 324, 325}, kKindChoiceList);  // chain
  // Editable choices stored as text; the cam advance was a plain list once
  // and ends here as an editable one.
  SetAll(kinds, {6, 11, 156}, kKindEditableChoice);
  return kinds;
}

constexpr std::array<int, kSpecKindSlotCount> MakeSpecUnitKinds() {
  std::array<int, kSpecKindSlotCount> units{};
  SetAll(units, {0, 1, 4}, kUnitLength);                 // short block
  SetAll(units, {21, 22, 23, 29, 30, 31}, kUnitLength);  // head
  SetAll(units, {50, 52, 63}, kUnitLength);              // intake
  SetAll(units, {62}, kUnitVolume);
  SetAll(units, {64}, kUnitArea);
  SetAll(units, {88, 89}, kUnitLength);                                  // venturis
  SetAll(units, {111, 112, 113, 114, 115, 116, 119, 120}, kUnitLength);  // exhaust
  SetAll(units, {134, 135, 136, 147, 148, 149}, kUnitLength);            // cam
  SetAll(units, {230, 236}, kUnitLength);                                // turbine nozzles
  return units;
}

}  // namespace detail

inline constexpr std::array<int, kSpecKindSlotCount> SpecKinds = detail::MakeSpecKinds();
inline constexpr std::array<int, kSpecKindSlotCount> SpecUnitKinds = detail::MakeSpecUnitKinds();

}  // namespace vm
