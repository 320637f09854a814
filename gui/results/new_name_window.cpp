#include "results/new_name_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/entry_keys.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "results/save_test_window.h"

namespace vm {

NewNameWindow::NewNameWindow(const TestChoice& choice, ConfigData& config, SaveTestWindow* opener)
    : QWidget(opener, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      flow_(choice, config),
      opener_(opener) {
  setObjectName(QStringLiteral("frmAdDirectory"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ToQ(flow_.Caption()));
  setFixedSize(TwipsRect(0, 0, 4800, 2055).size());

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame3D1"));
  frame->setGeometry(TwipsRect(120, 60, 4560, 900));
  auto* instruction = new QLabel(ToQ(flow_.Instruction()), frame);
  instruction->setObjectName(QStringLiteral("Label1"));
  instruction->setWordWrap(true);
  instruction->setGeometry(TwipsRect(120, 150, 4320, 660));
  auto* label = new QLabel(ToQ(flow_.NameLabel()), this);
  label->setObjectName(QStringLiteral("Panel3D2_0"));
  label->setFrameStyle(QFrame::Panel | QFrame::Raised);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(TwipsRect(120, 1080, 2160, 315));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Text1_0"));
  name_->setGeometry(TwipsRect(2400, 1080, 2280, 315));
  // A screen reader names the box by its caption.
  label->setBuddy(name_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1_0"));
  ok_->setGeometry(TwipsRect(720, 1560, 1320, 375));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("Command1_2"));
  cancel_->setGeometry(TwipsRect(2760, 1560, 1320, 375));
  // Enter in the name box moves on to OK, and Enter there presses it: the
  // button that has the keyboard shows it as the one Enter presses, so the
  // first Enter is seen to do something.
  for (QPushButton* b : {ok_, cancel_}) b->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &NewNameWindow::Accept);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void NewNameWindow::Accept() {
  if (!flow_.Accept(FromQ(name_->text()))) return;
  used_ = true;
  close();
}

bool NewNameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      cancel_->click();
      return true;
    }
    // Enter moves on from the name box to OK.
    if (watched == name_) {
      if (const int step = FocusStepOf(*key)) {
        focusNextPrevChild(step > 0);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NewNameWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The Save Test Data window comes back with the library as it now is.
  if (opener_) {
    opener_->show();
    opener_->raise();
    opener_->activateWindow();
    opener_->NameWindowClosed(used_);
  }
}

}  // namespace vm
