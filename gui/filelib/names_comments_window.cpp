/*
 * Moves names and comments between logic_ and a grid of framed text boxes, and hands the edited
 * texts back when a button is pressed. logic_ decides the captions, the texts and whether the
 * window is finished. ShowComments runs at construction, on activation, on BeginSave and after a
 * button that leaves the window open, so it has to spare text still being typed. The window
 * refuses to close until ApplyComments has set closingByButton_.
 */
#include "filelib/names_comments_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "filelib/comment_text.h"
#include "platform/comment_box_keys.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

NamesCommentsWindow::NamesCommentsWindow(const FileLibraryContext& files, bool saveMode,
                                         std::string pendingEngineName,
                                         std::optional<PendingOpen> pending, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      logic_(files, saveMode, std::move(pendingEngineName), std::move(pending)) {
  setObjectName(QStringLiteral("frmComments"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Engine & Component File Names and Comments"));

  auto* grid = new QGridLayout;
  for (int k = 0; k < kCommentBoxes; ++k) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame3D5_%1").arg(k));
    auto* box = new QPlainTextEdit(frame);
    box->setObjectName(QStringLiteral("Text1_%1").arg(k));
    PassTabOn(*box);
    (new QVBoxLayout(frame))->addWidget(box);
    Frame3D5_[static_cast<std::size_t>(k)] = frame;
    Text1_[static_cast<std::size_t>(k)] = box;
    // Boxes 0..3 on the left, 4..6 on the right.
    grid->addWidget(frame, k < 4 ? k : k - 4, k < 4 ? 0 : 1);
  }
  // The first two captions depend on the mode, so they stay empty until ShowMode fills them;
  // BeginSave can change them later.
  const std::array<QString, 4> captions = {
      QString(), QString(), QStringLiteral("Copy 'Total Engine' File Name to All Components"),
      QStringLiteral("Copy 'Total Engine' Comments to all Components")};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(captions[static_cast<std::size_t>(i)], this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(i));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] { ApplyComments(i); });
    Command1_[static_cast<std::size_t>(i)] = button;
  }
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Command1_[2]);
  buttons->addWidget(Command1_[3]);
  buttons->addWidget(Command1_[0]);
  buttons->addWidget(Command1_[1]);
  // Boxes 4 to 6 take rows 0 to 2 of the right column, which leaves row 3 free for the buttons.
  grid->addLayout(buttons, 3, 1);

  Frame3D1_ = new QGroupBox(this);
  Frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
  auto* note = new QLabel(MessageToQ(logic_.SaveNote()), Frame3D1_);
  note->setObjectName(QStringLiteral("Label1"));
  note->setWordWrap(true);
  (new QVBoxLayout(Frame3D1_))->addWidget(note);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addWidget(Frame3D1_);
  resize(720, 400);
  ShowMode();
  ShowComments();
}

void NamesCommentsWindow::ShowMode() {
  Command1_[0]->setText(ToQ(logic_.KeepCaption()));
  Command1_[1]->setText(ToQ(logic_.DropCaption()));
  Frame3D1_->setVisible(logic_.SaveMode());
}

void NamesCommentsWindow::BeginSave(std::string pendingEngineName,
                                    std::optional<PendingOpen> pending) {
  // logic_ has to switch first: ShowMode and ShowComments read the new captions and texts from it.
  logic_.BeginSave(std::move(pendingEngineName), std::move(pending));
  ShowMode();
  ShowComments();
}

void NamesCommentsWindow::ShowComments() {
  const auto boxes = logic_.ShowComments();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const CommentBox& box = boxes[k];
    QGroupBox* frame = Frame3D5_[k];
    QPlainTextEdit* text = Text1_[k];
    // A negative component marks a box that is not in use. Its text and its filled_ entry stay as
    // they were.
    if (box.component < 0) {
      frame->setVisible(false);
      frame->setEnabled(false);
      continue;
    }
    frame->setVisible(true);
    frame->setEnabled(true);
    frame->setTitle(ToQ(box.caption));
    // The frame's caption, the file the comments belong to, is the box's
    // only one: a screen reader names the box by it.
    text->setAccessibleName(ToQ(box.caption));
    // Refilling must not throw away what the user is typing: a box the
    // user changed keeps its text unless its stored comment changed too.
    const bool edited = text->toPlainText() != CommentToQ(filled_[k]);
    // With "A" in filled_ and "AB" typed in the box, a stored "A" leaves "AB" alone, while a
    // stored "C" replaces it and the typing is lost.
    if (!edited || filled_[k] != box.text) {
      text->setPlainText(CommentToQ(box.text));
      filled_[k] = box.text;
    }
  }
  const int height = TwipsY(logic_.HeightTwips());
  // Only the height follows logic_; the width stays as it is, and the minimum size hint wins when
  // the height asked for is smaller.
  resize(width(), std::max(height, minimumSizeHint().height()));
}

void NamesCommentsWindow::ApplyComments(int button) {
  std::array<std::string, kCommentBoxes> texts;
  // Hidden boxes are read as well, so index k in texts is the same box as index k in Text1_.
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = CommentFromQ(Text1_[k]->toPlainText());
  if (logic_.ApplyComments(button, texts)) {
    // close() runs closeEvent before it returns, so the flag must be set first or the close would
    // be refused.
    closingByButton_ = true;
    close();
    return;
  }
  ShowComments();
}

void NamesCommentsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes both when the window gains and when it loses the activation; only the gain
  // refreshes the boxes.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ShowComments();
}

void NamesCommentsWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is "Cancel Changes" (or "Abort Saving").
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Command1_[1]->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void NamesCommentsWindow::closeEvent(QCloseEvent* event) {
  // Only its buttons close the window, so a choice is always made.
  if (!closingByButton_) {
    // An ignored close also keeps WA_DeleteOnClose from deleting the window.
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace vm
