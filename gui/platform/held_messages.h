#pragma once
// Messages raised by a step a window runs as it takes the activation (its
// refill) or as the user moves within it (a preview worked out as a box is
// left or a box is ticked). A message box runs an event loop of its own,
// and in it the click that brought the window to the front can go on to
// its OK button: the window closes and is deleted under the step that is
// still running. So while a HeldMessages lives, each message with only an
// OK button is kept back; questions and file requests still go to the
// prompter it stands in for, which is put back when it ends. Once the step
// is over, the kept messages are shown over the window, while it is still
// open: a window closed meanwhile has nothing left to tell them about.
#include <QPointer>
#include <vector>

#include "platform/prompter.h"

class QWidget;

namespace vm {

class HeldMessages final : public Prompter {
 public:
  explicit HeldMessages(QWidget& window);
  ~HeldMessages() override;
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  Answer Show(const Message& message) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> AskOpenFile(const FileRequest& request) override;
  std::optional<std::string> AskSaveFile(const FileRequest& request) override;

 private:
  QPointer<QWidget> window_;
  Prompter& previous_;
  std::vector<Message> kept_;
};

}  // namespace vm
