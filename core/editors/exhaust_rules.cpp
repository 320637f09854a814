/*
 * Stateless rules that turn list positions and stored texts of the exhaust editor into enabled
 * items, texts and menu numbers.
 */
#include "editors/exhaust_rules.h"

#include "platform/number_forms.h"

namespace vm {

const EditorSpec& ExhaustEditorSpec() { return *FindSpecEditor("frmExhaust"); }

bool HeaderSectionEnabled(int item, int design) {
  // Design 1 gives 4, so item 3 stays enabled and 4 to 6 do not.
  int count = 7;
  if (design == 0) count = 3;
  if (design == 1) count = 4;
  if (design == 2) count = 5;
  return item < count;
}

std::optional<int> CollectorOption(const std::string& stored) {
  const double value = LeadingNumber(stored);
  for (int option = 0; option <= 2; ++option) {
    // Compared unrounded, so a stored 1.5 matches no option.
    if (value == option) return option;
  }
  return std::nullopt;
}

std::string CollectorModelText(int option) { return FormatMask(option, "#"); }

bool CollectorItemEnabled(int item, int option) {
  return item == kCollectorLengthItem ? option >= 1 : option == 2;
}

bool ExhaustCfmEnabled(bool openHeaders) { return !openHeaders; }

// Items without a calculation menu give 0.
int ExhaustCalcMenu(int item) {
  switch (item) {
    case 1:
      return 14;
    case 7:
      return 15;
    case kExhaustCfmItem:
      return 16;
    case 11:
      return 24;
    case 3:
    case 5:
    case 10:
      return 17;
    default:
      return 0;
  }
}

}  // namespace vm
