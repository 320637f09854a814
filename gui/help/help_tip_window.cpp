/*
 * Shows one tip as a modal window of fixed size and records the user's answer. The constructor
 * takes text, sizes and lines from HelpTipLayout, lays them out in twips and then places the
 * window over its owner. OK, Escape and closing the window all end in Answer, which stores the
 * check box before accept() ends the modal loop.
 */
#include "help/help_tip_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

namespace {

// The borders' share of the design width; the design height is all the
// window's own, so the check box under the buttons stays inside it.
constexpr int kBorderTwips = 120;

QPushButton* Button(const char* name, const char* caption, QWidget* parent, QRect where) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(where);
  return button;
}

}  // namespace

HelpTipWindow::HelpTipWindow(int number, ConfigData& config, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      number_(number),
      config_(config),
      view_(HelpTipLayout(number)) {
  setObjectName(QStringLiteral("frmIntroHelp"));
  setModal(true);
  setWindowTitle(ToQ(view_.caption));
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  label_ = new QLabel(MessageToQ(view_.text), this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont larger = bold;
  larger.setPointSizeF(9.75);
  label_->setFont(larger);
  label_->setGeometry(
      TwipsRect(view_.labelLeft, view_.labelTop, view_.labelWidth, view_.labelHeight));

  neverAgain_ = new QCheckBox(QStringLiteral("Don't show this again"), this);
  neverAgain_->setObjectName(QStringLiteral("Check1"));
  neverAgain_->setGeometry(TwipsRect(120, view_.checkTop, 2175, 255));
  QPushButton* ok = Button("Command1_0", "OK", this, TwipsRect(2520, view_.buttonsTop, 735, 375));
  QPushButton* help =
      Button("Command1_2", "Help", this, TwipsRect(3360, view_.buttonsTop, 735, 375));
  // Enter presses OK even with the focus on Help, because Help may not become the default button.
  ok->setDefault(true);
  help->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Answer(); });
  connect(help, &QPushButton::clicked, this, [] { ShowMessage(TipHelpMessage()); });

  // The size must be fixed before PlaceOver, which reads width() and height() to keep the tip
  // inside its owner.
  setFixedSize(TwipsX(view_.width - kBorderTwips), TwipsY(view_.height));
  PlaceOver(parent);
}

void HelpTipWindow::PlaceOver(QWidget* owner) {
  // The tip's place is measured from the window it explains, and it stays
  // over that window wherever it fits.
  QPoint at(TwipsX(view_.left), TwipsY(view_.top));
  // Without an owner the design offset is used as a screen position.
  if (owner) {
    const QRect over = owner->window()->frameGeometry();
    at += over.topLeft();
    // right() is the last pixel inside, hence the + 1. For an owner at 100 and 800 wide it is 899,
    // so a tip 300 wide starts at 600 at most. A tip wider than its owner keeps the design offset.
    if (width() <= over.width()) at.setX(std::min(at.x(), over.right() + 1 - width()));
    if (height() <= over.height()) at.setY(std::min(at.y(), over.bottom() + 1 - height()));
  }
  move(at);
}

// accept() does not call reject(), so the override of reject() that leads here cannot loop.
void HelpTipWindow::Answer() {
  AnswerTip(config_, number_, neverAgain_->isChecked());
  accept();
}

void HelpTipWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (view_.lines.empty()) return;
  QPainter p(this);
  p.setPen(QPen(QColor(0, 0, 128), 4));
  for (const TipLine& line : view_.lines) {
    p.drawLine(TwipsLine(line.x1, line.y1, line.x2, line.y2));
  }
}

void HelpTipWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (parentWidget()) parentWidget()->update();
}

void HelpTipWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (parentWidget()) parentWidget()->update();
}

}  // namespace vm
