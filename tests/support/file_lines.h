#pragma once
// The lines of a file's bytes, split only at CR LF, so a test sees exactly
// the lines the program wrote.
#include <string>
#include <vector>

namespace vm::testing {

std::vector<std::string> CrLfLines(const std::string& bytes);

}  // namespace vm::testing
