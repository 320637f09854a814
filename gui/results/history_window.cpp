#include "results/history_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "app/main_commands.h"
#include "graphs/graph_state.h"
#include "help/help_screens.h"
#include "platform/grid_cells.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "printouts/history_printout.h"
#include "printouts/program_printer.h"
#include "results/history_peak_marks.h"
#include "results/not_physical_display.h"

namespace vm {
namespace {

// The hint line's room under the grid, and a grid row's height, twips.
constexpr int kHintHeight = 600;
constexpr int kRowHeight = 255;
// The window's place over the main window, twips: its left edge, and what
// it leaves of the main window's width and height.
constexpr int kLeft = 50;
constexpr int kWidthLess = 150;
constexpr int kHeightLess = 300;

// Whether `key` on a cell of `column` does what a click there does: Enter
// and F2 on any cell, Space on a Yes/No mark, which it turns over.
bool ActsAsClick(const QKeyEvent& key, int column) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      return true;
    case Qt::Key_Space:
      return column == kHistoryGraphMarkColumn || column == kHistorySaveMarkColumn;
    default:
      return false;
  }
}

QPointer<HistoryWindow>& Window() {
  static QPointer<HistoryWindow> window;
  return window;
}

}  // namespace

HistoryWindow::HistoryWindow(const ResultsContext& context, GraphState& graphs, bool pickMode,
                             QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      ctx_(context),
      graphs_(graphs),
      pickMode_(pickMode),
      graphFlags_(context.config.History.HistoryGraphFlags),
      graphTitles_(context.config.History.HistoryGraphTitles),
      cycleRpms_(context.config.History.HistoryCycleRpms) {
  setObjectName(QStringLiteral("frmHistory"));
  setWindowTitle(QStringLiteral("Test History"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  BuildMenus();

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setAccessibleName(QStringLiteral("Test History"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(TwipsY(kRowHeight));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setWordWrap(false);
  grid_->setTabKeyNavigation(false);
  layout->addWidget(grid_, 1);
  connect(grid_, &QTableWidget::cellClicked, this, &HistoryWindow::ClickCell);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Retrieve(row); });
  grid_->installEventFilter(this);

  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("Label1"));
  hint_->setWordWrap(true);
  hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hint_->setMargin(TwipsY(45));
  hint_->setMinimumHeight(TwipsY(kHintHeight));
  hint_->setText(ToQ(HistoryHint(pickMode_)));
  layout->addWidget(hint_);

  PlaceOverMainWindow();
  FillGrid();
}

QAction* HistoryWindow::Command(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu ? menu->addAction(caption) : menuBar_->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  actions_.insert(action->objectName(), action);
  return action;
}

QMenu* HistoryWindow::SubMenu(const char* name, const QString& caption) {
  QMenu* menu = menuBar_->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menus_.insert(menu->objectName(), menu);
  return menu;
}

QAction* HistoryWindow::Action(const char* name) const {
  return actions_.value(QString::fromLatin1(name));
}

QMenu* HistoryWindow::Menu(const char* name) const {
  return menus_.value(QString::fromLatin1(name));
}

void HistoryWindow::BuildMenus() {
  Command(nullptr, "mnuBack", QStringLiteral("&Don't Show History   "));
  Command(nullptr, "mnuGraphTheseTests", QStringLiteral("&Graph These Tests   "));
  QMenu* options = SubMenu("mnuGraphOptions", QStringLiteral("Graph &Options   "));
  Command(options, "mnuGraphYes", QStringLiteral("Graph Tests Marked '&Yes' for Graph"));
  Command(options, "mnuCurrentOnly", QStringLiteral("Graph &Current Test Only"));
  Command(options, "mnuCurrentAndLast", QStringLiteral("Graph Current && &Last Test Only"));
  Command(nullptr, "mnuClearHistory", QStringLiteral("&Clear (erase) History   "));
  QMenu* print = SubMenu("mnuPrint", QStringLiteral("&Print   "));
  Command(print, "mnuPrintPrint", QStringLiteral("Print &History"));
  Command(print, "mnuPrinterSetup", QStringLiteral("&Windows Printer Setup"));
  Command(nullptr, "mnuHelp", QStringLiteral("&Help"));

  // Retrieval in one mode, the graph commands in the other.
  Action("mnuBack")->setVisible(!pickMode_);
  Action("mnuGraphTheseTests")->setVisible(pickMode_);
  options->menuAction()->setVisible(pickMode_);

  connect(Action("mnuBack"), &QAction::triggered, this, &QWidget::close);
  connect(Action("mnuGraphTheseTests"), &QAction::triggered, this,
          [this] { LeaveForGraphs(HistoryOverlay::MarkedTests); });
  connect(Action("mnuGraphYes"), &QAction::triggered, this,
          [this] { LeaveForGraphs(HistoryOverlay::MarkedTests); });
  connect(Action("mnuCurrentOnly"), &QAction::triggered, this,
          [this] { LeaveForGraphs(HistoryOverlay::CurrentOnly); });
  connect(Action("mnuCurrentAndLast"), &QAction::triggered, this,
          [this] { LeaveForGraphs(HistoryOverlay::CurrentAndLast); });
  connect(Action("mnuClearHistory"), &QAction::triggered, this, &HistoryWindow::ClearLog);
  connect(Action("mnuPrintPrint"), &QAction::triggered, this, &HistoryWindow::PrintLog);
  connect(Action("mnuPrinterSetup"), &QAction::triggered, this,
          [this] { WindowsPrinterSetup(this, ctx_.config.PrinterOrientation); });
  connect(Action("mnuHelp"), &QAction::triggered, this, [this] {
    OpenHelpWindow(ctx_.shell, ctx_.folder, HistoryHelpTopic(pickMode_), 0, this);
  });
}

void HistoryWindow::PlaceOverMainWindow() {
  const QWidget* main = parentWidget();
  if (!main) {
    resize(TwipsX(14000), TwipsY(7000));
    return;
  }
  const QRect area = main->geometry();
  setGeometry(area.left() + TwipsX(kLeft), area.top(),
              std::max(area.width() - TwipsX(kWidthLess), TwipsX(6000)),
              std::max(area.height() - TwipsY(kHeightLess), TwipsY(3000)));
}

void HistoryWindow::FillGrid() {
  shown_ = FillHistoryGrid(ctx_.config.History, ctx_.prefs.HistoryCount);
  grid_->setRowCount(shown_.Rows());
  grid_->setColumnCount(kHistoryColumns);
  for (int r = 0; r < shown_.Rows(); ++r) {
    for (int c = 0; c < kHistoryColumns; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        // The heading row stands apart like the grid's fixed row.
        if (r == 0) item->setBackground(palette().button());
        if (IsHistorySpacerColumn(c)) item->setFlags(Qt::NoItemFlags);
        grid_->setItem(r, c, item);
      }
      const QString text = ToQ(shown_.Cell(r, c));
      if (item->text() != text) item->setText(text);
    }
  }
  MarkNotPhysicalPeaks();
  NameColumnsAndMarks();
  FitColumns();
}

// A peak or an average whose run found its points not physical is marked as
// the results window's peak label marks it, and so is the gain reckoned
// from it, on its row or the row below.
void HistoryWindow::MarkNotPhysicalPeaks() {
  std::vector<PeakSummary> peaks(static_cast<std::size_t>(grid_->rowCount()));
  for (int r = 1; r < grid_->rowCount(); ++r)
    if (!shown_.Cell(r, kHistoryTitleColumn).empty())
      peaks[static_cast<std::size_t>(r)] =
          HistoryEntryPeaks(ctx_.config.History, r - 1, ctx_.folder);
  const auto marked = [&](int r, int figure) {
    if (r >= grid_->rowCount()) return false;
    const PeakSummary& p = peaks[static_cast<std::size_t>(r)];
    switch (figure) {
      case 0: return p.PeakTorqueNotPhysical;
      case 1: return p.AvgTorqueNotPhysical;
      case 2: return p.PeakPowerNotPhysical;
      default: return p.AvgPowerNotPhysical;
    }
  };
  for (int r = 1; r < grid_->rowCount(); ++r) {
    for (int figure = 0; figure < 4; ++figure) {
      // Peak Tq, Avg, Peak HP and Avg, each with its gain beside it.
      const int column = kHistoryPeakTorqueColumn + 3 * figure;
      const bool own = marked(r, figure);
      const bool gain = !shown_.Cell(r, column + 1).empty() && (own || marked(r + 1, figure));
      ShowNotPhysicalPeakCell(*grid_->item(r, column), own);
      ShowNotPhysicalPeakCell(*grid_->item(r, column + 1), gain);
    }
  }
}

// A screen reader reads a cell with its column's name: the heading row's
// text ("Peak Tq", and "Peak Tq Incr." for the increase beside it), kept on
// the hidden header. A mark cell of a test reads "Yes" or "No", not nothing.
void HistoryWindow::NameColumnsAndMarks() {
  if (grid_->rowCount() == 0) return;
  QString named;
  for (int c = 0; c < kHistoryColumns; ++c) {
    const QString heading = grid_->item(0, c)->text().simplified();
    const bool increase = heading == QStringLiteral("Incr.") && !named.isEmpty();
    const QString name = IsHistorySpacerColumn(c) ? QString::fromLatin1(kHistorySpacerName)
                         : increase               ? named + QLatin1Char(' ') + heading
                                                  : heading;
    if (!heading.isEmpty() && !increase) named = heading;
    QTableWidgetItem* header = grid_->horizontalHeaderItem(c);
    if (!header) {
      header = new QTableWidgetItem;
      grid_->setHorizontalHeaderItem(c, header);
    }
    if (header->text() != name) header->setText(name);
    if (!heading.endsWith(QLatin1Char('?'))) continue;
    for (int r = 1; r < grid_->rowCount(); ++r) {
      QTableWidgetItem* mark = grid_->item(r, c);
      const bool test = !grid_->item(r, 0)->text().trimmed().isEmpty();
      const QString spoken = !test                  ? QString()
                             : mark->text().isEmpty() ? QStringLiteral("No")
                                                      : mark->text();
      if (mark->data(Qt::AccessibleTextRole).toString() != spoken)
        mark->setData(Qt::AccessibleTextRole, spoken);
    }
  }
}

// The cell the keyboard stands on has turned over: a screen reader is told
// its new text, as it would hear a check box change.
void HistoryWindow::AnnounceCell(int row, int column) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid_);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  QAccessibleInterface* cell = cells ? cells->cellAt(row, column) : nullptr;
  if (!cell) return;
  QAccessibleEvent named(cell, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
}

