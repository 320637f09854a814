#pragma once
// Every file of the program is written and read with a decimal point. The
// commands that read or write numbers first make sure the numbers the
// program formats come out with a point; if they ever came out with a comma
// the history log and the other settings would be damaged, so the user is
// warned before the command goes on.
#include <string>
#include <string_view>

namespace vm {

// Writes a number through a format mask ("##.000"). The program's own forms
// never depend on the locale; the check goes through this interface so a
// run (or a test) with another formatter is checked the same way.
class NumberFormatter {
 public:
  virtual ~NumberFormatter() = default;
  virtual std::string Format(double value, std::string_view mask) const = 0;
};

// The formatter of this run: the one installed, else the program's own
// number forms.
const NumberFormatter& CurrentNumberFormatter();
// Installs `formatter` (not owned); nullptr goes back to the program's own.
void SetNumberFormatter(const NumberFormatter* formatter);

// True when 7 / 3 written with the mask "##.000" holds a comma.
bool DecimalCommaInUse(const NumberFormatter& formatter = CurrentNumberFormatter());

// The text of the decimal-comma warning window; lines break with a
// carriage return alone.
std::string DecimalCommaWarningText();

}  // namespace vm
