#pragma once
// How the user's desktop writes numbers, from its locale settings: what the
// decimal-comma test of the main window's commands asks.
#include <QLocale>
#include <string>

#include "app/decimal_comma.h"

namespace vm {

class DesktopNumberForms final : public NumberFormatter {
 public:
  explicit DesktopNumberForms(const QLocale& locale = QLocale::system());
  std::string Format(double value, std::string_view mask) const override;

 private:
  std::string decimalPoint_;
};

// Makes the desktop's locale the one the decimal-comma test asks, and keeps
// the C library's numbers, which the desktop's locale would write with its
// own decimal sign, written and read with a point as the files need.
void InstallDesktopNumberForms();

}  // namespace vm
