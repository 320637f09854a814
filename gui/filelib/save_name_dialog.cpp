#include "filelib/save_name_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "filelib/file_dialogs.h"
#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/entry_keys.h"
#include "platform/qt_text.h"
#include "platform/window_services.h"

namespace vm {

namespace {

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SaveNameDialog::SaveNameDialog(const FileLibraryContext& files, std::optional<PendingOpen> pending,
                               QWidget* parent)
    : QWidget(parent, kOwnedWindow), flow_(files, std::move(pending)) {
  setObjectName(QStringLiteral("frmSaveFile"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ToQ(flow_.Caption()));

  auto* nameLabel = new QLabel(ToQ(flow_.NameLabel()), this);
  nameLabel->setObjectName(QStringLiteral("Panel3D2"));
  Text1_ = new QLineEdit(ToQ(flow_.InitialName()), this);
  Text1_->setObjectName(QStringLiteral("Text1"));
  // A screen reader names the box by its caption.
  nameLabel->setBuddy(Text1_);
  Ok_ = Button("Command1", QStringLiteral("OK"), this);
  Cancel_ = Button("Command2", QStringLiteral("Cancel"), this);
  Help_ = Button("Command3", QStringLiteral("Help"), this);
  // "&&" shows one ampersand on a button, as the caption means.
  Command4_ = Button("Command4", ToQ(flow_.ExtraButtonCaption()), this);
  // Enter in the name box moves on to OK, which then shows itself as the
  // button Enter presses; Tab goes along the buttons as they stand.
  Ok_->setAutoDefault(true);
  setTabOrder(Text1_, Ok_);
  setTabOrder(Ok_, Command4_);
  setTabOrder(Command4_, Cancel_);
  setTabOrder(Cancel_, Help_);
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  auto* instructions = new QLabel(MessageToQ(flow_.Instructions()), frame);
  instructions->setObjectName(QStringLiteral("Label1"));
  instructions->setWordWrap(true);
  // The instructions describe the window: a screen reader reads them as it
  // opens.
  setAccessibleDescription(instructions->text().simplified());
  (new QVBoxLayout(frame))->addWidget(instructions);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(Text1_, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Ok_, Command4_, Cancel_, Help_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(buttons);
  layout->addWidget(frame);

  connect(Ok_, &QPushButton::clicked, this, [this] { SaveFromNameDialog(); });
  connect(Command4_, &QPushButton::clicked, this, [this] { PressCommand4(); });
  connect(Cancel_, &QPushButton::clicked, this, [this] { close(); });
  connect(Help_, &QPushButton::clicked, this, [this] {
    OpenHelpWindow(flow_.Context().shell, flow_.Context().folder,
                   flow_.ForTotalEngine() ? 400 : 410, 0, this);
  });
  // The form sees every key before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  resize(560, 320);
}

void SaveNameDialog::Finish(SaveNameStep step) {
  if (step == SaveNameStep::ToComments) {
    OpenNamesAndComments(flow_.Context(), true, flow_.PendingEngineName(), flow_.Pending());
  }
  if (step != SaveNameStep::StayOpen) close();
}

void SaveNameDialog::SaveFromNameDialog() {
  std::string name = FromQ(Text1_->text());
  const SaveNameStep step = flow_.SaveFromNameDialog(false, name);
  Text1_->setText(ToQ(name));
  Finish(step);
}

void SaveNameDialog::PressCommand4() {
  if (!flow_.ForTotalEngine()) {
    Text1_->setText(ToQ(flow_.UseEngineName()));
    return;
  }
  std::string name = FromQ(Text1_->text());
  const SaveNameStep step = flow_.SaveFromNameDialog(true, name);
  Text1_->setText(ToQ(name));
  Finish(step);
}

bool SaveNameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A save always takes a press of OK: Enter on a box only moves on.
    if (const int step = FocusStepOf(*key)) {
      focusNextPrevChild(step > 0);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      Cancel_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SaveNameDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) return;
  // The dialog stays while its own help window has the activation.
  WhenActivationLost(this, [this] {
    if (!HelpOpenOver(this)) close();
  });
}

void SaveNameDialog::closeEvent(QCloseEvent* event) {
  // Closing without a save gives up an open that waited for it.
  flow_.Abandon();
  QWidget::closeEvent(event);
}

}  // namespace vm
