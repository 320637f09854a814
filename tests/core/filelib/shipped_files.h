#pragma once
// The engine and component files that ship with the program, as the tests
// of the file readers go through them, and the lines of a file's bytes.
#include <string>
#include <vector>

namespace vm::testing {

struct ShippedFile {
  std::string library;  // empty for the current engine in the program folder
  std::string name;
  int component;
};

// The current engine and every file of the example libraries.
std::vector<ShippedFile> ShippedFiles();

// The byte offset where each line starts, and one past the last line.
std::vector<std::size_t> LineStarts(const std::string& bytes);

}  // namespace vm::testing
