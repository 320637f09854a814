/*
 * Runs the graph screen: it builds the menu bar, the toolbar, the plot and the legend strip, and
 * turns clicks, keys and mouse drags into changes of a shared GraphState. A command passes through
 * RunCommand, which asks RunGraphCommand what to do and then opens a window, reloads the data or
 * redraws. ActivateGraphScreen loads data_ and Redraw turns the state into plan_ and
 * legendLayout_, which the two panes hold by pointer, so a change to them must be followed by a
 * new Show. The cursor, the zoom box and the flashing of a line are small state machines on top of
 * that, kept apart by GraphCursorFlag, zoomDrag_ and flashTicks_. OpenGraphWindow keeps at most
 * one window alive and decides when coming to the front means loading again.
 */
#include "graphs/graph_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "graphs/common_list_picker_window.h"
#include "graphs/graph_activation.h"
#include "graphs/graph_comments_window.h"
#include "graphs/graph_data_loader.h"
#include "graphs/graph_menu_state.h"
#include "graphs/graph_menus.h"
#include "graphs/graph_painter.h"
#include "graphs/graph_print_pictures.h"
#include "graphs/graph_scales_window.h"
#include "graphs/graph_view.h"
#include "graphs/hidden_lines.h"
#include "graphs/legend_rows.h"
#include "graphs/mixed_format_window.h"
#include "graphs/plot_layout.h"
#include "graphs/rpm_picker_window.h"
#include "graphs/shift_zoom.h"
#include "graphs/single_picker_window.h"
#include "graphs/test_browser_window.h"
#include "graphs/titles_editor_window.h"
#include "graphs/toolbar_icons.h"
#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "results/not_physical_marks.h"
#include "results/results_display.h"
#include "printouts/graph_printout.h"
#include "printouts/program_printer.h"
#include "results/history_window.h"
#include "results/save_test_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Twips of a screen pixel, for the window area the window is sized in.
constexpr int kTwipsPerPixel = 15;

// How near a press must come to a graph point to hit it, pixels.
constexpr double kPointReachPixels = 4;
// Graphs print on white.
constexpr int kPrintBackColor = 15;

// Holds the one graph window. The QPointer turns null by itself when the window is destroyed, so
// OpenGraphWindow can test it without being told of the close.
QPointer<GraphWindow>& Window() {
  static QPointer<GraphWindow> window;
  return window;
}

// Menus that open, and the commands that work: every command of the menu
// bar but "Chain Graph:", which only heads the two chain commands beside
// it. The test list opens the history log unless the common list is the
// program's list of tests (`commonListMode` 1).
bool Works(const QString& name, int commonListMode) {
  // Decided before the list is consulted, because this is the one name whose answer depends on the
  // preference; it is deliberately absent from kWorking.
  if (name == "mnuHistoryLog") return commonListMode != 1;
  // Submenus are listed as well as commands: ApplyMenuStates combines a wanted enabled state with
  // this answer, so a submenu missing here would be greyed out as soon as a state tried to enable
  // it. Names not listed, such as "MenuDivider" and "mnuChain", stay disabled.
  static const QStringList kWorking = {"mnuBack",
                                       "mnuFile",
                                       "mnuPlotFileSave",
                                       "mnuFileMove",
                                       "mnuPlotFileExit",
                                       "mnuPrintOptions",
                                       "mnuFormat",
                                       "mnuSingleGraphType",
                                       "mnuPlotType",
                                       "mnuFormatPlotStyle",
                                       "mnuThinLines",
                                       "mnuThickLines",
                                       "mnuThick",
                                       "mnuThicker",
                                       "mnuThickest",
                                       "mnuAreaGraph",
                                       "mnuBarGraph",
                                       "mnuTapeGraph",
                                       "mnu3DArea",
                                       "mnuGrid",
                                       "mnuStdGrid",
                                       "mnuFineGrid",
                                       "mnuNoGrid",
                                       "mnuColor",
                                       "mnuColorBlack",
                                       "mnuColorGrey",
                                       "mnuColorWhite",
                                       "mnuLineColors",
                                       "mnuDefaultLineColors",
                                       "mnuUserDefineLineColors",
                                       "mnuAxes",
                                       "mnuAddTDC",
                                       "mnuRemoveTDC",
                                       "mnuView",
                                       "mnuViewZoom",
                                       "mnuViewFull",
                                       "mnuSpecifyAxes",
                                       "mnuShowAll",
                                       "mnuHideGraphLines",
                                       "mnuCursor",
                                       "mnuHelp",
                                       "mnuQuickCycleRPM",
                                       "mnuQuickCommonList",
                                       "mnuEditCList",
                                       "mnuPickfromCList",
                                       "mnuPickCycleRPM",
                                       "mnuQkPicRPM",
                                       "mnuCompareLastPerformance",
                                       "mnuChainTq",
                                       "mnuChainHP",
                                       "mnuFilePrint",
                                       "mnuFilePrintColor",
                                       "mnuFormatEditTitles",
                                       "mnuPrintComments",
                                       "mnuSingleRPM",
                                       "mnuSingleRPMOverplot",
                                       "mnuSingleCycle",
                                       "mnuSingleCycleOverplots",
                                       "mnuQuickSingle",
                                       "mnuRPMPlot",
                                       "mnuPlotRPMOverplots",
                                       "mnuCyclePlot",
                                       "mnuPlotCycleOverplot",
                                       "mnuQuickMixed"};
  return kWorking.contains(name);
}

// The toolbar: left edge (twips), width, caption and tooltip of each
// button; buttons without a caption show a picture instead.
struct ToolbarButton {
  // Both measures are in twips and go through TwipsRect when the button is placed.
  int left;
  int width;
  const char* caption;
  const char* tip;
};

// The position in this table is the button's identity: it picks the icon, the object name and the
// case in ClickToolButton. The order on the screen comes from `left` alone, so entry 16, at 120
// twips, stands leftmost. Entry 17 has no tip here because SetToolTips gives it one that depends
// on the preferences.
constexpr ToolbarButton kToolbar[20] = {
    {1200, 340, "",
     "Turn ON Cycle Data Graphs, engine data vs crank degrees, like Cyl Pres, Valve Lift, etc."},
    {1560, 340, "", "Turn ON RPM Data Graphs, engine data vs RPM, like Torque, Vol Eff, etc."},
    {3000, 400, "", "Display cursor to find values on graph lines."},
    {3420, 400, "", "Turn Off cursor."},
    {3840, 340, "", "Move cursor to left.  Hold down <Shift> key to move faster."},
    {4200, 340, "", "Move cursor to right.  Hold down <Shift> key to move faster."},
    {4760, 340, "", "Change graph scales to move graphed data to the left."},
    {5120, 340, "", "Change graph scales to move graphed data to the right."},
    {5480, 340, "", "Change graph scales to move graphed data to the up."},
    {5840, 340, "", "Change graph scales to move graphed data to the down."},
    {6360, 340, "", "Shrink graph (zoom out) in horizontal direction."},
    {6720, 340, "", "Enlarge graph (zoom in) in horizontal direction."},
    {7080, 340, "", "Shrink graph (zoom out) in vertical direction."},
    {7440, 340, "", "Enlarge graph (zoom in) in vertical direction."},
    {7800, 780, "Full View", "Let program autoscale graph to show all data on graph."},
    {8600, 855, "Set Scales",
     "Display menu to let you set scales manually, or pick a set of saved scale settings."},
    {120, 340, "", "Print in Color.  Click on File for other Print Options."},
    {660, 340, "", ""},
    {2120, 340, "",
     "Turn ON Mixed Data Graphs to allow graphing more than 1 kind of data on same graph."},
    {2480, 340, "",
     "Turn ON Single Data Graphs to graph just 1 kind of data (easier to work with)."},
};

