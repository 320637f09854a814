// Up and Down move and choose in a group of options whichever way its
// options stand, in every window of the program. Qt moves an option's focus
// only to an option lying in the arrow's direction on the screen: in a row
// of options ("No  Yes") Up and Down found none and did nothing, although
// they choose in every column of options. The option passes such a key on
// to the controls around it; one filter on the application takes it there
// and steps to the option before (Up) or after (Down) in the window's Tab
// order, choosing it as the arrow does where Qt finds one. A window that
// takes the arrows itself before the option sees them keeps them.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

#include "platform/option_groups.h"

namespace {

// The option of `option`'s group before (-1) or after (+1) it in the Tab
// order that the keys can go to, or none at the group's end: the order is
// the window's, from its start, and does not wrap round.
QRadioButton* Neighbour(QRadioButton& option, int step) {
  QList<QRadioButton*> group;
  QWidget* start = option.window();
  for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
    auto* other = qobject_cast<QRadioButton*>(w);
    if (other && (other == &option ||
                  (vm::OneOptionGroup(option, *other) && other->isVisible() && other->isEnabled())))
      group << other;
  }
  const qsizetype here = group.indexOf(&option);
  if (here < 0) return nullptr;
  const qsizetype at = here + step;
  return at >= 0 && at < group.size() ? group[at] : nullptr;
}

int StepOf(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  if (key.key() == Qt::Key_Up) return -1;
  if (key.key() == Qt::Key_Down) return 1;
  return 0;
}

class OptionArrowKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int step = StepOf(*static_cast<QKeyEvent*>(event));
    if (step == 0) return false;
    // Only a key the option with the keyboard passed on to the controls
    // around it: it found no option that way.
    auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    auto* around = qobject_cast<QWidget*>(watched);
    if (!option || !around || around == option || !around->isAncestorOf(option)) return false;
    QRadioButton* next = Neighbour(*option, step);
    if (!next) return false;
    // As the other arrows do: the chosen option's neighbour is chosen.
    if (option->isChecked()) next->click();
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    event->accept();
    return true;
  }
};

void InstallOptionArrowKeys() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new OptionArrowKeys(app));
}

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallOptionArrowKeys)
