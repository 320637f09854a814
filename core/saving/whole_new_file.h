#pragma once
// A new file that appears under its name only once all its bytes are in it.
// A process killed while it writes leaves no name behind: a start that
// finds a file of the program's under its name then finds it whole, never
// cut off before the line that proves it the program's.
#include <string>
#include <string_view>

namespace vm {

// Writes `bytes` as the new file `name` in the folder open as `folderFd`
// (AT_FDCWD for the current folder), with `mode` less the umask; never
// over, through or under a file (a link there is a file too: EEXIST). With
// `sync` the bytes are on the disk before the name is given. Returns 0, or
// the system's error number; nothing is left under the name on a failure.
// Where the file system makes no unnamed files, the file is made under its
// name and written there.
// With `held`, the file is locked (record_lock.h) before its first byte,
// and `held` keeps it open and locked for the caller (-1 where the file
// system refuses locks: it is written all the same).
int WriteWholeNewFileAt(int folderFd, const std::string& name, std::string_view bytes,
                        unsigned mode, bool sync, int* held = nullptr);

}  // namespace vm