// Shown by ArrowTip, which the cursor step buttons share with the shift and zoom buttons.
const char* const kArrowTip =
    "Tip:  The 'Arrow' buttons (like the one you just clicked on) let you Shift or Zoom the graph "
    "left, right, up or down.  If you want to Zoom or Shift at a faster rate, hold down the shift "
    "key while clicking on these buttons.\r\rThis message is only shown once for each program "
    "session.";

// `caption` with the underlined letter of `shown`, the caption it takes the
// place of: the mode items change their captions' case and words with the
// mode, and their key stays the same.
QString KeepMnemonic(const QString& shown, const QString& caption) {
  // For `shown` "Pic&RPM" the mnemonic is Alt+R, so the letter is "R"; in a caption "Pick RPM" it
  // is found at index 5 and the result is "Pick &RPM". The search ignores case and takes the first
  // match, which need not be the letter underlined before. A caption without the letter comes back
  // unmarked and so has no key.
  const QKeySequence mnemonic = QKeySequence::mnemonic(shown);
  if (mnemonic.isEmpty()) return caption;
  const QString letter = QKeySequence(mnemonic[0].key()).toString();
  const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
  if (at < 0) return caption;
  QString marked = caption;
  return marked.insert(at, QLatin1Char('&'));
}

// No point of any line stands on the graph: every one is missing, or on an
// RPM graph lies at RPM 0, a point the run never reached.
bool HoldsNoData(const GraphPlot& data, bool cycle) {
  // One usable point anywhere is enough to return false. On a cycle graph X may be zero or
  // negative and still count, so the X test applies to RPM graphs alone. A plot without sets, or
  // with empty ones, holds no data.
  for (const GraphSet& set : data.sets) {
    for (const GraphPoint& point : set.points) {
      if (!point.missing && (cycle || point.x > 0)) return false;
    }
  }
  return true;
}

}  // namespace

// Builds the whole window but loads nothing; the graph appears with the first ActivateGraphScreen.
// The context and the state are shared with the rest of the program, and `graphs` is kept by
// reference, so changes made here are seen outside and outlast the window.
GraphWindow::GraphWindow(const ResultsContext& context, GraphState& graphs, QWidget* parent)
    : QWidget(parent), ctx_(context), graphs_(graphs) {
  setObjectName(QStringLiteral("frmGraphx"));
  // Closing destroys the window, which is also what empties the pointer in Window().
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  // Keeps the menu bar inside this window on platforms that would otherwise move it to a bar of
  // their own.
  menuBar_->setNativeMenuBar(false);
  layout->setMenuBar(menuBar_);
  panes_ = new QWidget(this);
  plot_ = new GraphView(panes_);
  legend_ = new LegendStrip(panes_);
  // panes_ is a plain widget without a layout, so its resize events are watched from here and
  // LayOutPanes places the plot and the legend by hand.
  panes_->installEventFilter(this);
  BuildToolbar();
  layout->addWidget(toolbar_);
  layout->addWidget(panes_, 1);
  // Tab reaches the legend after the toolbar, as the eye reads the window.
  setTabOrder(buttons_.back(), legend_);
  // Fills actions_. ActivateGraphScreen uses Action("mnuHistoryLog") without a null test, so the
  // menus must exist before the screen is first activated.
  BuildMenus();
  beep_ = [] { QApplication::beep(); };
  flashTimer_ = new QTimer(this);
  connect(flashTimer_, &QTimer::timeout, this, &GraphWindow::FlashTick);
  connect(plot_, &GraphView::pressed, this, &GraphWindow::OnPlotPressed);
  connect(plot_, &GraphView::moved, this, &GraphWindow::OnPlotMoved);
  connect(plot_, &GraphView::released, this, &GraphWindow::OnPlotReleased);
  connect(legend_, &LegendStrip::pressed, this, &GraphWindow::OnLegendPressed);
  connect(legend_, &LegendStrip::hideOrShowAsked, this, &GraphWindow::HideOrShowLine);
  connect(legend_, &LegendStrip::flashAsked, this, &GraphWindow::FlashRow);
  // Esc goes back, like the Back command.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Esc acts only while the keyboard is in this window or one of its children, so it does not
  // close the graph from a neighbouring window of the same MDI area.
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, &GraphWindow::Back);

  GraphState& state = graphs_;
  // Brings the preference down to 0 or 1: a value other than 1 counts as off.
  state.DotMatrixPrintFlag = ctx_.prefs.Prefs[kPrefDotMatrixGraphPrinter] == 1 ? 1 : 0;
  ResetLinePatterns(state);
  // The panes receive the addresses of the members here, while these are still empty. Later loads
  // fill the same objects in place.
  plot_->Show(&data_, &plan_, state.window.LabelFontIndex);
  legend_->Show(&legendLayout_, state.window.LabelFontIndex, {});
  // Named before anything can take the keyboard: the first load may stop
  // on a message ("No graphs selected.") while a control already has it.
  SetToolTips();
  DescribePanes();
}

// Gives null for a name that was never registered. ApplyMenuStates tests for that; the direct uses
// in this file rely on BuildMenus having added the name.
QAction* GraphWindow::Action(const char* name) const {
  return actions_.value(QString::fromLatin1(name));
}

// Adds a command to `menu`, or straight to the menu bar when `menu` is null, and registers it
// under its object name. The name has to be set before Works is asked, since it is read back from
// the action.
QAction* GraphWindow::Command(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu ? menu->addAction(caption) : menuBar_->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(Works(action->objectName(), ctx_.prefs.Prefs[kPrefCommonListMode]));
  actions_.insert(action->objectName(), action);
  return action;
}

// The menu's own action goes into actions_, so Action(name)->menu() leads back to the menu and the
// same state rules can enable or rename a submenu as they do a command.
QMenu* GraphWindow::SubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar_->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  actions_.insert(menu->objectName(), menu->menuAction());
  return menu;
}

