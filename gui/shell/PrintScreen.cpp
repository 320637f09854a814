/*
 * Builds a notice window from the data read for a notice code and closes it once the user moves
 * on. Load creates the window without showing it, and the constructor lays out the text and the
 * optional OK button. After that, focus changes within the program reach OtherWindowActivated,
 * which decides whether the notice goes away.
 */
#include "shell/PrintScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "platform/qt_text.h"
#include "platform/twips.h"
#include "shell/shell_state.h"

namespace vm {

namespace {

// In twips; the label ends at 120 + 6855 = 6975, leaving 180 at the right.
constexpr int kWidth = 7155;

}  // namespace

// Returns null when there is no notice to read. The window deletes itself on close, so callers
// must not keep a plain pointer past that.
PrintScreen* PrintScreen::Load(int noticeCode, QWidget* parent, ParagraphBuffer& lines) {
  auto notice = ReadNotice(noticeCode, lines);
  if (!notice) return nullptr;
  return new PrintScreen(*notice, parent);
}

PrintScreen::PrintScreen(const Notice& notice, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PrintScreen"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ToQ(notice.caption));
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setGeometry(TwipsRect(120, 120, 6855, notice.labelHeight));
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QString text = ToQ(notice.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  label_->setText(text);

  ok_ = new QPushButton(QStringLiteral("OK         (click here or simply press <space bar>"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setGeometry(TwipsRect(840, notice.okTop, 5535, 375));
  // Deletion after close() is deferred to the event loop, so the handler can still finish.
  connect(ok_, &QPushButton::clicked, this, [this] {
    close();
    Shell().AnalysisNoticePending = 0;
  });
  // Esc presses OK.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, ok_, &QPushButton::click);
  ok_->setVisible(notice.okButton);
  ok_->setEnabled(notice.okButton);
  escape->setEnabled(notice.okButton);

  setFixedSize(Twips(kWidth), Twips(notice.height));
  // The top is fixed; across, the notice stands in the middle of the screen.
  QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  move(screen.left() + (screen.width() - width()) / 2, screen.top() + Twips(notice.top));
  if (notice.okButton) ok_->setFocus();

  // Listen from the next turn of the event loop on: the activation that is
  // being handled while the notice opens must not close it again.
  QTimer::singleShot(0, this, [this] {
    // With this as the context object, neither timer nor connection calls into a destroyed notice.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &PrintScreen::OnFocusWindowChanged);
  });
}

void PrintScreen::OnFocusWindowChanged(QWindow* window) {
  if (!window) return;  // another program took the focus
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Widgets without a native window have a null handle and cannot match here.
    if (top->windowHandle() == window) {
      OtherWindowActivated(top);
      return;
    }
  }
}

void PrintScreen::OtherWindowActivated(QWidget* window) {
  // Message boxes may open over the notice without closing it.
  if (!window || window == this || qobject_cast<QMessageBox*>(window)) return;
  close();
}

}  // namespace vm
