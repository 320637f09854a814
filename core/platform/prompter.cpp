#include "platform/prompter.h"

namespace vm {
namespace {

class SilentPrompter final : public Prompter {
 public:
  Answer Show(const Message& message) override {
    return ButtonAnswer(message.buttons, message.defaultButton);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
};

// A function-local static is initialised on first use, so a prompter can be installed or asked for
// during another file's static initialisation.
Prompter*& Installed() {
  static Prompter* prompter = nullptr;
  return prompter;
}

}  // namespace

// Positions count from 1, and one the button set does not have falls to its first button: YesNo
// gives No for 2, but Yes for 1, 3 or 0.
Answer ButtonAnswer(Buttons buttons, int position) {
  switch (buttons) {
    case Buttons::OK: return Answer::OK;
    case Buttons::OKCancel: return position == 2 ? Answer::Cancel : Answer::OK;
    case Buttons::YesNo: return position == 2 ? Answer::No : Answer::Yes;
    case Buttons::YesNoCancel:
      return position == 2 ? Answer::No : position == 3 ? Answer::Cancel : Answer::Yes;
    case Buttons::RetryCancel: return position == 2 ? Answer::Cancel : Answer::Retry;
    case Buttons::AbortRetryIgnore:
      return position == 2 ? Answer::Retry : position == 3 ? Answer::Ignore : Answer::Abort;
  }
  return Answer::OK;
}

Prompter& CurrentPrompter() {
  static SilentPrompter silent;
  Prompter* installed = Installed();
  return installed ? *installed : silent;
}

// Only the pointer is kept, so the object must outlive its installation.
void SetPrompter(Prompter* prompter) { Installed() = prompter; }

void ShowMessage(const std::string& text, const std::string& title, Icon icon) {
  CurrentPrompter().Show(Message{text, title, icon, Buttons::OK, 1});
}

Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
           int defaultButton) {
  return CurrentPrompter().Show(Message{text, title, icon, buttons, defaultButton});
}

}  // namespace vm
