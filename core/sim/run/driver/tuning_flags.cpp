/*
 * Keeps one shared set of tuning settings, created on first use.
 */
#include "sim/run/driver/tuning_flags.h"

namespace vm {

TuningFlags& Tuning() {
  static TuningFlags flags;
  return flags;
}

}  // namespace vm
