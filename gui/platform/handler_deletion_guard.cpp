#include "platform/handler_deletion_guard.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/heard_changes.h"

namespace vm {
namespace {

// The events whose handlers may close their own window and then run an
// event loop: the user's clicks, keys and menu commands, and a close.
bool StartsHandler(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The widget an event to `object` is handled for: the object itself, or
// the widget holding it (an action's window or menu).
QWidget* HandlingWidget(QObject* object) {
  for (; object != nullptr; object = object->parent()) {
    if (object->isWidgetType()) return static_cast<QWidget*>(object);
  }
  return nullptr;
}

// The program's own runs of the waiting events (RunWaitingEvents) now on
// the stack. One count for the process, as there is one call stack of
// the event loop.
int& WaitingRuns() {
  static int runs = 0;
  return runs;
}

// How deep the event loops now running are nested: Qt's loops, and the
// program's runs of the waiting events, which deliver events from inside
// a handler as a nested loop does.
int CurrentLoopLevel() { return QThread::currentThread()->loopLevel() + WaitingRuns(); }

// True when `outer` is `inner` or holds it, across window boundaries (a
// window's popup menu and the windows it opened are held by it).
bool Holds(const QObject* outer, const QWidget* inner) {
  for (const QWidget* w = inner; w != nullptr; w = w->parentWidget()) {
    if (w == outer) return true;
  }
  return false;
}

// The top-level widget shown in `window`; none for a window of Qt's own
// (a menu's, a tool tip's) or one no widget stands in.
const QWidget* WidgetOf(const QWindow* window) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto found = std::find_if(windows.begin(), windows.end(), [window](const QWidget* w) {
    return w->windowHandle() == window;
  });
  return found == windows.end() ? nullptr : *found;
}

// A window `window` holds that is modal and up: its caller waits in the
// window's loop, with `window` (or a window of it) as the owner it reads
// once the loop has ended.
bool HoldsOpenDialog(const QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return false;
  const auto* owner = static_cast<const QWidget*>(object);
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [owner](const QWidget* window) {
    return window != owner && window->isVisible() && window->isModal() && Holds(owner, window);
  });
}

// The window a command is in: a menu's item is in the window whose menu
// bar or button opens the menu, not in the menu's own popup.
const QWidget* WindowOf(const QObject* command) {
  for (const QObject* o = command; o != nullptr; o = o->parent()) {
    if (!o->isWidgetType()) continue;
    const auto* widget = static_cast<const QWidget*>(o);
    if (widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr) return widget;
  }
  return nullptr;
}

// The commands of a window (not of the windows it holds): its buttons and
// its menus' items that run something. A check box, an option or a
// checked menu item holds a setting the window's own code may set while a
// modal is up: it stays.
QList<QObject*> CommandsOf(const QWidget* window) {
  QList<QObject*> commands;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isCheckable() && WindowOf(button) == window) commands << button;
  }
  for (QAction* action : window->findChildren<QAction*>()) {
    if (!action->isCheckable() && action->menu() == nullptr && WindowOf(action) == window)
      commands << action;
  }
  return commands;
}

// The commands of a window a modal window blocks do not run: their
// signals are held while Qt holds the window blocked. By mouse and keys Qt
// already keeps them from the user; a press through the accessibility
// bus, which ignores modality, would otherwise run a command, a close or
// a whole calculation under a handler that waits in the modal's loop.
class ModalCommandGate {
 public:
  void Blocked(QWidget* window) {
    Held& held = HeldFor(window);
    for (QObject* command : CommandsOf(window)) {
      if (command->signalsBlocked()) continue;
      command->blockSignals(true);
      held.commands.emplace_back(command);
    }
  }

  void Unblocked(QWidget* window) {
    Held& held = HeldFor(window);
    for (const QPointer<QObject>& command : std::exchange(held.commands, {})) {
      if (command) command->blockSignals(false);
    }
    std::erase_if(held_, [](const Held& h) { return !h.window || h.commands.empty(); });
  }

  // True when `command` is one of a blocked window's held commands.
  bool Holds(const QObject* command) const {
    return std::any_of(held_.begin(), held_.end(), [command](const Held& h) {
      return std::any_of(h.commands.begin(), h.commands.end(),
                         [command](const QPointer<QObject>& c) { return c == command; });
    });
  }

