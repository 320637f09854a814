#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "support/window_tests/window_test_registry.h"

namespace vm::testing {
namespace {

std::map<std::string, WindowTestRun>& Registered() {
  static std::map<std::string, WindowTestRun> tests;
  return tests;
}

}  // namespace

bool RegisterWindowTest(const char* name, WindowTestRun run) {
  Registered()[name] = run;
  return true;
}

}  // namespace vm::testing

// <executable> <test> [Qt Test's arguments]
int main(int argc, char** argv) {
  const auto& tests = vm::testing::Registered();
  const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
  if (found == tests.end()) {
    std::fprintf(stderr, "Name the window test to run:");
    for (const auto& [name, run] : tests) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The test sees the executable's name and its own arguments only.
  argv[1] = argv[0];
  return found->second(argc - 1, argv + 1);
}
