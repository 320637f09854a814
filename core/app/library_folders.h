#pragma once
// Earlier versions kept the user's libraries in short-named folders directly
// below the program folder; the current names begin with "Users ".
#include <filesystem>

namespace vm {

// Renames each old short-named library folder found (whatever the case of
// its name) to its current name. Where the current folder already holds
// files, both folders are left as they are, so nothing is lost; an empty
// current folder (as a fresh program folder has) gives way to the old one.
// Failures are passed over: the start of the program goes on.
void MigrateLibraryFolders(const std::filesystem::path& programFolder);

}  // namespace vm
