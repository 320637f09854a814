#pragma once
// Walks the roads a user can take through the lists of the program's
// windows: every window the main, results and graph windows open from
// their menus and buttons, every window those open from theirs, and so on
// down, and in each of those windows (and in those three) every list and
// table found there, an item of it clicked, double clicked and given
// Enter, each question the road asks answered each way.
// The windows and lists are found, not named: a window or a list added
// later is walked as these are.
//
// Each action is delivered from inside a running event loop, as the user's
// own clicks are, so that a window closed by its handler is deleted by the
// first question's loop just where it would be for the user.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace vm::testing {

// What a road does to the item it reaches.
enum class ItemAct { Click, DoubleClick, Enter };

inline const char* ItemActName(ItemAct act) {
  switch (act) {
    case ItemAct::Click:
      return "click";
    case ItemAct::DoubleClick:
      return "double click";
    case ItemAct::Enter:
      return "Enter";
  }
  return "";
}

// The lists and tables of `window` the user can reach (shown, holding an
// item), in the order the window holds them; a window's own windows keep
// theirs.
inline QList<QAbstractItemView*> ReachableLists(QWidget* window) {
  QList<QAbstractItemView*> lists;
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    if (view->window() != window || !view->isVisibleTo(window)) continue;
    if (qobject_cast<QMenu*>(view->window())) continue;
    lists << view;
  }
  return lists;
}

// Answers the question boxes a road asks, and sends away the file and
// input dialogs it opens, while it runs. The n-th question takes the n-th
// answer of `script` (an index into its buttons); questions past the script
// take their first button, or, asked again on the road, the first button
// not yet taken there: a user asked the same question again does not give
// the answer that brought it back (a search given up asks whether to search
// again until the answer is No). Every question is kept, with how many ways
// it could have been answered, so that the walk can take each other way.
// A road that asks more questions than any road can end with is reported,
// and the test ends there: its questions would not end.
class RoadAnswers {
 public:
  struct Asked {
    QString title;
    int ways = 1;
  };

  // More questions than the longest road asks, by far.
  static constexpr std::size_t kMostQuestions = 200;

  // The road walked, for the report of one whose questions do not end.
  QString road;

  // What is done in a modal window of the program's own that holds a list
  // (one that holds up its opener's handler until it closes), before it is
  // closed: its lists are walked there and then.
  std::function<void(QWidget*)> walkModal;

  // What is done around each modal window a road shows, before it is
  // answered (the other windows' commands pressed while it is up); the
  // modal windows shown meanwhile are sent away at once.
  std::function<void(QWidget*)> aroundModal;

  // The kinds of modal window shown since the walk's start (name, title and
  // a message's text), in the order first shown.
  const QStringList& ModalKinds() const { return kinds_; }

