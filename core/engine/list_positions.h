#pragma once
// The choice a list's stored position stands for. An editor stores a list
// as the whole position of its choice, but a file may carry a fraction: the
// standard edition's engine files keep the crank design as it was typed
// ("2.5"), and their import copies it as it stands.
#include <optional>

namespace vm {

// True for the lists that every reader (the run, the check before it, the
// printed specs, See-Engine) takes as a whole position: the stored number
// made whole as the run makes numbers whole, halves to the even neighbour
// (2.5 is 2, 3.5 is 4). The other lists are read in places as the fraction
// itself (a piston skirt of 1.5 runs with the friction between two skirts,
// a manifold type of 2.5 is no type to the notes), so a fraction there
// stands for none of their choices.
bool ListReadAsWholePosition(int slot);

// The choice 0..`last` that the stored position `position` of the list in
// `slot` stands for: the whole position itself or, for a list read as a
// whole position, the nearest whole one. Nothing where it stands for none
// (below 0, past the list, or between two choices of another list).
std::optional<int> ListChoiceRead(int slot, double position, double last);

}  // namespace vm
