// A window is never deleted while one of its own handlers is on the stack.
// Each road a user takes into a handler (a double click on a list, Enter
// on it, a button, a menu command by its shortcut, a button or a menu
// command pressed through the accessibility bus, the window's close)
// closes the window, lets the waiting events run (as the program does to
// show its results) and then asks a question; while the question is up, the
// window is closed and its deletion asked for again (as a lost activation,
// a screen reader's close action or a window it opened do). Qt would carry
// out the deletion inside either. The handler finds its window still there
// after the answer, and the window is deleted once the handler has
// returned. A window closed in a loop no handler of its own waits in is
// deleted there, as before.
#include "platform/handler_deletion_guard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "accessible_presses.h"
#include "gui_test_support.h"
#include "heard_events.h"
#include "state_waits.h"

namespace {

// A window whose handlers close it, then ask a question, then read their
// own widgets again.
class ClosingWindow : public QWidget {
 public:
  ClosingWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    list->addItems({QStringLiteral("R1.DAT"), QStringLiteral("R2.DAT")});
    list->installEventFilter(this);
    button = new QPushButton(QStringLiteral("Retrieve"), this);
    layout->addWidget(list);
    layout->addWidget(button);
    command = new QAction(QStringLiteral("Retrieve"), this);
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(command);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { CloseThenAsk(); });
    connect(button, &QPushButton::clicked, this, [this] { CloseThenAsk(); });
    connect(command, &QAction::triggered, this, [this] { CloseThenAsk(); });
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    menuItem = menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Retrieve"));
    connect(menuItem, &QAction::triggered, this, [this] { CloseThenAsk(); });
    resize(300, 240);
  }

  QListWidget* list;
  QPushButton* button;
  QAction* command;
  QMenuBar* menuBar;
  QAction* menuItem;
  bool askOnClose = false;
  // The handler closes its window before its question; else only something
  // else closes it, while the question is up.
  bool closeFirst = true;
  // What the handler found after the question: its window there or not,
  // and the list's length it read.
  int handled = 0;
  bool windowThereAfterQuestion = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
      CloseThenAsk();
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!askOnClose) return QWidget::closeEvent(event);
    askOnClose = false;
    Ask();
    event->accept();
  }

 private:
  void CloseThenAsk() {
    if (closeFirst) close();
    Ask();
  }
  void Ask() {
    ++handled;
    const QPointer<ClosingWindow> self(this);
    vm::RunWaitingEvents();
    QMessageBox::question(nullptr, QStringLiteral("Retrieve"), QStringLiteral("Its specs too?"));
    windowThereAfterQuestion = self != nullptr;
    // The handler goes on with its window, as the program's do.
    if (self) list->setCurrentRow(1);
  }
};

// Answers the question once it is up, after closing `window` again and
// asking for its deletion while the question's loop runs.
void CloseAgainThenAnswer(QPointer<ClosingWindow>* window) {
  vm::testing::OnNextModal([window](QWidget* modal) {
    if (*window) {
      (*window)->close();
      (*window)->deleteLater();
    }
    QTimer::singleShot(
        0, modal, [modal] { static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); });
  });
}

// Another window of the program takes the activation, the window the
// user is in while a command elsewhere is pressed through the bus.
QPointer<QWidget>& OtherWindow() {
  static QPointer<QWidget> other;
  return other;
}

void ActivateAnotherWindow() {
  if (!OtherWindow()) OtherWindow() = new QWidget;
  OtherWindow()->show();
  OtherWindow()->activateWindow();
  QVERIFY(vm::testing::WaitActive(OtherWindow()));
}

