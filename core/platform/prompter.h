#pragma once
// How code without windows talks to the user: a message, a question with
// buttons, an input box, or the choice of a file. The application installs
// a window-backed Prompter; tests install a scripted one.
#include <optional>
#include <string>

namespace vm {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// Texts break their lines with a carriage return alone; a blank line
// between paragraphs is two of them.
struct Message {
  std::string text;
  std::string title;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::OK;
  int defaultButton = 1;  // 1-based position among the buttons
};

struct FileRequest {
  std::string title;
  std::string folder;  // where the dialog starts
  std::string name;    // the name proposed
  std::string filter;  // "Engine Files (*.QRV)|*.QRV|All Files (*.*)|*.*"
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual Answer Show(const Message& message) = 0;
  // Nothing when the user cancels.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  virtual std::optional<std::string> AskOpenFile(const FileRequest& request) = 0;
  virtual std::optional<std::string> AskSaveFile(const FileRequest& request) = 0;
};

// The prompter of this run: the one installed, else one that shows nothing
// and answers each question with its default button and each file request
// with nothing. One for the program: it holds no state, only the way
// messages reach the user.
Prompter& CurrentPrompter();
// Installs `prompter` (not owned) until another is installed; nullptr goes
// back to the silent one.
void SetPrompter(Prompter* prompter);

// Shorthand for a message with only an OK button.
void ShowMessage(const std::string& text, const std::string& title = "Velmora Pro",
                 Icon icon = Icon::None);
Answer Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
           int defaultButton = 1);

// The answer a button position stands for.
Answer ButtonAnswer(Buttons buttons, int position);

}  // namespace vm
