/*
 * Lets the user pick one RPM for a test, appends the test to the common list with that RPM, and
 * reports the RPM to a callback. Accept reads the picked row, writes the entry, closes the window
 * and then runs the callback; Escape, Cancel and a lost activation close it without writing. For a
 * test just saved, the callback records the test in the graph state and then opens the graph
 * window.
 */
#include "graphs/rpm_chooser_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "filelib/window_activation.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/pick_lists.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "settings/preferences.h"

namespace vm {

RpmChooserWindow::RpmChooserWindow(RpmChoices choices, bool chosen,
                                   const std::filesystem::path& folder,
                                   std::function<void(int rpm)> added, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      choices_(std::move(choices)),
      chosen_(chosen),
      folder_(folder),
      added_(std::move(added)) {
  setObjectName(QStringLiteral("frmAskRPM"));
  // The window deletes itself once closed, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Choose RPM for Test"));
  setFixedSize(TwipsRect(0, 0, 4560, 2850).size());
  QFont bold = font();
  bold.setBold(true);
  bold.setItalic(true);
  QLabel* prompt =
      PickLabel(this, "Label2", QStringLiteral("Choose RPM from this List:"), 120, 60, 1260, 480);
  prompt->setFont(bold);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the list by its heading.
  list_->setAccessibleName(QStringLiteral("Choose RPM from this List"));
  list_->setGeometry(TwipsRect(120, 600, 1200, 1720));
  QLabel* help = PickLabel(this, "Label1", MessageToQ(kAskRpmHelp), 1440, 60, 3000, 2700);
  help->setFrameStyle(QFrame::Box | QFrame::Plain);
  help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  help->setStyleSheet(QStringLiteral("background: #c0c0c0"));
  QPushButton* ok = PickButton(this, "Command1_0", QStringLiteral("OK"), 120, 2400, 585, 345);
  QPushButton* cancel =
      PickButton(this, "Command1_1", QStringLiteral("Cancel"), 735, 2400, 585, 345);
  std::vector<std::string> texts;
  // The rows keep the order of choices_.rpms, which lets Accept turn a row number straight back
  // into an RPM.
  for (int rpm : choices_.rpms) texts.push_back(std::to_string(rpm));
  // Only the first row is marked, so OK works at once and takes the first RPM.
  FillPickList(list_, texts, {true});
  list_->setCurrentRow(0);
  connect(ok, &QPushButton::clicked, this, &RpmChooserWindow::Accept);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(list_, &QListWidget::itemDoubleClicked, this, &RpmChooserWindow::Accept);
}

void RpmChooserWindow::Accept() {
  const int row = PickListFirst(list_);
  // Without a selected row, as in an empty list, the message is shown and the window stays open
  // with nothing written.
  if (row < 0) return ShowMessage(kChooseRpmFirst);
  const int rpm = choices_.rpms[static_cast<std::size_t>(row)];
  AppendCommonEntry(choices_.test, rpm, choices_.date, chosen_, folder_);
  // Closing leads to the window's deletion and added_ goes with it, so the callback runs from a
  // local copy. It runs last, when the entry is in the common list and the window is off the
  // screen.
  auto added = added_;
  close();
  if (added) added(rpm);
}

void RpmChooserWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape as a QDialog does, so the key is handled here.
  if (event->key() == Qt::Key_Escape) return (void)close();
  QWidget::keyPressEvent(event);
}

// Another window of the program taking the activation, the opener
// included, ends the choice unwritten; its own message box is modal and
// keeps it open.
void RpmChooserWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
  WhenActivationLost(this, [this] {
    // Closing by OK or Cancel can itself change the activation; a window already hidden is not
    // closed a second time.
    if (isVisible()) close();
  });
}

RpmChooserWindow* OpenRpmChooserWindow(RpmChoices choices, bool chosen,
                                       const std::filesystem::path& folder, QWidget* opener,
                                       std::function<void(int rpm)> added) {
  auto* window = new RpmChooserWindow(std::move(choices), chosen, folder, std::move(added), opener);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void OpenSavedTestRpmChooser(const ResultsContext& context, GraphState& graphs,
                             QWidget* resultsWindow) {
  auto choices =
      SavedTestChoices(context.shell.TestTitle, context.grid, context.results.RpmPointCount,
                       FormatDateTime(context.Now(), "m/d/yyyy"));
  if (!choices) return;
  // The results window may be destroyed while the chooser is still open; the guarded pointer then
  // reads null instead of dangling.
  QPointer<QWidget> opener(resultsWindow);
  // The chooser has no parent here, so it is not deleted along with the results window. The
  // callback holds its own copy of the context, as the caller's need not last beyond this call,
  // but only a reference to the graph state.
  OpenRpmChooserWindow(std::move(*choices), true, context.folder, nullptr,
                       [context, &graphs, opener](int rpm) {
                         // The test and its RPM go into the graph state first, so that the graph
                         // window opens on them.
                         GraphSavedTest(graphs, context.config.History,
                                        context.prefs.Prefs[kPrefCommonListMode], rpm);
                         OpenGraphWindow(context, graphs, opener);
                       });
}

}  // namespace vm
