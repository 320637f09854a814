#pragma once
// The history window: the log of the last runs as a grid, in which the
// user edits titles, graph titles and cycle-graph RPMs, marks entries for
// graphing and keeping, retrieves an entry's test into the results window,
// clears and prints the log. Opened from the results window it retrieves;
// opened to pick the tests the graphs overlay it offers the graph commands.
#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

#include "graphs/graph_state.h"
#include "graphs/history_overlay.h"
#include "results/history_grid.h"
#include "results/results_context.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTableWidget;

namespace vm {

class HistoryWindow : public QWidget {
  Q_OBJECT
 public:
  HistoryWindow(const ResultsContext& context, GraphState& graphs, bool pickMode,
                QWidget* parent = nullptr);

  bool PickMode() const { return pickMode_; }
  QTableWidget* Grid1() const { return grid_; }
  QLabel* Label1() const { return hint_; }
  QAction* Action(const char* name) const;
  QMenu* Menu(const char* name) const;

  // The grid is filled from the index again.
  void FillGrid();
  // Runs after the window has closed with the graphs' choices changed: an
  // entry marked or unmarked for graphing, a graph title or cycle RPM
  // edited, or one of the graph commands chosen.
  void SetGraphsChanged(std::function<void()> changed) { graphsChanged_ = std::move(changed); }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QAction* Command(QMenu* menu, const char* name, const QString& caption);
  QMenu* SubMenu(const char* name, const QString& caption);
  void BuildMenus();
  void FitColumns();
  // Marks the figures drawn from points the run found not physical.
  void MarkNotPhysicalPeaks();
  // Names the columns and the mark cells for a screen reader.
  void NameColumnsAndMarks();
  // Tells a screen reader that the cell at `row`, `column` now reads anew.
  void AnnounceCell(int row, int column);
  void ClickCell(int row, int column);
  void Retrieve(int row);
  void ClearLog();
  void PrintLog();
  // Leaves for the graph screen, which then overlays as `overlay` says.
  void LeaveForGraphs(HistoryOverlay overlay);
  void PlaceOverMainWindow();
  bool GraphChoicesChanged() const;

  ResultsContext ctx_;
  GraphState& graphs_;
  bool pickMode_;
  // What the graphs showed from the log when the window opened.
  std::array<int, kHistorySize> graphFlags_;
  std::array<std::string, kHistorySize> graphTitles_;
  std::array<std::string, kHistorySize> cycleRpms_;
  bool overlayChosen_ = false;
  std::function<void()> graphsChanged_;
  QMenuBar* menuBar_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* hint_ = nullptr;
  HistoryGridTexts shown_;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
};

// Opens the history window: from the results window (`pickMode` false) to
// look at and retrieve tests, or from the graph screen (`pickMode` true)
// to mark the tests its graphs overlay. A window open in the other mode is
// closed first; one in the same mode comes to the front.
// In pick mode `graphsChanged` runs once the window closes with the graphs'
// choices changed, so the graph screen draws them at once. A window opened
// afresh works on `context` and `graphs`.
HistoryWindow* OpenHistoryWindow(const ResultsContext& context, GraphState& graphs, bool pickMode,
                                 QWidget* parent = nullptr,
                                 std::function<void()> graphsChanged = {});
// The history window while it is open.
HistoryWindow* LoadedHistoryWindow();

}  // namespace vm
