// How a screen reader announces the program's windows that ask something of
// the user and then go: the editors, calculators, retrievers, save windows
// and notices. Most are plain widgets of the dialog window type (their
// owner keeps them above it), which Qt's accessibility would present as a
// client area ("filler") with no window role, so opening one is not
// announced. They take the dialog role, as a QDialog has. A window class
// needs Q_OBJECT for it: without, its class name reads as QWidget's, and
// Qt's own factory answers first.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

namespace {

QAccessibleInterface* DialogWindowRole(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow() || widget->windowType() != Qt::Dialog) return nullptr;
  // Answered for the window's own class, before Qt's factory would answer
  // for its QWidget base; Qt's own window classes keep the roles Qt gives.
  if (className != QLatin1String(object->metaObject()->className())) return nullptr;
  if (widget->inherits("QDialog") || widget->inherits("QMainWindow")) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Dialog);
}

void InstallDialogWindowRole() { QAccessible::installFactory(DialogWindowRole); }

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallDialogWindowRole)
