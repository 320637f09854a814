#include "filelib/engine_inertia.h"
#include "platform/text_case.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/number_forms.h"

namespace vm {

namespace {

bool HoldsUpper(std::string_view text, std::string_view word) {
  return UpperCase(text).find(word) != std::string::npos;
}

}  // namespace

double EstimateEngineInertia(double Displacement, std::string_view InertiaText,
                             const Preferences& prefs) {
  bool oldCalc = prefs.Prefs[kPrefOldCalcMatch] == 1;
  double estimate = 1.43 + 0.01157 * Displacement + 2.563e-5 * Displacement * Displacement;
  if (!oldCalc) estimate *= 0.7;
  std::string_view head = InertiaText.substr(0, 3);
  if (head == "Eng") {
    // A light aluminium flywheel takes 30 % off.
    if (InertiaText.find("Alum") != std::string_view::npos) estimate *= 0.7;
    return estimate;
  }
  if (head == "Typ") {
    // A typical installation adds what it drives, by the kind its text names.
    double add = 10;
    if (!oldCalc) add = HoldsUpper(InertiaText, "WATER") ? 3 : HoldsUpper(InertiaText, "IND") ? 10 : 20;
    return estimate + add;
  }
  return LeadingNumber(InertiaText);
}

}  // namespace vm
