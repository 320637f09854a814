#pragma once
// The file windows close themselves when another window of the program
// takes the activation from them, as the spec editors do. A message box or
// other modal dialog they open does not count, nor does a popup menu or a
// window of another program.
#include <QWidget>
#include <functional>

namespace vm {

// After `self` lost the activation: true when an ordinary window of this
// program that is not one of self's own has it now. A window that opens or
// comes to the front by itself (MarkOpensByItself) does not count: the
// user did not turn to it, and what they were typing stays where it is.
bool LostToAnotherWindow(const QWidget* self);

// Marks `window` as one the program opens or brings to the front by
// itself, while the user works elsewhere (a notice).
void MarkOpensByItself(QWidget& window);

// Marks `window` as one that closes when another window of the program
// takes the activation from it (WhenActivationLost marks it as well).
void MarkClosesOnActivationLoss(QWidget& window);
// True for a window so marked: a window that opens by itself does not put
// itself over it, where it would take a click meant for it.
bool ClosesOnActivationLoss(const QWidget& window);

// Runs `onLost` once the activation has settled, when `self` lost it to
// another window of the program (LostToAnotherWindow).
void WhenActivationLost(QWidget* self, std::function<void()> onLost);

// The main window, parent of the file windows; nullptr when none is open.
QWidget* ProgramMainWindow();

}  // namespace vm
