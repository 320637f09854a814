#pragma once
// A Prompter that answers from a script and records everything it was
// shown; for tests and for runs without a user.
#include <deque>
#include <vector>

#include "platform/prompter.h"

namespace vm {

class ScriptedPrompter final : public Prompter {
 public:
  // Answers are taken in order; when none is left the default button answers.
  std::deque<Answer> answers;
  // When set, a message with only an OK button takes it and leaves the
  // script's answers to the questions: a script saying "No at the first
  // error" then holds whatever notices come before that error.
  bool answersQuestionsOnly = false;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::optional<std::string>> files;

  std::vector<Message> shown;
  std::vector<std::string> inputPrompts;
  std::vector<FileRequest> fileRequests;

  Answer Show(const Message& message) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> AskOpenFile(const FileRequest& request) override;
  std::optional<std::string> AskSaveFile(const FileRequest& request) override;
};

// Installs a prompter for the life of a scope and puts the previous one
// back afterwards.
class ScopedPrompter {
 public:
  explicit ScopedPrompter(Prompter& prompter);
  ~ScopedPrompter();
  ScopedPrompter(const ScopedPrompter&) = delete;
  ScopedPrompter& operator=(const ScopedPrompter&) = delete;

 private:
  Prompter* previous_;
};

}  // namespace vm
