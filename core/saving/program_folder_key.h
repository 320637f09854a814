#pragma once
// The program folder's key, made at random and kept in a file of the
// program's own in the program folder, readable and writable by its owner
// only. The last release wrote it into every record of a cut-off save
// (file_set_record.h), and proved a record its own by it; this release's
// records prove nothing by who wrote them (their writer's lock says whether
// a change is at work, record_lock.h). So the key serves two things now:
// a record of the last release found in this folder's own tree, reached
// without a link, is this folder's where it holds the key; and the record
// of which bytes the program wrote (written_record.h) holds it.
//
// The start only reads the key file: it never makes, renews or replaces
// it, and says nothing of it. Where the user made it a link, it is read
// where the link leads (start_file.h).
#include <optional>
#include <string>

namespace vm {

class OpenedFolder;

// The key file's name in the program folder.
inline constexpr const char* kProgramFolderKeyName = "velmora.key";

// True for a key as the program makes them (hexadecimal digits, either
// case, of 16 bytes).
bool WellFormedKey(const std::string& key);
// Two keys are one where they differ only in case.
bool SameKey(const std::string& a, const std::string& b);

// The key in `folder`'s key file, lower case, as it lies there (with or
// without the folder's numbers the last release wrote beside it, which
// prove nothing: a folder moved, restored or on a disk mounted again has
// other numbers and is the same folder); nothing where there is no file,
// or it holds no key as the program makes them. Nothing is written.
std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder);

// A new key saved in `folder`, for the record of which bytes the program
// wrote where the folder has none yet. Empty when it can not be made, with
// `why` saying why in the user's words. A key file that is there, or a
// link the user made, is never written over.
std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why);

}  // namespace vm
