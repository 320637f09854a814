#pragma once
// Shows core's messages, questions and file requests in Qt dialogs.
#include <QWidget>
#include <QPointer>

#include "platform/prompter.h"

namespace vm {

// A window that goes away by itself while the program goes on (the splash
// window when its time is up, a notice as soon as another window takes the
// activation) is marked with this: a dialog never stands on it, or it would
// go with it, but on the window it stands on itself.
void MarkPassingWindow(QWidget& window);

class QtPrompter final : public Prompter {
 public:
  // A dialog belongs to the window that raised it: the modal window in
  // front, else the active window; `parent`, while it lives, when no window
  // of the program is active. In place of a passing window, the window it
  // stands on; none when that leaves none.
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Show(const Message& message) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> AskOpenFile(const FileRequest& request) override;
  std::optional<std::string> AskSaveFile(const FileRequest& request) override;

 private:
  // Closing a dialog gives the activation back to its owner: to the window
  // the user was working in, not to the main window behind it.
  QWidget* Owner() const;

  QPointer<QWidget> parent_;
};

// "Engine Files (*.QRV)|*.QRV|All Files (*.*)|*.*" as a Qt name filter.
QString ToQtFilter(const std::string& filter);

}  // namespace vm
