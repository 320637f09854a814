/*
 * Runs the dialog in which the user picks a saved graph pattern or composes a new one from lists
 * of graph types, multipliers and an X axis. The working state is session_: Activated() loads it
 * and shows it in the controls, their handlers write choices back, and ApplyEnabling() derives
 * from it which controls can be used. While code fills the controls, filling_ keeps handlers from
 * taking that for a user's choice. Closing goes through done(), which hands the session to
 * CloseMixedFormat() once. Losing the activation closes the dialog too, unless its help or save
 * window is open.
 */
#include "graphs/mixed_format_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "filelib/window_activation.h"
#include "graphs/graph_dialog.h"
#include "graphs/save_pattern_window.h"
#include "help/help_screens.h"
#include "platform/choice_list.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {
namespace {

constexpr int kHelpTopic = 555;
constexpr int kWidth = 6015;

// The mixed format window on the desktop, if any. One per process, as the
// desktop's windows are: Qt keeps a single application.
QPointer<MixedFormatWindow>& Window() {
  static QPointer<MixedFormatWindow> window;
  return window;
}

// A QLabel breaks lines at a line feed, so each carriage return is turned into one: "a\rb" shows
// as two lines.
QString Multiline(const std::string& text) {
  QString shown = ToQ(text);
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

// Only builds and connects the controls. The session's choices and patterns arrive with
// Activated(), which must run before the window is of use.
MixedFormatWindow::MixedFormatWindow(const ResultsContext& context, GraphState& graphs,
                                     QWidget* parent)
    : QDialog(parent), ctx_(context), graphs_(graphs) {
  setObjectName(QStringLiteral("frmPlotType"));
  setWindowTitle(QStringLiteral("Mixed Data Graph Format"));
  // The dialog is deleted after closing, which clears the QPointer in Window(). It is also why the
  // handlers that put up a prompt check a QPointer to the dialog before touching it again.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsRect(0, 0, kWidth, 7260).size());
  // Fixed for the life of the window, as the lists below are filled for this kind only.
  session_.kind = graphs_.CycleGraphFlag == 1 ? GraphKind::Cycle : GraphKind::Rpm;

  // `index` is both the button's slot in buttons_ and its case in RunButton(), so the two must
  // agree.
  const auto button = [this](int index, const char* caption, QRect twips, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QStringLiteral("Command1_%1").arg(index));
    b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // Push buttons in a QDialog are auto-default, so without this Enter could press one while the
    // user is in a list.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, index] { RunButton(index); });
    buttons_[static_cast<std::size_t>(index)] = b;
  };
  button(4, "Use Saved Graph Pattern", QRect(120, 60, 2820, 400), this);
  button(5, "Use New Graph Pattern", QRect(3075, 60, 2820, 400), this);

  savedFrame_ = new QGroupBox(QStringLiteral("Saved Graph Patterns"), this);
  savedFrame_->setObjectName(QStringLiteral("Frame3D3"));
  savedFrame_->setGeometry(TwipsRect(120, 540, 5775, 2580));
  auto* choices = new QLabel(QStringLiteral("Graph Choices"), savedFrame_);
  choices->setObjectName(QStringLiteral("Label1"));
  choices->setGeometry(TwipsRect(120, 270, 2100, 255));
  patterns_ = new QListWidget(savedFrame_);
  patterns_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by its heading.
  patterns_->setAccessibleName(QStringLiteral("Graph Choices"));
  patterns_->setGeometry(TwipsRect(120, 540, 2100, 1920));
  auto* chosen = new QLabel(QStringLiteral("Current Pattern Chosen"), savedFrame_);
  chosen->setObjectName(QStringLiteral("Label3"));
  chosen->setGeometry(TwipsRect(2340, 270, 3315, 255));
  summary_ = new QLabel(savedFrame_);
  summary_->setObjectName(QStringLiteral("Panel3D5"));
  summary_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary_->setWordWrap(true);
  summary_->setGeometry(TwipsRect(2340, 540, 3315, 1500));
  button(3, "Delete", QRect(2340, 2100, 1400, 360), savedFrame_);

  newFrame_ = new QGroupBox(QStringLiteral("Build New Graph Pattern"), this);
  newFrame_->setObjectName(QStringLiteral("Frame3D2"));
  newFrame_->setGeometry(TwipsRect(120, 3220, 5775, 3400));
  const MixedFormatLists lists = MixedFormatListContents(session_.kind, ctx_.names);
  // Lists come in pairs, an even index for a graph type on the left and the next odd one for its
  // multiplier on the right; the X axis list stands alone below. Index 5 gives row 2, top 270 +
  // 1200 = 1470 and the caption "Graph 3 Multiplier".
  for (int i = 0; i < kFormatLists; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool multiplier = i % 2 == 1 && i != kXAxisList;
    const int row = i == kXAxisList ? 4 : i / 2;
    const int left = multiplier ? 3060 : 120;
    const int width = multiplier ? 2595 : 2820;
    const int top = 270 + 600 * row + (row == 4 ? 60 : 0);
    const QString caption = i == kXAxisList ? QStringLiteral("X Axis Type")
                            : multiplier    ? QStringLiteral("Graph %1 Multiplier").arg(i / 2 + 1)
                                            : QStringLiteral("Graph %1").arg(i / 2 + 1);
    auto* panel = new QLabel(caption, newFrame_);
    panel->setObjectName(QStringLiteral("Panel3D2_%1").arg(i));
    panel->setGeometry(TwipsRect(left, top, width, 255));
    panels_[k] = panel;
    auto* combo = new ChoiceList(newFrame_);
    combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    combo->setGeometry(TwipsRect(left, top + 255, width, 315));
    // A screen reader names the list by the caption above it.
    panel->setBuddy(combo);
    const std::vector<std::string>& items = i == kXAxisList ? lists.xAxes
                                            : multiplier    ? lists.multipliers
                                                            : lists.types;
    for (const std::string& item : items) combo->addItem(ToQ(item));
    combo->setMaxVisibleItems(16);
    // activated() comes from the user's choice only, not from setCurrentIndex(), so filling the
    // lists in Activated() doesn't come back through here.
    connect(combo, &QComboBox::activated, this, [this, k](int index) {
      session_.format.lists[k] = index;
      ApplyEnabling();
    });
    combos_[k] = combo;
  }
  const std::array<const char*, 2> optionCaptions = {"Guess at Multipliers",
                                                     "Use Multipliers Specified"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(
        QString::fromLatin1(optionCaptions[static_cast<std::size_t>(i)]), newFrame_);
    option->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    option->setGeometry(TwipsRect(3060, 2730 + 285 * i, 2595, 270));
    options_[static_cast<std::size_t>(i)] = option;
  }
  // Guessing never stays chosen: after the message the other option is checked again, which
  // unchecks this one. setChecked() sends no clicked(), so ApplyEnabling() is called by hand.
  connect(options_[0], &QRadioButton::clicked, this, [this] {
    if (filling_) return;
    const QPointer<MixedFormatWindow> self(this);
    CurrentPrompter().Show({kGuessMultipliersMessage, ""});
    if (!self) return;
    options_[1]->setChecked(true);
    ApplyEnabling();
  });
  connect(options_[1], &QRadioButton::clicked, this, [this] { ApplyEnabling(); });

  button(7, "Save This Graph Pattern", QRect(120, 6720, 2340, 420), this);
  button(0, "OK ", QRect(2580, 6720, 1560, 420), this);
  button(1, "Help", QRect(4260, 6720, 1635, 420), this);

  // Clearing the list reports row -1, and filling it can move the current row; neither is a choice
  // of a pattern.
  connect(patterns_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    ChooseSavedPattern(session_, row, ctx_.names);
    summary_->setText(Multiline(session_.patterns.summary));
  });
}

