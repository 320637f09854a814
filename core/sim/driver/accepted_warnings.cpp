/*
 * Keeps one set of accepted warnings, built on first call and shared.
 */
#include "sim/driver/accepted_warnings.h"

namespace vm {

AcceptedWarnings& AcceptedWarningMemory() {
  static AcceptedWarnings memory;
  return memory;
}

}  // namespace vm
