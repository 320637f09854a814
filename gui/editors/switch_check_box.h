#pragma once
// A check box standing for an on/off switch of the spec store. The fill
// shows a text that is none of the two (one the check before a run
// refuses, such as "1.0") as partly ticked, and the editor keeps that text
// until the user clicks the box; the click takes it straight to ticked,
// and on from there between ticked and cleared, never back to the partial
// tick. An editor follows the user by `clicked`: Qt counts the partial
// tick as checked, so the move from it to ticked raises no `toggled`.
#include <QCheckBox>
#include <optional>

namespace vm {

class SwitchCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

  // Ticked by the fill or the user; a partly ticked box is not (Qt counts
  // it as checked).
  bool Ticked() const { return checkState() == Qt::Checked; }

 protected:
  void nextCheckState() override;
};

// Ticked for true, cleared for false and partly ticked for nothing.
void ShowSwitch(SwitchCheckBox& box, std::optional<bool> isOn);
// The user's choice of the box: nothing while it is partly ticked.
std::optional<bool> ChosenSwitch(const SwitchCheckBox& box);

}  // namespace vm
