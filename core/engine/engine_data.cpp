/*
 * Holds the one engine that callers share, built on first use.
 */
#include "engine/engine_data.h"

namespace vm {

EngineData& Engine() {
  static EngineData engine;
  return engine;
}

}  // namespace vm
