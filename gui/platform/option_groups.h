#pragma once
// The groups of options in the program's windows: the options that answer
// one question, of which the user chooses one. The keys that move among
// options (Tab, Up and Down) find a group's options here.
class QAbstractButton;
class QWidget;

namespace vm {

// Whether `option` and `other` answer one question: the same exclusive
// button group, or side by side under one frame as options of their own.
bool OneOptionGroup(const QAbstractButton& option, const QAbstractButton& other);

// Gives each group of options in `window` that has a choice one Tab stop,
// its chosen option, as a desktop's option groups have: Tab and Shift+Tab
// into the group land on the option that is chosen, and a screen reader
// hears it as checked. A group without a choice keeps Qt's own stops (Tab
// lands on its first option), as does a group whose chosen option is
// disabled or hidden.
void SetOptionTabStops(QWidget& window);

}  // namespace vm
