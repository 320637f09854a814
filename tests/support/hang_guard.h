#pragma once
// Work that must end, run on a thread of its own and waited for no longer
// than a guard that only a hang or an endless loop reaches, however busy the
// machine is. A test checks that work ends; how fast it ends belongs in a
// benchmark.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace vm::testing {

inline constexpr std::chrono::seconds kHangGuard{30};

// Answers what `work` answers; when it has not ended within the guard, says
// so on stderr and ends the test process (the work still runs on the test's
// data, so the test can not go on).
template <typename Work>
auto EndsBeforeHangGuard(const char* what, Work&& work) -> decltype(work()) {
  using Result = decltype(work());
  std::packaged_task<Result()> task(std::forward<Work>(work));
  std::future<Result> result = task.get_future();
  std::thread runner(std::move(task));
  if (result.wait_for(kHangGuard) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not end within %lld s: it hangs\n", what,
                 static_cast<long long>(kHangGuard.count()));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  return result.get();
}

}  // namespace vm::testing
