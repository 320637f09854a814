#pragma once
// Every file of the program is written and read with a decimal point,
// whatever the desktop's number settings. A user whose desktop writes
// decimals with a comma is still warned by the commands that read or write
// numbers, before they go on.
#include <string>
#include <string_view>

namespace vm {

// Writes a number through a format mask ("##.000") the way the user's
// desktop writes numbers.
class NumberFormatter {
 public:
  virtual ~NumberFormatter() = default;
  virtual std::string Format(double value, std::string_view mask) const = 0;
};

// The formatter of this run: the one installed (the windows install the
// desktop's own), else the numeric locale the environment names
// (LC_ALL, LC_NUMERIC or LANG), which never changes the program's own
// number forms.
const NumberFormatter& CurrentNumberFormatter();
// Installs `formatter` (not owned); nullptr goes back to the environment's.
void SetNumberFormatter(const NumberFormatter* formatter);

// The mask's number with its decimal point written as `decimalPoint`.
std::string FormatWithDecimalPoint(double value, std::string_view mask,
                                   std::string_view decimalPoint);

// True when 7 / 3 written with the mask "##.000" holds a comma.
bool DecimalCommaInUse(const NumberFormatter& formatter = CurrentNumberFormatter());

// The environment variable that decides how this run writes numbers and
// that the warning's advice sets: LC_ALL where it is set, since it
// overrides LC_NUMERIC; else LC_NUMERIC.
std::string NumericLocaleVariable();

// The text of the decimal-comma warning window, its advice naming
// NumericLocaleVariable(); lines break with a carriage return alone.
std::string DecimalCommaWarningText();

}  // namespace vm