// Runs on opening, after the save window finishes and on return from the help. The session is
// loaded first because the controls are set from it, and ApplyEnabling() comes last because it
// reads the option checked here.
void MixedFormatWindow::Activated() {
  ActivateMixedFormat(session_, graphs_, ctx_.shell.ResultsState, ctx_.names, ctx_.folder);
  filling_ = true;
  for (int i = 0; i < kFormatLists; ++i)
    combos_[static_cast<std::size_t>(i)]->setCurrentIndex(session_.format.lists[i]);
  options_[1]->setChecked(true);
  filling_ = false;
  ShowPatterns();
  ApplyEnabling();
}

void MixedFormatWindow::ShowPatterns() {
  filling_ = true;
  patterns_->clear();
  for (const std::string& name : session_.patterns.names) patterns_->addItem(ToQ(name));
  // The first pattern is shown in the summary but left unselected.
  const int chosen = session_.format.chosenPatternNumber;
  // The pattern number counts from 1 and list rows from 0, so pattern 3 selects row 2.
  if (chosen > 1) patterns_->setCurrentRow(chosen - 1);
  summary_->setText(Multiline(session_.patterns.summary));
  filling_ = false;
}

void MixedFormatWindow::ApplyEnabling() {
  // Stored before the session is passed on, so that the enabling is worked out from the option now
  // checked.
  session_.format.guessMultipliers = options_[0]->isChecked();
  const MixedFormatEnabling on = EnableGraphPatternControls(session_);
  savedFrame_->setEnabled(on.savedPatterns);
  // Qt disables everything inside a disabled frame, so the frame must stay on when the X axis list
  // alone is usable.
  newFrame_->setEnabled(on.newPattern || on.lists[kXAxisList]);
  for (std::size_t i = 0; i < combos_.size(); ++i) {
    combos_[i]->setEnabled(on.lists[i]);
    panels_[i]->setEnabled(on.lists[i]);
  }
  for (QRadioButton* option : options_) option->setEnabled(on.newPattern);
  buttons_[7]->setEnabled(on.newPattern);
}

