/*
 * Builds the results window and keeps its widgets in step with the view, grid and shell state it
 * reaches through ctx_. The constructor makes the menus, the top row of panels, the grid and the
 * box, then starts listening to the grid model and draws once. ShowView redraws everything from
 * that state, while CellChanged and ShapeChanged pass on the grid model's own changes.
 * PlaceControls shares out the height last, since the text of the notes and the presence of the
 * box decide it. The commands mostly open other windows, and Back asks CloseResults whether this
 * one may close.
 */
#include "results/results_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <cmath>

#include "app/main_commands.h"
#include "filelib/file_dialogs.h"
#include "graphs/ascii_export_window.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/rpm_picker_window.h"
#include "graphs/test_browser_window.h"
#include "help/help_screens.h"
#include "platform/grid_cells.h"
#include "platform/handler_deletion_guard.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "prefs/send_window.h"
#include "prefs/vehicle_summary.h"
#include "printouts/print_options_window.h"
#include "printouts/program_printer.h"
#include "results/analysis_options_window.h"
#include "results/history_window.h"
#include "results/not_physical_display.h"
#include "results/not_physical_marks.h"
#include "results/output_definitions.h"
#include "results/results_display.h"
#include "results/results_window_actions.h"
#include "results/save_test_window.h"
#include "seeengine/see_engine_window.h"

