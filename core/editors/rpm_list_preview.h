#pragma once
// The one-line preview of an evenly spaced list of values (the RPM points
// of a run, the values a chain line steps through): every value up to four,
// else the first three, " ...." and the last.
#include <string>

namespace vm {

// Values written as number text (" 2000", "-500", " .5"); a count of 0 or
// less gives the one value first + (count - 1) x step.
std::string FormatRpmList(int count, double first, double step);

}  // namespace vm
