#include "app/notice_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "engine/shell_state.h"
#include "filelib/window_activation.h"
#include "platform/qt_prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "sim/live/progress_window.h"

namespace vm {

namespace {

constexpr int kWidth = 7155;

}  // namespace

NoticeWindow* NoticeWindow::Load(int noticeCode, ParagraphBuffer& lines, ShellState& shell,
                                 const std::filesystem::path& folder, QWidget* parent) {
  auto notice = ReadNotice(noticeCode, lines, folder);
  if (!notice) return nullptr;
  return new NoticeWindow(*notice, shell, parent);
}

NoticeWindow::NoticeWindow(const Notice& notice, ShellState& shell, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      shell_(shell),
      stays_(notice.staysUntilClosed) {
  setObjectName(QStringLiteral("PrintScreen"));
  setAttribute(Qt::WA_DeleteOnClose);
  if (!stays_) MarkPassingWindow(*this);
  MarkOpensByItself(*this);
  setWindowTitle(ToQ(notice.caption));
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  // Each item is a line of 160 twips; where this font needs more, every
  // item gets the line it needs, so the text never runs under the button.
  const int itemTwips = notice.items * 160;
  const int perItem = std::max(TwipsY(160), fontMetrics().lineSpacing());
  const int h = notice.items * perItem;
  auto below = [&](int twips) { return h + TwipsY(twips - itemTwips); };

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setGeometry(TwipsX(120), TwipsY(120), TwipsX(6855), below(notice.labelHeight));
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QString text = ToQ(notice.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  label_->setText(text);

  ok_ =
      new QPushButton(QStringLiteral("OK         (click here or simply press <space bar>)"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setGeometry(TwipsX(840), below(notice.okTop), TwipsX(5535), TwipsY(375));
  connect(ok_, &QPushButton::clicked, this, [this] {
    close();
    // The input check's notes have nothing to say about an analysis report.
    if (!stays_) shell_.AnalysisNoticePending = 0;
    emit closedByUser();
  });
  ok_->setVisible(notice.okButton);
  ok_->setEnabled(notice.okButton);

  setFixedSize(TwipsX(kWidth), below(notice.height));
  // The top is fixed; across, the notice stands in the middle of the window
  // it is shown over (of the screen without one), and never past its edges
  // where it fits within them.
  const QRect screen =
      (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  const QRect over = parent ? parent->window()->frameGeometry() : screen;
  int left = over.left() + (over.width() - width()) / 2;
  if (width() <= over.width()) left = std::clamp(left, over.left(), over.right() + 1 - width());
  move(left, screen.top() + TwipsY(notice.top));
  if (notice.okButton) ok_->setFocus();

  // Listen from the next turn of the event loop on: the activation that is
  // being handled while the notice opens must not close it again.
  QTimer::singleShot(0, this, [this] {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &NoticeWindow::OnFocusWindowChanged);
  });
}

void NoticeWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses OK, where there is one.
  if (event->key() == Qt::Key_Escape && ok_->isEnabled()) {
    ok_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void NoticeWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The title bar's close button; the program's own closing is not the user's.
  if (event->spontaneous()) emit closedByUser();
}

void NoticeWindow::OnFocusWindowChanged(QWindow* window) {
  if (!window) return;  // another program took the focus
  // A window that gains the focus before the notice is even on the screen
  // was being activated as the notice opened (on a busy desktop the window
  // manager can be that late): the user has not turned away from the
  // notice yet.
  if (!windowHandle() || !windowHandle()->isExposed()) return;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) {
      OtherWindowActivated(top);
      return;
    }
  }
}

void NoticeWindow::OtherWindowActivated(QWidget* window) {
  if (!window || window == this || qobject_cast<QMessageBox*>(window)) return;
  if (!stays_) {
    close();
    return;
  }
  // A notice the user must close stays in front of the run's own windows
  // opened after it (the progress window, the tuning window), with its OK
  // in view; the window just activated keeps the keyboard. A modal window
  // stays above it: the user has to answer that first. A window the user
  // turned to (an editor, the History, a save) stays above it too: the
  // note would cover the boxes there and take the clicks meant for them.
  const bool ofTheRun =
      window->property(kOpenedByRunProperty).toBool() || qobject_cast<ProgressWindow*>(window);
  if (QApplication::activeModalWidget() == nullptr && ofTheRun && !ClosesOnActivationLoss(*window))
    raise();
}

}  // namespace vm
