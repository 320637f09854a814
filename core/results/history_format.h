#pragma once
// The number forms of the history log and of the peak summary.
#include <string>
#include <string_view>

namespace vm {

// "######0" above 100, "######.0" above 10, else "######.00": 123.6 gives
// "124", 100 "100.0", 42.34 "42.3", 10 "10.00", 0.5 ".50".
std::string FormatByMagnitude(float value);

// The difference of two numbers held as texts, first minus second, with
// two decimals unless both are 10 or more (one decimal) or both are 100 or
// more (none): ("250", "247.4") gives "3", ("5", "") gives "5.00".
std::string FormatDifference(std::string_view first, std::string_view second);

}  // namespace vm
