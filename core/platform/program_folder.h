#pragma once
// The program folder: where the program reads and writes all its files.
// Paths inside it are written as the program has always written them
// ("TEXT\CYCNAMES.TXT"); they are resolved here with '/' and found whatever
// the case of each name, as on the case-insensitive disks those names were
// made for.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// $VELMORA_HOME, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora,
// made absolute from the current folder.
std::filesystem::path DefaultProgramFolder();

// Resolves a relative path with '\' or '/' separators under `base`.
// Each name that exists is found whatever its case (a trailing dot, as in
// "CMMNLIST.", is ignored); names that do not exist yet keep the spelling
// of the request, except the program's own folders, which are upper case.
// An absolute path is resolved from the root the same way.
std::filesystem::path ResolvePath(std::string_view path, const std::filesystem::path& base);

// A name read from a file (an engine file's cam or map file, a test in the
// library, a category of the example list), resolved like ResolvePath under
// `folder` when the name itself stays there, and nothing when it could lead
// out: a name with a root or a drive ("/x", "\\x", "C:x"), one with a part of
// dots and blanks alone (".." and the "..." or ".. " that older disks read
// as ".."; a lone "." stays where it is). The files travel between users
// and machines, so the name in them is outside input. The disk is not asked:
// a link the user made in `folder` (a library kept on another disk) is
// followed, as every other way into the folder follows it.
std::optional<std::filesystem::path> ResolveInside(std::string_view name,
                                                   const std::filesystem::path& folder);

// What two names of a folder share when they name one entry: case and a
// trailing dot do not count.
std::string EntryKey(std::string_view name);
// The spelling a name that does not exist yet is given: the program's own
// folders upper case, any other name as requested.
std::string NewEntryName(const std::string& name);

// Creates the folder `path` (resolved like ResolvePath) with its parents.
// False when it cannot be made.
bool EnsureFolder(const std::filesystem::path& folder);

// The shipped data beside an executable in `exeDir`: "../share/velmora"
// (build tree and install prefix alike). Empty when not found.
std::filesystem::path FindShippedData(const std::filesystem::path& exeDir);

}  // namespace vm
