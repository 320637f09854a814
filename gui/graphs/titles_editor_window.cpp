/*
 * Edits the user's own names for a graph's titles and legend, one list line at a time. Picking a
 * line loads its two names below the list, and the text in the box is written to the graph state
 * by Store() before the edit moves on. The index of the item being edited ties the box to its
 * line, and -1 means that nothing is being edited. Names go into the state at once, so Cancel
 * works by restoring a snapshot taken on activation. A closing flag tells a close that keeps the
 * edits from one that undoes them.
 */
#include "graphs/titles_editor_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include "filelib/window_activation.h"
#include "graphs/graph_dialog.h"
#include "graphs/graph_state.h"
#include "graphs/titles_editor.h"
#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {
namespace {

constexpr int kHelpTopic = 566;

// Characters of a list line, and where the own names begin.
constexpr int kLineCharacters = 51;
constexpr int kOwnColumn = 30;

// Tracks the one editor; the pointer turns null by itself when the window deletes itself on close.
QPointer<TitlesEditorWindow>& Window() {
  static QPointer<TitlesEditorWindow> window;
  return window;
}

// Makes a named label placed in twips. The callers here pass an empty rectangle and set the
// geometry in pixels afterwards, since their places depend on the width of the font.
QLabel* Label(const char* name, const QString& text, QRect twips, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

}  // namespace

// Lays the window out around the list, whose width follows the fixed-pitch font; the frame, the
// boxes and the buttons take their widths from it.
TitlesEditorWindow::TitlesEditorWindow(const ResultsContext& context, GraphState& graphs,
                                       QWidget* parent)
    : QDialog(parent), ctx_(context), graphs_(graphs) {
  setObjectName(QStringLiteral("frmEdtGraph"));
  setWindowTitle(QStringLiteral("Edit Graph Title and Legend"));
  setAttribute(Qt::WA_DeleteOnClose);
  beep_ = [] { QApplication::beep(); };

  // The list is as wide as its lines in the fixed-pitch font, so that the
  // two columns stand under their headings.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFontMetrics metrics(fixed);
  const int cell = metrics.horizontalAdvance(QLatin1Char('X'));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by what it holds.
  list_->setAccessibleName(QStringLiteral("Titles and Legend Names"));
  list_->setFont(fixed);
  const int listLeft = TwipsX(120);
  // One cell more than a line holds, plus room for the scroll bar and the frame. With a cell of 8
  // pixels the text part is 52 * 8 = 416 pixels.
  const int listWidth = cell * (kLineCharacters + 1) +
                        list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() +
                        4;
  const int inner = std::max(listWidth, TwipsX(7200));
  list_->setGeometry(listLeft, TwipsY(380), inner, TwipsY(2640));
  auto* stdHead = Label("Label5", QStringLiteral("List of Std Names"), QRect(), this);
  auto* ownHead = Label("Label6", QStringLiteral("List of New Names"), QRect(), this);
  const int headY = TwipsY(120), headH = TwipsY(255);
  // The standard names begin at column 9 of a line and the own names at column 30. With a cell of
  // 8 pixels the second heading therefore starts 21 * 8 = 168 pixels after the first.
  const int textLeft = listLeft + list_->frameWidth() + 2 + cell * 9;
  const int ownLeft = listLeft + list_->frameWidth() + 2 + cell * kOwnColumn;
  stdHead->setGeometry(textLeft, headY, ownLeft - textLeft, headH);
  ownHead->setGeometry(ownLeft, headY, listLeft + inner - ownLeft, headH);

  const int right = listLeft + inner;
  const auto across = [&](int top, int height) {
    return QRect(listLeft, TwipsY(top), inner, TwipsY(height));
  };
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(across(3100, 780));
  auto* hint = new QLabel(
      QStringLiteral("Click on the item in the list above you want to modify.  Its Std Name and "
                     "any New name appears below.  You can modify the New name. Then use the up "
                     "and down arrow keys to move to the next item."),
      frame);
  hint->setObjectName(QStringLiteral("Label4"));
  hint->setWordWrap(true);
  hint->setGeometry(frame->rect().adjusted(TwipsX(60), TwipsY(30), -TwipsX(60), -TwipsY(30)));

  const int half = (inner - TwipsX(120)) / 2;
  const int secondLeft = listLeft + half + TwipsX(120);
  auto* stdLabel = Label("Label1_1", QStringLiteral("Std Name Being Replaced"), QRect(), this);
  stdLabel->setGeometry(listLeft, TwipsY(3960), half, TwipsY(255));
  label3_ = Label("Label3", QString(), QRect(), this);
  label3_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label3_->setGeometry(listLeft, TwipsY(4230), half, TwipsY(315));
  auto* ownLabel = Label("Label2_1", QStringLiteral("New Name to be Editted"), QRect(), this);
  ownLabel->setGeometry(secondLeft, TwipsY(3960), half, TwipsY(255));
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  // A screen reader names the box by its caption.
  ownLabel->setBuddy(text1_);
  text1_->setGeometry(secondLeft, TwipsY(4230), half, TwipsY(315));
  // The filter lets the box step through the list on the arrow keys, Tab and Enter, and store its
  // text as it loses the focus.
  text1_->installEventFilter(this);

  const std::array<const char*, 8> captions = {"Copy All Std to New Names",
                                               "Blank Out All New Names",
                                               "Use Std Titles",
                                               "Use New Titles",
                                               "Cancel",
                                               "Help",
                                               "Copy Std Name to New",
                                               "Blank Out New Name"};
  // Rows of two: the single-name commands, the all-names ones, the title
  // choice, then Cancel and Help.
  const std::array<int, 8> rows = {1, 1, 2, 2, 3, 3, 0, 0};
  for (int i = 0; i < 8; ++i) {
    auto* button =
        new QPushButton(QString::fromLatin1(captions[static_cast<std::size_t>(i)]), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(i));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them.
    button->setAutoDefault(false);
    // Odd indices stand in the right column. Button 6 is in row 0 at 4700 twips, button 0 in row 1
    // at 5180 and button 4 in row 3 at 4700 + 480 * 3 = 6140.
    const int row = rows[static_cast<std::size_t>(i)];
    const bool second = i == 1 || i == 3 || i == 5 || i == 7;
    button->setGeometry(second ? secondLeft : listLeft, TwipsY(4700 + 480 * row), half,
                        TwipsY(400));
    connect(button, &QPushButton::clicked, this, [this, i] { RunButton(i); });
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  setFixedSize(right + TwipsX(120), TwipsY(4700 + 480 * 4 + 60));

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list has no current line; there is nothing to pick then.
    if (row >= 0) PickItem(row);
  });
}

