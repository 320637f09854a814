#include "platform/held_messages.h"

#include <QTimer>
#include <QWidget>

namespace vm {

HeldMessages::HeldMessages(QWidget& window) : window_(&window), previous_(CurrentPrompter()) {
  SetPrompter(this);
}

HeldMessages::~HeldMessages() {
  SetPrompter(&previous_);
  if (kept_.empty() || !window_) return;
  // After the step, from the event loop: the window's own timer goes with
  // the window, and a window closed by then is not brought back by them.
  QTimer::singleShot(0, window_.data(), [window = window_, messages = std::move(kept_)] {
    for (const Message& message : messages) {
      if (!window || !window->isVisible()) return;
      CurrentPrompter().Show(message);
    }
  });
}

Answer HeldMessages::Show(const Message& message) {
  if (message.buttons != Buttons::OK) return previous_.Show(message);
  kept_.push_back(message);
  return Answer::OK;
}

std::optional<std::string> HeldMessages::InputBox(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText) {
  return previous_.InputBox(prompt, title, defaultText);
}

std::optional<std::string> HeldMessages::AskOpenFile(const FileRequest& request) {
  return previous_.AskOpenFile(request);
}

std::optional<std::string> HeldMessages::AskSaveFile(const FileRequest& request) {
  return previous_.AskSaveFile(request);
}

}  // namespace vm
