#pragma once
// The key that binds the records of cut-off saves (file_set_record.h) to
// the program folder they were written in. It is made at random once, kept
// in a file of the program's own in the program folder, readable and
// writable by its owner only, and written into every record; a record that
// came from elsewhere (in a test folder someone shared, or copied from
// another program folder) holds another key or none.
//
// The key is bound to the folder it was made in: its file holds the
// folder's identity beside it. A key file that came with a copy of the
// folder (or with the folder moved to another disk, or restored from a
// backup) holds another folder's identity, and is no key of this folder's:
// the copy would otherwise take the original's records for its own. A
// record proves itself this folder's only with this folder's key and
// identity in it (file_set_record.h).
//
// A key file that is missing, damaged, unreadable or another folder's
// proves no record: the start makes a new key only once it has gone
// through every record it found, so that a record of this folder never
// meets a key made after it unawares, and says so where a key file was
// there. A save that finds no key makes one as well: the start before it
// left no record behind. Where the user made the key file a link, it is
// read and written where the link leads (start_file.h), but never over
// another folder's key.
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
// there when it has none of its own. Empty when neither can be done, or
// for an empty path.
std::string ProgramFolderKey(const std::filesystem::path& programFolder);

// What the start finds in a program folder's key file.
enum class KeyFileState {
  Own,        // a key made in this folder
  Missing,    // no file (a folder never started, or the file deleted)
  Damaged,    // no key as the program writes them, or unreadable
  Elsewhere,  // a key made in another folder: copied, moved or restored
};
struct KeyFile {
  KeyFileState state = KeyFileState::Missing;
  // The folder's own key, lower case; nothing unless `state` is Own.
  std::optional<std::string> key;
};
// Reads `folder`'s key file. A key file of an earlier release, with no
// identity beside its key, lying in the folder itself, is bound to the
// folder now. A key file read is kept to its owner.
KeyFile ReadProgramFolderKey(const OpenedFolder& folder);

// The key the start finds in `folder`'s key file, whole and made there;
// nothing otherwise (ReadProgramFolderKey).
std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder);

// A new key saved in `folder`, bound to it, for a start whose folder had
// none of its own. Empty when it can not be made, with `why` saying why in
// the user's words.
std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why);

// Whether the user must now be told that the key can not be made for
// `why`: not where they were told so for the same reason before. `why`
// empty (the key is there) forgets any telling, for a later loss to be
// told again.
bool KeyProblemUntold(const OpenedFolder& folder, const std::string& why);

// The program folder as the system knows it, wherever it is reached from
// (its device and number there): anyone can read it, so alone it proves
// nothing of who wrote a record; with the key it says which folder did.
// Empty when the folder can not be looked at.
std::string ProgramFolderIdentity(const std::filesystem::path& programFolder);

}  // namespace vm
