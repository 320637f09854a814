// Alt, F10 and Alt with a menu's underlined letter reach the menu bar of the
// window the user works in. The results and graph windows stand inside the
// main window's area, each with a menu bar of its own under the main
// window's; Qt hands a bare Alt to every menu bar above the keyboard, the
// main window's last and winning, and an underlined letter that both bars
// use to whichever bar it picks. One filter on the application sees the
// keys before any window does and sends each to the bar nearest the
// keyboard. F10, which Qt leaves alone, does as a bare Alt does.
#include "platform/menu_bar_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vm {
namespace {

// The key of the underlined letter of a menu caption (0 when none).
int MnemonicKey(const QString& caption) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

// The widget from `widget` up to its window whose own menu bar is nearest
// the keyboard (the window's own bar when nothing inside it has one).
QWidget* BarHolder(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (OwnMenuBar(w)) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool IsAncestorOf(const QWidget* ancestor, const QWidget* widget) {
  for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (w == ancestor) return true;
  return false;
}

// Alt pressed and let go at `holder`, as the user's own: Qt's menu bar
// there takes the keyboard, or gives it back when it had it.
void TapAlt(QWidget* holder) {
  // A key event of a modifier key reads its own modifier turned over, so a
  // press made with none reads as Alt held, as the desktop's does.
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(holder, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(holder, &release);
}

class MenuBarKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        return OnShortcutOverride(watched, *static_cast<QKeyEvent*>(event));
      case QEvent::KeyPress:
        return OnKeyPress(*static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }

 private:
  // A bare Alt goes no further up than the window part whose bar is
  // nearest the keyboard, so that the bars above it never see it; Alt with
  // a letter of that bar opens its menu there.
  bool OnShortcutOverride(QObject* watched, QKeyEvent& key) {
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver) return false;
    QWidget* holder = BarHolder(QApplication::focusWidget());
    if (!holder || holder->isWindow()) return false;
    if (key.key() == Qt::Key_Alt && key.modifiers() == Qt::AltModifier) {
      if (!IsAncestorOf(receiver, holder)) return false;
      key.accept();
      return true;
    }
    if (inside_ || key.modifiers() != Qt::AltModifier || receiver != QApplication::focusWidget() ||
        QApplication::activePopupWidget())
      return false;
    return OpenByMnemonic(holder, key);
  }

  // The command or menu of the bar at `holder` that Alt and `key` name.
  // A letter the bar has not (or has on a command that is off now) opens
  // no menu of a bar above it either: those belong to another window.
  bool OpenByMnemonic(QWidget* holder, QKeyEvent& key) {
    QMenuBar* bar = OwnMenuBar(holder);
    QAction* chosen = nullptr;
    bool named = false;
    for (QAction* action : bar->actions()) {
      if (!action->isVisible() || MnemonicKey(action->text()) != key.key()) continue;
      named = true;
      if (action->isEnabled() && !chosen) chosen = action;
    }
    if (!named && !NamedAbove(holder, key.key())) return false;
    key.accept();
    if (chosen && !chosen->menu()) {
      chosen->trigger();
    } else if (chosen) {
      // As Qt's bar opens a menu by its letter: the bar has the keyboard,
      // and the menu opens with its first command lit.
      inside_ = true;
      if (QApplication::focusWidget() != bar) TapAlt(holder);
      QKeyEvent letter(QEvent::KeyPress, key.key(), Qt::NoModifier, key.text());
      QCoreApplication::sendEvent(bar, &letter);
      inside_ = false;
    }
    // The key's own press follows this override; it has been answered.
    swallowKey_ = key.key();
    return true;
  }

  // Whether a menu bar above `holder` in its window has `key` underlined.
  static bool NamedAbove(QWidget* holder, int key) {
    for (QWidget* w = holder->parentWidget(); w; w = w->parentWidget()) {
      if (QMenuBar* bar = OwnMenuBar(w))
        for (QAction* action : bar->actions())
          if (action->isVisible() && MnemonicKey(action->text()) == key) return true;
      if (w->isWindow()) break;
    }
    return false;
  }

  bool OnKeyPress(QKeyEvent& key) {
    if (swallowKey_ != 0) {
      const bool swallowed = key.key() == swallowKey_;
      swallowKey_ = 0;
      if (swallowed) return true;
    }
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::NoModifier || inside_ ||
        QApplication::activePopupWidget())
      return false;
    QWidget* holder = BarHolder(QApplication::focusWidget());
    if (!holder) return false;
    inside_ = true;
    TapAlt(holder);
    inside_ = false;
    return true;
  }

  bool inside_ = false;
  int swallowKey_ = 0;
};

}  // namespace

QMenuBar* OwnMenuBar(const QWidget* widget) {
  for (QMenuBar* bar : widget->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
    if (!bar->isHidden()) return bar;
  return nullptr;
}

}  // namespace vm

namespace {

void InstallMenuBarKeys() {
  QCoreApplication* app = QCoreApplication::instance();
  if (qobject_cast<QApplication*>(app)) app->installEventFilter(new vm::MenuBarKeys(app));
}

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallMenuBarKeys)