// Creates the items first and connects them afterwards, in one loop over actions_, so a new
// command needs only a Command line here, a place in Works and handling in RunGraphCommand. The
// separators are named but not registered, so menu states cannot reach them.
void GraphWindow::BuildMenus() {
  Command(nullptr, "mnuBack", QStringLiteral("&Back"));
  QMenu* file = SubMenu(nullptr, "mnuFile", QStringLiteral("&File"));
  Command(file, "mnuPlotFileSave", QStringLiteral("&Save Current Test Results"));
  Command(file, "mnuFileMove", QStringLiteral("&Move/Delete Saved Tests"));
  file->addSeparator()->setObjectName(QStringLiteral("divider8"));
  Command(file, "mnuHistoryLog", QStringLiteral("&History Log (pick tests for overlay graphs)"));
  Command(file, "mnuEditCList", QStringLiteral("&Add/Remove Saved Test to Common List"));
  Command(file, "mnuPickfromCList", QStringLiteral("&Pick Test(s) from Common List to Graph"));
  Command(file, "mnuPickCycleRPM", QStringLiteral("Pick &Cycle RPM"));
  file->addSeparator()->setObjectName(QStringLiteral("divider3"));
  Command(file, "mnuFilePrint", QStringLiteral("Print &Black && White (dashed lines)"));
  Command(file, "mnuFilePrintColor", QStringLiteral("Print C&olor (solid lines)"));
  Command(file, "mnuPrintOptions", QStringLiteral("&Windows Print Options"));
  file->addSeparator()->setObjectName(QStringLiteral("divider4"));
  Command(file, "mnuPlotFileExit", QStringLiteral("E&xit"));

  QMenu* format = SubMenu(nullptr, "mnuFormat", QStringLiteral("F&ormat"));
  QMenu* single = SubMenu(format, "mnuSingleGraphType", QStringLiteral("&Single Data Graphs"));
  Command(single, "mnuSingleRPM", QStringLiteral("&RPM Graphs (current only)"));
  Command(single, "mnuSingleRPMOverplot", QStringLiteral("RPM &Comparison Graphs"));
  single->addSeparator()->setObjectName(QStringLiteral("divider6"));
  Command(single, "mnuSingleCycle", QStringLiteral("C&ycle Graphs (current only)"));
  Command(single, "mnuSingleCycleOverplots", QStringLiteral("Cycle Com&parison Graphs"));
  QMenu* mixed = SubMenu(format, "mnuPlotType", QStringLiteral("&Mixed Data Graphs"));
  Command(mixed, "mnuRPMPlot", QStringLiteral("&RPM Graphs (current only)"));
  Command(mixed, "mnuPlotRPMOverplots", QStringLiteral("RPM &Comparison Graphs"));
  mixed->addSeparator()->setObjectName(QStringLiteral("divider"));
  Command(mixed, "mnuCyclePlot", QStringLiteral("C&ycle Graphs (current only)"));
  Command(mixed, "mnuPlotCycleOverplot", QStringLiteral("Cycle Com&parison Graphs"));
  QMenu* style = SubMenu(format, "mnuFormatPlotStyle", QStringLiteral("&Line Style"));
  Command(style, "mnuThinLines", QStringLiteral("&Thin Lines"));
  QMenu* thick = SubMenu(style, "mnuThickLines", QStringLiteral("Thic&k Lines"));
  Command(thick, "mnuThick", QStringLiteral("&Thick"));
  Command(thick, "mnuThicker", QStringLiteral("Thicke&r"));
  Command(thick, "mnuThickest", QStringLiteral("Thicke&st"));
  Command(style, "mnuAreaGraph", QStringLiteral("&Area Graph"));
  Command(style, "mnuBarGraph", QStringLiteral("&Bar Graph"));
  Command(style, "mnuTapeGraph", QStringLiteral("Ta&pe Graph"));
  Command(style, "mnu3DArea", QStringLiteral("&3D Area"));
  Command(format, "mnuFormatEditTitles", QStringLiteral("&Edit Titles/Legend"));
  Command(format, "mnuPrintComments", QStringLiteral("Edit &Printed Comments"));
  QMenu* grid = SubMenu(format, "mnuGrid", QStringLiteral("&Grid Style"));
  Command(grid, "mnuStdGrid", QStringLiteral("&Standard Grid"));
  Command(grid, "mnuFineGrid", QStringLiteral("&Fine Grid"));
  Command(grid, "mnuNoGrid", QStringLiteral("&No Grid"));
  QMenu* color = SubMenu(format, "mnuColor", QStringLiteral("&Background Color"));
  Command(color, "mnuColorBlack", QStringLiteral("&Black"));
  Command(color, "mnuColorGrey", QStringLiteral("&Grey"));
  Command(color, "mnuColorWhite", QStringLiteral("&White"));
  QMenu* lines = SubMenu(format, "mnuLineColors", QStringLiteral("Line &Colors"));
  Command(lines, "mnuDefaultLineColors", QStringLiteral("&Default Line Colors"));
  Command(lines, "mnuUserDefineLineColors", QStringLiteral("&User Defined (in Preferences Menu)"));
  QMenu* axes = SubMenu(format, "mnuAxes", QStringLiteral("&Axes"));
  Command(axes, "mnuAddTDC", QStringLiteral("&Add TDC, BDC to X Axis Degrees"));
  Command(axes, "mnuRemoveTDC", QStringLiteral("&Remove TDC,BDC from X Axis"));

  QMenu* view = SubMenu(nullptr, "mnuView", QStringLiteral("&View"));
  // This and Full View are the two items created checkable; an action must be checkable for its
  // check mark to show.
  Command(view, "mnuViewZoom", QStringLiteral("&Zoom"))->setCheckable(true);
  Command(view, "mnuViewFull", QStringLiteral("&Full View"))->setCheckable(true);
  Command(view, "mnuSpecifyAxes", QStringLiteral("&Specify Scales (axes)"));
  view->addSeparator()->setObjectName(QStringLiteral("divider22"));
  Command(view, "mnuShowAll", QStringLiteral("Show &All Graph Lines"));
  Command(view, "mnuHideGraphLines", QStringLiteral("&Hide Some Graph Lines"));
  view->addSeparator()->setObjectName(QStringLiteral("divider2"));
  Command(view, "mnuCursor", QStringLiteral("&Cursor"));

  Command(nullptr, "mnuHelp", QStringLiteral("&Help"));
  // Plain text between the menus and the quick commands. Works does not list the name, so the item
  // is disabled from the start and cannot be triggered.
  Command(nullptr, "MenuDivider", QStringLiteral(" |"));
  Command(nullptr, "mnuQuickMixed", QStringLiteral(" &Mixed"));
  Command(nullptr, "mnuQuickSingle", QStringLiteral("&Single"));
  Command(nullptr, "mnuQuickCommonList", QStringLiteral("&list"));
  Command(nullptr, "mnuCompareLastPerformance", QStringLiteral("L&ast"));
  Command(nullptr, "mnuQuickCycleRPM", QStringLiteral("&cyc-RPM"));
  Command(nullptr, "mnuQkPicRPM", QStringLiteral("Pic&RPM"));
  Command(nullptr, "mnuChain", QString(20, QLatin1Char(' ')) + QStringLiteral("Chain &Graph:"));
  Command(nullptr, "mnuChainTq", QStringLiteral("  &Torque"));
  Command(nullptr, "mnuChainHP", QStringLiteral("H&P"));

  connect(Action("mnuBack"), &QAction::triggered, this, &GraphWindow::Back);
  connect(Action("mnuPlotFileExit"), &QAction::triggered, this, &GraphWindow::Back);
  connect(Action("mnuHelp"), &QAction::triggered, this, [this] {
    // The flag is up just for the duration of the OpenHelpWindow call and is put back to 0
    // whatever it was before.
    ctx_.shell.ChildWindowFlag = 1;
    OpenHelpWindow(ctx_.shell, ctx_.folder, 800, 0, this);
    ctx_.shell.ChildWindowFlag = 0;
  });
  connect(Action("mnuPrintOptions"), &QAction::triggered, this,
          [this] { WindowsPrinterSetup(this, ctx_.config.PrinterOrientation); });
  connect(Action("mnuCursor"), &QAction::triggered, this, &GraphWindow::ToggleCursor);
  // The remaining commands share one handler that receives their name. The items connected above
  // are skipped, or they would run twice, and submenus are skipped because they open rather than
  // act. `name` is captured by copy because the loop's variable is gone when the action fires.
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    const QString name = it.key();
    if (it.value()->menu() || name == "mnuBack" || name == "mnuPlotFileExit" || name == "mnuHelp" ||
        name == "mnuPrintOptions" || name == "mnuCursor")
      continue;
    connect(it.value(), &QAction::triggered, this, [this, name] { RunCommand(name); });
  }
  // Some drop-downs set enabling and checks as they open.
  for (const char* name :
       {"mnuFile", "mnuFormat", "mnuPlotType", "mnuSingleGraphType", "mnuThickLines"}) {
    // aboutToShow comes before the menu is displayed, so the user sees the states already
    // corrected. The context is built anew at each opening so that it carries the results state of
    // that moment, not of the time the menus were built.
    QMenu* menu = Action(name)->menu();
    connect(menu, &QMenu::aboutToShow, this, [this, name] {
      GraphMenuContext mc;
      mc.config = &ctx_.config;
      mc.userColorsFlag = &ctx_.prefs.UserColorsFlag;
      mc.resultsState = ctx_.shell.ResultsState;
      ApplyMenuStates(GraphMenuOpening(name, graphs_, mc));
    });
  }
}

