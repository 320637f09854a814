#pragma once
// The windows the main window closes together when it is minimised or a
// new engine is opened: each window of that list registers itself here when
// it is created, under its own name.
#include <QString>
#include <QStringList>

class QWidget;

namespace vm {

// The windows closed together, in the order they are closed.
const QStringList& UnloadedFormNames();

// Remembers `window` under `name` while it lives.
void RegisterForm(const QString& name, QWidget* window);
// The window registered under `name`, or nullptr when none is loaded.
QWidget* LoadedForm(const QString& name);

// Closes the loaded windows of the list, in its order; the results window,
// the library browser, the comments window and the rest stay loaded.
void UnloadForms();

}  // namespace vm
