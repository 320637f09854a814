// Where the keyboard lands and what a screen reader hears on the roads a
// user walks by keys from the main window: the engine library opens on its
// list of files and tells a filter that empties it, a compressor map cell
// typed and left by Enter is heard with its new value and the map hands
// the keyboard back to the button that opened it, "Past Tests" puts the
// focus on the results once, the history's arrows pass over its spacers,
// and the save windows are heard with their tips as they open.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/cent_editor.h"
#include "editors/compressor_map_window.h"
#include "editors/editor_hooks.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "heard_events.h"
#include "results/calc_commands.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::HeardEvents;
using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// The widget that has the keyboard, by its object name.
QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("nothing");
}

}  // namespace

class FocusRoadsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // "Calc HP", then Back to the main window: the results are kept.
  void RunAndGoBack() {
    vm::CalcHp(*main_);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->Back();
    QTRY_VERIFY(!results);
    QVERIFY(WaitActive(main_.get()));
  }

  QAction* MainAction(const char* name) const {
    return main_->findChild<QAction*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
    fx_->program.mapEditor = vm::MapEditorState{};
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
  }
  void cleanup() {
    vm::CloseLibraryBrowser();
    vm::CloseSaveTestWindow();
    vm::CloseSaveFileDialog();
    if (vm::HistoryWindow* history = vm::LoadedHistoryWindow()) delete history;
    vm::CloseResultsWindow();
    if (vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow()) map->close();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  // The example engines hold no "Chev": Down on the filter empties the list.
  void theEngineLibraryOpensOnItsFilesAndTellsAFilterThatEmptiesThem() {
    MainAction("mnuOpenExamplePopUp")->trigger();
    QPointer<vm::LibraryBrowser> browser = vm::LibraryBrowserWindow();
    QVERIFY(WaitActive(browser));
    auto* files = browser->findChild<QListWidget*>(QStringLiteral("File1"));
    auto* filter = browser->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QTRY_COMPARE(FocusName(), QStringLiteral("File1"));
    const int shipped = files->count();
    QVERIFY(shipped > 1);
    // Down chooses the next engine, not another filter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(filter->currentIndex(), 0);
    QCOMPARE(files->count(), shipped);
    QVERIFY(files->currentRow() >= 0);

    // Back on the filter, Enter moves on to the list.
    for (int k = 0; k < 4 && !filter->hasFocus(); ++k)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(filter->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(FocusName(), QStringLiteral("File1"));
    QVERIFY(browser->isVisible());

    // A filter chosen by the arrows that leaves no engine is heard.
    for (int k = 0; k < 4 && !filter->hasFocus(); ++k)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    HeardEvents heard;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(filter->currentText(), QStringLiteral("Chev"));
    QCOMPARE(files->count(), 0);
    const auto told = heard.Of(QAccessible::DescriptionChanged, filter);
    QVERIFY(!told.empty());
    // Heard: the names listed; shown: the whole library's count.
    QCOMPARE(told.back().description, QStringLiteral("0 Engines"));
    QCOMPARE(browser->findChild<QLabel*>(QStringLiteral("Panel3D3"))->text(),
             QStringLiteral("%1 Engines in Library").arg(shipped));
  }

  // Tab or Shift+Tab into a group of options, the first time the keyboard
  // comes to it, lands on the chosen option and a screen reader hears it
  // checked, whichever option stands first (or last) in the group.
  void theKeyboardComesIntoAnOptionGroupOnItsChoice_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("back");
    const QStringList head{"Option3D1_0", "Option3D2_0"};
    const QStringList nitrous{"Option3D4_0", "Option3D4_1", "Option3D4_2", "Option3D4_3"};
    const QStringList library{"Option1_0", "Option1_1"};
    for (bool back : {false, true}) {
      const char* way = back ? ", Shift+Tab" : ", Tab";
      QTest::addRow("head's flow model%s", way) << 0 << head << "Option3D2_0" << back;
      QTest::addRow("nitrous type%s", way) << 1 << nitrous << "Option3D4_2" << back;
      QTest::addRow("library's order%s", way) << 2 << library << "Option1_0" << back;
    }
  }
  void theKeyboardComesIntoAnOptionGroupOnItsChoice() {
    QFETCH(int, window);
    QFETCH(QStringList, options);
    QFETCH(QString, chosen);
    QFETCH(bool, back);
    vm::EngineData& engine = fx_->program.engine;
    QWidget* opened = nullptr;
    if (window == 0) {
      // The head uses its intake flow table.
      engine.SpecStore[vm::slot::IntakeUseSingleFlowCoef] = "0";
      main_->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
      opened = vm::LoadedForm(QStringLiteral("frmHead"));
    } else if (window == 1) {
      // A two-stage nitrous system, reached from the calculation conditions.
      engine.SpecStore[vm::slot::NitrousOff] = "0";
      engine.SpecStore[vm::slot::NitrousSystemType] = " 2";
      main_->findChild<QPushButton*>(QStringLiteral("Command1_6"))->click();
      QWidget* conditions = vm::LoadedForm(QStringLiteral("frmCalcConds"));
      QVERIFY(WaitActive(conditions));
      conditions->findChild<QPushButton*>(QStringLiteral("Command1_3"))->click();
      opened = vm::LoadedForm(QStringLiteral("frmNOX"));
    } else {
      // Listed alphabetically, as the library opens.
      MainAction("mnuOpenExamplePopUp")->trigger();
      opened = vm::LibraryBrowserWindow();
    }
    QVERIFY(WaitActive(opened));
    QTRY_VERIFY(opened->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(opened->findChild<QRadioButton*>(chosen)->isChecked());
    auto inGroup = [&options] { return options.contains(FocusName()); };
    QVERIFY2(!inGroup(), qPrintable(FocusName()));

    const Qt::Key way = back ? Qt::Key_Backtab : Qt::Key_Tab;
    for (int k = 0; k < 60 && !inGroup(); ++k) QTest::keyClick(QApplication::focusWidget(), way);
    QCOMPARE(FocusName(), chosen);
    QAccessibleInterface* heard =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(heard->role(), QAccessible::RadioButton);
    QVERIFY(heard->state().checked);
    // On, the keyboard leaves the group at once; coming back, it comes
    // back to the choice.
    QTest::keyClick(QApplication::focusWidget(), way);
    QVERIFY2(!inGroup(), qPrintable(FocusName()));
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(FocusName(), chosen);
  }

  // Typed into a cell and left by Enter, the cell's new value is heard as
  // the box moves on; leaving the map, the keyboard is back on "View".
  void theCompressorMapIsHeardByEnterAndGivesTheKeyboardBackToView_data() {
    QTest::addColumn<bool>("pressedByKeys");
    QTest::addColumn<int>("leave");
    QTest::newRow("Space, Escape") << true << int(Qt::Key_Escape);
    QTest::newRow("Space, OK") << true << int(Qt::Key_Return);
    // A screen reader's press (or a click) leaves the keyboard where it
    // was, in the box the editor opened in.
    QTest::newRow("pressed from a box, OK") << false << int(Qt::Key_Return);
  }

  void theCompressorMapIsHeardByEnterAndGivesTheKeyboardBackToView() {
    QFETCH(bool, pressedByKeys);
    QFETCH(int, leave);
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    vm::SpecEditorOpeners().at("frmCent")();
    QPointer<vm::CentEditor> cent =
        qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    if (pressedByKeys) {
      // By Tab to "View", then Space.
      for (int k = 0; k < 40 && !cent->ViewButton()->hasFocus(); ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY(cent->ViewButton()->hasFocus());
      QTest::keyClick(cent->ViewButton(), Qt::Key_Space);
    } else {
      QVERIFY(!cent->ViewButton()->hasFocus());
      cent->ViewButton()->click();
    }
    QPointer<vm::CompressorMapWindow> map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));

    // On the grid, Enter opens its first cell of values.
    for (int k = 0; k < 10 && !map->Grid()->hasFocus(); ++k)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(map->Grid()->hasFocus());
    QTest::keyClick(map->Grid(), Qt::Key_Return);
    auto* cell = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    QTRY_VERIFY(cell->hasFocus());
    const QString first = cell->accessibleName();
    HeardEvents heard;
    QTest::keyClicks(cell, QStringLiteral("4321"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCOMPARE(map->Grid()->item(1, 1)->text(), QStringLiteral("4321"));
    // The box stands on the next cell: it is heard afresh, and with it
    // what the cell left now holds.
    QVERIFY(cell->hasFocus());
    QVERIFY(cell->accessibleName() != first);
    const auto told = heard.Of(QAccessible::Focus, cell);
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(told[0].name, cell->accessibleName());
    QCOMPARE(told[0].description, first + QStringLiteral(" set to 4321"));

    if (leave == Qt::Key_Return) {
      for (int k = 0; k < 20 && !map->Command1(2)->hasFocus(); ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY(map->Command1(2)->hasFocus());
      QTest::keyClick(map->Command1(2), Qt::Key_Space);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!map);
    QVERIFY(WaitActive(cent));
    QTRY_COMPARE(FocusName(), QStringLiteral("Command2"));
  }

  // Once "Calc HP" has run and the user went back, "Past Tests" pressed by
  // keys puts the focus on the results window once, and its first control
  // keeps it.
  void pastTestsPutsTheFocusOnTheResultsOnce() {
    RunAndGoBack();
    auto* past = main_->findChild<QPushButton*>(QStringLiteral("Command3D1"));
    past->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(past->hasFocus());
    QList<QPointer<QWidget>> focused;
    const auto watch = connect(qApp, &QApplication::focusChanged, this,
                               [&focused](QWidget*, QWidget* to) { focused << to; });
    QTest::keyClick(past, Qt::Key_Space);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    // Until the window has had its activation and drawn itself.
    QVERIFY(QTest::qWaitForWindowExposed(results->window(), vm::testing::kStateWaitMs));
    QTest::qWait(200);
    disconnect(watch);
    QCOMPARE(focused.size(), 1);
    QVERIFY(focused[0] && results->isAncestorOf(focused[0]));
    QCOMPARE(QApplication::focusWidget(), focused[0].data());
  }

  // The spacer columns between the history's groups hold nothing: the
  // arrows pass over them.
  void theHistorysArrowsPassOverItsSpacers() {
    RunAndGoBack();
    vm::CalcHp(*main_);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->Action("mnuHistory")->trigger();
    QPointer<vm::HistoryWindow> history = vm::LoadedHistoryWindow();
    QVERIFY(WaitActive(history));
    QTableWidget* grid = history->Grid1();
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 0);
    QList<int> columns{0};
    for (int k = 0; k < 12; ++k) {
      QTest::keyClick(grid, Qt::Key_Right);
      columns << grid->currentColumn();
    }
    QCOMPARE(columns, (QList<int>{0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 16}));
    delete history.data();
  }

  // The save windows are heard with their tips as they open.
  void theSaveWindowsAreDescribedByTheirTips() {
    // "Save Complete Engine" on the main window.
    main_->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QPointer<vm::SaveNameDialog> engine = vm::SaveFileDialogWindow();
    QVERIFY(WaitActive(engine));
    const QString instructions =
        engine->findChild<QLabel*>(QStringLiteral("Label1"))->text().simplified();
    QVERIFY(!instructions.isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(engine)->text(QAccessible::Description),
             instructions);
    vm::CloseSaveFileDialog();
    QTRY_VERIFY(!engine);

    // "Save Current Test Results" on the results after "Calc HP".
    vm::CalcHp(*main_);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->Action("mnuFileSave")->trigger();
    QPointer<vm::SaveTestWindow> test = vm::SaveTestDataWindow();
    QVERIFY(WaitActive(test));
    const QString tips = test->findChild<QLabel*>(QStringLiteral("Label1"))->text().simplified();
    QVERIFY(!tips.isEmpty());
    const QString described =
        QAccessible::queryAccessibleInterface(test)->text(QAccessible::Description);
    QVERIFY2(described.endsWith(tips), qPrintable(described));
    vm::CloseSaveTestWindow();
  }
};

QTEST_MAIN(FocusRoadsTest)
#include "focus_roads_test.moc"
