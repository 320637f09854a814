#pragma once
// The three choices of the analysis options window and how they are kept
// from one run of the program to the next.
#include <array>
#include <string>
#include <string_view>

#include "settings/config_data.h"

namespace vm {

// The Application list in its order; the list position is ApplicationClass.
inline constexpr std::array<const char*, 3> kApplicationNames = {"Mild Street", "Street/Strip",
                                                                 "Full Race"};

// "M", "S" or "R": Mild Street, Street/Strip, and Full Race for any other
// list position (also when nothing is chosen).
char ApplicationLetter(int listPosition);

// The RPM entry as the window first shows it: the stored whole number's
// digits, no leading blank.
std::string DesiredPeakRpmText(const ConfigData& config);

// Stores the window's entries: the short-form box, the RPM entry rounded
// down to a whole number (a text that does not begin with a number counts
// as 0; a value beyond the stored range is held at its end) and the list
// position.
void SaveAnalysisOptions(ConfigData& config, bool shortFormTicked, std::string_view rpmEntry,
                         int listPosition);

}  // namespace vm
