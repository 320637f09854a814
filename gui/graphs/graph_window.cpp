#include "graphs/graph_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <memory>

#include "graphs/graph_activation.h"
#include "graphs/graph_data_loader.h"
#include "graphs/graph_menu_state.h"
#include "graphs/graph_painter.h"
#include "graphs/graph_view.h"
#include "graphs/plot_layout.h"
#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"

namespace vm {
namespace {

// Twips of a screen pixel, for the window area the window is sized in.
constexpr int kTwipsPerPixel = 15;

QPointer<GraphWindow>& Window() {
  static QPointer<GraphWindow> window;
  return window;
}

// Menus that open, and the commands that work; the other commands of the
// menu bar are shown disabled until their dialogs and actions exist.
bool Works(const QString& name) {
  static const QStringList kWorking = {"mnuBack",
                                       "mnuFile",
                                       "mnuPlotFileExit",
                                       "mnuFormat",
                                       "mnuSingleGraphType",
                                       "mnuPlotType",
                                       "mnuFormatPlotStyle",
                                       "mnuThickLines",
                                       "mnuGrid",
                                       "mnuColor",
                                       "mnuLineColors",
                                       "mnuAxes",
                                       "mnuView",
                                       "mnuHelp"};
  return kWorking.contains(name);
}

}  // namespace

GraphWindow::GraphWindow(const ResultsContext& context, QWidget* parent)
    : QWidget(parent), ctx_(context) {
  setObjectName(QStringLiteral("frmGraphx"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);
  layout->setMenuBar(menuBar_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  plot_ = new GraphView(this);
  legend_ = new LegendStrip(this);
  // The legend's view is 280 units across to the plot's 1000.
  row->addWidget(plot_, 1000);
  row->addWidget(legend_, static_cast<int>(kLegendViewWidth));
  layout->addLayout(row, 1);
  BuildMenus();

  GraphState& state = Graphs();
  state.DotMatrixPrintFlag = ctx_.prefs.Prefs[kPrefDotMatrixGraphPrinter] == 1 ? 1 : 0;
  ResetLinePatterns(state);
  plot_->Show(&data_, &plan_, state.window.LabelFontIndex);
  legend_->Show(&legendLayout_, state.window.LabelFontIndex);
}

QAction* GraphWindow::Action(const char* name) const {
  return actions_.value(QString::fromLatin1(name));
}

QAction* GraphWindow::Command(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu ? menu->addAction(caption) : menuBar_->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(Works(action->objectName()));
  actions_.insert(action->objectName(), action);
  return action;
}

QMenu* GraphWindow::SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar_->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  actions_.insert(menu->objectName(), menu->menuAction());
  return menu;
}

void GraphWindow::BuildMenus() {
  Command(nullptr, "mnuBack", QStringLiteral("Back"));
  QMenu* file = SubMenu(nullptr, "mnuFile", QStringLiteral("File"));
  Command(file, "mnuPlotFileSave", QStringLiteral("Save Current Test Results"));
  Command(file, "mnuFileMove", QStringLiteral("Move/Delete Saved Tests"));
  file->addSeparator()->setObjectName(QStringLiteral("divider8"));
  Command(file, "mnuHistoryLog", QStringLiteral("History Log (pick tests for overlay graphs)"));
  Command(file, "mnuEditCList", QStringLiteral("Add/Remove Saved Test to Common List"));
  Command(file, "mnuPickfromCList", QStringLiteral("Pick Test(s) from Common List to Graph"));
  Command(file, "mnuPickCycleRPM", QStringLiteral("Pick Cycle RPM"));
  file->addSeparator()->setObjectName(QStringLiteral("divider3"));
  Command(file, "mnuFilePrint", QStringLiteral("Print Black && White (dashed lines)"));
  Command(file, "mnuFilePrintColor", QStringLiteral("Print Color (solid lines)"));
  Command(file, "mnuPrintOptions", QStringLiteral("Windows Print Options"));
  file->addSeparator()->setObjectName(QStringLiteral("divider4"));
  Command(file, "mnuPlotFileExit", QStringLiteral("Exit"));

  QMenu* format = SubMenu(nullptr, "mnuFormat", QStringLiteral("Format"));
  QMenu* single = SubMenu(format, "mnuSingleGraphType", QStringLiteral("Single Data Graphs"));
  Command(single, "mnuSingleRPM", QStringLiteral("RPM Graphs (current only)"));
  Command(single, "mnuSingleRPMOverplot", QStringLiteral("RPM Comparison Graphs"));
  single->addSeparator()->setObjectName(QStringLiteral("divider6"));
  Command(single, "mnuSingleCycle", QStringLiteral("Cycle Graphs (current only)"));
  Command(single, "mnuSingleCycleOverplots", QStringLiteral("Cycle Comparison Graphs"));
  QMenu* mixed = SubMenu(format, "mnuPlotType", QStringLiteral("Mixed Data Graphs"));
  Command(mixed, "mnuRPMPlot", QStringLiteral("RPM Graphs (current only)"));
  Command(mixed, "mnuPlotRPMOverplots", QStringLiteral("RPM Comparison Graphs"));
  mixed->addSeparator()->setObjectName(QStringLiteral("divider"));
  Command(mixed, "mnuCyclePlot", QStringLiteral("Cycle Graphs (current only)"));
  Command(mixed, "mnuPlotCycleOverplot", QStringLiteral("Cycle Comparison Graphs"));
  QMenu* style = SubMenu(format, "mnuFormatPlotStyle", QStringLiteral("Line Style"));
  Command(style, "mnuThinLines", QStringLiteral("Thin Lines"));
  QMenu* thick = SubMenu(style, "mnuThickLines", QStringLiteral("Thick Lines"));
  Command(thick, "mnuThick", QStringLiteral("Thick"));
  Command(thick, "mnuThicker", QStringLiteral("Thicker"));
  Command(thick, "mnuThickest", QStringLiteral("Thickest"));
  Command(style, "mnuAreaGraph", QStringLiteral("Area Graph"));
  Command(style, "mnuBarGraph", QStringLiteral("Bar Graph"));
  Command(style, "mnuTapeGraph", QStringLiteral("Tape Graph"));
  Command(style, "mnu3DArea", QStringLiteral("3D Area"));
  Command(format, "mnuFormatEditTitles", QStringLiteral("Edit Titles/Legend"));
  Command(format, "mnuPrintComments", QStringLiteral("Edit Printed Comments"));
  QMenu* grid = SubMenu(format, "mnuGrid", QStringLiteral("Grid Style"));
  Command(grid, "mnuStdGrid", QStringLiteral("Standard Grid"));
  Command(grid, "mnuFineGrid", QStringLiteral("Fine Grid"));
  Command(grid, "mnuNoGrid", QStringLiteral("No Grid"));
  QMenu* color = SubMenu(format, "mnuColor", QStringLiteral("Background Color"));
  Command(color, "mnuColorBlack", QStringLiteral("Black"));
  Command(color, "mnuColorGrey", QStringLiteral("Grey"));
  Command(color, "mnuColorWhite", QStringLiteral("White"));
  QMenu* lines = SubMenu(format, "mnuLineColors", QStringLiteral("Line Colors"));
  Command(lines, "mnuDefaultLineColors", QStringLiteral("Default Line Colors"));
  Command(lines, "mnuUserDefineLineColors", QStringLiteral("User Defined (in Preferences Menu)"));
  QMenu* axes = SubMenu(format, "mnuAxes", QStringLiteral("Axes"));
  Command(axes, "mnuAddTDC", QStringLiteral("Add TDC, BDC to X Axis Degrees"));
  Command(axes, "mnuRemoveTDC", QStringLiteral("Remove TDC,BDC from X Axis"));

  QMenu* view = SubMenu(nullptr, "mnuView", QStringLiteral("View"));
  Command(view, "mnuViewZoom", QStringLiteral("Zoom"))->setCheckable(true);
  Command(view, "mnuViewFull", QStringLiteral("Full View"))->setCheckable(true);
  Command(view, "mnuSpecifyAxes", QStringLiteral("Specify Scales (axes)"));
  view->addSeparator()->setObjectName(QStringLiteral("divider22"));
  Command(view, "mnuShowAll", QStringLiteral("Show All Graph Lines"));
  Command(view, "mnuHideGraphLines", QStringLiteral("Hide Some Graph Lines"));
  view->addSeparator()->setObjectName(QStringLiteral("divider2"));
  Command(view, "mnuCursor", QStringLiteral("Cursor"));

  Command(nullptr, "mnuHelp", QStringLiteral("Help"));
  Command(nullptr, "MenuDivider", QStringLiteral(" |"));
  Command(nullptr, "mnuQuickMixed", QStringLiteral(" Mixed"));
  Command(nullptr, "mnuQuickSingle", QStringLiteral("Single"));
  Command(nullptr, "mnuQuickCommonList", QStringLiteral("list"));
  Command(nullptr, "mnuCompareLastPerformance", QStringLiteral("Last"));
  Command(nullptr, "mnuQuickCycleRPM", QStringLiteral("cyc-RPM"));
  Command(nullptr, "mnuQkPicRPM", QStringLiteral("PicRPM"));
  Command(nullptr, "mnuChain", QString(20, QLatin1Char(' ')) + QStringLiteral("Chain Graph:"));
  Command(nullptr, "mnuChainTq", QStringLiteral("  Torque"));
  Command(nullptr, "mnuChainHP", QStringLiteral("HP"));

  connect(Action("mnuBack"), &QAction::triggered, this, &GraphWindow::Back);
  connect(Action("mnuPlotFileExit"), &QAction::triggered, this, &GraphWindow::Back);
  connect(Action("mnuHelp"), &QAction::triggered, this, [this] {
    ctx_.shell.ChildWindowFlag = 1;
    OpenHelpWindow(800, 0, this);
    ctx_.shell.ChildWindowFlag = 0;
  });
}

void GraphWindow::ApplyMenuStates(const std::vector<MenuItemState>& items) {
  for (const MenuItemState& item : items) {
    QAction* action = Action(item.name.c_str());
    if (!action) continue;
    if (item.caption) action->setText(ToQ(*item.caption));
    if (item.enabled) action->setEnabled(*item.enabled && Works(action->objectName()));
    if (item.visible) action->setVisible(*item.visible);
    if (item.checked) action->setChecked(*item.checked);
  }
}

void GraphWindow::UpdateGraphMenus() {
  ApplyMenuStates(GraphMenuState(Graphs(), ctx_.shell.ChainFlag,
                                 ctx_.prefs.Prefs[kPrefCommonListMode], ctx_.shell.ResultsState));
}

void GraphWindow::ActivateGraphScreen() {
  setWindowTitle(ToQ(GraphWindowCaption(ctx_.engine.ComponentFileNames[0], ctx_.shell.TestTitle)));
  GraphState& state = Graphs();
  PrepareGraphActivation(state, ctx_.prefs);
  ApplyMenuStates(GraphListModeMenus(ctx_.prefs.Prefs[kPrefCommonListMode]));
  if (LoadGraphData(ctx_, state, data_) == GraphLoadOutcome::Loaded) Redraw();
  UpdateGraphMenus();
}

void GraphWindow::Redraw() {
  GraphState& state = Graphs();
  std::string error;
  const bool planned = MakeAxisPlan(state, ctx_.config, plan_, plan_, error);
  UpdateGraphMenus();
  PlanLegend();
  plot_->Show(&data_, &plan_, state.window.LabelFontIndex);
  legend_->Show(&legendLayout_, state.window.LabelFontIndex);
  // Told after the drawing, never from inside it.
  if (!planned) CurrentPrompter().Show({"Make Axes   " + error, ""});
}

void GraphWindow::PlanLegend() {
  const GraphState& state = Graphs();
  LegendInput in;
  in.state = &state;
  in.prefs = &ctx_.prefs;
  in.backColor = ctx_.config.GraphBackColor;
  in.chainFlag = ctx_.shell.ChainFlag;
  for (const GraphSet& set : data_.sets) in.setColors.push_back(set.color);
  in.setPatterns = plan_.setPatterns;
  // The legend's fonts grow with the window, so its rows keep the spacing
  // of the window's design size whatever the window's own size.
  const GraphWindowRect design = SizeGraphWindow(0, 0, false);
  in.windowWidth = design.width;
  in.windowHeight = design.height;
  in.xLabelFormat = plan_.x.format;
  legendLayout_ = MakeLegendLayout(in, QtLegendMeasure(state.window.LabelFontIndex));
}

void GraphWindow::Back() { close(); }

void GraphWindow::closeEvent(QCloseEvent* event) {
  emit unloaded();
  event->accept();
}

GraphWindow* OpenGraphWindow(const ResultsContext& context, QWidget* opener) {
  if (Window()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(Window()->parentWidget())) {
      if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    } else {
      Window()->raise();
      Window()->activateWindow();
      Window()->ActivateGraphScreen();
    }
    return Window();
  }
  QPointer<QWidget> results(opener);
  auto* openerFrame = opener ? qobject_cast<QMdiSubWindow*>(opener->parentWidget()) : nullptr;
  QMdiArea* area = openerFrame ? openerFrame->mdiArea() : nullptr;
  auto* window = new GraphWindow(context, area ? nullptr : (opener ? opener->window() : nullptr));
  Window() = window;
  QObject::connect(window, &GraphWindow::unloaded, window, [results] {
    if (results) results->setEnabled(true);
  });
  if (!area) {
    window->setWindowFlag(Qt::Window);
    const GraphWindowRect r = SizeGraphWindow(0, 0, false);
    window->resize(r.width / kTwipsPerPixel, r.height / kTwipsPerPixel);
    window->show();
    window->ActivateGraphScreen();
    return window;
  }
  QMdiSubWindow* frame = area->addSubWindow(window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &GraphWindow::unloaded, frame, [frame] { frame->close(); });
  const GraphWindowRect r =
      SizeGraphWindow(area->width() * kTwipsPerPixel, area->height() * kTwipsPerPixel,
                      context.prefs.Prefs[kPrefDotMatrixGraphPrinter] == 1);
  frame->setGeometry(r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
                     r.height / kTwipsPerPixel);
  // The graph is loaded again whenever the window comes to the front from
  // another window of the program, but not when it stays the active one
  // (its own message boxes, another application coming and going), so a
  // message of the load can never bring on another load.
  auto last = std::make_shared<QPointer<QMdiSubWindow>>();
  QObject::connect(area, &QMdiArea::subWindowActivated, window,
                   [window, frame, last](QMdiSubWindow* active) {
                     if (!active) return;
                     const bool fromElsewhere = *last != active;
                     *last = active;
                     if (active == frame && fromElsewhere) window->ActivateGraphScreen();
                   });
  frame->show();
  area->setActiveSubWindow(frame);
  if (*last != frame) {
    *last = frame;
    window->ActivateGraphScreen();
  }
  return window;
}

GraphWindow* LoadedGraphWindow() { return Window().data(); }

}  // namespace vm
