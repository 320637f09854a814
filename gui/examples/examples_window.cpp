/*
 * Lists the examples of one category in a grid and passes a picked one on to the comparison
 * window. Reload reads the catalogue into grid_, ShowGrid copies that into the table widget, and
 * picking, deleting and printing work from grid_, not from the widget's cells. A pick leaves its
 * number and text in the shared ExampleState, where the comparison window finds them. The
 * constructor leaves the table empty, so Reload has to follow it, as OpenExamplesWindow does.
 */
#include "examples/examples_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <ctime>

#include "app/program_state.h"
#include "examples/example_compare_window.h"
#include "examples/example_printout.h"
#include "examples/example_removal.h"
#include "examples/example_rows.h"
#include "filelib/window_activation.h"
#include "platform/grid_cells.h"
#include "platform/handler_deletion_guard.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "printouts/program_printer.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {
namespace {

constexpr int kWidth = 11880;
constexpr int kHeight = 6900;
constexpr int kGridLeft = 120;
constexpr int kGridHeight = 4300;
// For rows to which the catalogue gives no positive height; 17 pixels at scale 1.
constexpr int kDefaultRowHeight = 255;

QPointer<ExamplesWindow>& Window() {
  static QPointer<ExamplesWindow> window;
  return window;
}

// The window's design measures in twips, with the width of the screen it
// shows on in the same design twips: on a wide screen the window and its
// grid widen so that the columns get the room.
ExampleGridMeasures Measures(const QWidget* window) {
  ExampleGridMeasures measures;
  measures.windowWidth = kWidth;
  measures.gridWidth = kWidth - 2 * kGridLeft;
  if (const QScreen* screen = window->screen()) {
    // Converts screen pixels to design twips. A screen 1920 pixels wide counts as 28800 twips at
    // scale 1 and as 19200 at scale 1.5. Without a screen the width keeps its default.
    const double twipsPerPixel = 15.0 / CurrentTwipsScale().across;
    measures.screenWidth = static_cast<int>(screen->availableGeometry().width() * twipsPerPixel);
  }
  return measures;
}

}  // namespace

