#pragma once
// Rules for the names of engine and component files, and the small path
// helpers the file routines share.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"

namespace vm {

// What ValidateLongName answers for a name that can not be used.
inline constexpr const char* kRejectedName = "-~~~999";
// The kind word that makes ValidateLongName quiet.
inline constexpr const char* kNoResponse = "no response";
inline constexpr std::size_t kLongNameLimit = 40;

// Splits `path` at its last separator into folder and name. Both '\' and
// '/' separate, so names typed the old way and paths from the file dialog
// split alike. An empty or all-blank path gives two empty texts.
void SplitPath(std::string& folder, const std::string& path, std::string& name);

// Checks a name the user typed for a file: the name to use (unchanged or cut
// to 40 characters after the user agreed), kRejectedName when it can not be a
// file name, or an empty text when the user refused the cut name. The kind
// word names the thing in the messages; kNoResponse shows none.
std::string ValidateLongName(const std::string& kind, const std::string& name);

// Tries to open shell.ChosenPath for reading and sets shell.FileCheckState:
// 0 readable, 1 the name or its folder is not valid (with a message unless
// `quiet` is not 0), 2 any other failure. Returns the state. A relative
// path is taken from the program folder `folder`.
int CheckFileName(int quiet, ShellState& shell, const std::filesystem::path& folder);

// Removes "<folder>\<LibraryFolder>\" from the file name of the component
// in front, whatever its case; `folder` is the program folder.
void StripLibraryFolder(EngineData& engine, const ShellState& shell,
                        const std::filesystem::path& folder);

// A stored component name reduced to a bare file name fit to join to a
// library folder: no separators, no drive colon, not "." or "..", and one
// ValidateLongName accepts as it stands. Nothing when the name is not fit.
std::optional<std::string> BareLibraryName(const std::string& stored);

// The file `name` inside the library folder `libraryFolder` (below the
// program folder `folder`); nothing when the name is not a bare name or the
// joined path would lead out of the library folder.
std::optional<std::filesystem::path> LibraryFilePath(const std::string& libraryFolder,
                                                     const std::string& name,
                                                     const std::filesystem::path& folder);

}  // namespace vm
