#pragma once
// The user the benchmarks and sweeps that run Calc HP to its end stand in
// with: Yes to every question, the default to every other message, the
// questions counted, and apart from them those the run itself asks at an
// error (the check's before it are the rest).
#include <string>

#include "platform/counting_prompter.h"

namespace vm::bench {

class YesToEach final : public CountingPrompter {
 public:
  Answer Show(const Message& m) override {
    if (m.buttons == Buttons::YesNo && m.title.find("Error Encountered") != std::string::npos)
      ++runQuestions;
    return CountingPrompter::Show(m);
  }
  int runQuestions = 0;
};

}  // namespace vm::bench
