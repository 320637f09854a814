#include "results/results_context.h"

namespace vm {

ResultsView& ResultsViewModel() {
  static ResultsView view;
  return view;
}

ResultsHooks& ResultsWindowHooks() {
  static ResultsHooks hooks;
  return hooks;
}

std::tm ResultsContext::Now() const {
  if (hooks.Now) return hooks.Now();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (const std::tm* t = std::localtime(&now)) local = *t;
  return local;
}

ResultsContext ProgramResultsContext() {
  return {Engine(),
          Shell(),
          Prefs(),
          Config(),
          Names(),
          Results(),
          ResultsGridModel(),
          ResultsViewModel(),
          FileHooks(),
          ResultsWindowHooks()};
}

}  // namespace vm
