// Every road through the lists of the program's windows, walked as a user
// walks it: each window opened from the main, results or graph window's
// menus and buttons, and in it (and in those three) every list and table
// an item of which is clicked, double clicked and given Enter, each
// question the road asks answered each way in the program's real question
// boxes. No road may end the program: a window deleted under its own
// handler is a crash here, and under the sanitizer a report.
#include "road_walk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <set>

#include "app/form_registry.h"
#include "app/main_window.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "platform/program_folder.h"
#include "platform/qt_prompter.h"
#include "results/calc_commands.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ItemAct;
using vm::testing::ProgramFolderFixture;
using vm::testing::RoadAnswers;

namespace {

// The windows the roads start from.
enum class Base { Main, Results, Graph };

const char* BaseName(Base base) {
  switch (base) {
    case Base::Main:
      return "main window";
    case Base::Results:
      return "results window";
    case Base::Graph:
      return "graph window";
  }
  return "";
}

// Commands a walk leaves alone: leaving the program, the calculation that
// makes the results window the walk starts from, going back from the
// windows it starts from, and the documents and web pages other programs
// show. Printing is left alone by its name.
const QStringList kLeftOut = {
    "mnuFilExit",           "mnuCalc",   "cmdRun",          "mnuDisplayUsersManual",
    "mnuDisplaySupplement", "mnuReadme", "mnuReadmeDocOld", "mnuWeb",
    "mnuOtherProducts",     "mnuClose",  "mnuBackSave",     "mnuBack",
    "mnuPlotFileExit"};

// One road: from `base`, the window that `command` opens (the base itself
// when none), its `list`-th list, and what is done to its item.
struct Road {
  Base base;
  QString command;
  QString window;
  int list;
  ItemAct act;

  // The window and the command that opens it.
  QString Opening() const { return window + QStringLiteral(" from ") + command; }

  QString Name() const {
    return QStringLiteral("%1 > %2 > %3 list %4: %5")
        .arg(QLatin1String(BaseName(base)), command.isEmpty() ? QStringLiteral("-") : command,
             window)
        .arg(list)
        .arg(QLatin1String(vm::testing::ItemActName(act)));
  }
};

// The answers a walk gives, as button numbers, for the road's name.
QString ScriptText(const std::vector<int>& script) {
  QStringList ways;
  for (int way : script) ways << QString::number(way + 1);
  return ways.isEmpty() ? QStringLiteral("first buttons") : ways.join(QLatin1Char(' '));
}

// The roads of one question each way are few; a road asking more than this
// many questions is walked this many times, its first questions each way.
constexpr int kWalksPerRoad = 8;

}  // namespace

class RoadWalkTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  std::unique_ptr<vm::QtPrompter> boxes;
  RoadAnswers answers;
  std::filesystem::path saved;
  // The windows found, and the roads through their lists.
  std::set<QString> seen;
  std::vector<Road> roads;

  // The program folder's tests and plot data as the walk began, put back
  // before each road: a road that deletes or moves a test leaves the next
  // one the same lists.
  void PutFilesBack() {
    for (const char* folder : {"SAVEDDTA", "PLOTDATA"}) {
      std::filesystem::remove_all(fx->Path() / folder);
      std::filesystem::copy(saved / folder, fx->Path() / folder,
                            std::filesystem::copy_options::recursive);
    }
  }

  // Every window gone, and the program's state as at a fresh start.
  void CloseEverything() {
    vm::SetPrompter(&fx->prompter);
    delete vm::LoadedHistoryWindow();
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    vm::UnloadForms();
    QList<QPointer<QWidget>> shown;
    for (QWidget* w : vm::testing::ShownWindows()) shown << w;
    for (const QPointer<QWidget>& w : shown) {
      if (w && w != main.get()) w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    boxes.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx->ResetState();
    vm::Graphs() = vm::GraphState{};
  }

  vm::MainWindow* Main() {
    if (main && main->isVisible()) return main.get();
    CloseEverything();
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return nullptr;
    boxes = std::make_unique<vm::QtPrompter>(main.get());
    vm::SetPrompter(boxes.get());
    return main.get();
  }

  vm::ResultsWindow* Results() {
    vm::MainWindow* shell = Main();
    if (!shell) return nullptr;
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (results && results->isVisible()) return results;
    vm::CalcHp(*shell);
    return vm::LoadedResultsWindow();
  }

  vm::GraphWindow* Graph() {
    vm::ResultsWindow* results = Results();
    if (!results) return nullptr;
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    if (graph && graph->isVisible()) return graph;
    // A cycle graph chosen on an earlier road would ask for an RPM first.
    vm::Graphs() = vm::GraphState{};
    vm::testing::FromEventLoop([results] { results->Action("mnuGraph")->trigger(); });
    return vm::LoadedGraphWindow();
  }

  QWidget* BaseWindow(Base base) {
    switch (base) {
      case Base::Main:
        return Main();
      case Base::Results:
        return Results();
      case Base::Graph:
        return Graph();
    }
    return nullptr;
  }

  bool IsBase(const QWidget* w) const {
    return w == main.get() || w == vm::LoadedResultsWindow() || w == vm::LoadedGraphWindow();
  }

  // Closes what a road opened, the questions a close asks answered by
  // their first button; what will not close takes the program down with it,
  // to start again.
  void CloseRoadWindows() {
    answers.Start({});
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (int round = 0; round < 3; ++round) {
      // Held by guarded pointers: closing one window may take others with it.
      QList<QPointer<QWidget>> opened;
      for (QWidget* w : vm::testing::ShownWindows()) {
        if (!IsBase(w)) opened << w;
      }
      for (const QPointer<QWidget>& w : opened) {
        vm::testing::FromEventLoop([w] {
          if (w) w->close();
        });
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    answers.Stop();
    for (QWidget* w : vm::testing::ShownWindows()) {
      if (!IsBase(w)) return CloseEverything();
    }
  }

  // Carries out `command` of `base` and returns the shown window named
  // `name` (the base itself when there is no command).
  QWidget* OpenRoadWindow(Base base, const QString& command, const QString& name) {
    QPointer<QWidget> from = BaseWindow(base);
    if (!from || command.isEmpty()) return from;
    vm::testing::FromEventLoop([from, command] {
      if (from) vm::testing::RunCommand(from, command);
    });
    return vm::testing::ShownWindow(name.toLatin1().constData());
  }

  // Walks `road` once with `script` for its questions; false when the
  // road's list or item is not there.
  bool Walk(const Road& road, const std::vector<int>& script) {
    PutFilesBack();
    answers.Start({});
    QWidget* window = OpenRoadWindow(road.base, road.command, road.window);
    if (!window) {
      answers.Stop();
      return false;
    }
    const QList<QAbstractItemView*> lists = vm::testing::ReachableLists(window);
    QAbstractItemView* view = road.list < lists.size() ? lists[road.list] : nullptr;
    const QModelIndex item = view ? vm::testing::RoadItem(view) : QModelIndex();
    if (!item.isValid()) {
      answers.Stop();
      CloseRoadWindows();
      return false;
    }
    // The script answers the road's own questions, not those of its opening.
    answers.Start(script);
    const QPointer<QAbstractItemView> list(view);
    vm::testing::FromEventLoop([list, item, act = road.act] {
      if (list) vm::testing::ActOnItem(list, item, act);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    answers.Stop();
    return true;
  }

  // The windows each command of `base` opens that hold a list, each walked
  // from the first command that opens it.
  void FindRoads(Base base, std::set<QString>& seen, std::vector<Road>& roads) {
    answers.Start({});
    QWidget* from = BaseWindow(base);
    QVERIFY2(from, BaseName(base));
    const auto addLists = [&roads, base](const QString& command, QWidget* window) {
      const auto count = vm::testing::ReachableLists(window).size();
      for (int list = 0; list < count; ++list) {
        for (ItemAct act : {ItemAct::Click, ItemAct::DoubleClick, ItemAct::Enter})
          roads.push_back({base, command, window->objectName(), list, act});
      }
    };
    seen.insert(from->objectName());
    addLists(QString(), from);
    for (const QString& command : vm::testing::WindowCommands(from, kLeftOut)) {
      // Named as it goes: a road that ends the program is the last one named.
      qInfo("%s > %s", BaseName(base), qPrintable(command));
      PutFilesBack();
      // A tip the walk turned back on may come up as the windows open.
      answers.Start({});
      from = BaseWindow(base);
      QVERIFY2(from, BaseName(base));
      const QList<QWidget*> before = vm::testing::ShownWindows();
      vm::testing::FromEventLoop([from = QPointer<QWidget>(from), command] {
        if (from) vm::testing::RunCommand(from, command);
      });
      answers.Stop();
      for (QWidget* w : vm::testing::ShownWindows()) {
        if (before.contains(w) || IsBase(w) || w->objectName().isEmpty()) continue;
        // A window shown in several ways (the saved tests' browser, which
        // edits the common list or retrieves a test) is walked in each.
        if (seen.insert(w->objectName() + QStringLiteral(" ") + w->windowTitle()).second)
          addLists(command, w);
      }
      CloseRoadWindows();
    }
  }

 private slots:
  void initTestCase() {
    fx = std::make_unique<ProgramFolderFixture>();
    answers.walkModal = [](QWidget* modal) {
      qInfo("  in %s", qPrintable(modal->objectName()));
      const QPointer<QWidget> shown(modal);
      for (ItemAct act : {ItemAct::Click, ItemAct::DoubleClick, ItemAct::Enter}) {
        if (!shown) return;
        for (const QPointer<QAbstractItemView> view : vm::testing::ReachableLists(shown)) {
          if (!view) continue;
          const QModelIndex item = vm::testing::RoadItem(view);
          if (item.isValid()) vm::testing::ActOnItem(view, item, act);
          if (!shown) return;
        }
      }
    };
    // A saved test in a folder of its own, named on the common list.
    QVERIFY(Results());
    const vm::TestLocation test{vm::TestPlace::Library, "D", "R1"};
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "D");
    QVERIFY(vm::SaveTestResults(vm::ProgramResultsContext(fx->program), test, "a test to walk to"));
    vm::AppendCommonEntry(test, 2500, "12/31/2026", true);
    saved = fx->Path().parent_path() / (fx->Path().filename().string() + "-walked");
    std::filesystem::remove_all(saved);
    std::filesystem::create_directories(saved);
    for (const char* folder : {"SAVEDDTA", "PLOTDATA"}) {
      std::filesystem::copy(fx->Path() / folder, saved / folder,
                            std::filesystem::copy_options::recursive);
    }
    for (Base base : {Base::Main, Base::Results, Base::Graph}) {
      FindRoads(base, seen, roads);
      if (QTest::currentTestFailed()) return;
    }
    // Among them the saved tests' browser the results window's File menu
    // opens, where a double click on a test asks its questions.
    QVERIFY(std::any_of(roads.begin(), roads.end(),
                        [](const Road& road) { return road.command == "mnuRetrieveFile"; }));
  }
  void cleanupTestCase() {
    CloseEverything();
    std::filesystem::remove_all(saved);
    fx.reset();
  }

  // Each window's roads a row of its own, named by the window: a failing
  // window is named, and one window's roads can be walked alone.
  void everyListOfEveryWindow_data() {
    QTest::addColumn<QString>("window");
    QStringList windows;
    for (const Road& road : roads) {
      if (!windows.contains(road.Opening())) windows << road.Opening();
    }
    for (const QString& window : windows) QTest::newRow(qPrintable(window)) << window;
  }
  void everyListOfEveryWindow() {
    QFETCH(QString, window);
    int walks = 0;
    int questions = 0;
    for (const Road& road : roads) {
      if (road.Opening() != window) continue;
      std::vector<std::vector<int>> scripts{{}};
      for (int n = 0; n < kWalksPerRoad && !scripts.empty(); ++n) {
        const std::vector<int> script = scripts.back();
        scripts.pop_back();
        qInfo("%s, answers %s", qPrintable(road.Name()), qPrintable(ScriptText(script)));
        if (!Walk(road, script)) break;
        ++walks;
        questions += static_cast<int>(answers.Questions().size());
        for (auto& other : vm::testing::OtherAnswers(script, answers.Questions(), answers.Given()))
          scripts.push_back(std::move(other));
        // The program is still there, and its main window with it.
        QVERIFY2(main && main->isVisible(), qPrintable(road.Name()));
        CloseRoadWindows();
      }
    }
    qInfo("%d walks, %d questions answered", walks, questions);
  }
};

QTEST_MAIN(RoadWalkTest)
#include "road_walk_test.moc"
