/*
 * Shows one help page at a time and resizes itself to fit. The shell holds the topic and page: the
 * buttons change the place through NextHelpScreen and PreviousHelpScreen, then ShowPage reads the
 * page again and updates title, contents, buttons and window size. The text label and the two
 * diagrams exist from the start and take turns being visible. Closing deletes the window.
 */
#include "help/help_window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "engine/shell_state.h"
#include "filelib/window_activation.h"
#include "help/help_diagram.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

namespace {

// What the title bar and the borders take of a window's outer size.
constexpr int kBorderTwips = 120;
// Page frames give outer sizes while setFixedSize wants the inside, so both allowances are taken
// off: a frame 7500 twips wide leaves 7380.
constexpr int kCaptionTwips = 400;

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

HelpWindow::HelpWindow(ShellState& shell, const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shell_(shell),
      folder_(folder) {
  setObjectName(QStringLiteral("HelpForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  libraries_ = LibraryDiagram(this);
  libraries_->setGeometry(TwipsRect(240, 120, 3735, 5175));
  savedTests_ = SavedTestsDiagram(this);
  savedTests_->setGeometry(TwipsRect(4200, 120, 4815, 5175));

  next_ = Button("Command1", "Next Screen", this);
  previous_ = Button("Command3", "Previous Screen", this);
  close_ = Button("Command2", "Cancel", this);
  connect(next_, &QPushButton::clicked, this, [this] { NextScreen(); });
  connect(previous_, &QPushButton::clicked, this, [this] { PreviousScreen(); });
  connect(close_, &QPushButton::clicked, this, [this] { close(); });
  // Esc presses the third button.
  connect(this, &QDialog::rejected, this, [this] { close(); });
  // The label, diagrams and buttons must all exist by now, since ShowPage touches them.
  ShowPage();
}

void HelpWindow::ShowPage() {
  view_ = ShowHelpPage(shell_, folder_);
  setWindowTitle(ToQ(view_.caption));
  // A page's title may be the very title of the window it helps with (the
  // history log's is "Test History"): a screen reader hears it as help.
  const QString title = ToQ(view_.caption).trimmed();
  setAccessibleName(title.endsWith(QStringLiteral("Help"), Qt::CaseInsensitive)
                        ? title
                        : (title + QStringLiteral(" Help")).trimmed());
  libraries_->setVisible(view_.diagram);
  savedTests_->setVisible(view_.diagram);
  label_->setVisible(!view_.diagram);
  if (view_.diagram) {
    label_->clear();
    frame_ = DiagramPageFrame();
  } else {
    label_->setText(MessageToQ(view_.body));
    const int width = TwipsX(kHelpLabelWidth);
    // The height follows the wrapped text at this width, and an empty body gets none. Turned back
    // into twips below, 200 pixels give 3000 when TwipsY(1500) is 100.
    const int height = view_.body.empty() ? 0 : label_->heightForWidth(width);
    label_->setGeometry(TwipsX(120), TwipsY(120), width, height);
    // The label's height back in twips, at the scale the window is drawn.
    frame_ = TextPageFrame(qRound(height * 1500.0 / TwipsY(1500)));
  }
  // On a text page the buttons follow the label's real height, 180 twips below it. bottom() is the
  // last pixel row inside, hence the + 1: a label at 8 and 100 high gives 107, so the gap starts
  // at 108.
  const int buttonsTop =
      view_.diagram ? TwipsY(frame_.buttonsTop) : label_->geometry().bottom() + 1 + TwipsY(180);
  next_->setGeometry(TwipsX(360), buttonsTop, TwipsX(2055), TwipsY(375));
  previous_->setGeometry(TwipsX(2640), buttonsTop, TwipsX(2055), TwipsY(375));
  close_->setGeometry(TwipsX(4920), buttonsTop, TwipsX(2055), TwipsY(375));
  next_->setEnabled(view_.nextEnabled);
  previous_->setEnabled(view_.previousEnabled);
  close_->setText(ToQ(view_.closeCaption));
  // The larger height wins, so a long page cannot push the buttons out of the window: 120 twips
  // stay free below them.
  setFixedSize(TwipsX(frame_.width - kBorderTwips),
               qMax(TwipsY(frame_.height - kCaptionTwips), buttonsTop + TwipsY(375) + TwipsY(120)));
  move(TwipsX(frame_.left), TwipsY(frame_.top));
}

void HelpWindow::NextScreen() {
  NextHelpScreen(shell_);
  ShowPage();
}

void HelpWindow::PreviousScreen() {
  PreviousHelpScreen(shell_);
  ShowPage();
}

void HelpWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event comes on gaining activation as well as losing it; only a loss goes on to
  // WhenActivationLost.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    WhenActivationLost(this, [this] { close(); });
  }
}

}  // namespace vm
