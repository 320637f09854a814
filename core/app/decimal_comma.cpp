#include "app/decimal_comma.h"

#include "platform/number_forms.h"

namespace vm {

namespace {

class OwnNumberForms final : public NumberFormatter {
 public:
  std::string Format(double value, std::string_view mask) const override {
    return FormatMask(value, mask);
  }
};

const NumberFormatter* installed = nullptr;

}  // namespace

const NumberFormatter& CurrentNumberFormatter() {
  static const OwnNumberForms own;
  return installed ? *installed : own;
}

void SetNumberFormatter(const NumberFormatter* formatter) { installed = formatter; }

bool DecimalCommaInUse(const NumberFormatter& formatter) {
  return formatter.Format(7.0 / 3.0, "##.000").find(',') != std::string::npos;
}

std::string DecimalCommaWarningText() {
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
         "2) In Windows 95:  Click on 'Start', then 'Help', then select the 'Index' Help tab "
         "and type in 'number'.  Click on 'numbers format, changing' from the list presented." +
         gap +
         "3) Click on the 'Click here [ ] to display properties for reginal settings'.  Then be "
         "sure to have selected the 'Numbers' tab to display the current 'Decimal Symbol'.  "
         "Change this to a period (.) and then click 'OK'.";
}

}  // namespace vm
