#pragma once
// The key that binds the records of cut-off saves (file_set_record.h) to
// the program folder they were written in. It is made at random once, kept
// in a file of the program's own in the program folder, and written into
// every record; the start acts only on a record holding it. A record that
// came from elsewhere (in a test folder someone shared, or copied from
// another program folder) holds another key or none.
#include <filesystem>
#include <string>

namespace vm {

// The key file's name in the program folder.
inline constexpr const char* kProgramFolderKeyName = "velmora.key";

// The key of `programFolder`: read from its key file, or made and saved
// there when it has none (or one damaged). Empty when neither can be done,
// or for an empty path.
std::string ProgramFolderKey(const std::filesystem::path& programFolder);

}  // namespace vm
