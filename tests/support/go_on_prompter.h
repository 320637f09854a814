#pragma once
// The user who answers Yes to every question to go on and takes the second
// button of every other message, recording all that was shown: for sweeps
// that count what a run or an open tells without stopping at it.
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace vm::testing {

class GoOnPrompter final : public Prompter {
 public:
  std::vector<Message> shown;
  Answer Show(const Message& m) override {
    shown.push_back(m);
    return m.buttons == Buttons::YesNo ? Answer::Yes : ButtonAnswer(m.buttons, 1);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
};

}  // namespace vm::testing