// Places the buttons at fixed positions instead of in a layout, which is why the bar needs its own
// height and minimum width.
void GraphWindow::BuildToolbar() {
  toolbar_ = new QWidget(this);
  toolbar_->setObjectName(QStringLiteral("Picture1"));
  toolbar_->setFixedHeight(TwipsY(375));
  // The window never gets so narrow that the last buttons are cut off.
  toolbar_->setMinimumWidth(TwipsX(8600 + 855 + 60));
  // The count has to agree with the size of kToolbar and with the loop in SetToolTips.
  for (int i = 0; i < 20; ++i) {
    const ToolbarButton& b = kToolbar[i];
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(QStringLiteral("Command3D1_%1").arg(i));
    button->setText(QString::fromUtf8(b.caption));
    if (!*b.caption) {
      button->setIcon(GraphToolbarIcon(i));
      button->setIconSize(QSize(16, 16));
    }
    button->setGeometry(TwipsRect(b.left, 15, b.width, 340));
    // The Shift key is read as the button goes down, for its click.
    connect(button, &QToolButton::pressed, this, [this, button] {
      button->setProperty("shiftHeld",
                          bool(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier));
    });
    // Qt emits pressed before clicked, so the property already holds the Shift state for this
    // click. It is cleared afterwards so that one fast step does not leave the button marked as
    // fast.
    connect(button, &QToolButton::clicked, this, [this, button, i] {
      ClickToolButton(i, button->property("shiftHeld").toBool());
      button->setProperty("shiftHeld", false);
    });
    buttons_.push_back(button);
  }
}

void GraphWindow::SetToolTips() {
  // Runs in the constructor and again at each activation, because the common list preference can
  // change in between. The order matters: the table's tips come first, then the one for button 17
  // replaces its empty entry, and the accessible names are copied last so that they take the final
  // text.
  for (int i = 0; i < 20; ++i) buttons_[i]->setToolTip(QString::fromUtf8(kToolbar[i].tip));
  buttons_[17]->setToolTip(
      ctx_.prefs.Prefs[kPrefCommonListMode] == 1
          ? QStringLiteral("Display Common List (list of saved, commonly used tests) to pick which "
                           "tests to overlay in graph.")
          : QStringLiteral("Display History Log to pick which tests to overlay in graph."));
  // A screen reader names a button that shows an icon by its tip.
  for (QToolButton* button : buttons_)
    if (button->text().isEmpty()) button->setAccessibleName(button->toolTip());
}

QToolButton* GraphWindow::ToolButton(int index) const { return buttons_.at(index); }

void GraphWindow::Tell(const std::string& text, const std::string& title) {
  CurrentPrompter().Show({text, title});
}

// The flag lives in the shared GraphState, not in the window, so closing and reopening the graph
// does not bring the tip back.
void GraphWindow::ArrowTip() {
  GraphState& state = graphs_;
  if (state.ArrowTipShownFlag != 0) return;
  // Set before the message, so that nothing handled while it is up can show it a second time.
  state.ArrowTipShownFlag = 1;
  Tell(kArrowTip);
}

// Turns a button's index into the same command the menus use, so both routes behave alike. A
// button for a mode that is already on says so instead of acting: buttons 0 and 1 run the same
// command, and without the test on CycleGraphFlag the button for cycle graphs could leave them.
void GraphWindow::ClickToolButton(int index, bool shiftHeld) {
  GraphState& state = graphs_;
  const bool cursorOn = state.GraphCursorFlag == 1;
  switch (index) {
    case 0:
      if (state.CycleGraphFlag == 0) return RunCommand("mnuQuickCycleRPM");
      return Tell("Cycle graphs are already being displayed");
    case 1:
      if (state.CycleGraphFlag == 1) return RunCommand("mnuQuickCycleRPM");
      return Tell("RPM graphs are already being displayed");
    case 2:
      if (!cursorOn) return ToggleCursor();
      return Tell("The cursor is already turned On");
    case 3:
      if (cursorOn) return ToggleCursor();
      return Tell("The cursor is already turned Off");
    case 4:
    case 5:
      // The tip comes before the step, so the cursor moves only after the message call has
      // returned.
      ArrowTip();
      return StepCursorTo(index == 4 ? CursorDirection::Left : CursorDirection::Right, shiftHeld);
    case 14:
      return RunCommand("mnuViewFull");
    case 15:
      return RunCommand("mnuSpecifyAxes");
    case 17:
      return RunCommand("mnuQuickCommonList");
    case 16:
      PrintTip();
      return PrintGraph(0);
    case 18:
      if (state.SingleGraphFlag != 0) return RunCommand("mnuQuickMixed");
      return Tell("Mixed data graphs are already being displayed");
    case 19:
      if (state.SingleGraphFlag == 1)
        return Tell("Single data type graphs are already being displayed");
      return RunCommand("mnuQuickSingle");
    default:
      break;
  }
  // Buttons 6 to 13 have no case of their own and arrive here. RequestShiftZoom only notes the
  // wish in the state; the axes move when Redraw passes it to ApplyShiftZoomRequest. The cursor is
  // taken down first because its place was worked out for the old scales.
  if (index >= kFirstShiftZoomButton && index <= kLastShiftZoomButton) {
    ArrowTip();
    CursorDown();
    RequestShiftZoom(state, index, shiftHeld);
    Redraw();
  }
}

