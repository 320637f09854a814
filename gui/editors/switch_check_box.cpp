#include "editors/switch_check_box.h"

namespace vm {

void SwitchCheckBox::nextCheckState() {
  // From the partial tick to ticked, and two states again from there on.
  if (checkState() == Qt::PartiallyChecked) {
    setCheckState(Qt::Checked);
    setTristate(false);
    return;
  }
  QCheckBox::nextCheckState();
}

void ShowSwitch(SwitchCheckBox& box, std::optional<bool> isOn) {
  box.setTristate(!isOn);
  box.setCheckState(!isOn ? Qt::PartiallyChecked : *isOn ? Qt::Checked : Qt::Unchecked);
}

std::optional<bool> ChosenSwitch(const SwitchCheckBox& box) {
  if (box.checkState() == Qt::PartiallyChecked) return std::nullopt;
  return box.Ticked();
}

}  // namespace vm
