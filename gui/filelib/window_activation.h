#pragma once
// The file windows close themselves when another window of the program
// takes the activation from them, as the spec editors do. A message box or
// other modal dialog they open does not count, nor does a popup menu or a
// window of another program.
#include <QWidget>
#include <functional>

namespace vm {

// After `self` lost the activation: true when an ordinary window of this
// program that is not one of self's own has it now.
bool LostToAnotherWindow(const QWidget* self);

// Runs `onLost` once the activation has settled, when `self` lost it to
// another window of the program (LostToAnotherWindow).
void WhenActivationLost(QWidget* self, std::function<void()> onLost);

// The main window, parent of the file windows; nullptr when none is open.
QWidget* ProgramMainWindow();

}  // namespace vm
