// The menu bars of the results and graph windows by keyboard, as a user
// reaches them: the results after "Calc HP", the graph from the results.
// Both stand inside the main window's area under its own menu bar; Alt with
// a menu's letter, F10 and Alt alone go to the window the user works in,
// and the graph prints in black and white by keys alone.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/graph_window.h"
#include "pdf_info.h"
#include "printouts/program_printer.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "state_waits.h"

namespace {

QMenuBar* BarOf(QWidget* window) {
  return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The key of the underlined letter of `action`'s caption.
int LetterOf(const QAction* action) { return QKeySequence::mnemonic(action->text())[0].key(); }

// Presses `key` with `modifiers` where the keyboard is: an open menu has
// it.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Closes an open menu and leaves the menu bar, by keys.
void LeaveMenus(QMenuBar* bar) {
  for (int i = 0; i < 3 && (QApplication::activePopupWidget() || bar->hasFocus()); ++i) {
    Key(Qt::Key_Escape);
    QTest::qWait(1);
  }
  QTRY_VERIFY(!QApplication::activePopupWidget() && !bar->hasFocus());
}

// Opens each menu of the bar of `window` by Alt and its letter; none opens
// the main window's menu in its place.
void OpensEveryMenuByItsLetter(QWidget* window, QMenuBar* mainBar) {
  QMenuBar* bar = BarOf(window);
  QVERIFY(bar);
  int menus = 0;
  for (QAction* action : bar->actions()) {
    if (!action->menu() || !action->isVisible()) continue;
    ++menus;
    Key(LetterOf(action), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), action->menu());
    QCOMPARE(mainBar->activeAction(), nullptr);
    LeaveMenus(bar);
  }
  QVERIFY(menus >= 2);
}

// F10, and then Alt alone, give the keyboard to the bar of `window` with
// its first item lit; the same key again gives it back.
void F10AndAltReachTheBarOf(QWidget* window, QMenuBar* mainBar) {
  QMenuBar* bar = BarOf(window);
  QWidget* before = QApplication::focusWidget();
  QVERIFY(window->isAncestorOf(before));
  Key(Qt::Key_F10);
  QTRY_VERIFY(bar->hasFocus());
  QCOMPARE(bar->activeAction(), bar->actions().front());
  QCOMPARE(mainBar->activeAction(), nullptr);
  Key(Qt::Key_F10);
  QTRY_COMPARE(QApplication::focusWidget(), before);

  QTest::keyPress(before, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(before, Qt::Key_Alt);
  QTRY_VERIFY(bar->hasFocus());
  QCOMPARE(mainBar->activeAction(), nullptr);
  Key(Qt::Key_Escape);
  QTRY_COMPARE(QApplication::focusWidget(), before);
}

}  // namespace

class MenuKeysTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;
  QString pdf;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
  }

  void init() {
    setting.Start();
    pdf = QString::fromStdString((setting.fx->Path() / "graph.pdf").string());
    vm::SetPrinterChoice([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
  }
  void cleanup() {
    vm::SetPrinterChoice({});
    setting.Finish();
  }

  void theResultsMenusOpenByTheirLettersAndF10() {
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    vm::CalcHp(*setting.main);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    QTRY_VERIFY(results->isAncestorOf(QApplication::focusWidget()));
    QMenuBar* mainBar = setting.main->menuBar();
    OpensEveryMenuByItsLetter(results, mainBar);
    F10AndAltReachTheBarOf(results, mainBar);

    // Print by its letter just as a message box has gone: the activation
    // the window manager hands back afterwards leaves the menu open.
    auto* print = results->findChild<QMenu*>(QStringLiteral("mnuPrint"));
    QVERIFY(print);
    auto* notes = results->findChild<QPushButton*>(QStringLiteral("cmdNotes"));
    for (int round = 0; round < 3; ++round) {
      vm::testing::OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
      notes->click();
      Key(LetterOf(print->menuAction()), Qt::AltModifier);
      QTRY_COMPARE(QApplication::activePopupWidget(), print);
      QVERIFY(vm::testing::WaitActive(setting.main.get()));
      QTest::qWait(300);
      QCOMPARE(QApplication::activePopupWidget(), print);
      LeaveMenus(BarOf(results));
    }
  }

  void theGraphMenusOpenByTheirLettersAndF10AndItPrintsInBlackAndWhiteByKeys() {
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    vm::GraphWindow* graph = setting.OpenGraph();
    QVERIFY(graph);
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    QTRY_VERIFY(graph->isAncestorOf(QApplication::focusWidget()));
    // What the keyboard is on when the graph opens is named for a screen
    // reader, and the plot says what it shows.
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY2(!focus->text(QAccessible::Name).trimmed().isEmpty(),
             QApplication::focusWidget()->metaObject()->className());
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(graph->Plot());
    QVERIFY(plot->text(QAccessible::Name).startsWith(QStringLiteral("Graph")));
    QVERIFY(!plot->text(QAccessible::Description).isEmpty());

    QMenuBar* mainBar = setting.main->menuBar();
    OpensEveryMenuByItsLetter(graph, mainBar);
    F10AndAltReachTheBarOf(graph, mainBar);

    // A mode item keeps its letter as its caption changes with the mode.
    QAction* single = graph->Action("mnuQuickSingle");
    const int letter = LetterOf(single);
    setting.fx->program.graphs.SingleGraphFlag =
        setting.fx->program.graphs.SingleGraphFlag != 0 ? 0 : 1;
    graph->UpdateGraphMenus();
    QCOMPARE(LetterOf(single), letter);

    // File, then "Print Black && White" by its letter.
    Key(LetterOf(graph->Action("mnuFile")), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), graph->Action("mnuFile")->menu());
    Key(LetterOf(graph->Action("mnuFilePrint")));
    QTRY_COMPARE(vm::testing::PdfPageCount(pdf), 1);
    // Black and white: no pixel of the printed page has a colour.
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000));
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.front()));
    QVERIFY(!page.isNull());
    int coloured = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
          ++coloured;
        if (c.lightness() < 100) ++dark;
      }
    }
    QCOMPARE(coloured, 0);
    QVERIFY(dark > 0);

    // Back by its letter closes the graph.
    QPointer<vm::GraphWindow> open(graph);
    QTRY_VERIFY(graph->isAncestorOf(QApplication::focusWidget()));
    Key(LetterOf(graph->Action("mnuBack")), Qt::AltModifier);
    QTRY_VERIFY(!open);
  }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
