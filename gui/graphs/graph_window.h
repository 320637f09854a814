#pragma once
// The graph window: the plot and the legend strip of the current graph
// under a menu bar whose right-hand items show the graph's modes. Every
// activation from another window of the program loads the graph afresh
// from the graph state and the results, then plans and paints it.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "graphs/axis_plan.h"
#include "graphs/cursor_readout.h"
#include "graphs/graph_plot.h"
#include "graphs/graph_state.h"
#include "graphs/legend_layout.h"
#include "results/results_context.h"

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;

namespace vm {

class GraphView;
class LegendStrip;
struct MenuItemState;

class GraphWindow : public QWidget {
  Q_OBJECT
 public:
  // The window and the dialogs it opens work on `graphs`, which outlives
  // them.
  GraphWindow(const ResultsContext& context, GraphState& graphs, QWidget* parent = nullptr);

  // Loads the graph the state asks for and draws it: on every activation
  // from another window, and after a dialog has stored a choice.
  void ActivateGraphScreen();
  // The menu captions, checks and states from the graph state.
  void UpdateGraphMenus();
  // Plans and paints the axes and the legend of the graph loaded.
  void Redraw();

  QAction* Action(const char* name) const;
  GraphView* Plot() const { return plot_; }
  LegendStrip* Legend() const { return legend_; }
  const GraphPlot& Data() const { return data_; }
  const AxisPlan& Plan() const { return plan_; }
  const LegendDrawing& LegendLayout() const { return legendLayout_; }
  const GraphCursor& Cursor() const { return cursor_; }
  // Toolbar button `index` (0..19).
  QToolButton* ToolButton(int index) const;
  // Runs toolbar button `index` as a click with the Shift key held or not.
  void ClickToolButton(int index, bool shiftHeld);
  // Tests replace the beep and the flash's interval (milliseconds).
  void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }
  void SetFlashInterval(int milliseconds) { flashInterval_ = milliseconds; }
  bool Flashing() const;
  // Prints the graph as one job, in black and white with dashed lines
  // (`blackWhite` 1) or in colour with solid lines; the cursor is off
  // afterwards.
  void PrintGraph(int blackWhite);

 signals:
  // The window is going away.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption);
  QAction* Command(QMenu* menu, const char* name, const QString& caption);
  void ApplyMenuStates(const std::vector<MenuItemState>& items);
  void PlanLegend();
  // Names the plot and the legend for a screen reader by what they show.
  void DescribePanes();
  LegendDrawing LegendFor(int backColor, const GraphPlot& data, const AxisPlan& plan) const;
  void PrintTip();
  void Back();
  void BuildToolbar();
  // Places the plot and the legend in the window's size.
  void LayOutPanes();
  void SetToolTips();
  void RunCommand(const QString& name);
  void CursorDown();
  void ToggleCursor();
  void StepCursorTo(CursorDirection direction, bool fast);
  void ShowCursor();
  void OnPlotPressed(QPointF view, Qt::MouseButton button);
  void OnPlotMoved(QPointF view);
  void OnPlotReleased(QPointF view);
  void OnLegendPressed(QPointF view, Qt::MouseButton button);
  // Legend row `row` (0 for none) by a click or a key: its line flashes,
  // or is hidden or shown by its mark.
  void FlashRow(int row);
  void HideOrShowLine(int row);
  void OpenCommandWindow(const std::string& id, int saveDataMode);
  void FlashLine(int line);
  void FlashTick();
  void ArrowTip();
  void Tell(const std::string& text, const std::string& title = "");

  ResultsContext ctx_;
  GraphState& graphs_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* panes_ = nullptr;  // holds the plot and the legend
  GraphView* plot_ = nullptr;
  LegendStrip* legend_ = nullptr;
  QHash<QString, QAction*> actions_;
  GraphPlot data_;
  AxisPlan plan_;
  LegendDrawing legendLayout_;
  GraphCursor cursor_;
  QWidget* toolbar_ = nullptr;
  std::vector<QToolButton*> buttons_;
  std::function<void()> beep_;
  // The zoom box being dragged: its first corner in view and data units.
  bool zoomDrag_ = false;
  QPointF zoomStartView_;
  QPointF zoomStartData_;
  // The line flashing and the flashes left (two ticks each).
  QTimer* flashTimer_ = nullptr;
  int flashInterval_ = 200;
  int flashLine_ = 0;
  int flashTicks_ = 0;
};

// Opens the graph window for the results window `opener` (an MDI child
// beside it when the results window lies in a window area), or brings it
// forward and loads the graph again.
GraphWindow* OpenGraphWindow(const ResultsContext& context, GraphState& graphs, QWidget* opener);
GraphWindow* LoadedGraphWindow();

}  // namespace vm