namespace vm {

namespace {

constexpr int kTitleColumnWidth = 1400;  // twips
constexpr int kValueColumnWidth = 650;
constexpr int kTopPanelsHeight = 720;
// The notes panel's design place, below which its caption may grow.
constexpr QRect kNotesPanelTwips(2280, 0, 4695, 646);
// From the Graph button to the vehicle program's panel's right edge.
constexpr int kTopPanelsWidth = 11895;

// A stored colour: red + 256 green + 65536 blue; negative for the
// system's text colour.
QColor StoredColor(int32_t color, const QPalette& palette) {
  // The sign is tested before the bytes are taken apart: -1 would otherwise give 255 for each of
  // them and come out white. For a stored value of 33023, that is 255 + 256 * 128, the colour is
  // red 255, green 128, blue 0.
  if (color < 0) return palette.color(QPalette::WindowText);
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The label has no frame of its own, so several can lie side by side on one framed panel; the
// notes panel, which stands alone, adds its frame itself.
QLabel* PanelLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QWidget* Panel(QWidget* parent, const QString& name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return panel;
}

}  // namespace

// Menus, panels, grid and box must all exist before the first ShowView, which uses every one of
// them without checking.
ResultsWindow::ResultsWindow(const ResultsContext& context, VehicleLinkMemory& vehicleLink,
                             GraphState& graphs, QWidget* parent)
    : QWidget(parent), ctx_(context), vehicleLink_(vehicleLink), graphs_(graphs) {
  setObjectName(QStringLiteral("frmDispGrid"));
  // Closing also deletes the window, so a callback that may run later has to hold it by a
  // QPointer, as ShowGraph does.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  // The layout keeps the menu bar above client_, so the heights PlaceControls takes from client_
  // leave the bar out.
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  layout->addWidget(client_);
  BuildMenus();
  BuildPanels();

  grid_ = new QTableWidget(client_);
  grid_->setObjectName(QStringLiteral("grdOUT"));
  grid_->setAccessibleName(QStringLiteral("Test Results"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setWordWrap(false);
  // Tab goes on to the next control; the arrow keys move between cells.
  grid_->setTabKeyNavigation(false);
  // At least the design's widths; wider where a text needs it.
  titleColumnWidth_ = TwipsX(kTitleColumnWidth);
  // From here on both widths only grow: ShowCell raises them to fit a text and nothing sets them
  // back.
  valueColumnWidth_ = TwipsX(kValueColumnWidth);
  connect(grid_, &QTableWidget::cellClicked, this, &ResultsWindow::ClickCell);

  box_ = new QPlainTextEdit(client_);
  box_->setObjectName(QStringLiteral("txtResults"));
  box_->setAccessibleName(QStringLiteral("Special Calculations"));
  box_->setReadOnly(true);
  box_->setLineWrapMode(QPlainTextEdit::NoWrap);
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The box never keeps the keyboard: a press only picks an entry.
  box_->setFocusPolicy(Qt::NoFocus);
  // Mouse presses in a scrolling text box reach its viewport, not the box itself, so the filter
  // has to sit there.
  box_->viewport()->installEventFilter(this);

  ResultsWindowLoaded(ctx_);
  // The listener is set once the grid widget exists, because CellChanged and ShapeChanged use it
  // at once.
  ctx_.grid.SetListener(this);
  resize(1000, 700);
  ShowView();
}

// The listener is taken away again so that a later change of the grid model does not call into a
// destroyed window.
ResultsWindow::~ResultsWindow() { ctx_.grid.SetListener(nullptr); }

// Makes one menu entry and files it in actions_ under its object name. Without a menu the entry
// stands directly on the menu bar. Names must differ, as a second entry of the same name would
// replace the first in the table.
QAction* ResultsWindow::Command(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& shortcut) {
  QAction* action = menu ? menu->addAction(caption) : menuBar_->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works while the keyboard is in a widget the action was added
    // to, or in one of its children. Adding it to the window makes the key work from the grid and
    // the buttons, and not from other windows.
    addAction(action);
  }
  actions_.insert(action->objectName(), action);
  return action;
}

// An unknown name gives null. BuildMenus and ShowView use the result unchecked, so a name there
// has to match one given to Command exactly.
QAction* ResultsWindow::Action(const char* name) const {
  return actions_.value(QString::fromLatin1(name));
}

// Creates all entries first, in the order they appear on the bar, and connects them afterwards by
// name.
void ResultsWindow::BuildMenus() {
  Command(nullptr, "mnuClose", QStringLiteral("&Back"));
  Command(nullptr, "mnuBackSave", QStringLiteral("Back+&Save"));
  QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  Command(file, "mnuFileSave", QStringLiteral("&Save Current Test Results"));
  Command(file, "mnuSaveASCII", QStringLiteral("Save Current Test Results to AS&CII File"));
  Command(file, "mnuEditFiles", QStringLiteral("&Move/Delete Saved Tests"));
  file->addSeparator();
  Command(file, "mnuFilePickfromList", QStringLiteral("&Pick Test from Common List"));
  Command(file, "mnuEditCommonList", QStringLiteral("&Add/Remove Saved Test to Common List "));
  Command(file, "mnuRetrieveFile", QStringLiteral("Pick Saved Test from All &Tests"));
  Command(file, "mnuRetrieveChain", QStringLiteral("Pick Saved C&hain Test from All Tests"));
  file->addSeparator();
  // Of the two entries that send to the vehicle program only this one has the key: Qt finds a key
  // held by two active actions ambiguous and triggers neither.
  Command(file, "mnuFileSend", QStringLiteral("Send to &Vehicle Program"), QKeySequence(Qt::Key_F5));
  Command(nullptr, "mnuGraph", QStringLiteral("&Graph"));
  QMenu* print = menuBar_->addMenu(QStringLiteral("&Print"));
  print->setObjectName(QStringLiteral("mnuPrint"));
  Command(print, "mnuPrintResults", QStringLiteral("Print &Test Results"));
  Command(print, "mnuPrintWorksheet", QStringLiteral("Print &Blank Worksheet"));
  Command(print, "mnuPrintDefinitions", QStringLiteral("Print &Definitions"));
  Command(print, "mnuPrinterSetup", QStringLiteral("&Program Printer Setup"));
  Command(print, "mnuWindowsPrinterSetup", QStringLiteral("&Windows Printer Setup"));
  Command(nullptr, "mnuHistory", QStringLiteral("H&istory"));
  Command(nullptr, "mnuAnalyze", QStringLiteral("&Analyze"), QKeySequence(Qt::CTRL | Qt::Key_A));
  Command(nullptr, "mnuSeeEngine", QStringLiteral("See-&Engine"));
  Command(nullptr, "mnuSend", QStringLiteral("Se&nd"));
  Command(nullptr, "mnuHelp", QStringLiteral("&Help"), QKeySequence(Qt::Key_F1));

  connect(Action("mnuFilePickfromList"), &QAction::triggered, this,
          [this] { OpenCommonListPicker(ctx_, graphs_, false, this, {}); });
  const std::pair<const char*, int> browsers[] = {{"mnuEditCommonList", kBrowseEditCommonList},
                                                  {"mnuRetrieveFile", kBrowseRetrieveTest},
                                                  {"mnuRetrieveChain", kBrowseRetrieveChain}};
  // The mode is captured by value, since the loop's variables are gone by the time an entry is
  // chosen.
  for (const auto& [name, mode] : browsers) {
    connect(Action(name), &QAction::triggered, this,
            [this, mode] { OpenTestBrowserWindow(ctx_, mode, this); });
  }
  connect(Action("mnuClose"), &QAction::triggered, this, &ResultsWindow::Back);
  for (const char* name : {"mnuFileSend", "mnuSend"}) {
    connect(Action(name), &QAction::triggered, this, [this] {
      // The send window opens only if the start step agrees.
      if (StartSendToVehicleProgram(ctx_.shell)) OpenSendWindow(ctx_, vehicleLink_);
    });
  }
  connect(Action("mnuGraph"), &QAction::triggered, this, &ResultsWindow::ShowGraph);
  connect(Action("mnuBackSave"), &QAction::triggered, this, [this] {
    // The flag is all that tells this entry from a plain Back, so it must be set before Back runs.
    ctx_.view.BackSaveRequested = 1;
    Back();
  });
  connect(Action("mnuAnalyze"), &QAction::triggered, this, &ResultsWindow::Analyze);
  connect(Action("mnuSeeEngine"), &QAction::triggered, this, &ResultsWindow::ShowSeeEngine);
  connect(Action("mnuHistory"), &QAction::triggered, this,
          [this] { OpenHistoryWindow(ctx_, graphs_, false, this); });
  connect(Action("mnuSaveASCII"), &QAction::triggered, this, &ResultsWindow::ShowAsciiExport);
  connect(Action("mnuHelp"), &QAction::triggered, this, [this] {
    ctx_.shell.ChildWindowFlag = 1;
    OpenHelpWindow(ctx_.shell, ctx_.folder, 900, 0, this);
    ctx_.shell.ChildWindowFlag = 0;
  });
  connect(Action("mnuWindowsPrinterSetup"), &QAction::triggered, this,
          &ResultsWindow::WindowsPrinterSetup);
  // All four entries lead to the same options window; which of them was chosen is not passed on.
  for (const char* name :
       {"mnuPrintResults", "mnuPrintWorksheet", "mnuPrintDefinitions", "mnuPrinterSetup"})
    connect(Action(name), &QAction::triggered, this, &ResultsWindow::ShowPrintOptions);
  // Saving the results shown and managing the saved tests.
  connect(file, &QMenu::aboutToShow, this,
          [this] { Action("mnuFileSave")->setEnabled(ctx_.shell.ResultsState != kResultsNone); });
  connect(Action("mnuFileSave"), &QAction::triggered, this, [this] {
    // While a run fills the window its results are not yet there to save.
    if (RefuseWhileRunning(ctx_.shell) || !StartSaveCurrentResults(ctx_.shell)) return;
    OpenSaveTestWindow(kSaveCurrentResults, ctx_);
  });
  connect(Action("mnuEditFiles"), &QAction::triggered, this,
          [this] { OpenSaveTestWindow(kMoveDeleteTests, ctx_); });
}

void ResultsWindow::BuildPanels() {
  // The buttons and panels along the top, at their design places; where
  // the window is narrower than they are at the font's scale, they are
  // drawn together across, so none goes past the window's edge.
  panels_ = new QWidget(client_);
  // Rectangles given to this layout are in twips within the design size, so the panels keep their
  // proportions when the row is resized.
  auto* row = new TwipsLayout(panels_, QSize(kTopPanelsWidth, kTopPanelsHeight));
  panelsLayout_ = row;
  graph_ = new QPushButton(QStringLiteral("Graph"), panels_);
  graph_->setObjectName(QStringLiteral("cmdGraph"));
  row->Place(graph_, QRect(74, 0, 605, 540));
  print_ = new QPushButton(QStringLiteral("Print"), panels_);
  print_->setObjectName(QStringLiteral("cmdPrint"));
  row->Place(print_, QRect(738, 0, 605, 540));
  comments_ = new QPushButton(QStringLiteral("Cmnts"), panels_);
  comments_->setObjectName(QStringLiteral("Command1"));
  row->Place(comments_, QRect(1440, 0, 735, 247));
  notes_ = new QPushButton(QStringLiteral("Notes"), panels_);
  notes_->setObjectName(QStringLiteral("cmdNotes"));
  row->Place(notes_, QRect(1440, 298, 735, 247));
  connect(graph_, &QPushButton::clicked, this, &ResultsWindow::ShowGraph);
  connect(print_, &QPushButton::clicked, this, &ResultsWindow::ShowPrintOptions);
  for (QPushButton* b : {graph_, print_, comments_, notes_}) b->setAutoDefault(false);
  // The captions are short, "Cmnts" a shortening: each button also says
  // what it opens, shown as its tip and read out as its description.
  graph_->setToolTip(QStringLiteral("Graph these test results."));
  print_->setToolTip(
      QStringLiteral("Print these test results, a blank worksheet or the definitions."));
  comments_->setToolTip(QStringLiteral(
      "Show the comments on the engine and component specs which produced these test results."));
  notes_->setToolTip(QStringLiteral("Show the notes on the calculations of these test results."));
  connect(comments_, &QPushButton::clicked, this, [this] {
    if (StartResultsComments(ctx_.shell)) OpenNamesAndComments(ctx_.File(), false);
  });
  connect(notes_, &QPushButton::clicked, this,
          [this] { CurrentPrompter().Show(NotesMessage(ctx_.view.Notes)); });

  notesPanel_ = PanelLabel(panels_, QStringLiteral("Panel3D1_0"));
  notesPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  notesPanel_->setWordWrap(true);
  row->Place(notesPanel_, kNotesPanelTwips);

  peakPanel_ = Panel(panels_, QStringLiteral("Panel3D1_1"));
  row->Place(peakPanel_, QRect(7080, 0, 2775, 645));
  auto* peak = new TwipsLayout(peakPanel_, QSize(2775, 645));
  // Each of the five comparison labels is 2775 / 5 = 555 twips wide, so the last one starts at
  // 2220.
  const int columnWidth = 2775 / 5;
  for (int i = 0; i <= 4; ++i) {
    labels_[i] = PanelLabel(peakPanel_, QStringLiteral("Label1_%1").arg(i));
    peak->Place(labels_[i], QRect(i * columnWidth, 0, columnWidth, 645));
  }
  labels_[5] = PanelLabel(peakPanel_, QStringLiteral("Label1_5"));
  // This label covers the same area as the five above. ShowView shows either the five or this one,
  // never both.
  peak->Place(labels_[5], QRect(60, 20, 2655, 600));

  vehiclePanel_ = Panel(panels_, QStringLiteral("Panel3D1_2"));
  row->Place(vehiclePanel_, QRect(9960, 0, 1935, 645));
  vehicleLayout_ = new TwipsLayout(vehiclePanel_, QSize(1935, 645));
  // Three columns side by side; (10) widens over the others for the hint.
  const int columnWidths[3] = {kVehicleColumnTwips, kVehicleHeadlineTwips, kVehicleColumnTwips};
  // In the step, left grows by the width of the column just placed before i moves on; the other
  // way round it would add the next column's width. The first label starts at 30 and the second at
  // 30 + kVehicleColumnTwips.
  for (int i = 10, left = 30; i <= 12; left += columnWidths[i - 10], ++i) {
    labels_[i] = PanelLabel(vehiclePanel_, QStringLiteral("Label1_%1").arg(i));
    labels_[i]->setWordWrap(true);
    vehicleLayout_->Place(labels_[i], QRect(left, 15, columnWidths[i - 10], 615));
  }
  // A QLabel has no click signal, so presses are caught by the event filter. The indexes listed
  // are those that have a label; 6 to 9 get none.
  for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12}) labels_[i]->installEventFilter(this);
}

// An index outside the array gives null instead of reading past its end.
QLabel* ResultsWindow::Label1(int index) const {
  if (index < 0 || index >= static_cast<int>(labels_.size())) return nullptr;
  return labels_[static_cast<std::size_t>(index)];
}

// Redraws the whole window from the state in ctx_. It can be called at any time after
// construction, and code that changes the view has to call it for the change to be seen.
void ResultsWindow::ShowView() {
  const ResultsView& view = ctx_.view;
  setWindowTitle(QString());
  ShowGrid();

  notesPanel_->setText(MessageToQ(view.Notes.Caption));
  QPalette palette = notesPanel_->palette();
  // The fallback colour comes from the window's palette. The label's own still holds the colour
  // set here last time, so a negative value would bring that one back instead of the system's.
  palette.setColor(QPalette::WindowText, StoredColor(view.Notes.Color, this->palette()));
  notesPanel_->setPalette(palette);

  ShowPeakLabel(*labels_[5], view.PeakLabel, view.Peaks);
  for (int i = 0; i <= 4; ++i) {
    labels_[i]->setText(MessageToQ(view.CompareLabels[static_cast<std::size_t>(i)]));
    labels_[i]->setVisible(view.CompareShown);
  }
  labels_[5]->setVisible(!view.CompareShown);
  labels_[10]->setText(MessageToQ(view.VehicleLabel));
  // The width is set again on each redraw, because the view makes this label wide for a hint and
  // narrow when the two labels beside it are shown.
  vehicleLayout_->Place(labels_[10], QRect(30, 15, view.VehicleLabelTwips, 615));
  labels_[11]->setText(MessageToQ(view.VehicleHeadline));
  labels_[12]->setText(MessageToQ(view.VehicleImprovement));
  labels_[11]->setVisible(view.VehicleDetailShown);
  labels_[12]->setVisible(view.VehicleDetailShown);

  // The text box hands its text back with plain line feeds, so the stored text is brought to that
  // form before the two are compared. "A\r\nB\r\n" becomes "A\nB".
  QString box = ToQ(view.SpecialCalcText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The last line end closes the last line; it opens no new one.
  if (box.endsWith(QLatin1Char('\n'))) box.chop(1);
  // Setting the text moves the caret and the scroll position back to the start, so an unchanged
  // text is left alone.
  if (box_->toPlainText() != box) box_->setPlainText(box);
  box_->setVisible(view.Layout.BoxShown);
  box_->setEnabled(view.Layout.BoxShown);

  Action("mnuClose")->setEnabled(view.BackEnabled);
  Action("mnuSaveASCII")->setEnabled(ctx_.shell.ResultsState != kResultsNone);
  Action("mnuBackSave")->setVisible(view.BackSaveVisible);
  grid_->setEnabled(ctx_.grid.Enabled());
  // The current cell is set after ShowGrid has given the table its rows and columns, as a cell
  // that does not exist yet cannot be made current.
  grid_->setCurrentCell(view.CurrentRow, view.CurrentColumn);
  // Placed last, since the height of the notes panel depends on the caption set above.
  PlaceControls();
}

// Brings the table to the model's size and rewrites every cell, so it also catches up on any
// changes missed before.
void ResultsWindow::ShowGrid() {
  const ResultsGrid& model = ctx_.grid;
  if (grid_->rowCount() != model.Rows()) grid_->setRowCount(model.Rows());
  if (grid_->columnCount() != model.Columns()) grid_->setColumnCount(model.Columns());
  for (int r = 0; r < model.Rows(); ++r) {
    for (int c = 0; c < model.Columns(); ++c) ShowCell(r, c);
  }
  ApplyColumnWidths();
  const auto& heights = ctx_.view.RowHeights;
  for (int r = 0; r < model.Rows(); ++r) {
    // The list of heights may be shorter than the grid; a row it does not reach is shown at the
    // normal height.
    const int height = r < static_cast<int>(heights.size()) ? heights[static_cast<std::size_t>(r)]
                                                            : kRowShownHeight;
    // The stored height only decides between hidden and shown. The row's height is set either way,
    // so a hidden row has its full size when it comes back.
    grid_->setRowHidden(r, height <= kRowCollapsedHeight);
    grid_->setRowHeight(r, TwipsY(kRowShownHeight));
  }
  // The columns' names follow the RPMs shown.
  if (grid_->item(0, 0)) NameHeaders(0, 0);
}

// Brings one cell in line with the model, making its item on first use. The text goes in before
// the mark, because the mark builds what a screen reader hears from the item's text.
void ResultsWindow::ShowCell(int row, int column) {
  QTableWidgetItem* item = grid_->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    // Row 0 (the RPMs) and column 0 (the titles) stand apart like headings.
    if (row == 0 || column == 0) item->setBackground(palette().button());
    grid_->setItem(row, column, item);
  }
  const QString text = ToQ(ctx_.grid.Text(row, column));
  const bool textChanged = item->text() != text;
  if (textChanged) item->setText(text);
  if (column > 0) {
    const bool marked =
        row == 0 ? NotPhysicalColumn(column) : NotPhysicalCell(ctx_.view, row, column);
    // A cell without a figure has nothing to mark: it is heard empty.
    ShowNotPhysicalMark(*item, marked && !text.trimmed().isEmpty(), row == 0);
  }
  // The mark above is renewed even for an unchanged text, since a point can be found not physical
  // after its figures were written. Widths and names depend on the text alone.
  if (!textChanged) return;
  // All value columns share one width, so a long figure in one of them widens them all.
  int& width = column == 0 ? titleColumnWidth_ : valueColumnWidth_;
  width = std::max(width, CellTextWidth(grid_, text));
  if (row == 0 || column == 0) NameHeaders(row, column);
}

// A screen reader reads a cell with the names of its column and row: the
// RPM of the column ("Engine RPM 2500") and the quantity of the row. The
// grid's headers stay hidden, as row 0 and column 0 show the same on the
// screen; their names are there for the reader.
void ResultsWindow::NameHeaders(int row, int column) {
  // Makes the header item when the section has none yet; the table then owns it. Runs of spaces in
  // the text are reduced to one.
  auto name = [this](Qt::Orientation side, int section, const QString& text) {
    QTableWidgetItem* header = side == Qt::Horizontal ? grid_->horizontalHeaderItem(section)
                                                      : grid_->verticalHeaderItem(section);
    if (!header) {
      header = new QTableWidgetItem;
      if (side == Qt::Horizontal) {
        grid_->setHorizontalHeaderItem(section, header);
      } else {
        grid_->setVerticalHeaderItem(section, header);
      }
    }
    header->setText(text.simplified());
  };
  const QString rpmTitle = grid_->item(0, 0) ? grid_->item(0, 0)->text() : QString();
  // Column 0, or a column whose RPM cell has not been made yet, gets the RPM title alone. The
  // second case occurs while ShowGrid first fills the table from left to right.
  auto columnName = [&](int c) {
    const QTableWidgetItem* rpm = c == 0 ? nullptr : grid_->item(0, c);
    if (!rpm) return rpmTitle;
    return rpmTitle + QLatin1Char(' ') + rpm->text();
  };
  // The item is used unchecked: a caller passing column 0 must have made it, as ShowCell has just
  // done and ShowGrid tests for.
  if (column == 0) name(Qt::Vertical, row, grid_->item(row, 0)->text());
  if (row != 0) return;
  // The RPM title names every column; an RPM its own.
  if (column == 0) {
    // A new title changes the start of every column's name, so all of them are written again.
    for (int c = 0; c < grid_->columnCount(); ++c) name(Qt::Horizontal, c, columnName(c));
  } else {
    name(Qt::Horizontal, column, columnName(column));
  }
}

// Column 0 holds the titles and is no point, so it is never marked. Columns from
// kResultColumnCount on answer false without the set of points being asked.
bool ResultsWindow::NotPhysicalColumn(int column) const {
  return column > 0 && column < kResultColumnCount &&
         ctx_.view.NotPhysicalPoints.test(static_cast<std::size_t>(column));
}

void ResultsWindow::ApplyColumnWidths() {
  // The value columns stay one width, so the columns of a chain run stay
  // in line.
  for (int c = 0; c < grid_->columnCount(); ++c) {
    const int width = c == 0 ? titleColumnWidth_ : valueColumnWidth_;
    if (grid_->columnWidth(c) != width) grid_->setColumnWidth(c, width);
  }
}

// Called by the grid model for a single cell. A cell the table has no room for is skipped;
// ShowGrid reads it from the model once the table has the new shape.
void ResultsWindow::CellChanged(int row, int column) {
  if (row >= grid_->rowCount() || column >= grid_->columnCount()) return;
  // A run fills the grid point by point: a column only ever grows.
  ShowCell(row, column);
  ApplyColumnWidths();
}

void ResultsWindow::ShapeChanged() { ShowGrid(); }

// Shares out the client area from top to bottom: panels, grid, then the box if shown. The layout's
// figures are fractions of the client height, and the minimum sizes take precedence over them.
void ResultsWindow::PlaceControls() {
  const ResultsLayout& layout = ctx_.view.Layout;
  const int w = client_->width();
  const int h = client_->height();
  const int panelsWidth = std::min(w, TwipsX(kTopPanelsWidth));
  const int panelsBottom = TwipsY(PlaceNotesPanel(panelsWidth));
  panels_->setGeometry(0, 0, panelsWidth, panelsBottom);
  // The grid never starts under the panels. With a height of 600, a GridTop of 0.05 and panels
  // reaching down to 48, the fraction gives 30 and the grid starts at 48.
  const int gridTop = std::max(static_cast<int>(layout.GridTop * h), panelsBottom);
  // With the box shown the grid fills the space down to it; without it the grid takes its own
  // share of the height.
  const int gridBottom = layout.BoxShown ? static_cast<int>(layout.BoxTop * h)
                                         : gridTop + static_cast<int>(layout.GridHeight * h);
  // At least three rows' height is kept, even where that reaches past the place meant for the box.
  grid_->setGeometry(0, gridTop, w, std::max(gridBottom - gridTop, TwipsY(kRowShownHeight) * 3));
  if (layout.BoxShown) {
    // The box gives way to a grid that reaches further down. QRect's bottom is the last row of
    // pixels inside, hence the 1: a grid at 100 with height 60 has bottom 159, and the box starts
    // at 160.
    const int boxTop =
        std::max(static_cast<int>(layout.BoxTop * h), grid_->geometry().bottom() + 1);
    box_->setGeometry(0, boxTop, w, std::max(h - boxTop, 0));
  }
}

// Sizes the notes panel for its caption and returns the height of the whole row in twips, which
// the caller turns into pixels.
int ResultsWindow::PlaceNotesPanel(int panelsWidth) {
  // The caption is set whole in lines as wide as the panel: where they
  // need more than its design height, the panel, and the row of panels
  // with it, reach down as far as they need, the grid below moving down.
  const double across = double(panelsWidth) / kTopPanelsWidth;
  // Pixels for one twip of height, used below to turn the caption's height in pixels back into
  // twips.
  const double down = double(TwipsY(kTopPanelsHeight)) / kTopPanelsHeight;
  const int left = kNotesPanelTwips.left();
  // Both edges are rounded and then subtracted, as rounding the width alone can be a pixel off.
  // For a row 833 pixels wide the edges fall at 160 and 488, giving 328, while the width alone
  // would round to 329.
  const int width = int(std::lround((left + kNotesPanelTwips.width()) * across)) -
                    int(std::lround(left * across));
  const int needed = notesPanel_->text().isEmpty() ? 0 : notesPanel_->heightForWidth(width);
  QRect place = kNotesPanelTwips;
  // The design height of 646 is the least. At 0.0625 pixels a twip, a caption needing 20 pixels
  // takes 21 / 0.0625 = 336 twips and changes nothing; one needing 59 takes 960.
  place.setHeight(std::max(kNotesPanelTwips.height(), int(std::ceil((needed + 1) / down))));
  // The row grows by as much as the panel does, keeping the 74 twips below it. A panel of 960
  // gives 720 + 960 - 646 = 1034.
  const int rowTwips = kTopPanelsHeight + place.height() - kNotesPanelTwips.height();
  // The design height grows together with the real height the caller gives the row, so the other
  // panels keep their size instead of being stretched.
  panelsLayout_->SetDesignTwips(QSize(kTopPanelsWidth, rowTwips));
  panelsLayout_->Place(notesPanel_, place);
  return rowTwips;
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

// The grid's layout is worked out before ShowView, which only reads the state, and the offer comes
// after the window has been redrawn.
void ResultsWindow::Activated() {
  LayoutResultsGrid(ctx_);
  ShowView();
  OfferSpecsOfShownTest(ctx_);
}

void ResultsWindow::Back() {
  // While a run fills the window its results are not yet there to keep;
  // while a dialog of the window is up (a save's file dialog) the window
  // stays as the user left it, the results' fate not yet decided.
  if (closing_ || WaitsOnDialog(*this) || RefuseWhileRunning(ctx_.shell)) return;
  // Where the results do not close, the window stays and is drawn again, as the call may have
  // changed the state it shows.
  if (CloseResults(ctx_) == BackOutcome::Close) {
    close();
  } else {
    ShowView();
  }
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is Back, while Back is offered.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (ctx_.view.BackEnabled) Back();
    // Escape counts as handled even while Back is not offered, so it does not travel on to a
    // parent widget. With a modifier held it is treated like any other key.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
  // Set before the signal goes out, so a receiver that leads back into Back finds the window
  // already closing and does not close it twice.
  closing_ = true;
  emit unloaded();
  QWidget::closeEvent(event);
}

// Explains the clicked cell and remembers it, since a later click in the box uses this column
// again. The keyboard then goes to the Graph button instead of staying in the grid.
void ResultsWindow::ClickCell(int row, int column) {
  if (ctx_.view.ResultsShownFlag != 1) return;
  selectedRow_ = row;
  selectedCol_ = column;
  ShowGridCellDefinition(ctx_.grid, ctx_.shell.ChainFlag, row, column, ctx_.folder);
  graph_->setFocus();
}

void ResultsWindow::ClickSpecialCalcs(const QPoint& at) {
  if (ctx_.view.ResultsShownFlag != 1) return;
  const QTextCursor caret = box_->cursorForPosition(at);
  // The position is counted as if every line had the full kSpecialCalcBoxLineWidth characters,
  // however short it really is. A press before the sixth character of the third line gives 2 *
  // kSpecialCalcBoxLineWidth + 5.
  const int position = caret.blockNumber() * kSpecialCalcBoxLineWidth + caret.positionInBlock();
  // Only the row is replaced; the column remains the one last clicked in the grid.
  selectedRow_ = SpecialCalcEntryRow(position, selectedRow_);
  ShowResultDefinition(ctx_.grid, ctx_.shell.ChainFlag, selectedRow_, selectedCol_, ctx_.folder);
  grid_->setFocus();
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == box_->viewport()) {
      // The event's position is relative to the viewport, which is what cursorForPosition expects.
      // Returning true keeps the press from the box, so it neither moves the caret nor starts a
      // selection.
      ClickSpecialCalcs(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    }
    for (int i = 0; i <= 5; ++i) {
      if (watched == labels_[static_cast<std::size_t>(i)]) {
        ShowMessage(PeakLabelHint());
        return true;
      }
    }
    for (int i = 10; i <= 12; ++i) {
      if (watched == labels_[static_cast<std::size_t>(i)]) {
        ShowMessage(VehicleProgramSummaryText(ctx_.prefs.Prefs[kPrefAutoLinkProgram],
                                              ctx_.config.VehicleProgramIndex, vehicleLink_));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::Analyze() {
  if (RefuseWhileRunning(ctx_.shell)) return;
  // Analysis needs engine results that are current; without them the user gets the reason and no
  // window opens.
  if (!CurrentEngineResults(ctx_.shell)) {
    ShowMessage(AnalyzeRefusal());
    return;
  }
  AnalysisOptionsWindow::Open(ctx_.results, ctx_.engine, ctx_.config, ctx_.shell, ctx_.prefs,
                              ctx_.folder, this);
}

void ResultsWindow::ShowSeeEngine() {
  if (RefuseWhileRunning(ctx_.shell)) return;
  if (!CurrentEngineResults(ctx_.shell)) {
    ShowMessage(SeeEngineRefusal());
    return;
  }
  // The window is made on first use and kept, while Load runs on each request.
  if (!seeEngine_) seeEngine_ = new SeeEngineWindow(ctx_, this);
  seeEngine_->Load();
}

void ResultsWindow::ShowAsciiExport() {
  if (!asciiExport_) asciiExport_ = new AsciiExportWindow(ctx_, this);
  asciiExport_->show();
  asciiExport_->activateWindow();
}

// Opens the graph at once, or by way of the RPM picker, whose callback then opens it.
void ResultsWindow::ShowGraph() {
  graphs_.GraphCursorFlag = 0;
  // A cycle graph of results with several RPMs first asks which RPM.
  if (GraphAsksCycleRpm(graphs_, ctx_.shell.ResultsState, ctx_.results.RpmPointCount,
                        ctx_.shell.ChainFlag != 0)) {
    // This window may be closed, and so deleted, before the picker calls back; the pointer is then
    // null and no graph opens.
    QPointer<ResultsWindow> self(this);
    OpenRpmPickerWindow(ctx_, graphs_, this, [self] {
      if (self) OpenGraphWindow(self->ctx_, self->graphs_, self);
    });
    return;
  }
  OpenGraphWindow(ctx_, graphs_, this);
}

void ResultsWindow::ShowPrintOptions() {
  if (!printOptions_) printOptions_ = new PrintOptionsWindow(ctx_, this);
  // The options window is kept between uses, so it is enabled again in case it was left disabled.
  printOptions_->setEnabled(true);
  printOptions_->show();
  printOptions_->activateWindow();
}

void ResultsWindow::WindowsPrinterSetup() {
  // Without the namespace the name would find this method itself, which takes no arguments.
  vm::WindowsPrinterSetup(this, ctx_.config.PrinterOrientation);
}

}  // namespace vm
