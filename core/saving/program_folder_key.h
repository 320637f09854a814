#pragma once
// The key that binds the records of cut-off saves (file_set_record.h) to
// the program folder they were written in. It is made at random once, kept
// in a file of the program's own in the program folder, readable and
// writable by its owner only, and written into every record; a record that
// came from elsewhere (in a test folder someone shared, or copied from
// another program folder) holds another key or none.
//
// The key read whole from its file is the one proof that a record is this
// folder's own (file_set_recovery.h). A key file that is missing, damaged
// or unreadable proves no record: the start makes a new key only once it
// has gone through every record it found, so that a record of this folder
// never meets a key made after it unawares. A save that finds no key makes
// one as well: the start before it left no record behind.
#include <filesystem>
#include <optional>
#include <string>

namespace vm {

class OpenedFolder;

// The key file's name in the program folder.
inline constexpr const char* kProgramFolderKeyName = "velmora.key";
// Where the start remembers that it told the user the key could not be made,
// and why, so that it tells it once.
inline constexpr const char* kNoKeyNoteName = "velmora.nokey";

// True for a key as the program makes them (hexadecimal digits, either
// case, of 16 bytes).
bool WellFormedKey(const std::string& key);
// Two keys are one where they differ only in case.
bool SameKey(const std::string& a, const std::string& b);

// The key of `programFolder`: read from its key file, or made and saved
// there when it has none (or one damaged). Empty when neither can be done,
// or for an empty path.
std::string ProgramFolderKey(const std::filesystem::path& programFolder);

// The key the start finds in `folder`'s key file, whole; nothing where the
// file is missing, damaged, no plain file or unreadable. A key file read is
// kept to its owner.
std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder);

// A new key saved in `folder`, for a start whose folder had none. Empty
// when it can not be made, with `why` saying why in the user's words.
std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why);

// Whether the user must now be told that the key can not be made for
// `why`: not where they were told so for the same reason before. `why`
// empty (the key is there) forgets any telling, for a later loss to be
// told again.
bool KeyProblemUntold(const OpenedFolder& folder, const std::string& why);

// The program folder as the system knows it, wherever it is reached from
// (its device and number there): anyone can read it, so it proves nothing
// of who wrote a record. Empty when the folder can not be looked at.
std::string ProgramFolderIdentity(const std::filesystem::path& programFolder);

}  // namespace vm
