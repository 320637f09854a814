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

// Creates the folder `path` (resolved like ResolvePath) with its parents.
// False when it cannot be made.
bool EnsureFolder(const std::filesystem::path& folder);

// The folders that must exist in a program folder even though they ship
// empty: the users' libraries and the work folders.
void CreateWorkFolders(const std::filesystem::path& programFolder);

// Copies the shipped program folder `shipped` into `programFolder`:
// missing files are copied; files the program owns are refreshed when the
// shipped version stamp (file "VERSION") differs from the one copied last;
// the user's own files are never overwritten. Then creates the work folders.
// False when the program folder cannot be written: `why` (when given) then
// says why in the user's words ("the disk is full"), and the folders this
// seeding made and left empty are taken away again.
bool SeedProgramFolder(const std::filesystem::path& shipped,
                       const std::filesystem::path& programFolder, std::string* why = nullptr);

// The shipped data beside an executable in `exeDir`: "../share/velmora"
// (build tree and install prefix alike). Empty when not found.
std::filesystem::path FindShippedData(const std::filesystem::path& exeDir);

}  // namespace vm