// Carries out a menu command by name. RunGraphCommand answers with up to three things: a message,
// the name of a window to open, and a set of follow-up bits. They are handled in that order.
// Printing is taken out first and does not go through that answer.
void GraphWindow::RunCommand(const QString& name) {
  if (name == "mnuFilePrint" || name == "mnuFilePrintColor")
    return PrintGraph(name == "mnuFilePrint" ? 1 : 0);
  GraphState& state = graphs_;
  GraphMenuContext mc;
  // RunGraphCommand can write to this through the pointer in `mc`; the value is then handed to
  // OpenCommandWindow, which passes it to the window for saving a test.
  int saveDataMode = 0;
  mc.config = &ctx_.config;
  mc.userColorsFlag = &ctx_.prefs.UserColorsFlag;
  mc.saveDataMode = &saveDataMode;
  mc.resultsState = ctx_.shell.ResultsState;
  mc.commonListMode = ctx_.prefs.Prefs[kPrefCommonListMode];
  // Has to come before RunGraphCommand, which is then given the same state and context.
  if (name == "mnuCompareLastPerformance") FindLastTest(state, ctx_.folder, mc);
  const GraphCommandOutcome out = RunGraphCommand(name.toStdString(), state, mc);
  if (!out.message.empty()) Tell(out.message, out.title);
  // The graph is loaded and drawn again once the dialog has stored its
  // choices and gone.
  if (out.opens == "frmEdtGraph") {
    // This window and the next three return without looking at the follow-up bits. Their callback
    // runs ActivateGraphScreen, which loads and redraws everything, so acting on the bits now
    // would draw the graph before the choices are made.
    OpenTitlesEditor(ctx_, graphs_, this, [this] { ActivateGraphScreen(); });
    return;
  }
  if (out.opens == "frmGrCom") {
    OpenGraphCommentsWindow(ctx_, graphs_, this, [this] { ActivateGraphScreen(); });
    return;
  }
  if (out.opens == "frmPlotType") {
    OpenMixedFormatWindow(ctx_, graphs_, this, [this] { ActivateGraphScreen(); });
    return;
  }
  if (out.opens == "frmPickSingle") {
    OpenSinglePicker(ctx_, graphs_, this, [this] { ActivateGraphScreen(); });
    return;
  }
  // The other windows do not return early: whatever bits the command set are still carried out
  // below, right after the opening call.
  if (!out.opens.empty()) OpenCommandWindow(out.opens, saveDataMode);
  // A copy, because hiding lines adds bits of its own. The order below counts: the cursor goes and
  // the hidden lines are settled before anything is drawn, and the menus come last so that they
  // show the outcome.
  unsigned follow = out.follow;
  if (follow & kFollowCursorDown) CursorDown();
  if (follow & kFollowShowAll) SetHiddenLines(data_, state, 0);
  if (follow & kFollowHideSome) {
    // A false result means there was nothing to hide. The mode is then set back to 0, as the
    // command has already been run on the state, and the rest is skipped because the picture has
    // not changed.
    if (!SetHiddenLines(data_, state, 1)) {
      Tell(kNoLinesToHideMessage);
      state.HideLinesMode = 0;
      return;
    }
    follow |= kFollowAxes | kFollowLegend;
  }
  // Reloading comes before the lesser bits because Redraw plans both axes and legend anyway. When
  // the load does not succeed the picture on the screen is left as it was.
  if (follow & kFollowReload) {
    CursorDown();
    if (LoadGraphData(ctx_, state, data_) == GraphLoadOutcome::Loaded) Redraw();
  } else if (follow & (kFollowAxes | kFollowLegend)) {
    Redraw();
  }
  // Redraw has already brought the menus up to date; this serves the commands that change the
  // state without drawing.
  if (follow & kFollowMenus) UpdateGraphMenus();
}

// Opens the window that a command named by `id`; an id not listed here does nothing. The callbacks
// hold the graph window by QPointer, because they may run after it has been closed and deleted.
void GraphWindow::OpenCommandWindow(const std::string& id, int saveDataMode) {
  if (id == "frmSaveData") {
    OpenSaveTestWindow(saveDataMode, ctx_);
  } else if (id == "frmHistory") {
    // The graph is drawn again with the tests marked when the log closes.
    QPointer<GraphWindow> self(this);
    OpenHistoryWindow(ctx_, graphs_, true, this, [self] {
      if (self) self->ActivateGraphScreen();
    });
  } else if (id == "frmFileList") {
    // No callback is passed, so editing the common list does not by itself draw the graph again.
    OpenTestBrowserWindow(ctx_, kBrowseEditCommonList, this);
  } else if (id == "frmComList" || id == "frmPicRPM") {
    // The graph is drawn again with the tests or RPMs the picker chose.
    QPointer<GraphWindow> self(this);
    auto reload = [self] {
      if (self) self->ActivateGraphScreen();
    };
    if (id == "frmComList")
      OpenCommonListPicker(ctx_, graphs_, true, this, reload);
    else
      OpenRpmPickerWindow(ctx_, graphs_, this, reload);
  } else if (id == "grphscal") {
    // The graph is drawn with the scales chosen as soon as OK hands them over.
    QPointer<GraphWindow> self(this);
    OpenGraphScalesWindow(
        graphs_, ctx_.config, ctx_.folder, this,
        [self] {
          if (self) self->ActivateGraphScreen();
        },
        &plan_);
  }
}

// Clears the flag and the line on the plot, and nothing else: the legend keeps its readout until
// ShowCursor or Redraw plans it again, and the menus keep their state until UpdateGraphMenus.
void GraphWindow::CursorDown() {
  GraphState& state = graphs_;
  if (state.GraphCursorFlag != 1) return;
  state.GraphCursorFlag = 0;
  plot_->SetCursorLine(std::nullopt);
}

// Brings the plot's line and the legend's readout into step with GraphCursorFlag and cursor_. It
// does not move the cursor, so the callers place it first.
void GraphWindow::ShowCursor() {
  // The line and the readout go with the cursor: once it is off, neither.
  std::optional<double> line;
  // cursor_.x is a data value, and its place across the plot depends on the scales. That is why it
  // is converted each time, and why Redraw calls this again after planning new axes.
  if (graphs_.GraphCursorFlag == 1) line = ComputePlotLayout(plan_).ViewX(cursor_.x);
  plot_->SetCursorLine(line);
  PlanLegend();
  legend_->Show(&legendLayout_, graphs_.window.LabelFontIndex, LegendRows(legendLayout_, graphs_));
}

// Turning on needs a point to stand on, so the cursor goes to the first one inside the limits of
// both axes. If there is none, the user is told, the flag stays 0 and neither the legend nor the
// menus are touched.
void GraphWindow::ToggleCursor() {
  GraphState& state = graphs_;
  if (state.GraphCursorFlag == 1) {
    CursorDown();
  } else {
    const PlotLayout layout = ComputePlotLayout(plan_);
    cursor_.x = -9999;
    const auto first =
        FirstVisiblePoint(data_, state, layout.xMin, layout.xMax, layout.valueMin, layout.valueMax);
    if (!first) {
      Tell(
          "No data points appear on graph.  Select Full View from menu before turning on the "
          "Cursor.");
      return;
    }
    state.GraphCursorFlag = 1;
    PlaceCursorOnPoint(data_, state, plan_.value.format, first->set, first->point, cursor_);
  }
  ShowCursor();
  UpdateGraphMenus();
}

// With the cursor off, a step first turns it on and then still moves, so a single click goes on
// from the first visible point.
void GraphWindow::StepCursorTo(CursorDirection direction, bool fast) {
  GraphState& state = graphs_;
  if (state.GraphCursorFlag != 1) ToggleCursor();
  const PlotLayout layout = ComputePlotLayout(plan_);
  // This search is limited by X only, while ToggleCursor also asks for a value between the
  // vertical limits. It can therefore find a point after ToggleCursor has found none.
  const auto k = StepCursor(data_, state, layout.xMin, layout.xMax, direction, fast, cursor_);
  // Nothing to step to in that direction: the beep is the only answer, and the line and readout on
  // the screen are not redrawn.
  if (!k) {
    beep_();
    return;
  }
  int start = *k;
  ReadCursorValues(data_, state, plan_.value.format, cursor_, start);
  // Reached with the flag still off when ToggleCursor saw no point within both ranges but the step
  // found one by X. The cursor then comes on here, and the menus have to be told.
  if (state.GraphCursorFlag != 1) {
    state.GraphCursorFlag = 1;
    UpdateGraphMenus();
  }
  ShowCursor();
}

