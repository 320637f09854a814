// Every road through the lists of the program's windows, walked as a user
// walks it: each window opened from the main, results or graph window's
// menus and buttons, each window opened from the buttons and menus of
// those, and so on down, and in each of them (and in those three) every
// list and table an item of which is clicked, double clicked and given
// Enter, each question the road asks answered each way in the program's
// real question boxes. No road may end the program: a window deleted under
// its own handler is a crash here, and under the sanitizer a report.
#include "road_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "accessible_presses.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "filelib/file_dialogs.h"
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
#include "support/kept_folder.h"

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

// How many commands down from a base window the walk goes: the examples
// window an editor's library browser opens is three down from the main
// window.
constexpr int kLevels = 3;

// Where a window is reached: from `base`, each of `commands` carried out in
// the window the one before opened (the first in the base), opening the
// window of the same place in `windows`; a window named by no name is the
// base again, the window the command was carried out in closed by it. No
// command: the base itself.
struct Place {
  Base base;
  QStringList commands;
  QStringList windows;

  // The window, the window the road starts from and the commands that open
  // it there.
  QString Opening() const {
    const QString from = QString::fromLatin1(BaseName(base));
    if (commands.isEmpty()) return from;
    const QString road = from + QStringLiteral(" > ") + commands.join(QStringLiteral(" > "));
    return windows.back().isEmpty() ? road : windows.back() + QStringLiteral(" from ") + road;
  }
  Place Then(const QString& command, const QString& window) const {
    Place next = *this;
    next.commands << command;
    next.windows << window;
    return next;
  }
};

// The states a user sets a base window to by a road that comes back to it,
// which turn on commands the base does not offer as it opens: the graph
// window offers its RPM chooser once a cycle graph (one plotted against
// crank degrees) is chosen in its plot-type window and that window's OK
// has brought the graph back. With the Last test overlaid as well, both of
// the chooser's lists take a choice. The commands a state turns on are
// walked from it, each after the road that sets it.
const Place kSetStates[] = {
    {Base::Graph,
     {"mnuCyclePlot", "Command1_0", "mnuCompareLastPerformance"},
     {"frmPlotType", "", ""}},
};

// One road: the `list`-th list of the window at `place`, and what is done
// to its item.
struct Road {
  Place place;
  int list;
  ItemAct act;

  QString Name() const {
    return QStringLiteral("%1 list %2: %3")
        .arg(place.Opening())
        .arg(list)
        .arg(QLatin1String(vm::testing::ItemActName(act)));
  }
};

// The part of the walk one test process walks: the roads from the `bases`
// windows, and of a base's own commands those whose place in its list
// counts to `part` going round `parts` (the base's own lists go with the
// first part). The walk is long: its parts run side by side.
struct Part {
  std::vector<Base> bases{Base::Main, Base::Results, Base::Graph};
  int part = 1;
  int parts = 1;

  bool Whole() const { return bases.size() == 3; }
  bool TakesCommand(int index) const { return index % parts == part - 1; }
};

