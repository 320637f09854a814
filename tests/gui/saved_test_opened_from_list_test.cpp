// A saved test opened from "Retrieve Saved Tests" as the user opens it: a
// click on its folder, then a double click on the test, or Enter on it, and
// each answer to the questions the retrieval asks. The browser closes under
// its own list's handler, and the question runs its event loop meanwhile:
// the program once ended there, reading the list after it had gone. The
// results of the test come up and the program carries on, its main window
// and results window alive. The common list's picker, which closes and
// retrieves the same way, is walked by a double click on its entry too. On
// a desktop the clicks and keys are made on the X server, so they reach the
// list through the program's own event loop, as a user's do.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "box_answers.h"
#include "filelib/file_dialogs.h"
#include "filelib/save_name_dialog.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_state.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "platform/text_file.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "saving/save_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::BoxAnswers;
using vm::testing::ProgramFolderFixture;
using vm::testing::ShownWindow;

namespace {

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// xdotool's words for a mouse action on `widget` at `local`, made on the X
// server in the widget's window.
QStringList MouseOn(const QWidget* widget, QPoint local) {
  const QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, local);
  return {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
          QString::number(at.x()),     QString::number(at.y())};
}

// A click on the item of `list`; a double click when `twice`.
void ClickItem(QListWidget* list, QListWidgetItem* item, bool twice) {
  QWidget* viewport = list->viewport();
  const QPoint at = list->visualItemRect(item).center();
  if (!OnDesktop()) {
    // Qt Test's double click is the second click's press only.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    return;
  }
  QStringList words = MouseOn(viewport, at);
  words << QStringLiteral("click");
  if (twice) words << QStringLiteral("--repeat") << QStringLiteral("2");
  words << QStringLiteral("1");
  QProcess::execute(QStringLiteral("xdotool"), words);
}

// Enter on the control that has the keyboard in the active window.
void PressEnter() {
  if (!OnDesktop()) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Return);
    return;
  }
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
}

// The item captioned `text` of `list`, once it holds one.
QListWidgetItem* ItemOf(QListWidget* list, const QString& text) {
  QListWidgetItem* found = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        const auto items = list->findItems(text, Qt::MatchFixedString);
        found = items.isEmpty() ? nullptr : items.front();
        return found != nullptr;
      },
      vm::testing::kStateWaitMs);
  return found;
}

}  // namespace

class SavedTestOpenedFromListTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  std::unique_ptr<vm::QtPrompter> boxes;

  // The road's start: the test D\R1 saved from a run whose results are
  // shown, and the program's questions asked as boxes.
  QPointer<vm::ResultsWindow> ResultsOfSavedTest() {
    main = vm::testing::ActiveMainWindow(fx->program);
    if (!main) return nullptr;
    vm::CalcHp(*main);
    if (!vm::LoadedResultsWindow()) return nullptr;
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "D");
    if (!vm::SaveTestResults(vm::ProgramResultsContext(fx->program),
                             {vm::TestPlace::Library, "D", "R1"}, "opened from the list"))
      return nullptr;
    boxes = std::make_unique<vm::QtPrompter>(main.get());
    vm::SetPrompter(boxes.get());
    return vm::LoadedResultsWindow();
  }

  // The questions answered with `answers` as the user opens the test by
  // `open`; then the picker has gone and the program carries on, the
  // results of D\R1 shown (where the current specs are to be saved first,
  // the name to save them under is asked for).
  void AnswerAsTheTestOpens(const QList<int>& answers, const std::function<void()>& open,
                            const QPointer<QWidget>& picker, const QPointer<vm::ResultsWindow>& results) {
    BoxAnswers asked;
    asked.answers = answers;
    asked.Start();
    open();
    QTRY_VERIFY2(asked.answers.empty(), qPrintable(asked.titles.join(QLatin1Char('|'))));
    QCOMPARE(asked.titles.value(0),
             QStringLiteral("Retrieve Engine Specs for These Test Results?"));
    if (answers.size() > 1) {
      QCOMPARE(asked.titles.value(1), QStringLiteral("Save Current Engine Specs"));
    }
    QTRY_VERIFY(!picker);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(results);
    QCOMPARE(vm::LoadedResultsWindow(), results.data());
    if (answers == QList<int>{QMessageBox::Yes, QMessageBox::Yes}) {
      QTRY_VERIFY(vm::SaveFileDialogWindow() && vm::SaveFileDialogWindow()->isVisible());
    } else {
      QVERIFY2(main->windowTitle().contains(QStringLiteral("Saved Data [D\\R1]")),
               qPrintable(main->windowTitle()));
    }
    QTest::qWait(50);
    QVERIFY(main && results && results->isVisible());
  }

  static void Answers() {
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("results only") << QList<int>{QMessageBox::No};
    QTest::newRow("specs unsaved") << QList<int>{QMessageBox::Yes, QMessageBox::No};
    QTest::newRow("specs saved first") << QList<int>{QMessageBox::Yes, QMessageBox::Yes};
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
    // The save-name window the program opens to save the current specs.
    vm::InstallFileDialogs(fx->program);
  }
  void cleanup() {
    vm::SetPrompter(&fx->prompter);
    vm::CloseSaveFileDialog();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    boxes.reset();
    fx.reset();
  }

  // "Pick Saved Test from All Tests": the folder D clicked, then R1.DAT
  // double clicked, or clicked and Enter pressed on it.
  void savedTestOpened_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QList<int>>("answers");
    const QList<int> no{QMessageBox::No};
    const QList<int> yesThenNo{QMessageBox::Yes, QMessageBox::No};
    const QList<int> yesThenYes{QMessageBox::Yes, QMessageBox::Yes};
    QTest::newRow("double click, results only") << false << no;
    QTest::newRow("double click, specs unsaved") << false << yesThenNo;
    QTest::newRow("double click, specs saved first") << false << yesThenYes;
    QTest::newRow("Enter, results only") << true << no;
    QTest::newRow("Enter, specs unsaved") << true << yesThenNo;
    QTest::newRow("Enter, specs saved first") << true << yesThenYes;
  }
  void savedTestOpened() {
    QFETCH(bool, byEnter);
    QFETCH(QList<int>, answers);
    const QPointer<vm::ResultsWindow> results = ResultsOfSavedTest();
    QVERIFY(results);
    results->Action("mnuRetrieveFile")->trigger();
    QPointer<vm::TestBrowserWindow> browser;
    QTRY_VERIFY((browser = ShownWindow<vm::TestBrowserWindow>("frmFileList")) != nullptr);
    QVERIFY(vm::testing::WaitActive(browser));
    QListWidgetItem* folder = ItemOf(browser->Folders(), QStringLiteral("D"));
    QVERIFY(folder);
    ClickItem(browser->Folders(), folder, false);
    QTRY_COMPARE(browser->Folders()->currentItem(), folder);
    QListWidgetItem* test = ItemOf(browser->Tests(), QStringLiteral("R1.DAT"));
    QVERIFY(test);
    AnswerAsTheTestOpens(
        answers,
        [&] {
          if (!byEnter) return ClickItem(browser->Tests(), test, true);
          ClickItem(browser->Tests(), test, false);
          QTRY_COMPARE(browser->Heading()->text(), QStringLiteral("D\\R1.DAT"));
          QTRY_COMPARE(QApplication::focusWidget(), browser->Tests());
          PressEnter();
        },
        browser.data(), results);
  }

  // "Pick Test from Common List": the entry of D\R1 double clicked.
  void commonListEntryOpened_data() { Answers(); }
  void commonListEntryOpened() {
    QFETCH(QList<int>, answers);
    const QPointer<vm::ResultsWindow> results = ResultsOfSavedTest();
    QVERIFY(results);
    QVERIFY(vm::SaveFileAtomic(fx->Path() / "PLOTDATA" / "CMMNLIST.",
                               "D\\R1 @ 2500 1/2/2026\r\n0\r\n"));
    results->Action("mnuFilePickfromList")->trigger();
    QPointer<vm::CommonListPickerWindow> picker;
    QTRY_VERIFY((picker = ShownWindow<vm::CommonListPickerWindow>("frmComList")) != nullptr);
    QVERIFY(vm::testing::WaitActive(picker));
    QListWidgetItem* entry = picker->List()->item(0);
    QVERIFY(entry);
    AnswerAsTheTestOpens(
        answers, [&] { ClickItem(picker->List(), entry, true); }, picker.data(), results);
  }
};

QTEST_MAIN(SavedTestOpenedFromListTest)
#include "saved_test_opened_from_list_test.moc"
