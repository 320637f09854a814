// The ASCII export window over the results of "Calc HP": opened from the
// results window, its lists and boxes, and OK writing the file named in a
// scripted save dialog.
#include "graphs/ascii_export_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "accessible_presses.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "results/calc_commands.h"
#include "results/results_display.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

// Each test gets its own program folder and main window, and reaches the export window by the
// results window's own menu action, except the chain test, which builds it directly. A test that
// scripts the save dialog does so before it clicks OK, because the click runs the dialog at once.
class AsciiExportWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  // Declared after the fixture whose program it is started on, so it is also destroyed before it.
  std::unique_ptr<vm::MainWindow> main;
  int dialogs = 0;

  // "Calc HP", then "Save Current Test Results to ASCII File".
  vm::AsciiExportWindow* OpenAfterCalcHp() {
    // A null return means that a step on the way failed: no main window, no results window, or the
    // save action absent or disabled. The tests check for it before they use the window.
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return nullptr;
    vm::CalcHp(*main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (!results) return nullptr;
    QAction* save = results->Action("mnuSaveASCII");
    if (!save || !save->isEnabled()) return nullptr;
    save->trigger();
    return results->findChild<vm::AsciiExportWindow*>(QStringLiteral("frmASCII"));
  }
  // The save dialog answers `name` (empty: cancelled).
  void AnswerSaveDialog(const QString& name) {
    // The name is captured by value because the function is kept and called later, when OK is
    // clicked. It also writes to this object's counter and folder, and cleanup takes it out again.
    vm::SetAsciiSaveDialog([this, name](QWidget*, const QString& folder) {
      ++dialogs;
      folderAsked = folder;
      return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    });
  }
  QString folderAsked;

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    vm::EraseResults(fx->program.results);
    // The hooks are reached through a free function and not through the fixture, so a new fixture
    // alone is not relied on to reset what an earlier test set.
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    fx->program.config.AsciiExportChecks = {};
    dialogs = 0;
  }
  void cleanup() {
    // The windows go before the program they show: first the results window, then a turn of the
    // event loop for deletions still pending, then the main window, and the fixture last.
    vm::SetAsciiSaveDialog({});
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void outputAllDataWritesEveryRow() {
    vm::AsciiExportWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Output ASCII File"));
    QVERIFY(window->Check1(2)->isEnabled());
    QVERIFY(!window->Check1(3)->isVisible());
    QCOMPARE(window->List1()->count(), 50);
    QCOMPARE(window->List2()->count(), 0);

    window->Check1(4)->click();
    QCOMPARE(window->List1()->selectedItems().size(), 50);
    QCOMPARE(window->CountLabel()->text(), QStringLiteral(" 50 Data Types Selected"));
    // Nine line breaks for 50 selected rows: the preview shows just the beginning of what the file
    // will hold.
    QCOMPARE(window->PreviewLabel()->text().count(QLatin1Char('\n')), 9);

    const auto file = fx->Path() / "export.txt";
    AnswerSaveDialog(vm::ToQ(file.string()));
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(folderAsked, vm::ToQ(fx->Path().string()));
    QVERIFY(fx->prompter.shown.empty());
    const std::string bytes = *vm::ReadFileBytes(file);
    int lines = 0;
    // Steps two past each match so that a line end is counted once: in "a\r\nb\r\n" the matches
    // are at 1 and 4, which makes 2.
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    QCOMPARE(lines, 50);
    std::string rpms;
    // Column 0 holds the row's title, so the speeds run from 1 up to and including the point
    // count. The file's first line is these cells joined as they stand, without the title.
    for (int k = 1; k <= fx->program.results.RpmPointCount; ++k)
      rpms += fx->program.grid.Text(0, k);
    QCOMPARE(bytes.substr(0, bytes.find("\r\n")), rpms);
    // OK leaves the window open; its boxes are kept when it goes.
    QVERIFY(window->isVisible());
    // The window deletes itself after closing, so the wait is on a guarded pointer, which turns
    // null by itself. The boxes are looked up in the config after that: 4 was ticked here, 0 was
    // not.
    QPointer<vm::AsciiExportWindow> gone = window;
    window->close();
    QTRY_VERIFY(!gone);
    QCOMPARE(fx->program.config.AsciiExportChecks[4], 1);
    QCOMPARE(fx->program.config.AsciiExportChecks[0], 0);
  }

  void cancelledDialogWritesNothing() {
    vm::AsciiExportWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // An empty name comes back as no file. The count of 1 below shows that OK did get as far as
    // the dialog, and no message may follow the cancel.
    AnswerSaveDialog(QString());
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    QVERIFY(fx->prompter.shown.empty());
  }

  // The results window's Back, pressed through the accessibility interface
  // (which ignores modality) while the export waits in its save dialog:
  // the results window and the export stay as the user left them, and the
  // dialog cancelled, the export carries on.
  void resultsStayWhileTheSaveDialogIsUp() {
    // Guarded pointers, since the press of Back could delete either window; a deleted one then
    // reads as null in the checks.
    QPointer<vm::AsciiExportWindow> window(OpenAfterCalcHp());
    QVERIFY(window);
    QPointer<vm::ResultsWindow> results(vm::LoadedResultsWindow());
    QAction* back = results->Action("mnuClose");
    QVERIFY(back->isEnabled());
    QVERIFY(vm::testing::PressableCommands(results).contains(back));
    bool pressed = false;
    bool stayed = false;
    // Has to be set before the click on OK, which does not return until the dialog closes. No
    // dialog is scripted in this test, so a modal one really comes up.
    vm::testing::OnNextModal([&](QWidget* dialog) {
      const QPointer<QWidget> shown(dialog);
      pressed = vm::testing::PressAccessible(back);
      // Carries out deletions the press may have put off, so that a window already condemned is
      // not counted as having stayed.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      stayed = results && results->isVisible() && window && window->isVisible() && shown &&
               shown->isVisible();
      // Closing the dialog cancels it and lets the click on OK return.
      if (shown) shown->close();
    });
    QTest::mouseClick(window->OkButton(), Qt::LeftButton);
    QVERIFY(pressed);
    QVERIFY(stayed);
    QTest::qWait(1);
    QVERIFY(results && results->isVisible());
    QVERIFY(window && window->isVisible());
    QVERIFY(fx->prompter.shown.empty());
    // With the dialog gone, Back goes back.
    QVERIFY(vm::testing::PressAccessible(back));
    QTRY_VERIFY_WITH_TIMEOUT(!results || !results->isVisible(), vm::testing::kStateWaitMs);
  }

  void cycleDataListsTheRunsRpms() {
    vm::AsciiExportWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    window->Check1(2)->click();
    QCOMPARE(window->List1()->count(), 26);
    // One entry for each speed of the run, with the first one already current, so a preview needs
    // just a data type chosen.
    QCOMPARE(window->List2()->count(), static_cast<int>(fx->program.results.RpmPointCount));
    QCOMPARE(window->List2()->currentRow(), 0);
    window->List1()->item(0)->setSelected(true);
    // The crank degrees are added to the output without being counted: one selected item still
    // reads as 1.
    QCOMPARE(window->CountLabel()->text(),
             QStringLiteral(" 1 Data Types Selected (plus Crank Deg)"));
    QCOMPARE(window->PreviewLabel()->text().count(QLatin1Char('\n')), 2);
  }

  void chainResultsCanNotChooseCycleData() {
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    fx->program.shell.ResultsState = vm::kResultsCurrent;
    fx->program.shell.ChainFlag = 3;
    fx->program.results.RpmPointCount = 2;
    fx->program.results.ResultRowCount = 7;
    // Stored as ticked on purpose: for chain results the window must disable the box and leave the
    // second list empty in spite of the saved choice.
    fx->program.config.AsciiExportChecks[2] = 1;
    vm::ResultsGrid& grid = fx->program.grid;
    const char* titles[] = {"Engine RPM", "Chain # 1", "A    Tq", "     HP",
                            "Chain # 2",  "B    Tq",   "     HP"};
    for (int r = 0; r < 7; ++r) grid.SetText(r, 0, titles[r]);
    auto* window = new vm::AsciiExportWindow(vm::ProgramResultsContext(fx->program));
    window->show();
    QVERIFY(!window->Check1(2)->isEnabled());
    // Seven titled rows give five entries, the number left without the two "Chain # n" rows.
    QCOMPARE(window->List1()->count(), 5);
    QCOMPARE(window->List2()->count(), 0);
    window->close();
    fx->program.shell.ChainFlag = 0;
  }
};

QTEST_MAIN(AsciiExportWindowTest)
#include "ascii_export_window_test.moc"
