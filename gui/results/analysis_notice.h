#pragma once
// The caution that goes with every analysis report is shown by the notice
// window. The analysis windows ask for it through these; the owner of the
// notice window installs them. Until then nothing is shown.
#include <functional>

namespace vm {

struct AnalysisNoticeHooks {
  std::function<void()> Show;    // show the analysis caution without waiting
  std::function<void()> Unload;  // take it away again
};

AnalysisNoticeHooks& AnalysisNotice();

// The notice code of the analysis caution.
inline constexpr int kAnalysisNoticeCode = 21;

}  // namespace vm
