// The graph's legend by keys alone, as a user with a screen reader meets
// it: Tab reaches it, the arrows, the page keys, Home and End (with Ctrl
// too) and a typed letter go from line to line
// with each line heard by its name, Space (the menu key, Shift+F10) hides
// the line and shows it again with its mark heard (and the graph's spoken
// summary leaves it out while it is hidden), Enter makes it flash, and Tab
// leaves it.
#include <QAccessible>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/graph_window.h"
#include "platform/trim_blanks.h"
#include "state_waits.h"

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key, modifiers);
}

}  // namespace

class GraphLegendKeysTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;

  // Line n as the reader hears its legend row.
  static QString Heard(QAccessibleInterface* legend, int line) {
    QAccessibleInterface* row = legend->child(line - 1);
    return row ? row->text(QAccessible::Name) : QString();
  }
  QString LineName(int line) const {
    return QString::fromStdString(
        vm::TrimBlanks(setting.fx->program.graphs.LineTypeNames[line - 1]));
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
  }
  void init() { setting.Start(); }
  void cleanup() { setting.Finish(); }

  void aLineIsHiddenAndShownAgainByKeysWithItsNameAndMarkHeard() {
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    vm::GraphWindow* graph = setting.OpenGraph();
    QVERIFY(graph);
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    QTRY_VERIFY(graph->isAncestorOf(QApplication::focusWidget()));
    const vm::GraphState& state = setting.fx->program.graphs;
    QCOMPARE(state.GraphLineCount, 2);

    // Tab reaches the legend, after the toolbar, on its first line.
    vm::LegendStrip* legend = graph->Legend();
    QVERIFY(!legend->hasFocus());
    for (int tabs = 0; tabs < 60 && !legend->hasFocus(); ++tabs) Press(Qt::Key_Tab);
    QVERIFY(legend->hasFocus());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(legend);
    QCOMPARE(heard->role(), QAccessible::List);
    QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("Graph legend"));
    QCOMPARE(heard->childCount(), 2);
    for (int line = 1; line <= 2; ++line) {
      QVERIFY(!LineName(line).isEmpty());
      QCOMPARE(Heard(heard, line), LineName(line));
      QCOMPARE(heard->child(line - 1)->role(), QAccessible::ListItem);
    }
    QCOMPARE(legend->CurrentRow(), 1);
    QCOMPARE(heard->focusChild(), heard->child(0));
    QVERIFY(heard->child(0)->state().focused);

    // Down takes the keyboard, and the reader with it, to the second line.
    Press(Qt::Key_Down);
    QCOMPARE(legend->CurrentRow(), 2);
    QVERIFY(heard->child(1)->state().focused);
    QVERIFY(!heard->child(0)->state().focused);
    Press(Qt::Key_Down);
    QCOMPARE(legend->CurrentRow(), 2);  // the last line stops it

    // The page keys and Ctrl with Home and End, as every list takes them:
    // the strip shows every line at once, so a page is the whole legend.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int row;
    } listKeys[] = {{Qt::Key_PageUp, Qt::NoModifier, 1},
                    {Qt::Key_PageDown, Qt::NoModifier, 2},
                    {Qt::Key_Home, Qt::ControlModifier, 1},
                    {Qt::Key_End, Qt::ControlModifier, 2},
                    {Qt::Key_PageUp, Qt::NoModifier, 1},
                    {Qt::Key_Home, Qt::NoModifier, 1},
                    {Qt::Key_End, Qt::NoModifier, 2}};
    for (const auto& [key, modifiers, row] : listKeys) {
      const QByteArray what = QKeySequence(key | modifiers).toString().toUtf8();
      Press(key, modifiers);
      QVERIFY2(legend->hasFocus(), what);
      QVERIFY2(legend->CurrentRow() == row, what);
      QVERIFY2(heard->child(row - 1)->state().focused, what);
    }

    // A typed letter goes to the next line whose name begins with it,
    // round from the first after the last, the reader with it, as in every
    // list.
    QTest::keyClicks(QApplication::focusWidget(), LineName(1).left(1).toLower());
    QCOMPARE(legend->CurrentRow(), 1);
    QVERIFY(heard->child(0)->state().focused);
    QTest::keyClicks(QApplication::focusWidget(), LineName(2).left(1));
    QCOMPARE(legend->CurrentRow(), 2);
    QVERIFY(heard->child(1)->state().focused);

    // The graph's spoken summary lists the lines the plot draws.
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(graph->Plot());
    const auto summary = [plot] { return plot->text(QAccessible::Description); };
    QVERIFY2(summary().contains(LineName(1)) && summary().contains(LineName(2)),
             qPrintable(summary()));

    // Each key that marks a line hides it and then shows it again.
    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> marks = {{Qt::Key_Space, Qt::NoModifier},
                                                                {Qt::Key_Menu, Qt::NoModifier},
                                                                {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, modifiers] : marks) {
      const QByteArray what = QKeySequence(key | modifiers).toString().toUtf8();
      Press(key, modifiers);
      QVERIFY2(state.window.HiddenLines[1] == 1, what);
      QVERIFY2(graph->Data().sets[1].points[0].missing, what);
      QVERIFY2(!graph->Data().sets[0].points[0].missing, what);
      QCOMPARE(Heard(heard, 2), LineName(2) + QStringLiteral(", hidden"));
      // Off the plot, and out of its summary; the other line stays in it.
      QVERIFY2(!summary().contains(LineName(2)), qPrintable(summary()));
      QVERIFY2(summary().contains(LineName(1)), qPrintable(summary()));
      QVERIFY(heard->child(1)->text(QAccessible::Description).startsWith("Hidden"));
      // The keyboard stays on the line it hid.
      QVERIFY(legend->hasFocus());
      QCOMPARE(legend->CurrentRow(), 2);

      Press(key, modifiers);
      QVERIFY2(state.window.HiddenLines[1] == 0, what);
      QVERIFY2(!graph->Data().sets[1].points[0].missing, what);
      QCOMPARE(Heard(heard, 2), LineName(2));
      QVERIFY2(summary().contains(LineName(2)), qPrintable(summary()));
    }

    // Enter makes the line flash, as a left click does.
    graph->SetFlashInterval(1);
    Press(Qt::Key_Up);
    QCOMPARE(legend->CurrentRow(), 1);
    Press(Qt::Key_Return);
    QVERIFY(graph->Flashing());
    QTRY_VERIFY(!graph->Flashing());
    QVERIFY(!graph->Data().sets[0].points[0].missing);

    // Tab goes on out of the legend: no trap.
    Press(Qt::Key_Tab);
    QTRY_VERIFY(!legend->hasFocus());
    QVERIFY(graph->isAncestorOf(QApplication::focusWidget()));
  }
};

QTEST_MAIN(GraphLegendKeysTest)
#include "graph_legend_keys_test.moc"