void MixedFormatWindow::RunButton(int index) {
  switch (index) {
    case 0:
      // Only this path clears the flag; leaving for another window closes the dialog without it.
      graphs_.SingleGraphFlag = 0;
      return accept();
    case 1:
      ctx_.shell.ChildWindowFlag = 1;
      OpenHelpWindow(ctx_.shell, ctx_.folder, kHelpTopic, 0, this);
      return;
    case 3:
      return DeletePattern();
    case 4:
    case 5:
      // The two pattern buttons only switch the mode; the choices made in either half stay in the
      // session.
      session_.format.useSavedPatternFlag = index == 4 ? 1 : 0;
      return ApplyEnabling();
    case 7:
      return SavePattern();
    default:
      return;
  }
}

void MixedFormatWindow::DeletePattern() {
  // At least one pattern has to remain, so the last one is refused before any question is asked.
  if (patterns_->count() < 2) {
    CurrentPrompter().Show({kLastPatternMessage, ""});
    return;
  }
  // With nothing selected currentRow() is -1, which stands for the first pattern, the one
  // ShowPatterns() leaves unselected.
  const int row = std::max(patterns_->currentRow(), 0);
  const QPointer<MixedFormatWindow> self(this);
  const Answer answer =
      CurrentPrompter().Show({DeletePatternQuestion(session_, row), " Delete a Graph Type",
                              Icon::Exclamation, Buttons::YesNoCancel});
  if (!self || answer != Answer::Yes) return;
  if (!DeleteSavedPattern(session_, row, ctx_.names)) return;
  ShowPatterns();
  // Highlights the first row without running the row handler, so no pattern is chosen anew and the
  // summary stays as ShowPatterns() set it.
  filling_ = true;
  patterns_->setCurrentRow(0);
  filling_ = false;
}

void MixedFormatWindow::SavePattern() {
  ctx_.shell.ChildWindowFlag = 1;
  // Set before the save window is shown, since showing it takes the activation away and
  // changeEvent() would otherwise close this dialog.
  childOpen_ = true;
  auto* save = new SavePatternWindow(session_, this);
  save->setWindowFlag(Qt::Window);
  connect(save, &QDialog::finished, this, [this] {
    childOpen_ = false;
    Activated();
  });
  ShowInFront(*save);
}

void MixedFormatWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // Back from the help, the window reads the files again.
  if (isActiveWindow()) {
    // The exchange clears the mark, so one trip to a child window reloads once, and the first
    // activation after opening reloads nothing.
    if (std::exchange(awayToChild_, false)) Activated();
    return;
  }
  if (childOpen_ || HelpOpenOver(this)) {
    awayToChild_ = true;
    return;
  }
  // Leaving this way keeps the choices in the file but not the switch to
  // mixed data graphs.
  WhenActivationLost(this, [this] {
    // Set before done(), so that a reject() arriving during the closing takes the plain way and
    // doesn't press "OK ".
    leaving_ = true;
    done(QDialog::Rejected);
  });
}

// The Esc key presses "OK ".
void MixedFormatWindow::reject() {
  // QDialog also calls reject() when a visible dialog is asked to close, so that counts as "OK "
  // too. Once closing has begun the base class takes over.
  if (closed_ || leaving_) return QDialog::reject();
  RunButton(0);
}

// accept() and QDialog::reject() both end here. The mark is set before CloseMixedFormat(), so a
// second call while closing doesn't hand over the session again.
void MixedFormatWindow::done(int result) {
  if (!closed_) {
    closed_ = true;
    CloseMixedFormat(session_);
  }
  QDialog::done(result);
}

MixedFormatWindow* OpenMixedFormatWindow(const ResultsContext& context, GraphState& graphs,
                                         QWidget* opener, std::function<void()> onClosed) {
  MixedFormatWindow* window =
      OpenGraphDialog(Window(), context, graphs, opener, std::move(onClosed));
  // Called directly because changeEvent() reloads only after a trip to a child window.
  window->Activated();
  return window;
}

}  // namespace vm