// Decides on the press whether the gesture is a cursor placement or the start of a zoom box;
// OnPlotMoved and OnPlotReleased only follow what zoomDrag_ says.
void GraphWindow::OnPlotPressed(QPointF view, Qt::MouseButton button) {
  GraphState& state = graphs_;
  // Any mouse button gets this far, so a right press also clears the shift and zoom steps while
  // the cursor is off.
  if (state.GraphCursorFlag != 1) {
    state.ScaleShiftStep = 0;
    state.ScaleZoomStep = 0;
    state.ScaleStepVertical = 0;
  }
  if (button != Qt::LeftButton) return;
  const PlotLayout layout = ComputePlotLayout(plan_);
  // A press on a point places the cursor there; anywhere else it starts a
  // zoom box, unless the cursor is on.
  const double xReach = kPointReachPixels * kPlotViewWidth / std::max(1, plot_->width());
  // The view always has the same number of units however large the widget is, so the reach is
  // worked out for each direction. On a plot 500 pixels wide and 1000 units across, 4 pixels are 4
  // * 1000 / 500 = 8 units. The lower bound of 1 avoids dividing by zero while the plot has no
  // size.
  const double valueReach = kPointReachPixels * kPlotViewHeight / std::max(1, plot_->height());
  if (const auto hit = PointAtPress(data_, state, layout, view.x(), view.y(), xReach, valueReach)) {
    // Ends a drag that may still be open, so that moving on from this press does not pull out a
    // box.
    zoomDrag_ = false;
    PlaceCursorOnPoint(data_, state, plan_.value.format, hit->set, hit->point, cursor_);
    if (state.GraphCursorFlag != 1) {
      state.GraphCursorFlag = 1;
      UpdateGraphMenus();
    }
    return ShowCursor();
  }
  if (state.GraphCursorFlag == 1) return;
  zoomDrag_ = true;
  zoomStartView_ = view;
  // The first corner is kept twice: in view units to draw the box while dragging, and in data
  // units for the zoom itself.
  zoomStartData_ = QPointF(layout.DataX(view.x()), layout.DataValue(view.y()));
}

// Moves without a drag are ignored. The second corner may lie on either side of the first, in
// which case the rectangle has a negative width or height; it is passed on as it is.
void GraphWindow::OnPlotMoved(QPointF view) {
  if (!zoomDrag_ || graphs_.GraphCursorFlag == 1) return;
  plot_->SetZoomBox(QRectF(zoomStartView_, view));
}

// The signal does not say which mouse button was let go, so the first release ends the drag.
void GraphWindow::OnPlotReleased(QPointF view) {
  GraphState& state = graphs_;
  if (!zoomDrag_ || state.GraphCursorFlag == 1) return;
  zoomDrag_ = false;
  // The box goes before the redraw, as its corners belong to the scales that are about to be
  // replaced.
  plot_->SetZoomBox(std::nullopt);
  const PlotLayout layout = ComputePlotLayout(plan_);
  // Both corners are handed over in data units, in the order pressed and released. ZoomToBox
  // records them in the state, and Redraw makes the new axes from there.
  ZoomToBox(state, zoomStartData_.x(), zoomStartData_.y(), layout.DataX(view.x()),
            layout.DataValue(view.y()));
  Redraw();
}

// Presses are dropped while a line flashes. A left press is first tried on the cursor's band and
// only then taken as a press on a row; a right press goes straight to the row.
void GraphWindow::OnLegendPressed(QPointF view, Qt::MouseButton button) {
  GraphState& state = graphs_;
  if (Flashing()) return;
  const int row =
      LegendRowAt(legendLayout_.rowY, legendLayout_.rowStep, state.GraphLineCount, view.y());
  if (button == Qt::LeftButton) {
    // Nothing and NotBand differ: the first swallows the press, the second lets it go on to flash
    // the row beneath.
    switch (LegendBandActionAt(view.x(), view.y(), state.GraphCursorFlag == 1)) {
      case LegendBandAction::StepLeft:
        return StepCursorTo(CursorDirection::Left, false);
      case LegendBandAction::StepRight:
        return StepCursorTo(CursorDirection::Right, false);
      case LegendBandAction::CursorOff:
        // CursorDown leaves the readout in the legend, so ShowCursor follows to plan the legend
        // without it.
        CursorDown();
        ShowCursor();
        return UpdateGraphMenus();
      case LegendBandAction::Nothing:
        return;
      case LegendBandAction::NotBand:
        break;
    }
    return FlashRow(row);
  }
  if (button == Qt::RightButton) HideOrShowLine(row);
}

// Serves both the mouse and the keyboard, which is why it tests Flashing again. Row 0 means no
// row. Row numbers are used directly as line numbers.
void GraphWindow::FlashRow(int row) {
  if (row == 0 || Flashing()) return;
  // The redraw takes the cursor's readout out of the legend now, since the flashing that follows
  // refreshes only the plot.
  if (graphs_.GraphCursorFlag == 1) {
    CursorDown();
    Redraw();
  }
  FlashLine(row);
}

// Refused while flashing, because the ticks hide and restore points of the same data_. For row 0
// the cursor stays and nothing is redrawn.
void GraphWindow::HideOrShowLine(int row) {
  GraphState& state = graphs_;
  if (Flashing()) return;
  if (row != 0 && state.GraphCursorFlag == 1) CursorDown();
  ToggleHiddenLine(data_, state, row);
  if (row != 0) Redraw();
}

// The counter, not the timer, says whether a flash is running.
bool GraphWindow::Flashing() const { return flashTicks_ > 0; }

// Starts the flash and returns at once; FlashTick does the rest from the timer. `line` must be a
// real line number, which FlashRow has made sure is not 0.
void GraphWindow::FlashLine(int line) {
  // Six times off and on again; the window stays usable meanwhile.
  flashLine_ = line;
  // The line is hidden now, at 12. The ticks then count 11 shown, 10 hidden and so on down to 2
  // hidden, 1 shown and 0 finished, which makes six times hidden: at 12, 10, 8, 6, 4 and 2.
  flashTicks_ = 12;
  SetLinePointsHidden(data_, graphs_, line, true);
  // The addresses are the ones the plot already has; showing them again is what makes it paint the
  // changed points.
  plot_->Show(&data_, &plan_, graphs_.window.LabelFontIndex);
  flashTimer_->start(flashInterval_);
}

void GraphWindow::FlashTick() {
  GraphState& state = graphs_;
  --flashTicks_;
  // Zero is even too, so without the test for more than 0 the last tick would leave the line
  // hidden.
  SetLinePointsHidden(data_, state, flashLine_, flashTicks_ > 0 && flashTicks_ % 2 == 0);
  if (flashTicks_ <= 0) {
    flashTimer_->stop();
    // The full redraw at the end also plans the legend and the menus afresh; the ticks before it
    // repaint the plot alone.
    Redraw();
    return;
  }
  plot_->Show(&data_, &plan_, state.window.LabelFontIndex);
}

// Each property is optional, and one that is absent leaves the item as it is, so several partial
// lists can be applied one after another. Names without an action are skipped.
void GraphWindow::ApplyMenuStates(const std::vector<MenuItemState>& items) {
  for (const MenuItemState& item : items) {
    QAction* action = Action(item.name.c_str());
    if (!action) continue;
    // The action's present text is read before it is replaced, as that is where the underlined
    // letter comes from.
    if (item.caption) action->setText(KeepMnemonic(action->text(), ToQ(*item.caption)));
    // A state can disable any item but can enable only what Works allows under the current list
    // preference.
    if (item.enabled)
      action->setEnabled(*item.enabled &&
                         Works(action->objectName(), ctx_.prefs.Prefs[kPrefCommonListMode]));
    if (item.visible) action->setVisible(*item.visible);
    if (item.checked) action->setChecked(*item.checked);
  }
}

// Works out the states from the shared data each time rather than from what was shown before, so
// calling it more than once does no harm.
void GraphWindow::UpdateGraphMenus() {
  ApplyMenuStates(GraphMenuState(graphs_, ctx_.shell.ChainFlag,
                                 ctx_.prefs.Prefs[kPrefCommonListMode], ctx_.shell.ResultsState));
}

