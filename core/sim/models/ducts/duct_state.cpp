/*
 * Holds the program's one shared DuctMeshes, built on first call.
 */
#include "sim/models/ducts/duct_state.h"

namespace vm {

DuctMeshes& Ducts() {
  static DuctMeshes ducts;
  return ducts;
}

}  // namespace vm
