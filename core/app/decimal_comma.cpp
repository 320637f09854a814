/*
 * Formats numbers as the user's desktop would and words the warning shown when that gives a
 * decimal comma. A number is first written with a point by FormatMask, then the point is swapped
 * for the one the formatter in use supplies. That formatter is the installed one or, failing that,
 * one that asks the environment's locale. The comma check works on formatted output, so it judges
 * whichever formatter it is given.
 */
#include "app/decimal_comma.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

#include "platform/number_forms.h"

namespace vm {

namespace {

// The decimal point of the numeric locale the environment names, read
// without making it the program's: "." when it names none or one that is
// not installed.
std::string EnvironmentDecimalPoint() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (!numeric) return ".";
  const char* point = nl_langinfo_l(RADIXCHAR, numeric);
  // Copied before freelocale, since the text may belong to the locale object.
  std::string text = point && *point ? point : ".";
  freelocale(numeric);
  return text;
}

class EnvironmentNumberForms final : public NumberFormatter {
 public:
  std::string Format(double value, std::string_view mask) const override {
    return FormatWithDecimalPoint(value, mask, EnvironmentDecimalPoint());
  }
};

// Null means the environment's formatter is used. The pointer is kept as given, so the formatter
// must outlive its installation.
const NumberFormatter* installed = nullptr;

}  // namespace

const NumberFormatter& CurrentNumberFormatter() {
  static const EnvironmentNumberForms environment;
  return installed ? *installed : environment;
}

void SetNumberFormatter(const NumberFormatter* formatter) { installed = formatter; }

std::string FormatWithDecimalPoint(double value, std::string_view mask,
                                   std::string_view decimalPoint) {
  const std::string text = FormatMask(value, mask);
  std::string out;
  for (char c : text) {
    // With a decimal point of ",", "2.333" becomes "2,333".
    if (c == '.')
      out += decimalPoint;
    else
      out += c;
  }
  return out;
}

bool DecimalCommaInUse(const NumberFormatter& formatter) {
  // 7 / 3 has decimals under this mask and is too small for a thousands comma, so a comma found
  // can only be the decimal one.
  return formatter.Format(7.0 / 3.0, "##.000").find(',') != std::string::npos;
}

std::string NumericLocaleVariable() {
  const char* all = std::getenv("LC_ALL");
  // An empty LC_ALL counts as unset, as it does in the locale lookup.
  return all && *all ? "LC_ALL" : "LC_NUMERIC";
}

std::string DecimalCommaWarningText() {
  const std::string variable = NumericLocaleVariable();
  const std::string gap = "\r\r";
  return "Your computer system is set to use commas (,) where decimal points (.) are typically "
         "used in numbers." +
         gap + "    Numbers should be displayed     123.45" + gap +
         "    Your computer displays              123,45" + gap +
         "This will cause problems with this program, where it may not restart correctly and "
         "the program's History Log and other settings will be corrupted." +
         gap + "Procedure to fix problem:" + gap +
         "1) Print this message by clicking on the 'Print' button below.  Then quit this "
         "program now by clicking on the 'Stop Program Now' button below." +
         gap +
         "2) Start the program again with a number format that uses a decimal point, from a "
         "terminal:    " +
         variable + "=C.UTF-8 velmora" + gap +
         "3) To keep it so, set the desktop's number format (Formats in its Region and Language "
         "settings) to a region that writes 123.45, or add the line  export " +
         variable +
         "=C.UTF-8  to the file .profile in your home folder; then log out and in again.";
}

}  // namespace vm
