/*
 * Asks for a name and a comment and saves the format window's current pattern under them. The
 * dialog keeps only a reference to that window's session and hands it to SaveGraphPattern together
 * with the two texts. Success closes the dialog as accepted, while a failure leaves it open with
 * the texts as typed. Both texts are limited during entry, the name by the line edit itself and
 * the comment by a handler that cuts it back.
 */
#include "graphs/save_pattern_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "filelib/comment_text.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

SavePatternWindow::SavePatternWindow(const MixedFormatSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmSaveGraph"));
  setWindowTitle(QStringLiteral("Save Graph Pattern"));
  setAttribute(Qt::WA_DeleteOnClose);
  // CustomizeWindowHint drops the default title bar buttons, so the window shows a title but no
  // close box and is left by its buttons or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsRect(0, 0, 5400, 4560).size());

  auto* nameLabel = new QLabel(QStringLiteral("Graph Name"), this);
  nameLabel->setObjectName(QStringLiteral("Panel3D2_0"));
  nameLabel->setGeometry(TwipsRect(120, 120, 1500, 315));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Text1_0"));
  // A screen reader names the boxes by their captions.
  nameLabel->setBuddy(name_);
  name_->setMaxLength(static_cast<int>(kPatternNameLimit));
  name_->setGeometry(TwipsRect(1680, 120, 3600, 315));

  auto* commentFrame = new QGroupBox(QStringLiteral("Graph Comments"), this);
  commentFrame->setObjectName(QStringLiteral("Frame3D5"));
  commentFrame->setGeometry(TwipsRect(120, 540, 5160, 1500));
  comment_ = new QPlainTextEdit(commentFrame);
  comment_->setObjectName(QStringLiteral("Text1_1"));
  comment_->setAccessibleName(commentFrame->title());
  // Tab moves on to the next control instead of putting a tab character into the comment.
  comment_->setTabChangesFocus(true);
  comment_->setGeometry(TwipsRect(120, 300, 4920, 1080));
  // At most 255 characters, as the pattern file keeps them.
  connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = comment_->toPlainText();
    if (text.size() <= static_cast<int>(kPatternCommentLimit)) return;
    // setPlainText emits textChanged again, which would run this handler inside itself.
    const QSignalBlocker block(comment_);
    // The cut falls at the end of the text, wherever the typing took place: 60 characters pasted
    // at the front of a full comment of 255 push out its last 60. Setting the text also sends the
    // cursor to the start, hence the move to the end.
    comment_->setPlainText(text.left(static_cast<int>(kPatternCommentLimit)));
    comment_->moveCursor(QTextCursor::End);
  });

  auto* tipsFrame = new QGroupBox(QStringLiteral(" Tips "), this);
  tipsFrame->setObjectName(QStringLiteral("Frame3D1"));
  tipsFrame->setGeometry(TwipsRect(120, 2160, 5160, 1620));
  auto* tip = new QLabel(QStringLiteral("Enter a name for this graph pattern.  You may also want "
                                        "to enter a comment to better describe this graph "
                                        "pattern."),
                         tipsFrame);
  tip->setObjectName(QStringLiteral("Label1"));
  tip->setWordWrap(true);
  tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tip->setGeometry(TwipsRect(120, 300, 4920, 1200));

  save_ = new QPushButton(QStringLiteral("OK/Save"), this);
  save_->setObjectName(QStringLiteral("Command1_0"));
  save_->setGeometry(TwipsRect(120, 3960, 1600, 420));
  // Enter in the name box presses this button; in the comment box it starts a new line.
  save_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1_2"));
  cancel->setGeometry(TwipsRect(3680, 3960, 1600, 420));
  connect(save_, &QPushButton::clicked, this, &SavePatternWindow::Save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SavePatternWindow::Save() {
  std::string refusal;
  if (!SaveGraphPattern(session_, FromQ(name_->text()), CommentFromQ(comment_->toPlainText()),
                        refusal)) {
    // A failure that brings no text shows nothing here, and the window still stays open.
    if (!refusal.empty()) CurrentPrompter().Show({refusal, "Save Graph Pattern"});
    return;
  }
  // Reached only after a successful save; closing also deletes the dialog, so nothing may use its
  // members afterwards.
  accept();
}

}  // namespace vm
