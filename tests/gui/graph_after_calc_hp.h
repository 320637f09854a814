#pragma once
// The graph window as a user reaches it: the main window started, "Calc HP"
// run on the shipped engine, then the results window's "Graph" button.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "started_main_window.h"

namespace vm::testing {

// Starts `main` on `program` and opens the graph; nullptr when a step fails.
inline GraphWindow* OpenGraphAfterCalcHp(ProgramState& program,
                                         std::unique_ptr<MainWindow>& main) {
  main = StartedMainWindow(program);
  if (!main) return nullptr;
  CalcHp(*main);
  ResultsWindow* results = LoadedResultsWindow();
  if (!results) return nullptr;
  QPushButton* graph = results->findChild<QPushButton*>(QStringLiteral("cmdGraph"));
  if (!graph || !graph->isEnabled()) return nullptr;
  graph->click();
  return LoadedGraphWindow();
}

// What a graph test sets up for each test function: a program folder of
// its own, a fresh graph state, and the main window once the graph opens;
// Finish closes them all.
struct GraphTestSetting {
  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<MainWindow> main;

  void Start() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = GraphState{};
  }
  GraphWindow* OpenGraph() { return OpenGraphAfterCalcHp(fx->program, main); }
  void Finish() {
    if (LoadedGraphWindow()) LoadedGraphWindow()->close();
    CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }
};

}  // namespace vm::testing
