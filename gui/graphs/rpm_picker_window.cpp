/*
 * Shows the RPMs on offer for the current results and for the last test, and passes the picked
 * ones on to the graph state. Fill computes the lists from the graph state, the history and the
 * results and sets the controls from them, once at construction and again at a click on Yes or No.
 * Accept reads the selections back against those same lists and runs the callback only if they are
 * not refused. Two list boxes share one place for the current test, one for a single RPM and one
 * for several, and the mode decides which is visible.
 */
#include "graphs/rpm_picker_window.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "filelib/window_activation.h"
#include "graphs/graph_state.h"
#include "graphs/pick_lists.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {
namespace {

std::vector<std::string> RpmTexts(const std::vector<int>& rpms) {
  std::vector<std::string> texts;
  for (int rpm : rpms) texts.push_back(std::to_string(rpm));
  return texts;
}

}  // namespace

RpmPickerWindow::RpmPickerWindow(const ResultsContext& context, GraphState& graphs,
                                 std::function<void()> accepted, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      ctx_(context),
      graphs_(graphs),
      accepted_(std::move(accepted)) {
  setObjectName(QStringLiteral("frmPicRPM"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pick RPM for Graph"));
  setFixedSize(TwipsRect(0, 0, 2985, 5085).size());
  currentTestCaption_ =
      PickLabel(this, "Label1", QStringLiteral("RPM for Current Test"), 120, 60, 1305, 480);
  label2_ = PickLabel(this, "Label2", QStringLiteral("RPM for Last Test"), 1560, 60, 1305, 480);
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list3_ = new QListWidget(this);
  list3_->setObjectName(QStringLiteral("List3"));
  // Each click switches one row on or off and leaves the others alone, so several RPMs can be
  // picked without a modifier key.
  list3_->setSelectionMode(QAbstractItemView::MultiSelection);
  list2_ = new QListWidget(this);
  list2_->setObjectName(QStringLiteral("List2"));
  // A screen reader names the lists by their headings.
  list1_->setAccessibleName(QStringLiteral("RPM for Current Test"));
  list3_->setAccessibleName(QStringLiteral("RPMs for Current Test"));
  list2_->setAccessibleName(QStringLiteral("RPM for Last Test"));
  // The geometry comes before the first Fill, because filling trims a list to whole rows from the
  // height it has then.
  list1_->setGeometry(TwipsRect(120, 600, 1305, 1920));
  list3_->setGeometry(TwipsRect(120, 600, 1305, 1920));
  list2_->setGeometry(TwipsRect(1560, 600, 1305, 1920));
  auto* frame = new QGroupBox(QStringLiteral("Multi-RPM Graphs"), this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  frame->setGeometry(TwipsRect(120, 2640, 2745, 1860));
  yes_ = new QRadioButton(QStringLiteral("Yes"), frame);
  yes_->setObjectName(QStringLiteral("Option3D1_0"));
  yes_->setGeometry(TwipsRect(240, 240, 900, 285));
  no_ = new QRadioButton(QStringLiteral("No"), frame);
  no_->setObjectName(QStringLiteral("Option3D1_1"));
  no_->setGeometry(TwipsRect(1440, 240, 900, 285));
  NameOptionsByFrame(*frame);
  label3_ = PickLabel(frame, "Label3",
                      QStringLiteral("Select Yes to graph cycle data from current results only "
                                     "for several RPMs."),
                      120, 540, 2505, 660);
  label4_ = PickLabel(frame, "Label4",
                      QStringLiteral("Tip:  Turn Off List and Last to make Multi-RPM graphs of "
                                     "current results."),
                      120, 1200, 2505, 600);
  QPushButton* ok = PickButton(this, "Command1_0", QStringLiteral("OK"), 240, 4620, 1125, 375);
  QPushButton* cancel =
      PickButton(this, "Command1_1", QStringLiteral("Cancel"), 1620, 4620, 1125, 375);
  connect(ok, &QPushButton::clicked, this, &RpmPickerWindow::Accept);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  for (QRadioButton* option : {yes_, no_}) {
    // The clicked signal comes from the user and not from setChecked, so Fill can set the two
    // buttons without starting itself again.
    connect(option, &QRadioButton::clicked, this, [this] {
      // The choice is stored before Fill, which computes the lists from the graph state. It is
      // written at the click, without waiting for OK.
      graphs_.MultiRpmChoice = yes_->isChecked() ? 1 : 0;
      Fill();
    });
  }
  // Has to run last, since it uses the lists, labels and radio buttons created above.
  Fill();
}

void RpmPickerWindow::Fill() {
  const PickerInputs inputs{ctx_.shell.ResultsState, ctx_.results.RpmPointCount, &ctx_.grid};
  // Kept as a member because Accept has to judge the selections against the very lists the rows
  // were filled from.
  lists_ = FillRpmLists(graphs_, ctx_.config.History, inputs, ctx_.folder);
  (lists_.yes ? yes_ : no_)->setChecked(true);
  yes_->setEnabled(lists_.optionsEnabled);
  no_->setEnabled(lists_.optionsEnabled);
  label3_->setEnabled(lists_.optionsEnabled);
  // The tip on turning off List and Last is enabled just when the Yes and No options are not, the
  // reverse of the text above it.
  label4_->setEnabled(!lists_.optionsEnabled);
  currentTestCaption_->setText(ToQ(lists_.currentCaption));
  list1_->setVisible(!lists_.multi);
  list3_->setVisible(lists_.multi);
  // The box of the other mode is hidden and emptied below, so no selection from before a switch of
  // mode lingers in it.
  QListWidget* current = lists_.multi ? list3_ : list1_;
  FillPickList(current, RpmTexts(lists_.current), lists_.currentSelected);
  (lists_.multi ? list1_ : list3_)->clear();
  current->setEnabled(lists_.currentEnabled);
  // For several RPMs the heading stays enabled even when the list under it is not.
  currentTestCaption_->setEnabled(lists_.currentEnabled || lists_.multi);
  // Turns a row number into the marks FillPickList takes: with three RPMs and row 1 selected they
  // are false, true, false. A negative row leaves them all false.
  std::vector<bool> lastSelected(lists_.last.size(), false);
  if (lists_.lastSelected >= 0) lastSelected[static_cast<std::size_t>(lists_.lastSelected)] = true;
  FillPickList(list2_, RpmTexts(lists_.last), lastSelected);
  list2_->setVisible(!lists_.multi);
  list2_->setEnabled(lists_.lastEnabled);
  label2_->setEnabled(!lists_.last.empty());
  // Said over the window once it is on the screen, never before it.
  if (lists_.message.empty()) return;
  QPointer<RpmPickerWindow> self(this);
  // A timer of zero fires from the event loop, thus after the constructor and the show() that
  // follows it have returned. The message is captured by value since another Fill may replace
  // lists_ first, and it is dropped if the window is gone or hidden by then.
  QTimer::singleShot(0, this, [self, message = lists_.message] {
    if (self && self->isVisible()) ShowMessage(message);
  });
}

void RpmPickerWindow::Accept() {
  // Must choose the box by the same rule as Fill, since the other one is empty and would yield no
  // marks.
  QListWidget* current = lists_.multi ? list3_ : list1_;
  const auto refusal = AcceptPickedRpms(graphs_, ctx_.config.History, lists_, yes_->isChecked(),
                                        PickListSelections(current), PickListFirst(list2_));
  // A refusal is shown and leaves the window open, its selections untouched and the callback not
  // run.
  if (refusal) return ShowMessage(*refusal);
  // Copied out because closing leads to the deletion of the window and its members; the callback
  // runs once the picker is off the screen.
  auto accepted = accepted_;
  close();
  if (accepted) accepted();
}

void RpmPickerWindow::keyPressEvent(QKeyEvent* event) {
  // Escape acts as Cancel; a plain QWidget would ignore the key.
  if (event->key() == Qt::Key_Escape) return (void)close();
  QWidget::keyPressEvent(event);
}

// Losing the activation to another window of the program is a Cancel; its
// own message boxes are modal and keep it open.
void RpmPickerWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
  WhenActivationLost(this, [this] {
    // OK and Cancel hide the window too and may change the activation, so a window no longer
    // visible is left alone.
    if (isVisible()) close();
  });
}

RpmPickerWindow* OpenRpmPickerWindow(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> accepted) {
  // The window deletes itself on closing, so the pointer returned is good only while it is open.
  auto* window = new RpmPickerWindow(context, graphs, std::move(accepted), opener);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
