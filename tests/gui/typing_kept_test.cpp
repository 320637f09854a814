// A command that opens a window already open brings it to the front as the
// user left it: for each command of the main and results windows that
// opens a window, every box the window offers for typing is typed into,
// the command (or another that opens the same window) is run again, and
// every box still holds what was typed, in the one window.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>
#include <functional>

#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "prefs/preferences_window.h"
#include "prefs/send_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

// A box of `window` the user can type into, with what it shows.
struct Box {
  QPointer<QWidget> widget;
  QString name;
};

QString TextOf(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
  return {};
}

// True when the user reaches `widget` in `window`: shown there, or on a
// page of the window's tabs not in front.
bool Reachable(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
    if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr)
      return false;
  }
  return true;
}

// The boxes of `window` (not of the windows it holds) the user reaches
// and can type into: line boxes (an editable list's too), text boxes.
QList<Box> TypingBoxes(QWidget* window) {
  QList<Box> boxes;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window || !Reachable(widget, window) || !widget->isEnabled()) continue;
    bool open = false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
      open =
          !line->isReadOnly() && qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) == nullptr;
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
      open = !plain->isReadOnly();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
      open = !rich->isReadOnly();
    }
    if (!open) continue;
    const QString name = widget->objectName().isEmpty() ? widget->parentWidget()->objectName()
                                                        : widget->objectName();
    boxes << Box{widget, name};
  }
  return boxes;
}

}  // namespace

class TypingKeptTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<MainWindow> main;

  QAction* MainAction(const char* name) const {
    return main->findChild<QAction*>(QString::fromLatin1(name));
  }

  // Opens a window by `first`, types into each of its boxes, runs `again`
  // and checks that `shown()` is still the one window, every box as typed.
  void TypeAndOpenAgain(const QString& road, const std::function<void()>& first,
                        const std::function<void()>& again, const std::function<QWidget*()>& shown,
                        bool needsBoxes = true) {
    first();
    const QPointer<QWidget> window = shown();
    QVERIFY2(window, qPrintable(road + QStringLiteral(": the window opened")));
    QVERIFY(QTest::qWaitForWindowExposed(window, kStateWaitMs));
    const QList<Box> boxes = TypingBoxes(window);
    QVERIFY2(!boxes.isEmpty() || !needsBoxes,
             qPrintable(road + QStringLiteral(": the window has boxes")));
    QStringList typed;
    int n = 0;
    for (const Box& box : boxes) {
      // Digits, which every box takes, a number box as a name box.
      QTest::keyClicks(box.widget, QStringLiteral("42%1").arg(++n));
      typed << TextOf(box.widget);
    }
    again();
    QVERIFY2(window && window->isVisible(),
             qPrintable(road + QStringLiteral(": the window stayed")));
    QCOMPARE(shown(), window.data());
    for (int i = 0; i < boxes.size(); ++i) {
      QVERIFY2(boxes[i].widget, qPrintable(road + QStringLiteral(": box ") + boxes[i].name));
      QCOMPARE(TextOf(boxes[i].widget), typed[i]);
    }
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    EraseResults(fx->program.results);
    ResultsWindowHooks() = ResultsHooks();
    InstallFileDialogs(fx->program);
    main = StartedMainWindow(fx->program);
    QVERIFY(main);
  }
  void cleanup() {
    CloseSaveFileDialog();
    CloseLibraryBrowser();
    ClosePreferencesWindow();
    CloseSendWindow();
    CloseSaveTestWindow();
    CloseResultsWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    fx.reset();
  }

  void theMainWindowsCommandsFindTheirWindowAsLeft_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("again");
    QTest::newRow("Save Engine As, again") << "mnuSaveAs"
                                           << "mnuSaveAs";
    QTest::newRow("Open One of My Saved Engines, again") << "mnuFilLoad"
                                                         << "mnuFilLoad";
    // The tool bar's Open from Engine Library offers the same command.
    QTest::newRow("Open One of My Saved Engines, then from the tool bar") << "mnuFilLoad"
                                                                          << "mnuOpenSavedPopUp";
    QTest::newRow("Preferences, again") << "mnuPref"
                                        << "mnuPref";
  }
  void theMainWindowsCommandsFindTheirWindowAsLeft() {
    QFETCH(QString, first);
    QFETCH(QString, again);
    auto run = [this](const QString& command) { main->findChild<QAction*>(command)->trigger(); };
    auto shown = [&first]() -> QWidget* {
      if (first == QLatin1String("mnuSaveAs")) return SaveFileDialogWindow();
      if (first == QLatin1String("mnuPref")) return LoadedPreferencesWindow();
      return LibraryBrowserWindow();
    };
    TypeAndOpenAgain(
        first + QStringLiteral(", ") + again, [&] { run(first); }, [&] { run(again); }, shown);
  }

  void theResultsWindowsCommandsFindTheirWindowAsLeft() {
    CalcHp(*main);
    ResultsWindow* results = LoadedResultsWindow();
    QVERIFY(results);
    struct Road {
      const char* command;
      std::function<QWidget*()> shown;
      bool boxes;  // the window opens with boxes to type into
    };
    const Road roads[] = {
        {"mnuFileSave", [] { return static_cast<QWidget*>(SaveTestDataWindow()); }, true},
        {"mnuEditFiles", [] { return static_cast<QWidget*>(SaveTestDataWindow()); }, true},
        // Its boxes open only for a program of the user's own.
        {"mnuFileSend", [] { return static_cast<QWidget*>(LoadedSendWindow()); }, false},
    };
    for (const Road& road : roads) {
      const auto run = [&] { LoadedResultsWindow()->Action(road.command)->trigger(); };
      TypeAndOpenAgain(QString::fromLatin1(road.command), run, run, road.shown, road.boxes);
      if (QTest::currentTestFailed()) return;
    }
  }
};

QTEST_MAIN(TypingKeptTest)
#include "typing_kept_test.moc"
