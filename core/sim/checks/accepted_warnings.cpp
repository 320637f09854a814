/*
 * Keeps one shared memory of accepted warnings, created empty on first use.
 */
#include "sim/checks/accepted_warnings.h"

namespace vm {

AcceptedWarnings& AcceptedWarningMemory() {
  static AcceptedWarnings memory;
  return memory;
}

}  // namespace vm
