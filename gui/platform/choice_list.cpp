#include "platform/choice_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>

namespace vm {
namespace {

class ChoiceListAccessible : public QAccessibleWidget {
 public:
  explicit ChoiceListAccessible(ChoiceList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  // The name is the caption (QAccessibleWidget's: the accessible name, else
  // the buddy label's text); the value is the choice shown or typed.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText();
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
};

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