// Starts afresh with no item being edited, and runs at each opening and after the help.
void TitlesEditorWindow::Activated() {
  ClearEdit();
  editIndex_ = -1;
  // Names stored before this point are part of the snapshot, so after a visit to the help Cancel
  // no longer undoes the edits made before it.
  snapshot_ = NewNamesSnapshot(graphs_);
  FillList();
  GraphState& state = graphs_;
  // The flag is kept in the graph state and not in the window, so the next editor opened on the
  // same state does not show the hint again.
  if (state.TitlesHintShownFlag == 0) {
    state.TitlesHintShownFlag = 1;
    CurrentPrompter().Show({kTitlesListHint, ""});
  }
}

void TitlesEditorWindow::FillList() {
  // Clearing the list and setting its row would send currentRowChanged, which runs PickItem(), and
  // that calls FillList() again.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const std::string& line : TitleListLines(graphs_)) list_->addItem(ToQ(line));
  if (editIndex_ >= 0) list_->setCurrentRow(editIndex_);
}

void TitlesEditorWindow::ClearEdit() {
  label3_->clear();
  const QSignalBlocker block(text1_);
  text1_->clear();
  text1_->setEnabled(false);
}

// Writes the box to the item being edited and refreshes its line. With editIndex_ at -1 the text
// belongs to no item and is not written.
void TitlesEditorWindow::Store() {
  if (editIndex_ < 0) return;
  StoreNewName(graphs_, editIndex_, FromQ(text1_->text()));
  FillList();
}

