#pragma once
// Where the external-drive commands start: the removable media folder.
#include <filesystem>

namespace vm {

// /media/<user> when it exists, else the home folder.
std::filesystem::path RemovableMediaFolder();

}  // namespace vm
