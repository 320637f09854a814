#include "editors/compressor_map_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/decimal_comma.h"
#include "editors/compressor_map_picture.h"
#include "editors/spec_values.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/entry_keys.h"
#include "platform/heard_changes.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "sim/live/progress_window.h"

namespace vm {

namespace {

// The compressor map window on the desktop, if any. One per process, as
// the desktop's windows are: Qt keeps a single application, and a second
// opening closes it and takes its place.
QPointer<CompressorMapWindow>& Loaded() {
  static QPointer<CompressorMapWindow> window;
  return window;
}

constexpr const char* kRangeCaptions[4] = {"Highest Pressure Ratio", "Pres. Ratio Step Size",
                                           "Highest CFM", "CFM Step Size"};
constexpr const char* kButtons[9] = {"Update Graph",   "Show RPM",           "OK (keep changes)",
                                     "Cancel Changes", "Save As (new name)", "New (blank out)",
                                     "Open",           "Open This File",     "Cancel Open"};

// The map files of CENTMAP in the program folder `folder`, whatever the
// case of their extension.
QStringList MapFiles(const std::filesystem::path& folder) {
  QStringList names;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(ResolvePath("CENTMAP", folder), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.size() > 4 &&
        UpperCase(name.substr(name.size() - 4)) == ".CMP") {
      names << ToQ(name);
    }
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

}  // namespace

CompressorMapWindow* LoadedCompressorMapWindow() { return Loaded().data(); }

CompressorMapWindow::CompressorMapWindow(MapEditorState& state, EngineData& engine,
                                         const ShellState& shell, ShownMapView& shownMap,
                                         GraphState& graphs, const std::filesystem::path& folder,
                                         QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      state_(state),
      engine_(engine),
      folder_(folder),
      shownMap_(shownMap),
      viewOnly_(shell.CompressorMapViewMode >= 1) {
  setObjectName(QStringLiteral("frmCentMap"));
  setWindowTitle(QStringLiteral("Centrifugal Supercharger Compressor Map"));
  setAttribute(Qt::WA_DeleteOnClose);
  Loaded() = this;

  boxes_ = new SpecBoxes(this, [this](QLineEdit& box, const QString& text,
                                      const QString&) -> std::optional<SpecBoxVerdict> {
    const auto at = std::find(std::begin(specData_), std::end(specData_), &box);
    if (at == std::end(specData_)) return std::nullopt;
    return LeaveRange(static_cast<int>(at - std::begin(specData_)), text);
  });
  for (int k = 0; k < 2; ++k) {
    rangeFrames_[k] = new QGroupBox(
        QString::fromLatin1(k == 0 ? "Pressure Ratio Range (rows) " : "CFM Flow Range (columns) "),
        this);
    rangeFrames_[k]->setObjectName(QString::fromLatin1(k == 0 ? "Frame3D4" : "Frame3D1"));
    auto* grid = new QGridLayout(rangeFrames_[k]);
    for (int r = 0; r < 2; ++r) {
      const int index = 2 * k + r;
      auto* name = new QLabel(QString::fromLatin1(kRangeCaptions[index]), rangeFrames_[k]);
      name->setObjectName(QStringLiteral("SpecName_%1").arg(index));
      specData_[index] = new QLineEdit(rangeFrames_[k]);
      specData_[index]->setObjectName(QStringLiteral("SpecData_%1").arg(index));
      // A screen reader names the field by its caption.
      name->setBuddy(specData_[index]);
      specData_[index]->installEventFilter(this);
      boxes_->Add(specData_[index]);
      grid->addWidget(name, r, 0);
      grid->addWidget(specData_[index], r, 1);
    }
    preview_[k] = new QLabel(QStringLiteral("Preview:  "), rangeFrames_[k]);
    preview_[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
    grid->addWidget(preview_[k], 2, 0, 1, 2);
  }

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setAccessibleName(QStringLiteral("Compressor Map"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The arrows move about the cells; Tab goes on to the next control
  // rather than through every cell of the map.
  grid_->setTabKeyNavigation(false);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setMinimumSize(TwipsX(1000 + 600 * 6), TwipsY(3600));
  cellEditor_ = new QLineEdit(grid_->viewport());
  cellEditor_->setObjectName(QStringLiteral("Text3"));
  cellEditor_->hide();
  cellEditor_->installEventFilter(this);
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    ShowFileList(false);
    EditCell({row, column});
  });
  // A scrolled grid leaves the editor over the wrong cell.
  for (QScrollBar* bar : {grid_->horizontalScrollBar(), grid_->verticalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (cellEditor_->isVisible() && !committing_) CommitCell('X');
    });
  }

  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->hide();
  picture_ = new CompressorMapPicture(graphs, this);
  connect(picture_, &CompressorMapPicture::pointMarked, this, [this](const QString& caption) {
    label2_->setText(caption);
    label2_->show();
  });
  file1_ = new QListWidget(this);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setFixedSize(picture_->size());
  file1_->hide();
  label3_ = new QLabel(QStringLiteral("Select a file, then click on Open"), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->hide();
  for (int k = 0; k < 9; ++k) {
    buttons_[k] = new QPushButton(QString::fromLatin1(kButtons[k]), this);
    buttons_[k]->setObjectName(QStringLiteral("Command1_%1").arg(k));
    buttons_[k]->setAutoDefault(false);
    connect(buttons_[k], &QPushButton::clicked, this, [this, k] { ClickButton(k); });
  }
  buttons_[7]->hide();
  buttons_[8]->hide();
  // Esc leaves without keeping changes, as "Cancel Changes" does; the map
  // only viewed simply closes.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (viewOnly_)
      close();
    else
      ClickButton(3);
  });

  auto* right = new QVBoxLayout;
  right->addWidget(label2_);
  right->addWidget(label3_);
  right->addWidget(picture_);
  right->addWidget(file1_);
  auto* chartButtons = new QHBoxLayout;
  for (int k : {0, 1, 7, 8}) chartButtons->addWidget(buttons_[k]);
  right->addLayout(chartButtons);
  right->addStretch(1);
  auto* left = new QVBoxLayout;
  auto* ranges = new QHBoxLayout;
  ranges->addWidget(rangeFrames_[0]);
  ranges->addWidget(rangeFrames_[1]);
  left->addLayout(ranges);
  left->addWidget(grid_, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* fileButtons = new QHBoxLayout;
  for (int k = 2; k <= 6; ++k) fileButtons->addWidget(buttons_[k]);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top, 1);
  window->addLayout(fileButtons);

  std::string problem;
  if (!LoadMapForEditing(state_, engine_, folder_, &problem)) {
    Message message;
    message.title = "Compressor Map";
    message.icon = Icon::Exclamation;
    message.text =
        "The map file is damaged: " + problem + ".  The values before that line were read.";
    CurrentPrompter().Show(message);
  }
  ShowRanges();
  if (viewOnly_) {
    // Only the chart: the run marks its points on it.
    MarkOpenedByRun(this);
    grid_->hide();
    for (QGroupBox* frame : rangeFrames_) frame->hide();
    for (int k = 2; k <= 6; ++k) buttons_[k]->hide();
    shownMap_.Show(*picture_);
  }
  Rebuild();
}

CompressorMapWindow::~CompressorMapWindow() { shownMap_.Hide(*picture_); }

void CompressorMapWindow::ShowRanges() {
  for (int k = 0; k < 4; ++k) specData_[k]->setText(ToQ(state_.map.RangeFields[k]));
}

void CompressorMapWindow::Rebuild() {
  cellEditor_->hide();
  shown_ = BuildMapEditorGrid(state_.map);
  // Ranges past the largest map were rewritten.
  ShowRanges();
  preview_[0]->setText(ToQ(shown_.pressurePreview));
  preview_[1]->setText(ToQ(shown_.cfmPreview));
  const MapGrid& g = shown_.grid;
  grid_->setRowCount(g.Rows);
  grid_->setColumnCount(g.Cols);
  grid_->setColumnWidth(0, TwipsX(1000));
  for (int c = 1; c < g.Cols; ++c) grid_->setColumnWidth(c, TwipsX(600));
  for (int r = 0; r < g.Rows; ++r) {
    for (int c = 0; c < g.Cols; ++c) {
      auto* item = new QTableWidgetItem(ToQ(g.Text(r, c)));
      if (r == 0 || c == 0) item->setBackground(palette().button());
      grid_->setItem(r, c, item);
    }
  }
  Draw();
}

void CompressorMapWindow::Draw() {
  // The chart reads the table as it stands, edits not yet in a file included.
  picture_->Draw(shown_.grid, state_.plotMode);
  buttons_[1]->setText(ToQ(picture_->Drawing().SwitchCaption));
}

void CompressorMapWindow::EditCell(MapCell cell) {
  if (viewOnly_ || cell.row < 1 || cell.column < 1 || cell.row >= grid_->rowCount() ||
      cell.column >= grid_->columnCount() || cell.column > shown_.usedColumns) {
    return;
  }
  editing_ = cell;
  grid_->setCurrentCell(cell.row, cell.column);
  grid_->scrollToItem(grid_->item(cell.row, cell.column));
  cellEditor_->setGeometry(grid_->visualItemRect(grid_->item(cell.row, cell.column)));
  savedText_ = grid_->item(cell.row, cell.column)->text();
  // The box a cell is typed in is named by the cell's row and column.
  cellEditor_->setAccessibleName(QStringLiteral("Pressure Ratio %1, CFM %2")
                                     .arg(grid_->item(cell.row, 0)->text().trimmed(),
                                          grid_->item(0, cell.column)->text().trimmed()));
  cellEditor_->setAccessibleDescription(QString());
  cellEditor_->setText(savedText_);
  cellEditor_->show();
  cellEditor_->selectAll();
  cellEditor_->setFocus(Qt::OtherFocusReason);
}

bool CompressorMapWindow::CommitCell(char move) {
  if (!cellEditor_->isVisible() || committing_) return false;
  committing_ = true;
  // A cell takes one typed number, as every box does: anything else is
  // refused by name, not read as its leading number.
  const bool comma = DecimalCommaInUse();
  const std::string typed = FromQ(cellEditor_->text());
  MapCellCheck check;
  if (!TrimBlanks(typed).empty() && !TypedNumber(typed, comma)) {
    check.warning =
        NotANumberWarning(FromQ(cellEditor_->accessibleName()), TrimBlanks(typed), comma);
  } else {
    check = CheckMapCell(editing_.row, WithDecimalPoint(typed, comma));
  }
  if (check.warning) {
    cellEditor_->setText(savedText_);
    const Message warning = *check.warning;
    // The focus may be on its way elsewhere: the warning waits for it.
    QTimer::singleShot(0, this, [this, warning] {
      const QPointer<CompressorMapWindow> self(this);
      CurrentPrompter().Show(warning);
      if (!self || !cellEditor_->isVisible()) return;
      // The keyboard comes back to the cell, whatever the desktop makes
      // active as the message goes.
      if (!isActiveWindow()) activateWindow();
      cellEditor_->setFocus(Qt::OtherFocusReason);
    });
    committing_ = false;
    return false;
  }
  QTableWidgetItem* item = grid_->item(editing_.row, editing_.column);
  if (ToQ(check.text) != item->text()) {
    item->setText(ToQ(check.text));
    state_.map.MapTable[static_cast<std::size_t>(editing_.row)]
                      [static_cast<std::size_t>(editing_.column)] = check.text;
    shown_.grid
        .Cells[static_cast<std::size_t>(editing_.row)][static_cast<std::size_t>(editing_.column)] =
        check.text;
  }
  const QString kept =
      QStringLiteral("%1 set to %2").arg(cellEditor_->accessibleName(), item->text().trimmed());
  cellEditor_->hide();
  committing_ = false;
  if (move == 'X') return true;
  const MapCell next = NextMapCell(editing_, move, grid_->rowCount(), shown_.usedColumns);
  if (next.row != editing_.row) QApplication::beep();
  EditCell(next);
  // The box keeps the keyboard as it moves on, which a screen reader would
  // not notice: it is heard afresh on its new cell, and with it what the
  // cell it left now holds.
  cellEditor_->setAccessibleDescription(kept);
  TellRefocused(*cellEditor_);
  return true;
}

std::optional<SpecBoxVerdict> CompressorMapWindow::LeaveRange(int index, const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  const MapCellCheck check = CheckMapRange(kRangeCaptions[index], FromQ(text));
  const std::string& field = state_.map.RangeFields[index];
  if (check.warning) return SpecBoxVerdict{ToQ(field), check.warning, {}};
  // Passing through a field changes nothing; the grid stays as it is, an
  // open cell edit included.
  if (field == check.text && text == ToQ(check.text)) return std::nullopt;
  return SpecBoxVerdict{ToQ(check.text), std::nullopt, [this, index, taken = check.text] {
                          state_.map.RangeFields[index] = taken;
                          Rebuild();
                        }};
}

void CompressorMapWindow::ShowFileList(bool show) {
  if (show) {
    file1_->clear();
    file1_->addItems(MapFiles(folder_));
  }
  picture_->setVisible(!show);
  file1_->setVisible(show);
  label3_->setVisible(show);
  buttons_[7]->setVisible(show);
  buttons_[8]->setVisible(show);
}

void CompressorMapWindow::ClickButton(int index) {
  if (index != 6 && index != 7) ShowFileList(false);
  Prompter& prompter = CurrentPrompter();
  switch (index) {
    case 0:
      Draw();
      break;
    case 1:
      state_.plotMode = state_.plotMode == kMapEfficiencyMode ? kMapSpeedMode : kMapEfficiencyMode;
      Draw();
      break;
    case 2:
      boxes_->LeaveFocused();
      state_.cancelFlag = 0;
      close();
      break;
    case 3:
      state_.cancelFlag = 1;
      close();
      break;
    case 4:
      SaveMapAs(state_, engine_, prompter, folder_);
      break;
    case 5:
      if (BlankOutMap(state_, prompter)) {
        ShowRanges();
        Rebuild();
      }
      break;
    case 6:
      ShowFileList(true);
      break;
    case 7: {
      QListWidgetItem* chosen = file1_->currentItem();
      if (!chosen) {
        Message message;
        message.text = "You must select (click on) a file name first to open it.";
        prompter.Show(message);
        break;
      }
      if (OpenMapFile(state_, engine_, ResolvePath("CENTMAP\\" + FromQ(chosen->text()), folder_),
                      prompter, folder_)) {
        ShowRanges();
        Rebuild();
        ShowFileList(false);
      }
      break;
    }
    default:
      break;
  }
}

void CompressorMapWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The editor shows its table afresh each time it comes to the front, a
  // range still being typed in as it went to the back checked first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !viewOnly_ &&
      !cellEditor_->isVisible()) {
    boxes_->LeaveFocused();
    Rebuild();
    boxes_->Refilled();
  }
}

