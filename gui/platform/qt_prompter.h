#pragma once
// Shows core's messages, questions and file requests in Qt dialogs.
#include <QWidget>
#include <QPointer>

#include "platform/prompter.h"

namespace vm {

class QtPrompter final : public Prompter {
 public:
  // A dialog belongs to the window that raised it: the modal window in
  // front, else the active window; `parent`, while it lives, when no window
  // of the program is active.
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
