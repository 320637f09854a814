/*
 * Writes evenly spaced values as one line, dropping the middle of a long list.
 */
#include "editors/rpm_list_preview.h"

#include "platform/number_forms.h"

namespace vm {

std::string FormatRpmList(int count, double first, double step) {
  std::string text;
  // Six values from 2000 by 500 give " 2000, 2500, 3000, .... 4500".
  for (int k = 0; k < 3 && k + 1 < count; ++k) text += SignedText(first + k * step) + ",";
  if (count > 4) text += " ....";
  return text + SignedText(first + (count - 1) * step);
}

}  // namespace vm