void CompressorMapWindow::closeEvent(QCloseEvent* event) {
  if (cellEditor_->isVisible()) CommitCell('X');
  // Closed keeping changes, a range still being typed in is checked first.
  if (!viewOnly_ && state_.cancelFlag == 0) boxes_->LeaveFocused();
  shownMap_.Hide(*picture_);
  if (!viewOnly_) StoreMapOnClose(state_, engine_, CurrentPrompter(), folder_);
  event->accept();
}

bool CompressorMapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress && !viewOnly_) {
    // By keys as by a click: Enter or F2 opens the cell the grid is on
    // (its first cell of values from a title), and a character typed
    // there starts the cell afresh with it.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool open = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                      key->key() == Qt::Key_F2;
    const QString typed = key->text();
    const bool typing = !open && typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (open || typing) {
      ShowFileList(false);
      EditCell({std::max(1, grid_->currentRow()), std::max(1, grid_->currentColumn())});
      if (typing && cellEditor_->isVisible()) cellEditor_->setText(typed);
      return true;
    }
    return false;
  }
  if (watched == cellEditor_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      const char move = key == Qt::Key_Up                               ? 'U'
                        : key == Qt::Key_Down                           ? 'D'
                        : key == Qt::Key_Return || key == Qt::Key_Enter ? 'R'
                                                                        : 0;
      if (move != 0) {
        CommitCell(move);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && !committing_ && MovedWithinWindow(event)) {
      // Only a move to another control leaves the cell: a message (its
      // own warning) or another program taking the keyboard for a while
      // gives it back to the cell still open.
      CommitCell('X');
    }
    return false;
  }
  for (int k = 0; k < 4; ++k) {
    if (watched != specData_[k]) continue;
    if (event->type() == QEvent::FocusIn) ShowFileList(false);
    if (event->type() == QEvent::KeyPress) {
      const int step = FocusStepOf(*static_cast<QKeyEvent*>(event));
      if (step != 0) {
        focusNextPrevChild(step > 0);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vm