// The full refresh: caption, tips, menus, data and picture. It runs when the window is opened or
// comes to the front, and as the callback of the windows that change what is graphed.
void GraphWindow::ActivateGraphScreen() {
  SetWindowCaption(*this,
                   ToQ(GraphWindowCaption(ShownEngineFileName(ctx_), ctx_.shell.TestTitle)));
  GraphState& state = graphs_;
  // A true result calls for the cursor line to go from the plot now, since a load that fails does
  // not reach Redraw.
  if (PrepareGraphActivation(state, ctx_.prefs)) plot_->SetCursorLine(std::nullopt);
  SetToolTips();
  // The list of tests may have changed in the preferences meanwhile.
  const int listMode = ctx_.prefs.Prefs[kPrefCommonListMode];
  // Set directly, because this item's answer from Works follows the preference and was last taken
  // when the menu was built.
  Action("mnuHistoryLog")->setEnabled(Works("mnuHistoryLog", listMode));
  ApplyMenuStates(GraphListModeMenus(listMode));
  if (LoadGraphData(ctx_, state, data_) == GraphLoadOutcome::Loaded) {
    Redraw();
  } else {
    // Nothing to draw (a run stopped before its first RPM): the panes the
    // keyboard reaches are named all the same, for what they show.
    DescribePanes();
  }
  // Needed for the case where nothing was loaded; after a Redraw it repeats work already done.
  UpdateGraphMenus();
}

// Draws from the data already in data_; it does not load. The steps depend on each other: axes
// first, then the legend, which uses the plan, then the panes and their descriptions, and the
// cursor last.
void GraphWindow::Redraw() {
  GraphState& state = graphs_;
  std::string error;
  // Comes before the new plan is made, because the shift or zoom starts from the axes now on the
  // screen, which plan_ still describes.
  ApplyShiftZoomRequest(state, plan_);
  // plan_ is both the earlier plan and the place for the new one. A failure does not stop the
  // drawing: the panes are shown with what plan_ then holds and the message follows at the end.
  const bool planned = MakeAxisPlan(state, ctx_.config, plan_, plan_, error);
  UpdateGraphMenus();
  PlanLegend();
  plot_->Show(&data_, &plan_, state.window.LabelFontIndex);
  legend_->Show(&legendLayout_, state.window.LabelFontIndex, LegendRows(legendLayout_, state));
  DescribePanes();
  // The new scales move the cursor's place on the plot even though its data value is the same.
  // This plans the legend a second time, with the readout.
  if (state.GraphCursorFlag == 1) ShowCursor();
  // Told after the drawing, never from inside it.
  if (!planned) CurrentPrompter().Show({"Make Axes   " + error, ""});
}

// Must follow a change of the plan, the legend or the hidden lines, since it puts the texts
// together from all three.
void GraphWindow::DescribePanes() {
  // The pictures hold nothing a screen reader can read: the plot is named
  // for the quantity it shows, and both read out the legend's lines. A
  // hidden line is not on the plot: its summary leaves it out, while the
  // legend's own rows still offer it to be shown again.
  const GraphState& state = graphs_;
  QStringList lines;
  for (const LegendItem& item : legendLayout_.items) {
    const QString text = ToQ(item.text).simplified();
    // Keeps the items that carry words; simplified() also turns a text of spaces alone into an
    // empty one, which is dropped.
    if (item.kind != LegendItem::Kind::Text || text.isEmpty()) continue;
    if (item.line != 0 && LineHidden(state, item.line)) continue;
    lines << text;
  }
  const QString title = ToQ(plan_.title).simplified();
  const QString name =
      title.isEmpty() ? QStringLiteral("Graph") : QStringLiteral("Graph of %1").arg(title);
  // A graph of results that reached no RPM draws its axes and legend alone:
  // heard as an ordinary graph, it would pass for one whose lines are there.
  if (HoldsNoData(data_, state.CycleGraphFlag == 1)) {
    // The summary of the lines is left out here, as it would describe lines that are not drawn.
    plot_->setAccessibleName(name + QStringLiteral(", holding no data"));
    plot_->setAccessibleDescription(
        QStringLiteral("No point is drawn: there is nothing to graph."));
  } else {
    plot_->setAccessibleName(name);
    // Points whose figures are not physical are drawn crossed: the plot's
    // caption says so, and for the results shown the words the results
    // window prints say which.
    bool crossed = false;
    for (const GraphSet& set : data_.sets)
      for (const GraphPoint& point : set.points) crossed = crossed || point.notPhysical;
    // The results window's note is about the results shown there, so a cycle graph does not use
    // it. Its carriage returns become spaces because the text is read as one line.
    QString marks = ToQ(state.CycleGraphFlag == 1 ? std::string()
                                                  : NotPhysicalPrintedNote(ctx_.grid, ctx_.view))
                        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    // With crossed points the caption goes in front: a caption C and a note N give "C. N", and
    // without a note just "C", with no stray full stop.
    if (crossed) marks = ToQ(NotPhysicalGraphCaption()) + (marks.isEmpty() ? "" : ". ") + marks;
    if (!marks.isEmpty()) lines << marks;
    plot_->setAccessibleDescription(lines.join(QStringLiteral("; ")));
    // Set even when `marks` is empty, which takes away the tip of an earlier graph.
    plot_->setToolTip(marks);
  }
  legend_->setAccessibleName(QStringLiteral("Graph legend"));
  legend_->setAccessibleDescription(
      QStringLiteral("The graph's lines. The arrow keys go from line to line, Space hides or "
                     "shows a line, Enter makes it flash."));
}

// Writes into the object the legend strip points to, so the callers follow it with legend_->Show.
void GraphWindow::PlanLegend() {
  legendLayout_ = LegendFor(ctx_.config.GraphBackColor, data_, plan_);
}

// Plans a legend without touching the window's own, so the screen and the print can use it with
// different colors, data and plan. The input borrows the state and the preferences by pointer.
LegendDrawing GraphWindow::LegendFor(int backColor, const GraphPlot& data,
                                     const AxisPlan& plan) const {
  const GraphState& state = graphs_;
  LegendInput in;
  in.state = &state;
  in.prefs = &ctx_.prefs;
  in.backColor = backColor;
  in.chainFlag = ctx_.shell.ChainFlag;
  for (const GraphSet& set : data.sets) in.setColors.push_back(set.color);
  in.setPatterns = plan.setPatterns;
  // The legend's fonts grow with the window, so its rows keep the spacing
  // of the window's design size whatever the window's own size.
  const GraphWindowRect design = SizeGraphWindow(0, 0, false);
  in.windowWidth = design.width;
  in.windowHeight = design.height;
  in.xLabelFormat = plan.x.format;
  in.cursorX = cursor_.x;
  // valueTexts is counted from 1 while the list being filled starts at 0: with three sets, texts
  // 1, 2 and 3 go to places 0, 1 and 2. The second bound keeps a plot with more sets from reading
  // past the table.
  for (int m = 1; m <= static_cast<int>(data.sets.size()) && m <= kSetTableSize; ++m)
    in.cursorValueTexts.push_back(cursor_.valueTexts[m]);
  // Measured with the fonts of the window's label size, so a change of LabelFontIndex needs a new
  // legend plan.
  return MakeLegendLayout(in, QtLegendMeasure(state.window.LabelFontIndex));
}