void HistoryWindow::FitColumns() {
  // The window's width in the design's twips.
  const int widthTwips = static_cast<int>(width() * 1500.0 / TwipsX(1500));
  const auto widths = HistoryColumnWidths(widthTwips);
  for (int c = 0; c < kHistoryColumns; ++c) {
    // At least the design's width; wider where a text needs it.
    int width = TwipsX(widths[c]);
    for (int r = 0; r < grid_->rowCount(); ++r) {
      if (const QTableWidgetItem* item = grid_->item(r, c))
        width = std::max(width, CellTextWidth(grid_, item->text()));
    }
    grid_->setColumnWidth(c, width);
  }
}

void HistoryWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitColumns();
}

void HistoryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FillGrid();
}

void HistoryWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      FillGrid();
    } else {
      ctx_.shell.HistoryShownFlag = 0;
    }
  }
  QWidget::changeEvent(event);
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
  if (!pickMode_) ctx_.shell.HistoryShownFlag = 0;
  StoreHistoryIndex(ctx_);
  event->accept();
  // The graph screen does not come to the front again by itself when the
  // window closes (it never left its place in the main window), so it is
  // told; once the close is through, as a graph load may ask questions.
  if (pickMode_ && graphsChanged_ && GraphChoicesChanged())
    QTimer::singleShot(0, qApp, graphsChanged_);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
  // The keyboard reaches what the mouse does on the cell it stands on.
  if (watched == grid_ && event->type() == QEvent::KeyPress &&
      ActsAsClick(*static_cast<QKeyEvent*>(event), grid_->currentColumn())) {
    if (grid_->currentRow() >= 0) ClickCell(grid_->currentRow(), grid_->currentColumn());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool HistoryWindow::GraphChoicesChanged() const {
  const HistoryIndex& h = ctx_.config.History;
  return overlayChosen_ || h.HistoryGraphFlags != graphFlags_ ||
         h.HistoryGraphTitles != graphTitles_ || h.HistoryCycleRpms != cycleRpms_;
}

void HistoryWindow::ClickCell(int row, int column) {
  const HistoryClick click = ClickHistoryCell(ctx_.config.History, ctx_.prefs.HistoryCount,
                                              pickMode_, row, column, ctx_.folder);
  if (click == HistoryClick::Retrieve) {
    Retrieve(row);
  } else if (click == HistoryClick::Changed) {
    FillGrid();
    AnnounceCell(row, column);
  }
}

void HistoryWindow::Retrieve(int row) {
  // A run fills the results window meanwhile: a test is not put in its place.
  if (pickMode_ || RefuseWhileRunning(ctx_.shell)) return;
  RetrieveHistoryTest(ctx_, row - 1);
}

void HistoryWindow::ClearLog() {
  if (ClearHistory(ctx_.config.History, ctx_.prefs.HistoryCount)) FillGrid();
}

void HistoryWindow::PrintLog() {
  PrintOnProgramPrinter(
      this, ctx_.config.PrinterOrientation, windowTitle(), [this](PageCanvas& canvas) {
        return PrintHistory(canvas, shown_, GatherHistoryPrintSettings(ctx_), CurrentPrompter());
      });
}

void HistoryWindow::LeaveForGraphs(HistoryOverlay overlay) {
  ChooseHistoryOverlay(graphs_, overlay);
  overlayChosen_ = true;
  close();
}

HistoryWindow* OpenHistoryWindow(const ResultsContext& context, GraphState& graphs, bool pickMode,
                                 QWidget* parent, std::function<void()> graphsChanged) {
  ShellState& shell = context.shell;
  if (Window() && Window()->PickMode() != pickMode) {
    Window()->close();
    delete Window().data();
  }
  if (pickMode) {
    shell.HistoryPickFlag = 1;
  } else {
    shell.HistoryShownFlag = 1;
    shell.HistoryPickFlag = 0;
  }
  // The window belongs to the main window, not to the results window it
  // may be opened from: it stays when that closes, and can bring it back.
  if (!Window()) {
    Window() = new HistoryWindow(context, graphs, pickMode, parent ? parent->window() : nullptr);
  }
  Window()->SetGraphsChanged(std::move(graphsChanged));
  Window()->show();
  Window()->raise();
  Window()->activateWindow();
  return Window().data();
}

HistoryWindow* LoadedHistoryWindow() { return Window().data(); }

}  // namespace vm
