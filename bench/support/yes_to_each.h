#pragma once
// The user the benchmarks and sweeps that run Calc HP to its end stand in
// with: Yes to every question, the default to every other message, the
// questions counted, and apart from them those the run itself asks at an
// error (the check's before it are the rest).
#include <optional>
#include <string>

#include "platform/prompter.h"

namespace vm::bench {

class YesToEach final : public Prompter {
 public:
  Answer Show(const Message& m) override {
    if (m.buttons != Buttons::YesNo) return ButtonAnswer(m.buttons, m.defaultButton);
    ++questions;
    if (m.title.find("Error Encountered") != std::string::npos) ++runQuestions;
    return Answer::Yes;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
  int questions = 0;
  int runQuestions = 0;
};

}  // namespace vm::bench
