#pragma once
// A fault of the models that says what value could not be held, for the
// run's question or error log line: raised where a value leaves the range a
// number can keep because the engine is run far outside where it can run.
// Caught like any ArithmeticFault by those that do not ask what it held.
#include <string>
#include <utility>

#include "platform/guarded.h"

namespace vm {

struct HeldValueFault : ArithmeticFault {
  std::string what;  // "the end gas's ignition delay: ..."
};

[[noreturn]] inline void RaiseHeldValueFault(int code, std::string what) {
  throw HeldValueFault{{code}, std::move(what)};
}

}  // namespace vm
