/*
 * Plays back prepared replies in place of a user. Each call first records what it was asked, then
 * takes the front entry of its queue, or a fallback when the queue is empty. ScopedPrompter makes
 * such an object current for a scope and restores the earlier one in its destructor, so nested
 * scopes must end in reverse order.
 */
#include "platform/scripted_prompter.h"

namespace vm {

Answer ScriptedPrompter::Show(const Message& message) {
  shown.push_back(message);
  // The script is left untouched here, so its front answer still waits for the next question.
  if (answers.empty() || (answersQuestionsOnly && message.buttons == Buttons::OK))
    return ButtonAnswer(message.buttons, message.defaultButton);
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::InputBox(const std::string& prompt,
                                                      const std::string& title,
                                                      const std::string& defaultText) {
  inputPrompts.push_back(prompt);
  shown.push_back(Message{prompt, title, Icon::None, Buttons::OKCancel, 1});
  // With no script left the default text is accepted; a queued nullopt plays a cancel instead.
  if (inputs.empty()) return defaultText;
  auto a = inputs.front();
  inputs.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::AskOpenFile(const FileRequest& request) {
  fileRequests.push_back(request);
  if (files.empty()) return std::nullopt;
  auto a = files.front();
  files.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::AskSaveFile(const FileRequest& request) {
  // Open and save requests share one queue and one record, so a script lists its files in the
  // order of both kinds of call.
  return AskOpenFile(request);
}

// CurrentPrompter gives the silent prompter when none is installed, so previous_ is never null and
// can be put back as it is.
ScopedPrompter::ScopedPrompter(Prompter& prompter) : previous_(&CurrentPrompter()) {
  SetPrompter(&prompter);
}

ScopedPrompter::~ScopedPrompter() { SetPrompter(previous_); }

}  // namespace vm