// The part named by `text`: a base window ("main", "results" or "graph"),
// and a part of its roads ("main:2/4"); nothing names the whole walk.
std::optional<Part> ReadPart(const QString& text) {
  Part part;
  if (text.isEmpty()) return part;
  const QStringList halves = text.split(QLatin1Char(':'));
  const QString base = halves.front();
  if (base == QLatin1String("main")) {
    part.bases = {Base::Main};
  } else if (base == QLatin1String("results")) {
    part.bases = {Base::Results};
  } else if (base == QLatin1String("graph")) {
    part.bases = {Base::Graph};
  } else {
    return std::nullopt;
  }
  if (halves.size() == 1) return part;
  const QStringList counts = halves.back().split(QLatin1Char('/'));
  bool read = halves.size() == 2 && counts.size() == 2;
  if (read) part.part = counts.front().toInt(&read);
  if (read) part.parts = counts.back().toInt(&read);
  if (!read || part.part < 1 || part.part > part.parts) return std::nullopt;
  return part;
}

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
  Part part;
  // The program folder as the walk began.
  std::unique_ptr<vm::testing::KeptFolder> kept;
  // The windows found, and the roads through their lists.
  std::set<QString> seen;
  std::vector<Road> roads;
  // The commands of each base window that are off as it opens.
  std::map<Base, QStringList> off;
  // The commands that showed a kind of modal window (a question, a file
  // dialog, a modal window of the program) no command before them showed,
  // and the windows they are carried out in.
  std::vector<std::pair<Place, QString>> modalCommands;

  // The program folder put back as the walk began, before each road: a
  // road that deletes, moves or writes a file (a test, an engine, the
  // settings) leaves the next one the same lists and the same start.
  void PutFilesBack() { kept->PutBack(); }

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
    fx->program.graphs = vm::GraphState{};
  }

  vm::MainWindow* Main() {
    if (main && main->isVisible()) return main.get();
    CloseEverything();
    // The windows the program installs as it starts: the main window
    // enables its open, save and component commands by them.
    vm::InstallFileDialogs(fx->program);
    vm::InstallSpecEditors(fx->program);
    // Holding the activation, as after the user's first click on it: an
    // activation still on its way to it would take it from the window the
    // road's first command opens, which closes on that.
    main = vm::testing::ActiveMainWindow(fx->program);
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

  // The graph window as it opens from the results window, for each road
  // and each of its own commands: one carried out before may have left
  // another kind of graph chosen, and with it other commands offered (a
  // cycle graph offers the RPM chooser), so that what a road finds would
  // hang on the road walked before it. Opening it costs no calculation.
  vm::GraphWindow* Graph() {
    vm::ResultsWindow* results = Results();
    if (!results) return nullptr;
    if (vm::GraphWindow* graph = vm::LoadedGraphWindow()) {
      graph->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A cycle graph chosen on an earlier road would ask for an RPM first.
    fx->program.graphs = vm::GraphState{};
    vm::testing::FromEventLoop([results] { results->Action("mnuGraph")->trigger(); });
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    // Holding the activation, as the main window does before a road: one
    // still on its way would take it from the window the road's first
    // command opens, which closes on that.
    if (!graph || !vm::testing::WaitActive(graph->window())) return nullptr;
    return graph;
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
  // to start again. The answers stop with it.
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

  // Carries out `command` in `from` and returns the window named `name`
  // that it shows, or null; with no name, `base` once the command has
  // closed `from` (or was the base's own) and the base has the activation
  // back, as the user sees it before the next command there.
  QWidget* OpenFrom(QWidget* from, const QString& command, const QString& name, QWidget* base) {
    const QList<QWidget*> before = vm::testing::ShownWindows();
    const QPointer<QWidget> window(from);
    vm::testing::FromEventLoop([window, command] {
      if (window) vm::testing::RunCommand(window, command);
    });
    if (name.isEmpty()) {
      const QPointer<QWidget> back(base);
      if (!back || !back->isVisible() || (window && window != back && window->isVisible()))
        return nullptr;
      return vm::testing::WaitActive(back->window()) ? back.data() : nullptr;
    }
    QWidget* found = nullptr;
    for (QWidget* w : vm::testing::ShownWindows()) {
      if (w->objectName() != name) continue;
      // One it showed is taken before one that was up already.
      if (!before.contains(w)) return w;
      if (!found) found = w;
    }
    return found;
  }

  // Opens the window at `place` as the user does, each command in turn.
  QWidget* OpenPlace(const Place& place) {
    for (int attempt = 0;; ++attempt) {
      const QPointer<QWidget> base(BaseWindow(place.base));
      QWidget* window = base;
      for (qsizetype step = 0; window && step < place.commands.size(); ++step) {
        window = OpenFrom(window, place.commands[step], place.windows[step], base);
        // Which step did not open its window, and what was on the screen
        // instead, for the failure it leads to.
        if (!window) {
          QStringList shown;
          for (QWidget* w : vm::testing::ShownWindows()) shown << w->objectName();
          qWarning("%s: %s opened no %s (shown: %s; active: %s)", qPrintable(place.Opening()),
                   qPrintable(place.commands[step]),
                   qPrintable(place.windows[step].isEmpty() ? QStringLiteral("way back")
                                                            : place.windows[step]),
                   qPrintable(shown.join(QLatin1Char(' '))),
                   vm::testing::ActiveWindowName().constData());
        }
      }
      if (window || attempt > 1 || place.commands.isEmpty()) return window;
      // The base window as an earlier road left it may not offer the
      // first command, and on a loaded desktop (the sanitized build) a
      // window a step opened can close at once on a focus change the
      // window manager makes late: the program started afresh, at most
      // twice. Closing stopped the answers, which the opening's questions
      // need again.
      CloseRoadWindows();
      CloseEverything();
      answers.Start({});
    }
  }

  // How far a walk got.
  enum class Reached { Item, Window, Nothing };

  // Walks `road` once with `script` for its questions; short of the item
  // when the road's window, or its list or item, is not there.
  Reached Walk(const Road& road, const std::vector<int>& script) {
    PutFilesBack();
    answers.Start({});
    QWidget* window = OpenPlace(road.place);
    if (!window) {
      answers.Stop();
      CloseRoadWindows();
      return Reached::Nothing;
    }
    const QList<QAbstractItemView*> lists = vm::testing::ReachableLists(window);
    QAbstractItemView* view = road.list < lists.size() ? lists[road.list] : nullptr;
    const QModelIndex item = view ? vm::testing::RoadItem(view) : QModelIndex();
    if (!item.isValid()) {
      answers.Stop();
      CloseRoadWindows();
      return Reached::Window;
    }
    // The script answers the road's own questions, not those of its opening.
    answers.Start(script);
    const QPointer<QAbstractItemView> list(view);
    vm::testing::FromEventLoop([list, item, act = road.act] {
      if (list) vm::testing::ActOnItem(list, item, act);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    answers.Stop();
    return Reached::Item;
  }

  // While `modal` is up, every command of every other window of the program
  // pressed through the accessibility interface,
  // which ignores modality, as a screen reader or voice control presses it:
  // none may take away a window the modal belongs to (its caller reads it
  // once the modal's loop has ended). The windows that went are named in
  // `lost`.
  void PressAround(QWidget* modal, QStringList& lost, int& pressed) {
    const QPointer<QWidget> shown(modal);
    const QString modalName = modal->objectName();
    QList<QPointer<QWidget>> owners;
    for (QWidget* w = modal->parentWidget(); w; w = w->parentWidget()) {
      if (w->isWindow()) owners << w;
    }
    // Once the modal has gone (another command closed it), its windows may.
    const auto check = [&](const QString& after) {
      if (!shown) return false;
      for (const QPointer<QWidget>& owner : owners) {
        if (!owner || !owner->isVisible())
          lost << QStringLiteral("a window of %1 after %2").arg(modalName, after);
      }
      return shown && std::all_of(owners.begin(), owners.end(),
                                  [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
    };
    // A command pressed may take windows and commands with it.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : vm::testing::ShownWindows()) {
      if (window != modal && !modal->isAncestorOf(window)) windows << window;
    }
    for (const QPointer<QWidget>& window : windows) {
      if (!window) continue;
      for (const QPointer<QObject>& command : vm::testing::PressableCommands(window)) {
        if (!command) continue;
        const QString name = command->objectName();
        if (!vm::testing::PressAccessible(command)) continue;
        ++pressed;
        // A deletion asked for goes through here, as a turn of the loop does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!check(name) || !window) break;
      }
      if (!shown) return;
    }
    // A button pressed this way clicks a moment later.
    QTest::qWait(150);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    check(QStringLiteral("the buttons' clicks"));
  }

  void AddLists(const Place& place, QWidget* window) {
    const auto count = vm::testing::ReachableLists(window).size();
    for (int list = 0; list < count; ++list) {
      for (ItemAct act : {ItemAct::Click, ItemAct::DoubleClick, ItemAct::Enter})
        roads.push_back({place, list, act});
    }
  }

  // The windows each command of the window at `place` opens that were not
  // found before (of its commands those `only` names, when it names them):
  // their roads, and their places for the next level down. A base window's
  // commands that are off as it opens are kept in `off`.
  void FindRoads(const Place& place, std::vector<Place>& found, const QStringList* only = nullptr) {
    PutFilesBack();
    // The commands of a window as it opens: not those of a notice or a
    // state an earlier command left behind in a base window.
    if (place.commands.isEmpty()) CloseEverything();
    answers.Start({});
    QStringList commands;
    if (QWidget* window = OpenPlace(place))
      commands = vm::testing::WindowCommands(window, kLeftOut);
    answers.Stop();
    CloseRoadWindows();
    for (int index = 0; index < commands.size(); ++index) {
      const QString& command = commands[index];
      if (place.commands.isEmpty() && !part.TakesCommand(index)) continue;
      if (only && !only->contains(command)) continue;
      // Named as it goes: a road that ends the program is the last one named.
      answers.road = place.Opening() + QStringLiteral(" > ") + command;
      qInfo("%s", qPrintable(answers.road));
      PutFilesBack();
      // Each of the main window's commands meets it as it starts: one that
      // runs but leaves it otherwise (the past tests shown over its panel)
      // would hide the window the next one opens. Starting it costs no
      // calculation, as starting the results or graph window would.
      if (place.commands.isEmpty() && place.base == Base::Main) CloseEverything();
      // A tip the walk turned back on may come up as the windows open.
      answers.Start({});
      QList<QWidget*> before;
      qsizetype kindsBefore = 0;
      bool ran = false;
      // A base window an earlier command left otherwise (results shown
      // over the main window's panel, its commands behind them) is started
      // afresh for the command.
      for (int attempt = 0; attempt < 2 && !ran; ++attempt) {
        if (attempt > 0) {
          if (!place.commands.isEmpty()) break;
          CloseRoadWindows();
          CloseEverything();
          answers.Start({});
        }
        QWidget* from = OpenPlace(place);
        if (!from) break;
        before = vm::testing::ShownWindows();
        kindsBefore = answers.ModalKinds().size();
        vm::testing::FromEventLoop([from = QPointer<QWidget>(from), command, &ran] {
          if (from) ran = vm::testing::RunCommand(from, command);
        });
      }
      answers.Stop();
      if (ran && answers.ModalKinds().size() > kindsBefore)
        modalCommands.push_back({place, command});
      // A command not there, or off, as the window opens opens nothing; a
      // window that does not open again this way (its roads fail) neither.
      if (!ran) {
        if (place.commands.isEmpty()) off[place.base] << command;
        CloseRoadWindows();
        continue;
      }
      for (QWidget* w : vm::testing::ShownWindows()) {
        if (before.contains(w) || IsBase(w) || w->objectName().isEmpty()) continue;
        // A window shown in several ways (the saved tests' browser, which
        // edits the common list or retrieves a test) is walked in each.
        if (!seen.insert(w->objectName() + QStringLiteral(" ") + w->windowTitle()).second) continue;
        qInfo("  opens %s", qPrintable(w->objectName()));
        const Place next = place.Then(command, w->objectName());
        AddLists(next, w);
        found.push_back(next);
      }
      CloseRoadWindows();
    }
  }

 private slots:
  void initTestCase() {
    const std::optional<Part> chosen = ReadPart(qEnvironmentVariable("VELMORA_ROAD_WALK_PART"));
    QVERIFY2(chosen,
             "VELMORA_ROAD_WALK_PART names a base window (main, results or graph), "
             "and may name a part of its roads after it (main:2/4)");
    part = *chosen;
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
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    const vm::TestLocation test{vm::TestPlace::Library, "D", "R1"};
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "D");
    QVERIFY(vm::SaveTestResults(ctx, test, "a test to walk to"));
    vm::AppendCommonEntry(test, 2500, "12/31/2026", true, ctx.folder);
    // The Last test the graph window overlays, its RPMs a list of the RPM
    // chooser; only where the graph's roads are walked, the other windows'
    // lists of tests left as they were.
    if (std::find(part.bases.begin(), part.bases.end(), Base::Graph) != part.bases.end()) {
      QVERIFY(vm::SaveTestResults(ctx, {vm::TestPlace::Library, "", "LAST"}, "the last test"));
    }
    kept = std::make_unique<vm::testing::KeptFolder>(
        fx->Path(), fx->Path().parent_path() / (fx->Path().filename().string() + "-kept"));
    // Level by level, so that a window is walked from the nearest window
    // that opens it.
    std::vector<Place> level;
    for (Base base : part.bases) {
      QWidget* window = BaseWindow(base);
      QVERIFY2(window, BaseName(base));
      seen.insert(window->objectName() + QStringLiteral(" ") + window->windowTitle());
      if (part.part == 1) AddLists({base, {}, {}}, window);
      level.push_back({base, {}, {}});
    }
    for (int down = 0; down < kLevels && !level.empty(); ++down) {
      std::vector<Place> next;
      for (const Place& place : level) {
        FindRoads(place, next);
        if (QTest::currentTestFailed()) return;
      }
      // The commands off in a base as it opens, from each state the user
      // sets it to that turns them on; the windows they open go down from
      // there as those of the base's own commands do.
      for (const Place& state : kSetStates) {
        if (down > 0 || part.part != 1 ||
            std::find(part.bases.begin(), part.bases.end(), state.base) == part.bases.end())
          continue;
        const std::size_t before = next.size();
        FindRoads(state, next, &off[state.base]);
        if (QTest::currentTestFailed()) return;
        // The state's road is still there and turns on a window's command.
        QVERIFY2(next.size() > before, qPrintable(state.Opening() + " opens no window"));
      }
      level = std::move(next);
    }
    qInfo("%zu windows found, %zu roads", seen.size(), roads.size());
    QVERIFY(!roads.empty());
    // Among them, with all the results window's commands, the saved tests'
    // browser its File menu opens, where a double click on a test asks its
    // questions; on the whole walk, windows opened only from other windows'
    // buttons as well.
    const bool allOfResults = part.parts == 1 && std::find(part.bases.begin(), part.bases.end(),
                                                           Base::Results) != part.bases.end();
    if (allOfResults) {
      QVERIFY(std::any_of(roads.begin(), roads.end(), [](const Road& road) {
        return road.place.commands == QStringList{"mnuRetrieveFile"};
      }));
    }
    if (part.Whole()) {
      QVERIFY(std::any_of(roads.begin(), roads.end(),
                          [](const Road& road) { return road.place.commands.size() > 1; }));
    }
  }
  void cleanupTestCase() {
    CloseEverything();
    kept.reset();
    fx.reset();
  }

  // Each command that shows a kind of modal window, carried out again: while
  // the modal is up, the other windows' commands are pressed through the
  // accessibility interface (PressAround), then the modal is answered as
  // the walk answers it. The program goes on, with the modal's windows.
  void noWindowGoesUnderItsModal() {
    // Deletion, not activation: the desktop lane's walk would add only time.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      QSKIP("The presses around the modal windows are made on the offscreen lane.");
    QStringList lost;
    int pressed = 0;
    for (const auto& [place, command] : modalCommands) {
      answers.road = place.Opening() + QStringLiteral(" > ") + command;
      qInfo("around the modal of %s", qPrintable(answers.road));
      PutFilesBack();
      answers.Start({});
      const QPointer<QWidget> from(OpenPlace(place));
      if (!from) {
        answers.Stop();
        CloseRoadWindows();
        continue;
      }
      answers.aroundModal = [&](QWidget* modal) { PressAround(modal, lost, pressed); };
      vm::testing::FromEventLoop([from, command = command] {
        if (from) vm::testing::RunCommand(from, command);
      });
      answers.aroundModal = nullptr;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      answers.Stop();
      QVERIFY2(main && main->isVisible(), qPrintable(answers.road));
      CloseRoadWindows();
    }
    qInfo("%zu commands showing a modal, %d commands pressed around them", modalCommands.size(),
          pressed);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
  }

  // Each window's roads a row of its own, named by the window: a failing
  // window is named, and one window's roads can be walked alone.
  void everyListOfEveryWindow_data() {
    QTest::addColumn<QString>("window");
    QStringList windows;
    for (const Road& road : roads) {
      if (!windows.contains(road.place.Opening())) windows << road.place.Opening();
    }
    for (const QString& window : windows) QTest::newRow(qPrintable(window)) << window;
  }
  void everyListOfEveryWindow() {
    QFETCH(QString, window);
    int walks = 0;
    int questions = 0;
    int unreached = 0;
    for (const Road& road : roads) {
      if (road.place.Opening() != window) continue;
      std::vector<std::vector<int>> scripts{{}};
      for (int n = 0; n < kWalksPerRoad && !scripts.empty(); ++n) {
        const std::vector<int> script = scripts.back();
        scripts.pop_back();
        answers.road = road.Name() + QStringLiteral(", answers ") + ScriptText(script);
        qInfo("%s", qPrintable(answers.road));
        const Reached reached = Walk(road, script);
        // A window found by opening it this way that does not open so
        // again is named, and fails the window's row.
        if (reached == Reached::Nothing) {
          qWarning("not reached again: %s", qPrintable(road.Name()));
          ++unreached;
        }
        if (reached != Reached::Item) break;
        ++walks;
        questions += static_cast<int>(answers.Questions().size());
        for (auto& other : vm::testing::OtherAnswers(script, answers.Questions(), answers.Given()))
          scripts.push_back(std::move(other));
        // The program is still there, and its main window with it.
        QVERIFY2(main && main->isVisible(), qPrintable(road.Name()));
        CloseRoadWindows();
      }
    }
    qInfo("%d walks, %d questions answered, %d roads not reached again", walks, questions,
          unreached);
    // A window found but not opened again the way it was found would have
    // its lists left unwalked: its road is missing a step the user takes.
    QVERIFY2(unreached == 0, qPrintable(window + QStringLiteral(": roads not reached again")));
  }
};

QTEST_MAIN(RoadWalkTest)
#include "road_walk_test.moc"
