// The mixed data graph format window and the save graph pattern window
// opened from the shipped engine's graph after "Calc HP": a shipped saved
// pattern graphed through the real commands, a new pattern saved and then
// offered, the multiplier lists following their types, the refusals, and
// the plot type file left on closing.
#include "graphs/mixed_format_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "graphs/graph_state.h"
#include "graphs/save_pattern_window.h"
#include "gui_test_support.h"
#include "state_waits.h"

// Drives the windows through their real menu actions, buttons and lists. GraphTestSetting is
// started before and finished after each test, so pattern files changed by one test belong to that
// test's own setting. The prompter's recorded messages are cleared just before a click whose
// refusal is counted, since earlier steps may have shown some too.
class MixedFormatWindowTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;

  // Searches from the graph's top-level window at any depth, so the format window need not be a
  // child of the graph itself. Returns null when the action opened none; callers verify the
  // pointer before using it.
  vm::MixedFormatWindow* OpenFormat(vm::GraphWindow* window) {
    window->Action("mnuRPMPlot")->trigger();
    return window->window()->findChild<vm::MixedFormatWindow*>();
  }

  // The first row whose text equals `name` exactly, case included, or -1 when none does.
  int PatternRow(vm::MixedFormatWindow* format, const QString& name) {
    for (int i = 0; i < format->Patterns()->count(); ++i)
      if (format->Patterns()->item(i)->text() == name) return i;
    return -1;
  }

  // Reads the bytes untranslated, so the "\r" of a line end stays and the callers must allow for
  // it. A file that cannot be opened gives an empty array, like an empty file.
  QByteArray PlotData(const char* name) {
    QFile file(QString::fromStdString((setting.fx->Path() / "PLOTDATA" / name).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  void init() { setting.Start(); }
  void cleanup() { setting.Finish(); }

  void theShippedBreathingPatternGraphsFourSets() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    QPointer<vm::MixedFormatWindow> format = OpenFormat(window);
    QVERIFY(format);
    const int row = PatternRow(format, QStringLiteral("Breathing"));
    QVERIFY(row >= 0);
    // Button 4 switches to the saved patterns; the list must be enabled before a row is picked.
    format->Button(4)->click();
    QVERIFY(format->Patterns()->isEnabled());
    format->Patterns()->setCurrentRow(row);
    QVERIFY(format->Summary()->text().contains(QStringLiteral("Breathing")));
    format->Button(0)->click();
    // The QPointer turns null once the window is deleted, which may happen only after the click
    // has returned, hence the wait.
    QTRY_VERIFY(!format);
    QCOMPARE(setting.fx->program.graphs.SingleGraphFlag, 0);
    QCOMPARE(setting.fx->program.graphs.GraphLineCount, 4);
    QCOMPARE(int(window->Data().sets.size()), 4);
    QCOMPARE(setting.fx->program.graphs.YAxisTitle, std::string("Breathing"));
    QCOMPARE(window->Action("mnuQuickMixed")->text(), QStringLiteral(" &MIXED"));
  }

  void multiplierListsFollowTheirTypesAndGuessingIsRefused() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    vm::MixedFormatWindow* format = OpenFormat(window);
    QVERIFY(format);
    format->Button(5)->click();
    QVERIFY(format->Combo(0)->isEnabled());
    QVERIFY(!format->Combo(8)->isEnabled());  // RPM alone
    // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the test
    // emits it. List 5 follows list 4: index 0 disables it, index 3 enables it.
    format->Combo(4)->setCurrentIndex(0);
    emit format->Combo(4)->activated(0);
    QVERIFY(!format->Combo(5)->isEnabled());
    format->Combo(4)->setCurrentIndex(3);
    emit format->Combo(4)->activated(3);
    QVERIFY(format->Combo(5)->isEnabled());
    setting.fx->prompter.shown.clear();
    format->MultiplierOption(0)->click();
    QCOMPARE(int(setting.fx->prompter.shown.size()), 1);
    QCOMPARE(setting.fx->prompter.shown[0].text,
             std::string("'Guess at Multipliers' feature not activated in this version."));
    // The refused choice falls back to option 1 and leaves the multiplier list usable.
    QVERIFY(format->MultiplierOption(1)->isChecked());
    QVERIFY(format->Combo(5)->isEnabled());
  }

  void aSavedPatternIsListedLastAndClosingWritesTheFile() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    QPointer<vm::MixedFormatWindow> format = OpenFormat(window);
    QVERIFY(format);
    format->Button(5)->click();
    // Each pair is a list and the index chosen in it; the first pair's spelled-out type is what
    // the other braces are deduced as.
    for (auto [list, index] : {std::pair{0, 5}, {1, 0}, {2, 6}, {3, 6}}) {
      format->Combo(list)->setCurrentIndex(index);
      emit format->Combo(list)->activated(index);
    }
    const int before = format->Patterns()->count();
    format->Button(7)->click();
    auto* save = format->findChild<vm::SavePatternWindow*>();
    QVERIFY(save);
    setting.fx->prompter.shown.clear();
    // The refused save must leave the window open, as the name is typed into the same one next.
    save->SaveButton()->click();
    QCOMPARE(int(setting.fx->prompter.shown.size()), 1);  // no name
    QTest::keyClicks(save->NameBox(), "Vol Eff & Fuel");
    save->CommentBox()->setPlainText(QStringLiteral("first line\nsecond line"));
    save->SaveButton()->click();
    QTRY_VERIFY(!format->findChild<vm::SavePatternWindow*>());
    // Rows count from 0, so the old count `before` is the row of the pattern added at the end.
    QCOMPARE(format->Patterns()->count(), before + 1);
    QCOMPARE(format->Patterns()->item(before)->text(), QStringLiteral("Vol Eff & Fuel"));
    const QByteArray patterns = PlotData("RPMPLOTS.FMT");
    // One 12-line record more, its comment on one line.
    const QList<QByteArray> records = patterns.split('\n');
    // The final newline leaves one empty piece after the split, so the lines number one less than
    // the pieces.
    QCOMPARE((records.size() - 1) % 12, 0);
    const int name = records.indexOf(QByteArray("Vol Eff & Fuel\r"));
    QVERIFY(name > 0);
    QCOMPARE(name % 12, 10);
    QVERIFY(records[name + 1].startsWith("first line"));
    QVERIFY(records[name + 1].contains("second line"));
    // Back from the save window the lists show the file's contents again;
    // build the pattern once more and close.
    format->Button(5)->click();
    for (auto [list, index] : {std::pair{0, 5}, {1, 0}, {2, 6}, {3, 6}}) {
      format->Combo(list)->setCurrentIndex(index);
      emit format->Combo(list)->activated(index);
    }
    format->Button(0)->click();
    QTRY_VERIFY(!format);
    const QList<QByteArray> lines = PlotData("RPMPLOTS.CFG").split('\n');
    QCOMPARE(lines.size(), 25);  // 24 lines and the end
    for (int i = 0; i < 9; ++i) QCOMPARE(lines[3 + i], lines[12 + i]);
    QCOMPARE(lines[3].trimmed(), QByteArray("5"));
    QCOMPARE(setting.fx->program.graphs.GraphLineCount, 2);
  }

  void theGraphWindowMayCloseWhileItsDialogsAreOpen() {
    QPointer<vm::GraphWindow> window = setting.OpenGraph();
    QVERIFY(window);
    vm::MixedFormatWindow* format = OpenFormat(window);
    QVERIFY(format);
    format->Button(5)->click();
    format->Button(7)->click();
    QVERIFY(format->findChild<vm::SavePatternWindow*>());
    window->Action("mnuFormatEditTitles")->trigger();
    // Closed with the save window open from the format window and the title action triggered too.
    // `format` is a plain pointer and must not be touched from here on; the short wait at the end
    // lets events still queued run inside this test.
    window->close();
    QTRY_VERIFY(!window);
    QTest::qWait(1);
  }

  void theLastPatternCannotBeDeleted() {
    // Removed before the graph opens, so that the pattern saved below is the only one listed.
    setting.fx->Remove("PLOTDATA/RPMPLOTS.FMT");
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    vm::MixedFormatWindow* format = OpenFormat(window);
    QVERIFY(format);
    format->Button(5)->click();
    format->Combo(0)->setCurrentIndex(1);
    emit format->Combo(0)->activated(1);
    format->Button(7)->click();
    auto* save = format->findChild<vm::SavePatternWindow*>();
    QVERIFY(save);
    QTest::keyClicks(save->NameBox(), "Only one");
    save->SaveButton()->click();
    QTRY_COMPARE(format->Patterns()->count(), 1);
    // Taken after the save and before the delete, to show that the refusal leaves the file
    // unchanged byte for byte.
    const QByteArray file = PlotData("RPMPLOTS.FMT");
    format->Button(4)->click();
    setting.fx->prompter.shown.clear();
    format->Button(3)->click();
    QCOMPARE(int(setting.fx->prompter.shown.size()), 1);
    QCOMPARE(setting.fx->prompter.shown[0].text,
             std::string("You can not delete the last graph type."));
    QCOMPARE(PlotData("RPMPLOTS.FMT"), file);
  }
};

QTEST_MAIN(MixedFormatWindowTest)
#include "mixed_format_window_test.moc"
