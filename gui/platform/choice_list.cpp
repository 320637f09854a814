#include "platform/choice_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>

namespace vm {
namespace {

// The desktop's accessibility bridge passes on a list's text, not its
// value: the choice is also offered as the list's read-only text, which a
// screen reader speaks after the name.
class ChoiceListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ChoiceListAccessible(ChoiceList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The name is the caption (QAccessibleWidget's: the accessible name, else
  // the buddy label's text); the value is the choice shown or typed.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    return Choice();
  }

  // The text: the choice, read only, with nothing selected.
  QString text(int start, int end) const override { return Choice().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Choice().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  int selectionCount() const override { return 0; }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = List()->view() && List()->view()->isVisible();
    s.editable = List()->isEditable();
    return s;
  }

  // An editable list hands the keyboard to its own line, which a screen
  // reader follows.
  QAccessibleInterface* focusChild() const override {
    if (List()->isEditable() && List()->hasFocus())
      return QAccessible::queryAccessibleInterface(List()->lineEdit());
    return QAccessibleWidget::focusChild();
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      List()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  ChoiceList* List() const { return static_cast<ChoiceList*>(widget()); }
  QString Choice() const {
    return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
  }
};

}  // namespace

void ChoiceList::focusInEvent(QFocusEvent* event) {
  // The line a screen reader follows into is named as the list is, by the
  // name given it or its label, whichever it has as it takes the keyboard.
  if (isEditable()) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    lineEdit()->setAccessibleName(list ? list->text(QAccessible::Name) : accessibleName());
  }
  QComboBox::focusInEvent(event);
}

namespace {

QAccessibleInterface* ChoiceListInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(ChoiceList::staticMetaObject.className())) return nullptr;
  auto* list = qobject_cast<ChoiceList*>(object);
  return list ? new ChoiceListAccessible(list) : nullptr;
}

void InstallChoiceListInterface() { QAccessible::installFactory(ChoiceListInterface); }

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallChoiceListInterface)

}  // namespace
}  // namespace vm