  RoadAnswers() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShown(); });
  }

  void Start(std::vector<int> script) {
    script_ = std::move(script);
    asked_.clear();
    given_.clear();
    handled_.clear();
    walked_.clear();
    aroundDone_.clear();
    timer_.start();
  }
  void Stop() { timer_.stop(); }

  const std::vector<Asked>& Questions() const { return asked_; }

  // The answers given, as a script: the road taken again with these answers
  // asks the same questions.
  const std::vector<int>& Given() const { return given_; }

  // The ways the questions of `asked` before the `before`-th one that ask
  // `title` were answered, as `given` says.
  static QList<int> WaysTaken(const std::vector<Asked>& asked, const std::vector<int>& given,
                              std::size_t before, const QString& title) {
    QList<int> taken;
    for (std::size_t q = 0; q < before; ++q) {
      if (asked[q].title == title) taken << given[q];
    }
    return taken;
  }

 private:
  QTimer timer_;
  std::vector<int> script_;
  std::vector<Asked> asked_;
  std::vector<int> given_;
  // The modal windows answered or walked: each once.
  QList<QPointer<QWidget>> handled_;
  // The kinds of modal window walked (name and title): a window a road
  // opens again is sent away, not walked again.
  QStringList walked_;

  // Modal windows shown while the commands around one are pressed.
  bool around_ = false;
  QList<QPointer<QWidget>> aroundDone_;
  QStringList kinds_;

  // Sends away a modal window shown by a command pressed around another:
  // a question by its escape button, else its last (a No or a Cancel).
  static void SendAway(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* button = box->escapeButton();
      if (!button && !box->buttons().isEmpty()) button = box->buttons().back();
      if (button) button->click();
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) return dialog->reject();
    modal->close();
  }

  void AnswerShown() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || handled_.contains(modal) || !modal->isVisible()) return;
    if (!modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
    if (around_) {
      if (!aroundDone_.contains(modal)) SendAway(modal);
      return;
    }
    const auto* shownBox = qobject_cast<QMessageBox*>(modal);
    const QString kind = modal->objectName() + QLatin1Char(' ') + modal->windowTitle() +
                         (shownBox ? QLatin1Char(' ') + shownBox->text() : QString());
    if (!kinds_.contains(kind)) kinds_ << kind;
    if (aroundModal && !aroundDone_.contains(modal)) {
      aroundDone_ << modal;
      const QPointer<QWidget> shown(modal);
      // The answering timer does not fire again inside its own handler:
      // another sends the modal windows shown meanwhile away.
      QTimer aside;
      aside.setInterval(5);
      QObject::connect(&aside, &QTimer::timeout, [this] { AnswerShown(); });
      aside.start();
      around_ = true;
      aroundModal(modal);
      around_ = false;
      if (!shown || !shown->isVisible()) return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QList<QAbstractButton*> buttons = box->buttons();
      if (buttons.isEmpty()) return;
      const int way = Next(box->windowTitle() + QStringLiteral(": ") + box->text(),
                           static_cast<int>(buttons.size()));
      handled_ << modal;
      buttons.at(way)->click();
      return;
    }
    // Qt's own dialogs (a file to open, a name to type, a printer) and the
    // program's modal windows with no list to walk: sent away, a typed
    // name taken as it stands as well. The program's modal windows with a
    // list are walked, not answered.
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) return;
    const bool qtOwn = QByteArray(dialog->metaObject()->className()).startsWith("Q");
    handled_ << modal;
    if (!qtOwn && !ReachableLists(dialog).isEmpty()) {
      const QPointer<QDialog> shown(dialog);
      const QString kind = dialog->objectName() + QLatin1Char(' ') + dialog->windowTitle();
      if (walkModal && !walked_.contains(kind)) {
        walked_ << kind;
        walkModal(dialog);
      }
      if (shown) shown->reject();
      return;
    }
    const bool canTake = qobject_cast<QInputDialog*>(dialog) != nullptr;
    const int way = Next(dialog->windowTitle(), canTake ? 2 : 1);
    if (way == 1) return dialog->accept();
    dialog->reject();
  }

  int Next(const QString& title, int ways) {
    const std::size_t n = asked_.size();
    if (n >= kMostQuestions) {
      std::fprintf(stderr, "%s: %zu questions asked, the last \"%s\": they do not end\n",
                   qPrintable(road), n, qPrintable(title));
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    }
    int way = 0;
    if (n < script_.size()) {
      way = script_[n];
    } else {
      const QList<int> taken = WaysTaken(asked_, given_, n, title);
      while (taken.contains(way)) ++way;
    }
    if (way >= ways) way = 0;
    asked_.push_back({title, ways});
    given_.push_back(way);
    return way;
  }
};

// Runs `act` from inside an event loop, as a user's input arrives, and
// returns once it has returned and the loop has gone round once more.
inline void FromEventLoop(const std::function<void()>& act) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    act();
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
  });
  loop.exec();
}

// The shown windows of the program, the windows in front first.
inline QList<QWidget*> ShownWindows() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) shown << w;
  }
  return shown;
}

// The item of `view` a road acts on: the first row, in a table the first
// column past the row headings a grid may hold in its first.
inline QModelIndex RoadItem(QAbstractItemView* view) {
  QAbstractItemModel* model = view->model();
  if (!model || model->rowCount(view->rootIndex()) == 0) return {};
  const int columns = model->columnCount(view->rootIndex());
  const int column = columns > 1 && qobject_cast<QTableView*>(view) ? 1 : 0;
  return model->index(0, column, view->rootIndex());
}

