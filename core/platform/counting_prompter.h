#pragma once
// A user who reads no message, answers every question alike (Yes unless
// told otherwise) and every other message with its default, and counts the
// questions: what a run made apart from the user (the cure trials after a
// run) and the benchmarks and sweeps that run Calc HP to its end stand in
// for the user with.
#include <optional>
#include <string>

#include "platform/prompter.h"

namespace vm {

class CountingPrompter : public Prompter {
 public:
  explicit CountingPrompter(Answer toQuestions = Answer::Yes) : toQuestions_(toQuestions) {}
  Answer Show(const Message& m) override {
    if (m.buttons != Buttons::YesNo) return ButtonAnswer(m.buttons, m.defaultButton);
    ++questions;
    return toQuestions_;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
  int questions = 0;

 private:
  Answer toQuestions_;
};

}  // namespace vm
