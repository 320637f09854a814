// The window manager's close (a title bar's X) of any window while a window
// that blocks the others is up: every blocking window a road of the main
// window, the Save an Engine File window, Preferences and the results
// window raises, with the window manager's close sent to every other window
// of the program, one after the other. Nothing ends and nothing closes, the blocking window stays
// up with the keyboard until the user answers it, and the exit question, answered No, leaves the
// program running with nothing written. Only a desktop's window manager sends such a close:
// offscreen the test has nothing to send.
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "prefs/preferences_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_file.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "window_manager_close.h"

using namespace vm;
using namespace vm::testing;

namespace {

// What the sweep under one blocking window found wrong.
struct Sweep {
  bool blocked = false;
  QStringList faults;
};

// The program's windows the user sees on the desktop, the blocking one
// apart.
QList<QPointer<QWidget>> OtherWindows(const QWidget* blocking) {
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != blocking && window->isVisible() && !window->isHidden() &&
        window->windowHandle() != nullptr && qobject_cast<QMenu*>(window) == nullptr)
      windows << window;
  }
  return windows;
}

// Waits for a blocking window to come up, sends the window manager's close
// to every other window, checks after each that everything still stands,
// and then answers the blocking window as `answer` does.
void SweepUnder(Sweep& sweep, const std::function<void(QWidget&)>& answer) {
  QWidget* blocking = QApplication::activeModalWidget();
  if (blocking == nullptr || !blocking->isVisible()) {
    QTimer::singleShot(10, [&sweep, answer] { SweepUnder(sweep, answer); });
    return;
  }
  sweep.blocked = true;
  const QPointer<QWidget> up(blocking);
  const QList<QPointer<QWidget>> others = OtherWindows(blocking);
  if (others.isEmpty()) sweep.faults << QStringLiteral("no other window to close");
  for (const QPointer<QWidget>& target : others) {
    const QString name = target->objectName();
    if (!SendWindowManagerClose(*target))
      sweep.faults << QStringLiteral("the close of %1 was never handled").arg(name);
    for (const QPointer<QWidget>& other : others) {
      if (!other || !other->isVisible())
        sweep.faults << QStringLiteral("closing %1 closed a window").arg(name);
    }
    if (!up || !up->isVisible() || QApplication::activeModalWidget() != up)
      sweep.faults << QStringLiteral("closing %1 took the blocking window away").arg(name);
    if (!up) return;
  }
  answer(*up);
}

// The user gives up the blocking window: No to a question, otherwise as
// its Escape does.
void GiveUp(QWidget& blocking) {
  if (auto* box = qobject_cast<QMessageBox*>(&blocking); box && box->button(QMessageBox::No)) {
    box->button(QMessageBox::No)->click();
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(&blocking)) {
    dialog->reject();
    return;
  }
  QTest::keyClick(&blocking, Qt::Key_Escape);
}

}  // namespace

class ClosesUnderQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    WindowManagerFocus::Watch();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("only a desktop's window manager sends a window its close");
  }

  void theWindowManagersCloseOfAnyWindowLeavesEverythingStanding_data() {
    QTest::addColumn<QString>("road");
    // Each blocking window the main window raises; one the Save an Engine
    // File window raises over itself (OK with a name no file can have is
    // told so); Preferences' question, asked over its own window; and a
    // message of the results window, inside the main window.
    for (const char* road :
         {"Exit Program", "the title bar's close", "New", "Import Individual",
          "Summary of Windows Commands", "Save an Engine File, OK with a bad name",
          "Preferences, Turn Off All Tips", "the results' Notes"})
      QTest::newRow(road) << QString::fromLatin1(road);
  }
  void theWindowManagersCloseOfAnyWindowLeavesEverythingStanding() {
    QFETCH(QString, road);
    ProgramFolderFixture fx;
    EraseResults(fx.program.results);
    ResultsWindowHooks() = ResultsHooks();
    InstallFileDialogs(fx.program);
    std::unique_ptr<MainWindow> main = ActiveMainWindow(fx.program);
    QVERIFY(main);
    if (road == QLatin1String("the results' Notes")) {
      CalcHp(*main);
      QVERIFY(LoadedResultsWindow());
    }
    QtPrompter boxes(main.get());
    ScopedPrompter real(boxes);
    fx.Remove("CURENGPR.QRV");
    fx.Remove(kConfigFileName);
    QSignalSpy ending(main.get(), &MainWindow::programEnding);
    auto action = [&main](const char* name) {
      return main->findChild<QAction*>(QString::fromLatin1(name));
    };

    QPointer<SaveNameDialog> saveDialog;
    if (road.startsWith(QLatin1String("Save an Engine File"))) {
      action("mnuSaveAs")->trigger();
      saveDialog = SaveFileDialogWindow();
      QVERIFY(saveDialog);
      QVERIFY(WaitActive(saveDialog));
      saveDialog->NameBox()->setText(QStringLiteral("MY|ENGINE"));
    }
    QPointer<PreferencesWindow> preferences;
    if (road.startsWith(QLatin1String("Preferences"))) {
      action("mnuPref")->trigger();
      preferences = LoadedPreferencesWindow();
      QVERIFY(preferences);
      QVERIFY(WaitActive(preferences));
    }

    Sweep sweep;
    QTimer::singleShot(0, [&sweep] { SweepUnder(sweep, GiveUp); });
    if (road == QLatin1String("Exit Program")) {
      action("mnuFilExit")->trigger();
    } else if (road == QLatin1String("the title bar's close")) {
      // The question comes up inside the handling of this close.
      QVERIFY(PostWindowManagerClose(*main));
    } else if (road == QLatin1String("New")) {
      action("mnuNew")->trigger();
    } else if (road == QLatin1String("Import Individual")) {
      action("mnuImportIndividual")->trigger();
    } else if (road == QLatin1String("Summary of Windows Commands")) {
      action("mnuWinIntro")->trigger();
    } else if (preferences) {
      preferences->Command1(kPrefTurnOffTips)->click();
    } else if (saveDialog) {
      saveDialog->SaveFromNameDialog();
    } else {
      LoadedResultsWindow()->cmdNotes()->click();
    }
    QTRY_VERIFY2(sweep.blocked, "the road raised a blocking window");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(sweep.faults.isEmpty(), qPrintable(sweep.faults.join(QStringLiteral("; "))));
    QVERIFY(main->isVisible());
    QCOMPARE(ending.count(), 0);
    if (saveDialog) QVERIFY(saveDialog->isVisible());
    // No file is written by a road given up.
    QVERIFY(!fx.Exists("CURENGPR.QRV"));
    QVERIFY(!fx.Exists(kConfigFileName));
    ClosePreferencesWindow();
    CloseSaveFileDialog();
    CloseResultsWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

QTEST_MAIN(ClosesUnderQuestionsTest)
#include "closes_under_questions_test.moc"
