/*
 * Keeps one ExampleState, built at the first call, for all callers.
 */
#include "examples/example_state.h"

namespace vm {

ExampleState& Examples() {
  static ExampleState state;
  return state;
}

}  // namespace vm
