/*
 * Writes numbers with the decimal sign its locale had at construction.
 */
#include "app/desktop_number_forms.h"

#include <clocale>

namespace vm {

DesktopNumberForms::DesktopNumberForms(const QLocale& locale)
    : decimalPoint_(locale.decimalPoint().toStdString()) {}

std::string DesktopNumberForms::Format(double value, std::string_view mask) const {
  return FormatWithDecimalPoint(value, mask, decimalPoint_);
}

void InstallDesktopNumberForms() {
  // Static because its address is handed out, so it must outlive this call.
  static const DesktopNumberForms desktop;
  SetNumberFormatter(&desktop);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace vm
