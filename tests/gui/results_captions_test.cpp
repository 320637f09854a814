// The caption over the results: after every command of the results window
// (each window it opens, opened and given up, the test saved and saved
// again under another name, the graph and back), the top window's title and
// the name a screen reader gives it name the engine and the shown test,
// "Velmora Pro     Engine [<engine file>]      <test title>".
#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>
#include <filesystem>
#include <set>

#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

class ResultsCaptionsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<MainWindow> main;

  QString Expected() const {
    return QString::fromStdString("Velmora Pro     Engine [" +
                                  fx->program.engine.ComponentFileNames[0] + "]      " +
                                  fx->program.shell.TestTitle);
  }
  QString Spoken() const {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(main.get());
    return top ? top->text(QAccessible::Name) : QString();
  }
  // The title and the spoken name, once the program has settled after
  // `step`, name the shown test.
  void CheckCaption(const QString& step) {
    const bool settled = QTest::qWaitFor(
        [this] { return main->windowTitle() == Expected() && Spoken() == Expected(); },
        kStateWaitMs);
    QVERIFY2(settled, qPrintable(step + QStringLiteral(": \"") + main->windowTitle() +
                                 QStringLiteral("\" heard as \"") + Spoken() +
                                 QStringLiteral("\", not \"") + Expected() + QLatin1Char('"')));
  }

  // The windows shown now: the top-level ones and those inside the main
  // window.
  static std::set<QWidget*> Shown() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) shown.insert(w);
    }
    return shown;
  }

  void SaveAs(const char* name) {
    LoadedResultsWindow()->Action("mnuFileSave")->trigger();
    SaveTestWindow* window = SaveTestDataWindow();
    QVERIFY(window);
    const auto folders = window->List1()->findItems(QStringLiteral("DYNO1"), Qt::MatchExactly);
    QVERIFY(!folders.isEmpty());
    QTest::mouseClick(window->List1()->viewport(), Qt::LeftButton, {},
                      window->List1()->visualItemRect(folders.first()).center());
    window->NameBox()->clear();
    QTest::keyClicks(window->NameBox(), QString::fromLatin1(name));
    QTest::mouseClick(window->Command1(kSaveOnlyButton), Qt::LeftButton);
    QTRY_VERIFY(!SaveTestDataWindow());
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    EraseResults(fx->program.results);
    ResultsWindowHooks() = ResultsHooks();
    InstallFileDialogs(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA/DYNO1");
    main = StartedMainWindow(fx->program);
    QVERIFY(main);
  }
  void cleanup() {
    if (LoadedGraphWindow()) LoadedGraphWindow()->close();
    CloseSaveTestWindow();
    CloseResultsWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    fx.reset();
  }

  void everyCommandOfTheResultsWindowLeavesTheCaptionNamingTheShownTest() {
    CalcHp(*main);
    QVERIFY(LoadedResultsWindow());
    CheckCaption(QStringLiteral("Calc HP"));
    if (QTest::currentTestFailed()) return;
    // The run's own save into the history log leaves the results in front
    // when the main window comes to the front again (a tip closing).
    main->ActivateMain();
    CheckCaption(QStringLiteral("the main window in front again"));
    if (QTest::currentTestFailed()) return;

    SaveAs("T1");
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [ DYNO1\\T1 ]"));
    CheckCaption(QStringLiteral("Save Only"));
    if (QTest::currentTestFailed()) return;
    SaveAs("T2");
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [ DYNO1\\T2 ]"));
    CheckCaption(QStringLiteral("Save Only under another name"));
    if (QTest::currentTestFailed()) return;

    // Each window a command opens, opened and given up as it came.
    for (const char* command :
         {"mnuFileSave", "mnuEditFiles", "mnuFilePickfromList", "mnuEditCommonList",
          "mnuRetrieveFile", "mnuRetrieveChain", "mnuHistory", "mnuFileSend", "mnuSaveASCII",
          "mnuPrintResults", "mnuGraph"}) {
      const QString step = QString::fromLatin1(command);
      ResultsWindow* results = LoadedResultsWindow();
      QVERIFY2(results, qPrintable(step));
      const std::set<QWidget*> before = Shown();
      results->Action(command)->trigger();
      QPointer<QWidget> opened;
      if (std::string_view(command) == "mnuGraph") {
        opened = LoadedGraphWindow();
      } else {
        for (QWidget* w : Shown()) {
          if (!before.count(w)) opened = w;
        }
      }
      QVERIFY2(opened, qPrintable(step + QStringLiteral(" opened a window")));
      opened->close();
      QTRY_VERIFY2(!opened || !opened->isVisible(), qPrintable(step));
      CheckCaption(step + QStringLiteral(" given up"));
      if (QTest::currentTestFailed()) return;
    }
  }
};

QTEST_MAIN(ResultsCaptionsTest)
#include "results_captions_test.moc"
