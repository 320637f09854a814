#pragma once
// The user the benchmarks and sweeps that run Calc HP to its end stand in
// with: Yes to every question, the default to every other message, the
// questions counted.
#include "platform/counting_prompter.h"

namespace vm::bench {

using YesToEach = CountingPrompter;

}  // namespace vm::bench