// Moves the edit to item `n`. The old text is stored first, while editIndex_ still names its item;
// the index changes only after the box has been loaded with the new one.
void TitlesEditorWindow::PickItem(int n) {
  Store();
  const TitleItem item = GetEditItemNames(graphs_, n);
  label3_->setText(ToQ(item.standard));
  text1_->setEnabled(true);
  // The limit depends on the item and is set before the text, which QLineEdit cuts to the limit in
  // force. The text it may shorten here has already been stored.
  text1_->setMaxLength(TitleMaxLength(n));
  text1_->setText(ToQ(item.own));
  editIndex_ = n;
  FillList();
  // With the focus in the box, the next arrow key reaches the event filter and not the list.
  text1_->setFocus();
}

void TitlesEditorWindow::Step(int step) {
  Store();
  const int last = list_->count() - 1;
  int target = editIndex_ + step;
  // Stops at either end. With last = 9, a step down from 9 gives 10, beeps and picks 9 again; a
  // step up from 0 gives -1 and picks 0.
  if (target > last || target < 0) {
    beep_();
    // The inner max keeps the upper bound at 0 or more for an empty list, since std::clamp
    // requires the bounds to be in order.
    target = std::clamp(target, 0, std::max(last, 0));
  }
  PickItem(target);
}

bool TitlesEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Backtab:
        Step(-1);
        // Returning true keeps the key from the box and the dialog; otherwise Tab would also move
        // the focus. Shift+Tab arrives as Key_Backtab and so goes up.
        return true;
      case Qt::Key_Down:
      case Qt::Key_Tab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Step(1);
        return true;
      default:
        break;
    }
  }
  // A click elsewhere (a button, the list) stores the name being edited
  // before anything else happens.
  if (watched == text1_ && event->type() == QEvent::FocusOut) Store();
  // The focus loss is passed on after the storing, because the box needs the event itself.
  return QDialog::eventFilter(watched, event);
}

void TitlesEditorWindow::RunButton(int index) {
  GraphState& state = graphs_;
  // A button can be pressed without the box losing the focus first, so the edit is stored here for
  // all commands.
  Store();
  switch (index) {
    case 0:
      CopyAllStandardNames(state);
      // Dropped before ClearEdit(): disabling a box that still has the focus sends a focus-out,
      // and with a live index Store() would write the emptied text over the name just copied.
      editIndex_ = -1;
      FillList();
      ClearEdit();
      return;
    case 1:
      BlankAllNewNames(state);
      ClearEdit();
      editIndex_ = -1;
      FillList();
      return;
    case 2:
    case 3:
      state.UseNewTitlesFlag = index == 3 ? 1 : 0;
      // QDialog turns close() into a call of reject(), which restores the old names unless this
      // flag is set.
      closing_ = true;
      close();
      return;
    case 4:
      return reject();
    case 5:
      // Keeps changeEvent() from closing the editor while OpenHelpWindow() runs.
      helpOpen_ = true;
      OpenHelpWindow(ctx_.shell, ctx_.folder, kHelpTopic, 0, this);
      helpOpen_ = false;
      return Activated();
    case 6:
    case 7:
      if (editIndex_ < 0) return;
      text1_->setEnabled(true);
      // Changes only the box, with the standard name for button 6 and nothing for button 7. The
      // state gets the new text at the next Store().
      text1_->setText(index == 6 ? label3_->text() : QString());
      text1_->setFocus();
      return;
    default:
      return;
  }
}

// Runs twice on Cancel or Esc. The first pass restores the names and calls close(), which leads
// back here; the second finds closing_ set and lets QDialog finish.
void TitlesEditorWindow::reject() {
  if (closing_) return QDialog::reject();
  closing_ = true;
  // Without this, the box losing the focus during the close would store its text over the names
  // just restored.
  editIndex_ = -1;
  RestoreNewNames(graphs_, snapshot_);
  close();
}

void TitlesEditorWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !helpOpen_) {
    WhenActivationLost(this, [this] {
      Store();
      // Set before close() so that reject() keeps the edits, including the one stored just above.
      closing_ = true;
      close();
    });
  }
}

TitlesEditorWindow* OpenTitlesEditor(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> onClosed) {
  TitlesEditorWindow* window =
      OpenGraphDialog(Window(), context, graphs, opener, std::move(onClosed));
  // Runs for an editor that was already open as well: its edit ends and a new snapshot is taken,
  // so Cancel goes back to this moment.
  window->Activated();
  return window;
}

}  // namespace vm