// Acts on `item` of `view` as the user does: a mouse click or double click
// on it, or Enter with the list on it.
inline void ActOnItem(QAbstractItemView* view, const QModelIndex& item, ItemAct act) {
  view->scrollTo(item);
  const QPoint at = view->visualRect(item).center();
  QWidget* surface = view->viewport();
  switch (act) {
    case ItemAct::Click:
      QTest::mouseClick(surface, Qt::LeftButton, {}, at);
      return;
    case ItemAct::DoubleClick:
      // The click that comes first, then the second one, which Qt reports
      // as the double click.
      QTest::mouseClick(surface, Qt::LeftButton, {}, at);
      QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
      return;
    case ItemAct::Enter:
      view->setCurrentIndex(item);
      view->setFocus();
      QTest::keyClick(view, Qt::Key_Return);
      return;
  }
}

// The window a menu command belongs to: the one holding its menu bar (a
// window shown inside the main window holds its own), or the one a pop-up
// menu was made for.
inline QWidget* CommandWindow(QAction* action) {
  for (QObject* o : action->associatedObjects()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !(qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))) continue;
    while (qobject_cast<QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
    return qobject_cast<QMenuBar*>(w) ? w->parentWidget() : w;
  }
  return nullptr;
}

// Whether `part` belongs to `window`: a window of its own belongs to
// itself; the windows shown inside the main window belong to it as well.
inline bool BelongsTo(const QWidget* part, QWidget* window) {
  return part && (part == window || window->isAncestorOf(part)) &&
         (part->window() == window || !window->isWindow() || part->window() == window->window());
}

// The commands of `window`'s menus, and its shown buttons.
inline QList<QAction*> MenuCommands(QWidget* window) {
  QList<QAction*> commands;
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->menu() || action->isSeparator() || action->objectName().isEmpty()) continue;
    if (BelongsTo(CommandWindow(action), window)) commands << action;
  }
  return commands;
}
inline QList<QPushButton*> Buttons(QWidget* window) {
  QList<QPushButton*> buttons;
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (BelongsTo(button, window) && button->isVisibleTo(window) && !button->objectName().isEmpty())
      buttons << button;
  }
  return buttons;
}

// The menu commands and buttons of `window` by name, except those
// `leftOut` names and the printing ones.
inline QStringList WindowCommands(QWidget* window, const QStringList& leftOut) {
  QStringList names;
  const auto take = [&](const QString& name) {
    if (!leftOut.contains(name) && !name.contains(QStringLiteral("Print")) && !names.contains(name))
      names << name;
  };
  for (QAction* action : MenuCommands(window)) take(action->objectName());
  for (QPushButton* button : Buttons(window)) take(button->objectName());
  return names;
}

// Carries out the command `name` of `window` (a menu command or a button)
// as the user does; false when it is not there or not enabled.
inline bool RunCommand(QWidget* window, const QString& name) {
  for (QAction* action : MenuCommands(window)) {
    if (action->objectName() != name) continue;
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
  }
  for (QPushButton* button : Buttons(window)) {
    if (button->objectName() != name) continue;
    if (!button->isEnabled()) return false;
    button->click();
    return true;
  }
  return false;
}

// The answers of a road's next walk: after a walk that gave `given` to the
// questions `asked`, every script that answers one of the questions past
// `script` another way (the questions before it answered as they were). A
// question asked again on the road is not answered a way it was answered
// there before: that leads where it led.
inline std::vector<std::vector<int>> OtherAnswers(const std::vector<int>& script,
                                                  const std::vector<RoadAnswers::Asked>& asked,
                                                  const std::vector<int>& given) {
  std::vector<std::vector<int>> next;
  for (std::size_t q = script.size(); q < asked.size(); ++q) {
    QList<int> taken = RoadAnswers::WaysTaken(asked, given, q, asked[q].title);
    taken << given[q];
    for (int way = 0; way < asked[q].ways; ++way) {
      if (taken.contains(way)) continue;
      std::vector<int> other(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(q));
      other.push_back(way);
      next.push_back(std::move(other));
    }
  }
  return next;
}

}  // namespace vm::testing