using Road = std::function<void(ClosingWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(Road)

class HandlerDeletionGuardTest : public QObject {
  Q_OBJECT

 private slots:
  // The guard comes with the program's window library; this test uses no
  // window of the program, so it asks for the guard itself.
  void initTestCase() { vm::GuardDeletionUnderHandlers(); }
  void cleanupTestCase() { delete OtherWindow().data(); }

  void windowOutlivesItsHandler_data() {
    QTest::addColumn<Road>("road");
    QTest::newRow("double click on a list") << Road([](ClosingWindow& w) {
      const QPoint at = w.list->visualItemRect(w.list->item(0)).center();
      QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, at);
    });
    QTest::newRow("Enter on a list") << Road([](ClosingWindow& w) {
      w.list->setFocus();
      QTest::keyClick(w.list, Qt::Key_Return);
    });
    QTest::newRow("button") << Road(
        [](ClosingWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); });
    QTest::newRow("menu command by its shortcut")
        << Road([](ClosingWindow& w) { QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier); });
    // A press through the accessibility bus comes with no input event, and
    // to a window that is not the active one: the question is then owned
    // by another window, as the program's are by the active modal window.
    for (const bool closeFirst : {true, false}) {
      const char* closing = closeFirst ? ", closing first" : "";
      QTest::addRow("button pressed through the accessibility bus from another window%s", closing)
          << Road([closeFirst](ClosingWindow& w) {
               w.closeFirst = closeFirst;
               ActivateAnotherWindow();
               QVERIFY(vm::testing::PressAccessible(w.button));
             });
      QTest::addRow("menu command pressed through the accessibility bus from another window%s",
                    closing)
          << Road([closeFirst](ClosingWindow& w) {
               w.closeFirst = closeFirst;
               ActivateAnotherWindow();
               QVERIFY(vm::testing::PressableCommands(&w).contains(w.menuItem));
               QVERIFY(vm::testing::PressAccessible(w.menuItem));
             });
    }
    QTest::newRow("the window's close") << Road([](ClosingWindow& w) {
      w.askOnClose = true;
      w.close();
    });
  }
  void windowOutlivesItsHandler() {
    QFETCH(Road, road);
    auto* raw = new ClosingWindow;
    QPointer<ClosingWindow> window(raw);
    window->show();
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    CloseAgainThenAnswer(&window);
    // The road taken from inside the event loop, as the user's are.
    QTimer::singleShot(0, window, [raw, road] { road(*raw); });
    QTRY_COMPARE(raw->handled, 1);
    QVERIFY(raw->windowThereAfterQuestion);
    QTRY_VERIFY(!window);
  }

  void windowClosedOutsideItsHandlersGoesInTheLoop() {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<QWidget> watched(window);
    bool goneInLoop = false;
    vm::testing::OnNextModal([&](QWidget* modal) {
      watched->close();
      QTimer::singleShot(0, modal, [&, modal] {
        goneInLoop = watched.isNull();
        static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
      });
    });
    QMessageBox::question(nullptr, QStringLiteral("Retrieve"), QStringLiteral("Its specs too?"));
    QVERIFY(goneInLoop);
  }

  // A button pressed through the bus in a window a question blocks is
  // answered as a click there is on the desktop: the question stays in
  // front with the keyboard, and a screen reader is told again where the
  // keyboard is in it, once for the press.
  void pressOnABlockedWindowIsAnsweredByTheQuestion() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Recalc"), &window);
    window.show();
    vm::testing::HeardEvents heard;
    bool keyboardInQuestion = false;
    bool questionInFront = false;
    std::size_t told = 0;
    vm::testing::OnNextModal([&](QWidget* modal) {
      QWidget* focus = QApplication::focusWidget();
      keyboardInQuestion = focus != nullptr && focus->window() == modal;
      vm::testing::PressAccessible(button);
      QTest::qWait(150);
      questionInFront = QApplication::activeWindow() == modal;
      told = heard.Of(QAccessible::Focus, focus).size();
      static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    QMessageBox::question(nullptr, QStringLiteral("Retrieve"), QStringLiteral("Its specs too?"));
    QVERIFY(keyboardInQuestion);
    QVERIFY(questionInFront);
    QCOMPARE(told, std::size_t{1});
  }

  // A window a question blocks runs none of its commands pressed through
  // the accessibility bus meanwhile, as a click runs none; once the
  // question is answered they run again.
  void blockedWindowRunsNoCommand() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Recalc"), &window);
    auto* bar = new QMenuBar(&window);
    QAction* action = bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Past Tests"));
    button->move(0, bar->sizeHint().height());
    int runs = 0;
    connect(button, &QPushButton::clicked, &window, [&runs] { ++runs; });
    connect(action, &QAction::triggered, &window, [&runs] { ++runs; });
    window.show();
    const QList<QPointer<QObject>> commands = vm::testing::PressableCommands(&window);
    QVERIFY(commands.contains(button) && commands.contains(action));
    int runsUnderQuestion = -1;
    vm::testing::OnNextModal([&](QWidget* modal) {
      for (const QPointer<QObject>& command : commands) vm::testing::PressAccessible(command);
      // A button pressed this way clicks a moment later.
      QTest::qWait(150);
      runsUnderQuestion = runs;
      static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    QMessageBox::question(nullptr, QStringLiteral("Retrieve"), QStringLiteral("Its specs too?"));
    QCOMPARE(runsUnderQuestion, 0);
    for (const QPointer<QObject>& command : commands) vm::testing::PressAccessible(command);
    QTRY_COMPARE(runs, 2);
  }
};

QTEST_MAIN(HandlerDeletionGuardTest)
#include "handler_deletion_guard_test.moc"
