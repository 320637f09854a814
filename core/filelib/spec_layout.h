#pragma once
// Moves one section of specs from the earlier "2.10" slot layout into the
// current one, filling the items that layout lacked and recoding the few
// whose meaning changed.
#include <span>
#include <string>

namespace vm {

// Section `oldSection` of `source` (earlier layout, item j at
// OldSectionStart + j) goes into section `newSection` of `destination`
// (item k at SectionStart + k). `lengthSection` above 0 takes the item count
// from that earlier section instead. Items the conversion does not name keep
// what `destination` held. `source` and `destination` may be one array.
void ConvertSpecLayout(int oldSection, int newSection, std::span<std::string> source,
                       std::span<std::string> destination, int lengthSection);

}  // namespace vm
