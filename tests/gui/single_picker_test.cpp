// The single data graph picker opened from the shipped engine's graph after
// "Calc HP": the RPM rows with their empty last entry, a pick that reloads
// the graph, the ways out that store nothing, and a cycle graph's X axis.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "graphs/graph_state.h"
#include "graphs/single_picker_window.h"
#include "gui_test_support.h"
#include "state_waits.h"

// Each case gets its graph window from `setting`, which is started before and finished after every
// case, and then reads the results out of `setting.fx->program.graphs`. That is the state the
// picker writes to, so no case looks at the picker's own idea of the choice.
class SinglePickerTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;

  // Triggers the menu action and then looks for the picker among the children of the graph's
  // top-level window. The search runs right after the trigger, so the action has to return with
  // the picker still open. The result is null when there is none, which callers check before using
  // it.
  vm::SinglePickerWindow* OpenPicker(vm::GraphWindow* window, const char* item) {
    window->Action(item)->trigger();
    return window->window()->findChild<vm::SinglePickerWindow*>();
  }

 private slots:
  void init() { setting.Start(); }
  void cleanup() { setting.Finish(); }

  void pickingRowFortyNineGraphsTurboSurge() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    vm::SinglePickerWindow* picker = OpenPicker(window, "mnuSingleRPM");
    QVERIFY(picker);
    QCOMPARE(picker->List()->count(), 50);
    QVERIFY(picker->List()->item(49)->text().isEmpty());
    QVERIFY(!picker->XAxisOption(0)->isVisible());
    picker->List()->setCurrentRow(48);
    picker->OkButton()->click();
    // Lets the event loop run before the state is read, so that work the click left queued can be
    // done.
    QTest::qWait(1);
    // The stored type is the row counted from zero: row 48 is the forty-ninth entry, just above
    // the empty row 49.
    QCOMPARE(setting.fx->program.graphs.SingleRpmType, 48);
    QCOMPARE(setting.fx->program.graphs.SingleGraphFlag, 1);
    QVERIFY2(QString::fromStdString(setting.fx->program.graphs.LineTypeNames[0])
                 .startsWith("Turbo Surge"),
             setting.fx->program.graphs.LineTypeNames[0].c_str());
    QCOMPARE(window->Action("mnuQuickSingle")->text(), QStringLiteral("&SINGLE"));
  }

  void theEmptyEntryCancelAndEscapeStoreNothing() {
    // The `QPointer` turns null when its window is deleted, which is how this case tells a closed
    // window from an open one.
    QPointer<vm::GraphWindow> window = setting.OpenGraph();
    QVERIFY(window);
    // A copy, not a reference, so it keeps the values from before the picks.
    const vm::GraphState before = setting.fx->program.graphs;
    QPointer<vm::SinglePickerWindow> picker = OpenPicker(window, "mnuQuickSingle");
    QVERIFY(picker);
    picker->List()->setCurrentRow(49);
    picker->OkButton()->click();
    // OK on the empty row must leave the picker in place, as the next steps go on using it.
    QVERIFY(picker);
    QCOMPARE(setting.fx->program.graphs.SingleGraphFlag, before.SingleGraphFlag);
    QCOMPARE(setting.fx->program.graphs.SingleRpmType, before.SingleRpmType);
    // A row that could be stored is selected first, so Cancel has a real choice to drop.
    picker->List()->setCurrentRow(3);
    picker->CancelButton()->click();
    QTRY_VERIFY(!picker);
    QCOMPARE(setting.fx->program.graphs.SingleGraphFlag, before.SingleGraphFlag);
    QVERIFY(window);
    picker = OpenPicker(window, "mnuQuickSingle");
    QVERIFY(picker);
    picker->List()->setCurrentRow(3);
    // Escape reaches the picker only once it is the active window itself, not
    // while the window it stands over still is.
    QTRY_VERIFY(QApplication::activeWindow() == picker);
    QTest::keyClick(picker->List(), Qt::Key_Escape);
    QTRY_VERIFY(!picker);
    QCOMPARE(setting.fx->program.graphs.SingleGraphFlag, before.SingleGraphFlag);
    QCOMPARE(setting.fx->program.graphs.SingleRpmType, before.SingleRpmType);
  }

  void aCycleGraphStoresTheChannelAndTheXAxis() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    vm::SinglePickerWindow* picker = OpenPicker(window, "mnuSingleCycle");
    QVERIFY(picker);
    QCOMPARE(picker->List()->count(), 26);
    QVERIFY(picker->XAxisOption(2)->isVisible());
    QCOMPARE(picker->List()->item(25)->text(), QStringLiteral("Cyl Volume, cu in"));
    // Row 25 is the last of the 26, and here it has a name and can be picked, unlike the last RPM
    // row.
    picker->List()->setCurrentRow(25);
    picker->XAxisOption(2)->click();
    picker->OkButton()->click();
    QTest::qWait(1);
    QCOMPARE(setting.fx->program.graphs.CycleGraphFlag, 1);
    QCOMPARE(setting.fx->program.graphs.SingleCycleType, 25);
    QCOMPARE(setting.fx->program.graphs.CycleXAxis, 2);
  }
};

QTEST_MAIN(SinglePickerTest)
#include "single_picker_test.moc"
