/*
 * Holds the one shell state that callers share, built on first use.
 */
#include "engine/shell_state.h"

namespace vm {

ShellState& Shell() {
  static ShellState state;
  return state;
}

}  // namespace vm