  bool HoldsWindow(const QWidget* window) const {
    return std::any_of(held_.begin(), held_.end(),
                       [window](const Held& h) { return h.window == window; });
  }

 private:
  struct Held {
    QPointer<QWidget> window;
    std::vector<QPointer<QObject>> commands;
  };

  Held& HeldFor(QWidget* window) {
    for (Held& h : held_) {
      if (h.window == window) return h;
    }
    return held_.emplace_back(Held{window, {}});
  }

  std::vector<Held> held_;
};

class HandlerDeletionGuard : public QObject {
 public:
  HandlerDeletionGuard() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::DeferredDelete) return Hold(watched);
    // A window does not go while a dialog it holds is up, by whatever road
    // its close comes (a command pressed through the accessibility bus,
    // which ignores modality, a timer, another window): as the window
    // manager's close of a window a modal blocks, the close is refused.
    // The window manager's close reaches the window's platform window first:
    // one that comes while the window's own close already asks its question
    // (the exit command closes the main window, which asks before it goes)
    // is taken by Qt for that close and would end it unanswered, the
    // window's own close handler never hearing of it.
    if (type == QEvent::Close) {
      const QObject* closing =
          watched->isWindowType() ? WidgetOf(static_cast<const QWindow*>(watched)) : watched;
      if (closing != nullptr && (HoldsOpenDialog(closing) || HandlerWaits(closing))) {
        event->ignore();
        return true;
      }
    }
    // A modal window shown: its caller waits in its loop from here on, a
    // handler of the window the user was in, or of the modal's owner, even
    // where no input of theirs started it (a press through the
    // accessibility bus, a timer). Their deletion waits for it; a window
    // the user did not work in may still close meanwhile.
    if (type == QEvent::Show && watched->isWidgetType()) {
      auto* shown = static_cast<QWidget*>(watched);
      if (shown->isWindow() && shown->isModal()) {
        if (QWidget* active = QApplication::activeWindow(); active && active != shown)
          Note(active, false);
        // The control the user was in: a window shown inside another (the
        // main window's area) is reached through it.
        if (QWidget* focus = QApplication::focusWidget(); focus && !Holds(shown, focus))
          Note(focus, false);
        if (QWidget* owner = shown->parentWidget()) Note(owner->window(), false);
      }
    }
    if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      auto* window = static_cast<QWidget*>(watched);
      type == QEvent::WindowBlocked ? gate_.Blocked(window) : gate_.Unblocked(window);
    }
    if (StartsHandler(type)) {
      if (QWidget* widget = HandlingWidget(watched)) Note(widget);
    }
    // A press through the accessibility bus reaches a command with no input
    // event, and in a window that need not be the active one, so that a
    // question its handler asks is owned by another window: a button
    // clicks from its own timer a moment after the press, a menu item is
    // triggered at once. Either starts a handler of the window all the same.
    if (type == QEvent::Timer && qobject_cast<QAbstractButton*>(watched) != nullptr) {
      if (gate_.Holds(watched)) {
        AnswerBlockedPress();
      } else {
        Note(static_cast<QWidget*>(watched));
      }
    }
    if (type == QEvent::ActionAdded) {
      // Before the handlers the window connects to the item once it is added.
      connect(static_cast<QActionEvent*>(event)->action(), &QAction::triggered, this,
              &HandlerDeletionGuard::CommandTriggered, Qt::UniqueConnection);
    }
    return false;
  }

 private:
  struct Handling {
    QPointer<QWidget> widget;
    int loopLevel;  // of the loop that delivered the event
    // Noted from the user's own input or a close, not taken to be the
    // caller of a modal window (which may be a window that goes by itself).
    bool fromInput;
  };

  // A command pressed through the accessibility bus in a window a modal
  // blocks is answered as a click there is on the desktop: a beep, and
  // the modal in front with the keyboard, read out by a screen reader.
  // The keyboard is taken only from a window the modal blocks (or from
  // none): a window the user may still type in, such as one the modal
  // opened, keeps it.
  void AnswerBlockedPress() {
    QApplication::beep();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    QWidget* active = QApplication::activeWindow();
    if (active == modal) {
      // Already in front: read again where the keyboard is in it.
      QWidget* focus = QApplication::focusWidget();
      TellRefocused(focus != nullptr && focus->window() == modal ? *focus : *modal);
      return;
    }
    if (active != nullptr && !gate_.HoldsWindow(active)) return;
    modal->raise();
    modal->activateWindow();
  }

  void CommandTriggered() {
    if (QWidget* widget = HandlingWidget(sender())) Note(widget);
  }

  void Note(QWidget* widget, bool fromInput = true) {
    const int level = CurrentLoopLevel();
    for (Handling& h : handling_) {
      if (h.widget == widget) {
        h.loopLevel = std::min(h.loopLevel, level);
        h.fromInput = h.fromInput || fromInput;
        return;
      }
    }
    handling_.push_back({widget, level, fromInput});
    WatchLoops();
  }

  // A handler delivered at a level below the current loop's is still on
  // the stack, waiting for the nested loop to end.
  bool UnderHandler(const QObject* object, int level) const {
    return std::any_of(handling_.begin(), handling_.end(), [object, level](const Handling& h) {
      return h.widget && h.loopLevel < level && Holds(object, h.widget);
    });
  }

  // True for a window one of whose handlers waits in a nested loop (a
  // question, a modal window): the window stays until the handler returns.
  bool HandlerWaits(const QObject* object) const {
    if (!object->isWidgetType()) return false;
    const auto* closing = static_cast<const QWidget*>(object);
    return std::any_of(handling_.begin(), handling_.end(), [closing](const Handling& h) {
      return h.widget && h.fromInput && h.loopLevel < CurrentLoopLevel() &&
             (h.widget->window() == closing || Holds(closing, h.widget));
    });
  }

  // A deletion waits while a handler of the object waits in a nested loop,
  // or while a dialog it holds is up (a deletion asked for by no close).
  bool MustWait(const QObject* object) const {
    return UnderHandler(object, CurrentLoopLevel()) || HoldsOpenDialog(object);
  }

  bool Hold(QObject* object) {
    if (!MustWait(object)) return false;
    WatchLoops();
    if (std::find(held_.begin(), held_.end(), object) == held_.end()) held_.emplace_back(object);
    return true;
  }

  // The event loop at `level` turns again: the handlers that it, or a
  // loop nested in it, delivered have returned.
  void LoopTurns() {
    const int level = CurrentLoopLevel();
    std::erase_if(handling_,
                  [level](const Handling& h) { return !h.widget || h.loopLevel >= level; });
    for (const QPointer<QObject>& object : std::exchange(held_, {})) {
      if (object) DeleteWhenFree(object);
    }
  }

  // Qt would drop a deletion asked for again (one is already on its way,
  // it takes it): the guard deletes the object itself, from the event loop,
  // once no handler of it is on the stack.
  void DeleteWhenFree(QPointer<QObject> object) {
    if (MustWait(object)) {
      held_.push_back(object);
      return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, object] {
          if (!object) return;
          if (MustWait(object)) {
            held_.push_back(object);
            return;
          }
          delete object.data();
        },
        Qt::QueuedConnection);
  }

  void WatchLoops() {
    if (watching_) return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    watching_ = dispatcher;
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { LoopTurns(); });
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { LoopTurns(); });
  }

  std::vector<Handling> handling_;
  std::vector<QPointer<QObject>> held_;
  ModalCommandGate gate_;
  QPointer<QAbstractEventDispatcher> watching_;
};

// One guard for the process: it watches Qt's one event dispatcher.
QPointer<HandlerDeletionGuard>& Guard() {
  static QPointer<HandlerDeletionGuard> guard;
  return guard;
}

}  // namespace

bool WaitsOnDialog(const QWidget& window) { return HoldsOpenDialog(&window); }

void RunWaitingEvents() {
  ++WaitingRuns();
  QCoreApplication::processEvents();
  --WaitingRuns();
}

void GuardDeletionUnderHandlers() {
  if (!Guard() && QCoreApplication::instance() != nullptr) Guard() = new HandlerDeletionGuard;
}

// Every application object the program or a window test makes runs under
// the guard from its start.
Q_COREAPP_STARTUP_FUNCTION(GuardDeletionUnderHandlers)

}  // namespace vm
