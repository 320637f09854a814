#include "platform/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "platform/guarded_file_dialog.h"
#include "platform/guarded_modal.h"
#include "platform/qt_text.h"

namespace vm {
namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, Answer>> ButtonsOf(Buttons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case Buttons::OK: return {{B::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{B::Ok, Answer::OK}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::YesNoCancel:
      return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel: return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
      return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
  }
  return {{B::Ok, Answer::OK}};
}

// A box without a title of its own carries the program's name.
QString TitleOf(const std::string& title) {
  return title.empty() ? QStringLiteral("Velmora Pro") : ToQ(title);
}

// Widens an input box until the text it proposes shows whole (a title,
// a name), up to most of the screen's width: the user edits what he sees.
void WidenForText(QInputDialog& box) {
  auto* edit = box.findChild<QLineEdit*>();
  if (!edit) return;
  // The frame and the inner margins of the box, and room for the cursor.
  const int margins = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) +
                      edit->textMargins().left() + edit->textMargins().right() + 12;
  const int wanted = edit->fontMetrics().horizontalAdvance(edit->text()) + margins;
  const QScreen* screen = box.screen();
  const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : wanted;
  edit->setMinimumWidth(std::min(wanted, widest));
}

constexpr char kPassingWindowProperty[] = "vmPassingWindow";

// `window`, or the first window below it that does not go away by itself.
// A window no longer on the screen counts as gone: the active one as the
// program hides it (the progress window at the end of a run) stays the
// application's active window until the desktop moves the focus, and a
// message standing on it would stand on nothing the user sees, to come up
// only at their next click, and take it.
QWidget* LastingWindow(QWidget* window) {
  while (window != nullptr &&
         (window->property(kPassingWindowProperty).toBool() || !window->isVisible()))
    window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  return window;
}

}  // namespace

QString ToQtFilter(const std::string& filter) {
  QStringList parts = ToQ(filter).split('|');
  QStringList names;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString caption = parts[i];
    int paren = caption.indexOf('(');
    if (paren >= 0) caption = caption.left(paren).trimmed();
    names << QStringLiteral("%1 (%2)").arg(caption, patterns);
  }
  return names.join(QStringLiteral(";;"));
}

void MarkPassingWindow(QWidget& window) { window.setProperty(kPassingWindowProperty, true); }

QWidget* QtPrompter::Owner() const {
  for (QWidget* window :
       {QApplication::activeModalWidget(), QApplication::activeWindow(), parent_.data()}) {
    if (QWidget* lasting = LastingWindow(window)) return lasting;
  }
  return nullptr;
}

Answer QtPrompter::Show(const Message& message) {
  GuardedModal<QMessageBox> box(ToQtIcon(message.icon), TitleOf(message.title),
                                MessageToQ(message.text), QMessageBox::NoButton, Owner());
  auto buttons = ButtonsOf(message.buttons);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box->addButton(buttons[i].first);
    if (static_cast<int>(i) + 1 == message.defaultButton) box->setDefaultButton(b);
  }
  box.Exec();
  const auto clicked =
      box.get() ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
  for (auto& [button, answer] : buttons)
    if (button == clicked) return answer;
  // Closed without a button, or gone with its owner: the cancel-like
  // answer, else the last one.
  for (auto& [button, answer] : buttons)
    if (answer == Answer::Cancel) return answer;
  return buttons.back().second;
}

std::optional<std::string> QtPrompter::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  GuardedModal<QInputDialog> box(Owner());
  box->setWindowTitle(TitleOf(title));
  box->setLabelText(MessageToQ(prompt));
  box->setInputMode(QInputDialog::TextInput);
  box->setTextValue(ToQ(defaultText));
  WidenForText(*box.get());
  if (box.Exec() != QDialog::Accepted || !box.get()) return std::nullopt;
  return FromQ(box->textValue());
}

std::optional<std::string> QtPrompter::AskOpenFile(const FileRequest& request) {
  QString start = ToQ(request.folder);
  if (!request.name.empty()) start += QStringLiteral("/") + ToQ(request.name);
  QString path = AskOpenFileName(Owner(), ToQ(request.title), start, ToQtFilter(request.filter));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtPrompter::AskSaveFile(const FileRequest& request) {
  QString start = ToQ(request.folder);
  if (!request.name.empty()) start += QStringLiteral("/") + ToQ(request.name);
  QString path = AskSaveFileName(Owner(), ToQ(request.title), start, ToQtFilter(request.filter),
                                 QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace vm
