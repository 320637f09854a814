/*
 * Hands out the one AnalysisReferences object, made on first use.
 */
#include "results/analysis_references.h"

namespace vm {

AnalysisReferences& AnalysisRefs() {
  static AnalysisReferences refs;
  return refs;
}

}  // namespace vm
