#include "results/analysis_notice.h"

namespace vm {

AnalysisNoticeHooks& AnalysisNotice() {
  static AnalysisNoticeHooks hooks;
  return hooks;
}

}  // namespace vm
