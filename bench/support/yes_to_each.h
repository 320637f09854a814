#pragma once
// The user the benchmarks and sweeps that run Calc HP to its end stand in
// with: Yes to every question, the default to every other message, the
// questions counted, and apart from them those the run itself asks at an
// error (the check's before it are the rest), with the RPMs at which it
// asked about a step of the calculation that failed.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/counting_prompter.h"

namespace vm::bench {

class YesToEach final : public CountingPrompter {
 public:
  Answer Show(const Message& m) override {
    if (m.buttons == Buttons::YesNo && m.title.find("Error Encountered") != std::string::npos) {
      ++runQuestions;
      const std::size_t failed = m.text.find(" RPM a step of the calculation failed.");
      if (m.text.rfind("At ", 0) == 0 && failed != std::string::npos)
        failedStepRpms.push_back(std::atoi(m.text.c_str() + 3));
    }
    return CountingPrompter::Show(m);
  }
  int runQuestions = 0;
  std::vector<int> failedStepRpms;
};

}  // namespace vm::bench
