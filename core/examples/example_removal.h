#pragma once
// Taking one example out of an example data file: its name line, its value
// lines and its notes line go; every other byte of the file stays.
#include <filesystem>

namespace vm {

// Removes example `number` (from 1, in file order) of the data file at
// `path`. False, with a message shown, when the file can not be read, has
// no such example, or can not be written; the file is then as it was.
bool RemoveExample(const std::filesystem::path& path, int number);

}  // namespace vm