ExamplesWindow::ExamplesWindow(ProgramState& program, QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      program_(program),
      state_(program.examples),
      engine_(program.engine),
      config_(program.config),
      shell_(program.shell),
      prefs_(program.prefs) {
  setObjectName(QStringLiteral("frmExample"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Examples"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new TwipsLayout(this, QSize(kWidth, kHeight));
  // Kept because Reload may have to widen the design after the catalogue is read.
  layout_ = layout;
  grid1_ = new QTableWidget(this);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->setAccessibleName(QStringLiteral("Examples"));
  grid1_->horizontalHeader()->hide();
  grid1_->verticalHeader()->hide();
  grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1_->setSelectionMode(QAbstractItemView::MultiSelection);
  grid1_->setWordWrap(true);
  layout->Place(grid1_, QRect(kGridLeft, 120, kWidth - 2 * kGridLeft, kGridHeight));
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("Label2_0"));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(note_, QRect(kGridLeft, 4500, kWidth - 2 * kGridLeft, 720));
  tip_ = new QLabel(
      QStringLiteral("Tip:  Click on Example to highlight it, then click on 'Pick' or 'Delete' "
                     "button.  Double click to pick Example in 1 step."),
      this);
  tip_->setObjectName(QStringLiteral("Label2_1"));
  tip_->setWordWrap(true);
  layout->Place(tip_, QRect(kGridLeft, 5280, kWidth - 2 * kGridLeft, 480));
  const int buttonWidth = 1800;
  // Spreads four buttons between the margins: (11880 - 240 - 7200) / 3 = 1480. They start at 120,
  // 3400, 6680 and 9960, and the last ends at 11760, the right margin.
  const int gap = (kWidth - 2 * kGridLeft - 4 * buttonWidth) / 3;
  int left = kGridLeft;
  pick_ = AddTwipsButton(this, layout, "Command1_1", QStringLiteral("Pick"),
                         QRect(left, 5980, buttonWidth, 480));
  left += buttonWidth + gap;
  delete_ = AddTwipsButton(this, layout, "Command1_2", QStringLiteral("Delete"),
                           QRect(left, 5980, buttonWidth, 480));
  left += buttonWidth + gap;
  print_ = AddTwipsButton(this, layout, "Command1_3", QStringLiteral("Print"),
                          QRect(left, 5980, buttonWidth, 480));
  left += buttonWidth + gap;
  cancel_ = AddTwipsButton(this, layout, "Command1_0", QStringLiteral("Cancel"),
                           QRect(left, 5980, buttonWidth, 480));

  connect(grid1_, &QTableWidget::cellClicked, this,
          [this](int row, int) { SelectExampleRows(row); });
  // Picking goes by the current row, not by the highlighted rows, so the cell under the double
  // click is made current first.
  connect(grid1_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    grid1_->setCurrentCell(row, column);
    PickExampleFromGrid();
  });
  connect(pick_, &QPushButton::clicked, this, [this] { PickExampleFromGrid(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteExample(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintList(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close(); });

  shell_.ChildWindowFlag = 1;
  pick_->setEnabled(false);
  delete_->setEnabled(false);
  // Hiding the button does not stop the Delete key, so DeleteExample tests the experience level
  // again.
  delete_->setVisible(prefs_.Prefs[kPrefUserExperience] != 1);
  resize(TwipsX(kWidth), TwipsY(kHeight));
}

// For these two kinds the grid runs in threes below the title: rows 1 and 2 belong to the first
// example, row 3 is a separator, rows 4 and 5 belong to the second. Elsewhere an example has one
// row.
bool ExamplesWindow::ThreeRowsEach() const {
  const std::string& kind = state_.ExampleKindCode;
  return kind == "hed" || kind == "cam";
}

bool ExamplesWindow::UserCategory() const {
  std::string category = state_.ExampleCategory;
  // The case of the category name does not matter. The cast to unsigned char is needed because
  // tolower is undefined for negative values, which a plain char above 127 can have.
  for (char& c : category) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return category.starts_with("user");
}

// Passes 0 where the comparison window passes the chosen index, and makes no use of the intake and
// exhaust texts. When the catalogue cannot be loaded, the table keeps its former cells.
void ExamplesWindow::Reload() {
  std::string intake, exhaust;
  if (LoadExampleCatalogue(state_, program_.folder, grid_, Measures(this), prefs_.MetricUnits(), 0,
                           intake, exhaust)) {
    // Only a catalogue wider than the design changes the layout; otherwise the window keeps its
    // present width.
    if (grid_.windowWidth > kWidth) {
      layout_->SetDesignTwips(QSize(grid_.windowWidth, kHeight));
      layout_->Place(grid1_, QRect(kGridLeft, 120, grid_.gridWidth, kGridHeight));
      resize(layout_->sizeHint());
    }
    ShowGrid();
  }
  // Disabled whether or not the load succeeded; a click on an example enables them again.
  pick_->setEnabled(false);
  delete_->setEnabled(false);
}

void ExamplesWindow::ShowGrid() {
  const QSignalBlocker blocker(grid1_);
  // clear() deletes the old items, and setItem below hands each new one to the table.
  grid1_->clear();
  grid1_->setRowCount(grid_.Rows());
  grid1_->setColumnCount(grid_.Cols());
  for (int r = 0; r < grid_.Rows(); ++r) {
    for (int c = 0; c < grid_.Cols(); ++c) {
      const std::string& text =
          grid_.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      auto* item = new QTableWidgetItem(ToQ(text));
      if (r == 0) item->setTextAlignment(Qt::AlignCenter);
      grid1_->setItem(r, c, item);
    }
    const int height = grid_.rowHeights[static_cast<std::size_t>(r)];
    grid1_->setRowHeight(r, TwipsY(height > 0 ? height : kDefaultRowHeight));
  }
  // A column is as wide as the list's layout gives, and at least as wide as
  // its title, which the program's font may make longer than the layout.
  for (int c = 0; c < grid_.Cols(); ++c) {
    const int laidOut = TwipsX(grid_.columnWidths[static_cast<std::size_t>(c)]);
    // Column 0 takes the laid-out width alone. For the others the wider value wins: 1200 twips are
    // 80 pixels at scale 1, so a title of 95 pixels makes the column 95. The title is read from
    // row 0, so a grid with more than one column must have that row.
    const int title = c == 0 ? 0 : CellTextWidth(grid1_, grid1_->item(0, c)->text());
    grid1_->setColumnWidth(c, std::max(laidOut, title));
  }
  note_->setText(MessageToQ(grid_.note));
}

// Without a current cell Qt gives -1, which becomes the title row 0. A pick then falls on the
// first example, while a deletion goes by what DeleteExampleFirstRow makes of row 0.
int ExamplesWindow::CurrentRow() const { return std::max(grid1_->currentRow(), 0); }

void ExamplesWindow::SelectExampleRows(int row) {
  // The highlight starts at column 1, so a grid with fewer than two columns has nothing to mark.
  if (grid_.Cols() < 2) return;
  const ExampleRowRange rows = HighlightedExampleRows(ThreeRowsEach(), row);
  if (rows.first < 1 || rows.last >= grid_.Rows()) {
    // A row outside the list: the buttons stay as they were.
    grid1_->clearSelection();
    return;
  }
  // In multi-selection mode a new range adds to the old ones, so the former example must be
  // unmarked first.
  grid1_->clearSelection();
  grid1_->setRangeSelected(QTableWidgetSelectionRange(rows.first, 1, rows.last, grid_.Cols() - 1),
                           true);
  delete_->setEnabled(UserCategory());
  pick_->setEnabled(true);
}

void ExamplesWindow::PickExampleFromGrid() {
  const bool three = ThreeRowsEach();
  int row = CurrentRow();
  // Taken from the row as clicked, before the steps below move it to the row that holds the name.
  const int number = PickedExampleNumber(three, row);
  // The name and notes are those of the example picked: the title row and
  // a separator stand for the example below them, an "(exh)" row for the
  // one above.
  if (row < 1) row = 1;
  // With three rows to an example, separator row 3 moves on to 4, the name row of the second
  // example. Exhaust row 5 goes back to 4 as well. A separator at the very end moves past the
  // grid, and the pick is dropped with the state unchanged.
  if (three && row % 3 == 0) ++row;
  if (row >= grid_.Rows()) return;
  if (three && grid_.cells[static_cast<std::size_t>(row)][0] == kExhaustRowName) --row;
  const auto& cells = grid_.cells[static_cast<std::size_t>(row)];
  state_.ChosenExampleIndex = number;
  // Joins the name in the first column and the text in the last one with a marker between them.
  state_.ChosenExample = cells[0] + "~@~" + cells.back();
  // The comparison window becomes a child of this window's parent. As a child of this window it
  // would be destroyed along with it.
  QWidget* opener = parentWidget();
  RunWaitingEvents();
  shell_.ChildWindowFlag = 1;
  OpenExampleCompareWindow(program_, opener);
  close();
}

void ExamplesWindow::DeleteExample() {
  if (prefs_.Prefs[kPrefUserExperience] == 1) {
    ShowMessage("Deleting Examples not available in Beginner Level.", "Beginner Level Help");
    return;
  }
  // The Delete key gets here for built-in categories too, and nothing happens then.
  if (!UserCategory()) return;
  const bool three = ThreeRowsEach();
  const int row = CurrentRow();
  const int first = DeleteExampleFirstRow(three, row);
  if (first < 1 || first >= grid_.Rows()) return;
  grid1_->setCurrentCell(first, 0);
  // The question shows at most the first 44 characters of the name; a shorter name stays whole.
  state_.ChosenExample = grid_.cells[static_cast<std::size_t>(first)][0].substr(0, 44);
  const Answer answer = Ask("Permanently delete the example:\r\r    " + state_.ChosenExample +
                                "\r\rfrom this list of example specs?",
                            "Delete Example", Buttons::YesNo, Icon::Question, 2);
  if (answer != Answer::Yes) return;
  // Counted from the row that was current at the start, not from the first row of the example,
  // which setCurrentCell has since made current.
  state_.ChosenExampleIndex = DeleteExampleNumber(three, row);
  // Without a path nothing is removed. The list is read again either way, so its rows agree with
  // the file.
  if (const auto path = ExampleCategoryPath(state_, program_.folder))
    RemoveExample(*path, state_.ChosenExampleIndex);
  Reload();
}

// Prints the lines prepared by the last Reload, the whole list whatever is highlighted.
void ExamplesWindow::PrintList() {
  ExampleListPrint print;
  print.lines = grid_.printLines;
  print.upperHeading = grid_.label3;
  print.lowerHeading = grid_.label1;
  print.fixedFontChoice = prefs_.Prefs[kPrefFixedFontChoice];
  const std::time_t now = std::time(nullptr);
  // localtime returns a pointer to storage that later calls overwrite, so the time is copied at
  // once.
  print.when = *std::localtime(&now);
  shell_.ChildWindowFlag = 1;
  // The callback holds `print` by reference, so it must run before PrintList returns.
  PrintOnProgramPrinter(this, config_.PrinterOrientation, windowTitle(),
                        [&print](PageCanvas& canvas) {
                          PrintExampleList(canvas, print);
                          return PrintOutcome::Printed;
                        });
}

// Keys arrive here when the focused child leaves them unhandled. F5 and Delete act on the current
// row even while the buttons are disabled.
void ExamplesWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_F5:
      PickExampleFromGrid();
      return;
    case Qt::Key_Delete:
      DeleteExample();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void ExamplesWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    shell_.ChildWindowFlag = 1;
    return;
  }
  // Unlike the comparison window, this one closes without looking at ChildWindowFlag.
  WhenActivationLost(this, [this] { close(); });
}

// Reload comes before the window is shown, so it appears with its cells and final width.
// Registering it first lets LoadedExamplesWindow find it while waiting events run.
ExamplesWindow* OpenExamplesWindow(ProgramState& program, QWidget* parent) {
  if (Window()) Window()->close();
  auto* window = new ExamplesWindow(program, parent);
  Window() = window;
  window->Reload();
  RunWaitingEvents();
  ShowInFront(*window);
  return window;
}

ExamplesWindow* LoadedExamplesWindow() { return Window(); }

}  // namespace vm