// Shows tip 8 once, remembering it in the configuration. Without a hook to show it the function
// leaves before marking it, so the tip is still due later.
void GraphWindow::PrintTip() {
  std::array<int, 41>& tips = ctx_.config.HelpTipStates;
  if (tips[8] != 0 || !ctx_.hooks.ShowTip) return;
  tips[8] = 1;
  ctx_.shell.IntroAltTextFlag = 0;
  ctx_.shell.ChildWindowFlag = 1;
  ctx_.shell.TipNumber = 8;
  ctx_.hooks.ShowTip(8);
  ctx_.shell.ChildWindowFlag = 0;
}

// Prints the graph as it stands, in black and white for 1 and in color for 0, from copies of the
// configuration, the plan and the data, so that the screen's own are not altered.
void GraphWindow::PrintGraph(int blackWhite) {
  GraphState& state = graphs_;
  // Has to be set before the planning calls below, which receive this state, and is cleared again
  // before Redraw so that the screen is not planned as a print.
  state.window.PrintBlackWhiteFlag = blackWhite;
  // The print draws its own white picture in the print style; the screen
  // keeps its own until the graph is drawn again afterwards.
  ConfigData printConfig = ctx_.config;
  // Changed in the copy only; the screen's background color stays in ctx_.config.
  printConfig.GraphBackColor = kPrintBackColor;
  AxisPlan printPlan = plan_;
  std::string error;
  // Starts from the screen's plan and writes to printPlan, so plan_ still describes what the
  // window shows.
  MakeAxisPlan(state, printConfig, plan_, printPlan, error);
  const GraphPlot printData = PrintColors(data_, blackWhite == 1, ctx_.prefs);
  LegendDrawing printLegend = LegendFor(kPrintBackColor, printData, printPlan);
  if (blackWhite == 1) MakeLegendBlack(printLegend);
  std::optional<double> cursorX;
  // Worked out from the print's plan, because that is the one the line will be drawn over.
  if (state.GraphCursorFlag == 1) cursorX = ComputePlotLayout(printPlan).ViewX(cursor_.x);
  const int font = state.window.LabelFontIndex;
  const PlotPicture plot(printData, printPlan, font, cursorX);
  const LegendPicture legend(printLegend, font);
  const GraphPrintSettings settings = GatherGraphPrintSettings(ctx_);
  // The lambda refers to the pictures and settings above by reference, so it must not be kept
  // beyond this function.
  PrintOnProgramPrinter(
      this, ctx_.config.PrinterOrientation, QStringLiteral("Graph printing"),
      [&](PageCanvas& canvas) { return PrintGraphPages(canvas, state, settings, plot, legend); });
  state.window.PrintBlackWhiteFlag = 0;
  // The cursor is on the printed graph if it was on, but it is off once printing has ended or been
  // given up.
  CursorDown();
  Redraw();
}

// Closing leads through closeEvent, which announces the end, and then to the window's deletion.
void GraphWindow::Back() { close(); }

bool GraphWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: it still goes on to panes_, as the result comes from the base
  // class.
  if (watched == panes_ && event->type() == QEvent::Resize) LayOutPanes();
  return QWidget::eventFilter(watched, event);
}

// Gives the plot and the legend their places. The whole window's size, in twips, decides which of
// the two arrangements applies, while the places themselves are in pixels within panes_.
void GraphWindow::LayOutPanes() {
  const QSize area = panes_->size();
  const auto parts = ResizedGraphWindowParts(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
  if (!parts) {
    // Up to its design size the plot and the legend share the width as
    // their views do, 1000 units to 280.
    const int plotWidth =
        static_cast<int>(area.width() * kPlotViewWidth / (kPlotViewWidth + kLegendViewWidth));
    // An area 640 pixels wide gives the plot 640 * 1000 / 1280 = 500 pixels. The legend gets the
    // remaining 140 by subtraction, so rounding leaves no gap between them.
    plot_->setGeometry(0, 0, plotWidth, area.height());
    legend_->setGeometry(plotWidth, 0, area.width() - plotWidth, area.height());
    return;
  }
  // Larger, the legend takes its place and width from the window's size,
  // never past the window's edge, and the plot the width up to it; both
  // reach down to the window's foot below the toolbar.
  const auto pixels = [](int twips) { return twips / kTwipsPerPixel; };
  // A left edge of 12000 twips is 800 pixels; in an area only 780 wide it is held at 780, and the
  // legend's width below then comes out as 0 rather than negative.
  const int legendLeft = std::min(pixels(parts->legendLeft), area.width());
  plot_->setGeometry(0, 0, std::min(pixels(parts->plotWidth), legendLeft), area.height());
  legend_->setGeometry(legendLeft, 0,
                       std::min(pixels(parts->legendWidth), area.width() - legendLeft),
                       area.height());
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  // Sent while the window still exists, so that the opener can be enabled and the MDI frame closed
  // in answer to it.
  emit unloaded();
  event->accept();
}

// Returns the one graph window, creating it if needed. It becomes a framed child when the opener
// sits in an MDI area and a window of its own otherwise. If a window is already open, `context`,
// `graphs` and `opener` are not used.
GraphWindow* OpenGraphWindow(const ResultsContext& context, GraphState& graphs, QWidget* opener) {
  if (Window()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(Window()->parentWidget())) {
      // No explicit load is needed here: activating the frame raises subWindowActivated, whose
      // handler below loads the graph if another window was active.
      if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    } else {
      Window()->raise();
      Window()->activateWindow();
      // A free-standing window has no such handler, so it is refreshed directly.
      Window()->ActivateGraphScreen();
    }
    return Window();
  }
  // The opener may be destroyed while the graph is open, so it is held by a pointer that turns
  // null.
  QPointer<QWidget> results(opener);
  auto* openerFrame = opener ? qobject_cast<QMdiSubWindow*>(opener->parentWidget()) : nullptr;
  QMdiArea* area = openerFrame ? openerFrame->mdiArea() : nullptr;
  auto* window =
      new GraphWindow(context, graphs, area ? nullptr : (opener ? opener->window() : nullptr));
  Window() = window;
  QObject::connect(window, &GraphWindow::unloaded, window, [results] {
    if (results) results->setEnabled(true);
  });
  if (!area) {
    // With a parent the widget would be embedded in it; this flag makes it a window of its own. It
    // is set before show because changing window flags hides a widget.
    window->setWindowFlag(Qt::Window);
    const GraphWindowRect r = SizeGraphWindow(0, 0, false);
    window->resize(r.width / kTwipsPerPixel, r.height / kTwipsPerPixel);
    window->show();
    window->ActivateGraphScreen();
    return window;
  }
  QMdiSubWindow* frame = AddFramedWindow(*area, *window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // Back, Exit and Esc close the inner widget only, so the frame is closed along with it instead
  // of staying behind empty.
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
                     // The area reports null when no subwindow is active, for instance when the
                     // program loses the focus. Leaving `last` alone then is what makes the return
                     // to the same window count as no change.
                     if (!active) return;
                     // From the history log to the graph, `last` is the log and the graph loads;
                     // from another application back to the graph, `last` is still the graph and
                     // it does not. `last` is updated for other windows too, and before the load,
                     // so that an activation raised during the load finds no change.
                     const bool fromElsewhere = *last != active;
                     *last = active;
                     if (active == frame && fromElsewhere) window->ActivateGraphScreen();
                   });
  frame->show();
  area->setActiveSubWindow(frame);
  // Showing and activating the frame may already have raised the signal and loaded the graph, and
  // then `last` is the frame. If not, the first load is done here, so it happens once either way.
  if (*last != frame) {
    *last = frame;
    window->ActivateGraphScreen();
  }
  return window;
}

// Null while no graph window exists, so callers have to test it.
GraphWindow* LoadedGraphWindow() { return Window().data(); }

}  // namespace vm
