#pragma once
// The lock a change's record is held under while its writer works. A
// record (file_set_record.h) lies beside a change of the program's files
// from before the change's first step until after its last; its writer
// holds a lock on the record file itself the whole time, taken before the
// record's first byte. The system lets the lock go when the process ends,
// however it ends: a record found unlocked is one whose writer is gone (cut
// off, or finished and about to remove it), and a start, whichever program
// folder it belongs to, may put it right; a record found locked is a change
// in progress and is never touched.
//
// A start takes the same lock before it acts on a record, so that two
// programs never work on one record at once, and then checks that the
// name still holds the record it locked (the writer may have finished and
// removed it meanwhile). Where the file system refuses locks (the call
// fails, as on some network disks), the writer goes on without one, and a
// start can not tell a change in progress from a cut-off one there.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace vm {

class OpenedFolder;

// Writes `bytes` as the new record `name` in the folder open as
// `folderFd`, never over, through or under a file, and keeps it locked by
// this process until LetGoRecord: locked before a byte of it is written,
// and named only once it is whole where the file system allows. With `sync`
// the bytes are on the disk before it returns. Returns 0, or the system's
// error number (nothing is left under the name then).
int CreateHeldRecordAt(int folderFd, const std::string& name, std::string_view bytes, bool sync);
// The same by path.
int CreateHeldRecord(const std::filesystem::path& path, std::string_view bytes, bool sync);

// Lets go the lock this process holds on the record it wrote as `path`,
// once the name no longer holds it (removed, or replaced by a newer record
// of the same change, which keeps its own lock). A record still there
// keeps its lock: its change is not over.
void LetGoRecord(const std::filesystem::path& path);
// Lets go the lock on `path` though the record stays: a change that could
// not put its earlier files back leaves its record for a start to finish.
void GiveUpRecord(const std::filesystem::path& path);
// The same in the folder open as `folderFd`, reached by `folderPath`.
void LetGoRecordAt(int folderFd, const std::filesystem::path& folderPath, const std::string& name);
// A record this process holds, written as `from`, now lies under `to`
// (renamed over the change's earlier record, whose lock goes with it).
void RecordRenamed(const std::filesystem::path& from, const std::filesystem::path& to);

// A start's hold on a record it found: taken without waiting.
class RecordLock {
 public:
  enum class State {
    Taken,    // no process held it: this start holds it now
    InUse,    // another process holds it: a change in progress
    Refused,  // the file system gives no locks there
    Gone,     // the name holds no plain file now (removed meanwhile)
  };
  RecordLock(const OpenedFolder& folder, std::string_view name);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  RecordLock(RecordLock&& other) noexcept;
  RecordLock& operator=(RecordLock&&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Gone;
};

// One change at a time in a folder: a set's change holds this lock on the
// folder its record lies in from before it reads the files it will set
// aside until its record is gone, so that two programs changing one test
// (one of them through a link) never interleave their steps; a start that
// finds it held leaves the folder's records for a later start. Where the
// file system gives no such lock, it is not had, and the change goes on.
// A save holds it from before it chooses its staged names, so that a
// second program saving the same test waits and then chooses names of its
// own; the set it then replaces takes the lock again inside, which this
// process holds already: that taking is had at once, and the folder stays
// locked until the outer holder lets it go.
class FolderChangeLock {
 public:
  // Waits up to `patience` for a holder to finish; `Held()` false after
  // that (another program's change stopped part-way), or without waiting
  // where `patience` is zero.
  FolderChangeLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);
  // The same on a folder opened already.
  FolderChangeLock(const OpenedFolder& folder, std::chrono::milliseconds patience);
  ~FolderChangeLock();
  FolderChangeLock(const FolderChangeLock&) = delete;
  FolderChangeLock& operator=(const FolderChangeLock&) = delete;

  // False only where another process holds it still.
  bool Held() const { return !busy_; }

 private:
  void Take(std::chrono::milliseconds patience);
  int fd_ = -1;
  bool busy_ = false;
  // The folder (device, number) this holder locked, where it is the outer
  // one of this process.
  std::optional<std::pair<dev_t, ino_t>> outer_;
};

// How long a change waits for another program's change in its folder: far
// longer than a set's few renames take.
inline constexpr std::chrono::milliseconds kChangeLockPatience{10'000};
// Why a change waited that long in vain, in the user's words.
inline constexpr std::string_view kAnotherChangeAtWork =
    "another copy of Velmora Pro is changing a test in that folder (try again when it has "
    "finished)";

// Whether the system's answer `errorNumber` to a lock asked for without
// waiting says another process holds it (else the file system refused).
bool HeldByAnother(int errorNumber);

}  // namespace vm
