/*
 * Holds the shared hooks and tells the time from a hooked clock or the computer's.
 */
#include "results/results_context.h"

namespace vm {

ResultsHooks& ResultsWindowHooks() {
  static ResultsHooks hooks;
  return hooks;
}

std::tm ResultsContext::Now() const {
  if (hooks.Now) return hooks.Now();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When localtime gives null, the zeroed time is returned.
  if (const std::tm* t = std::localtime(&now)) local = *t;
  return local;
}

}  // namespace vm
