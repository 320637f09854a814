#pragma once
// Changes a screen reader must hear although the keyboard stays where it
// is: it reads a new description of the control that has the focus, and a
// control that takes on a new name and value in place reads as newly
// focused.
#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

namespace vm {

// Gives `widget` the accessible description `text` and tells a screen
// reader, which reads it out while `widget` has the keyboard.
void SetHeardDescription(QWidget& widget, const QString& text);

// Tells a screen reader that `widget`, which kept the keyboard while it
// came to stand for something else, has the focus: it is read afresh.
void TellRefocused(QWidget& widget);

// Tells a screen reader of a change to item `child` of `widget` (a row of
// a list it draws itself), such as the row the keyboard moved to.
void TellItemChanged(QAccessible::Event change, QWidget& widget, int child);

// Hears each change the three above tell, whether or not a screen reader is
// running (Qt passes its events on only while one is): the window tests
// listen with it, hearing the item too (-1 for the control itself). An
// empty function stops listening.
void ListenToToldChanges(std::function<void(QAccessible::Event, QWidget&, int)> listener);

}  // namespace vm
