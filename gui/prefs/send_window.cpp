/*
 * Builds the dialog, keeps what the user picks or types in its form, and starts the link on
 * "OK/Send". Clicks on an option and edits in a box go straight into the form, and UpdateControls
 * then derives from the form what is enabled, so the widgets hold no choices of their own.
 * ChildWindowFlag, shared through the shell, tells a loss of activation to a window opened here
 * from one to another window: it must be set before such a window opens, and Activated clears it.
 * The open dialog is tracked by a guarded pointer, which lets a second request reuse or replace
 * it.
 */
#include "prefs/send_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "prefs/file_seek_window.h"
#include "prefs/vehicle_link_host.h"
#include "prefs/vehicle_programs.h"
#include "results/results_context.h"

namespace vm {
namespace {

constexpr int kSendHelpTopic = 590;
constexpr int kRowHeight = 420;
constexpr int kFirstRowTop = 330;

// The options from top to bottom; the user's own program stands last.
constexpr std::array<int, 6> kOptionOrder = {0, 1, 2, 4, 5, 3};

// Takes the option number, not the row: row 3 shows option 4, and option 3 gets its caption from
// the default branch.
QString OptionCaption(int option) {
  switch (option) {
    case 0:
      return QStringLiteral("Dravek");
    case 1:
      return QStringLiteral("Dravek Pro");
    case 2:
      return QStringLiteral("Tornel");
    case 4:
      return QStringLiteral("Cogwell Plus");
    case 5:
      return QStringLiteral("Mileon");
    default:
      return QStringLiteral("Other \"custom configuration\"");
  }
}

// The dialog deletes itself on closing; QPointer then turns null, so callers can test it without
// being told of the close.
QPointer<SendWindow>& OpenWindow() {
  static QPointer<SendWindow> window;
  return window;
}

}  // namespace

SendWindow::SendWindow(ConfigData& config, ShellState& shell, const std::filesystem::path& folder,
                       std::function<void()> send, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      form_(config),
      shell_(shell),
      folder_(folder),
      seek_([this](const std::string& name) {
        return FileSeekWindow::Seek(shell_.SoughtFile, name, this);
      }),
      send_(std::move(send)) {
  setObjectName(QStringLiteral("frmSend"));
  setWindowTitle(QStringLiteral("Send HP Curve to Vehicle Program"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new TwipsLayout(this, QSize(5040, 5220));

  auto* frame = new QGroupBox(QStringLiteral("Windows Vehicle Program"), this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  layout->Place(frame, QRect(120, 60, 4800, 4260));
  auto* inFrame = new TwipsLayout(frame, QSize(4800, 4260));
  // Rows set only the place; widgets are stored and named by option number. Row 3 holds option 4:
  // its top is 330 + 3 * 420 = 1590 twips, its radio is options_[4] and its button is number 3 + 4
  // = 7.
  for (std::size_t row = 0; row < kOptionOrder.size(); ++row) {
    const int option = kOptionOrder[row];
    const int top = kFirstRowTop + static_cast<int>(row) * kRowHeight;
    auto* radio = new QRadioButton(OptionCaption(option), frame);
    radio->setObjectName(QStringLiteral("Option3D1_%1").arg(option));
    inFrame->Place(radio, QRect(120, top, 3000, 360));
    connect(radio, &QRadioButton::clicked, this, [this, option] {
      form_.Select(option);
      UpdateControls();
    });
    options_[static_cast<std::size_t>(option)] = radio;
    const int number = kSendLookForFirst + option;
    buttons_[static_cast<std::size_t>(number)] =
        AddTwipsButton(frame, inFrame, QStringLiteral("Command1_%1").arg(number).toUtf8().constData(),
                       QStringLiteral("Look For It"), QRect(3240, top - 20, 1440, 380));
  }
  const char* captions[3] = {"Program EXE Name", "Location (path)", "Program Icon Name"};
  // Below the six option rows: 330 + 6 * 420 + 60 = 2910, so the boxes start at 2910, 3330 and
  // 3750 twips.
  const int boxTop = kFirstRowTop + 6 * kRowHeight + 60;
  for (int box = 0; box < 3; ++box) {
    const int top = boxTop + box * 420;
    auto* caption = new QLabel(QString::fromLatin1(captions[box]), frame);
    caption->setObjectName(QStringLiteral("SpecName_%1").arg(box));
    inFrame->Place(caption, QRect(120, top + 30, 1800, 330));
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(QStringLiteral("SpecData_%1").arg(box));
    // A screen reader names the box by its caption.
    caption->setBuddy(edit);
    edit->setText(ToQ(form_.Text(box)));
    inFrame->Place(edit, QRect(1980, top, 2700, 360));
    // textEdited reports typing only, not setText, so filling a box from the form does not write
    // back into it.
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { form_.Text(box) = FromQ(text); });
    captions_[static_cast<std::size_t>(box)] = caption;
    boxes_[static_cast<std::size_t>(box)] = edit;
  }

  const char* names[3] = {"OK/Send", "Help", "Cancel"};
  for (int i = 0; i < 3; ++i)
    buttons_[static_cast<std::size_t>(i)] =
        AddTwipsButton(this, layout, QStringLiteral("Command1_%1").arg(i).toUtf8().constData(),
                       QString::fromLatin1(names[i]), QRect(120 + i * 1640, 4500, 1480, 480));
  for (int i = 0; i < kSendButtonCount; ++i)
    connect(buttons_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { Press(i); });
  // setChecked does not emit clicked, so showing the stored option does not select it anew;
  // UpdateControls therefore has to be called here.
  if (form_.Selected() != SendForm::kNoOption) Option3D1(form_.Selected())->setChecked(true);
  UpdateControls();
}

// Once the dialog is active again, no window it opened is in front; clearing the flag lets the
// next loss of activation close it.
void SendWindow::Activated() {
  UpdateControls();
  shell_.ChildWindowFlag = 0;
}

void SendWindow::UpdateControls() {
  const bool user = form_.UserBoxesEnabled();
  for (int box = 0; box < 3; ++box) {
    captions_[static_cast<std::size_t>(box)]->setEnabled(user);
    boxes_[static_cast<std::size_t>(box)]->setEnabled(user);
  }
  for (int option = 0; option < kVehicleProgramCount; ++option)
    Command1(kSendLookForFirst + option)->setEnabled(form_.LookForEnabled(option));
  Command1(kSendOk)->setEnabled(form_.SendEnabled());
}

void SendWindow::Press(int index) {
  if (index == kSendOk) {
    // When the form refuses to send, the dialog stays open for the user to correct the choices.
    if (!form_.Send()) return;
    // The link closes this dialog; nothing of it is touched afterwards.
    const std::function<void()> send = send_;
    send();
    return;
  }
  if (index == kSendHelp) {
    // Set before the help window appears: its taking the activation would otherwise close the
    // dialog through Deactivated.
    shell_.ChildWindowFlag = 1;
    ShowHelp(shell_, folder_, kSendHelpTopic, 0);
    return;
  }
  if (index == kSendCancel) {
    close();
    return;
  }
  // The remaining numbers are the "Look For It" buttons; button 7 searches for option 7 - 3 = 4.
  // The flag goes up before the search window can take the activation.
  shell_.ChildWindowFlag = 1;
  form_.LookFor(index - kSendLookForFirst, seek_);
  // The search works on the form, so the boxes are filled again from it.
  for (int box = 0; box < 3; ++box)
    boxes_[static_cast<std::size_t>(box)]->setText(ToQ(form_.Text(box)));
  raise();
  activateWindow();
  // Called directly because no activation event comes if the dialog is already active; the flag
  // must still be cleared.
  Activated();
}

// Cancel, Escape, the title bar and a lost activation all end in close(), so storing here covers
// each of them.
void SendWindow::closeEvent(QCloseEvent* event) {
  form_.Store();
  QWidget::closeEvent(event);
}

void SendWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Activated();
  } else {
    // Its own message boxes and File Seek are modal and keep it open; so
    // does the help window it opened, which it leaves with its choices kept.
    WhenActivationLost(this, [this] { Deactivated(); });
  }
}

// With the flag set the choices are stored at once, though the dialog stays open.
void SendWindow::Deactivated() {
  if (shell_.ChildWindowFlag != 0) {
    form_.Store();
    return;
  }
  close();
}

// A plain QWidget, unlike QDialog, does not close on Escape by itself.
void SendWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void OpenSendWindow(const ResultsContext& results, VehicleLinkMemory& memory) {
  // Asked for again, the window comes to the front with what the user
  // typed in it.
  if (OpenWindow() && OpenWindow()->isVisible() && OpenWindow()->OpenedOn(results.shell)) {
    ShowOpenWindowAgain(*OpenWindow());
    return;
  }
  // A dialog open for another program, or hidden, is closed first; a true result ends the request
  // without a new one.
  if (CloseKeptWindow(OpenWindow())) return;
  // The callback keeps a copy of `results` but only a reference to `memory`, which must outlive
  // the dialog.
  auto* window = new SendWindow(
      results.config, results.shell, results.folder,
      [results, &memory] { RunVehicleLink(results, memory, kLinkFromSendDialog); },
      ProgramMainWindow());
  OpenWindow() = window;
  ShowInFront(*window);
  window->Activated();
}

SendWindow* LoadedSendWindow() { return OpenWindow(); }

void CloseSendWindow() { CloseKeptWindow(OpenWindow()); }

}  // namespace vm
