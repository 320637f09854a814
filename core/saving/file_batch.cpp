/*
 * Saves many files in two phases. Add writes a record for each file and holds its bytes in memory;
 * Commit writes the staged files and renames them, with a sync before, between and after these
 * steps. The entries wait in staged_, and fileSystems_ tells SyncAll where to sync. Whatever is
 * still in staged_ when the batch is destroyed is removed with its records.
 */
#include "saving/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

class SystemSync final : public FileSystemSync {
 public:
  bool Sync(const fs::path& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // syncfs flushes the whole file system that holds the open folder, so one folder on it serves
    // for files in others.
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
  }
};

// The system's own flush: behaviour, not state, so one for the process.
SystemSync& DefaultSync() {
  static SystemSync sync;
  return sync;
}

}  // namespace

FileBatch::FileBatch(FileSystemSync* sync) : sync_(sync ? sync : &DefaultSync()) {}

FileBatch::~FileBatch() { RemoveTemporaries(); }

bool FileBatch::Add(const fs::path& path, std::string_view bytes, std::string* error,
                    std::string* cause) {
  // A user's file under the staged name makes the batch take the next one.
  const fs::path temp = FreeStagingPath(path);
  auto refuse = [&](const std::string& reason) {
    if (error) *error = "Can not write the file " + path.string() + ": " + reason;
    if (cause) *cause = reason;
    return false;
  };
  // Named by its record first; never through, over or under a file the
  // program did not make (what a save of its own left there goes first).
  std::error_code ec;
  // symlink_status does not follow links, so a link that leads nowhere still counts as something
  // in the way.
  if (fs::exists(fs::symlink_status(temp, ec)) ||
      fs::exists(fs::symlink_status(StageRecordPath(temp), ec)))
    RemoveOwnLeftover(temp);
  std::string refused;
  // Unsynced: Commit syncs every record of the batch at once, before it
  // writes a byte of any staged file.
  if (!WriteStageRecord(temp, bytes, &refused, false)) return refuse(refused);
  // Something still here was not removed as the program's own, so the record just written for that
  // name is withdrawn.
  if (fs::exists(fs::symlink_status(temp, ec))) {
    RemoveStageRecord(temp);
    return refuse(InTheWay(temp));
  }
  struct stat info {};
  // The staged file does not exist yet, so the record beside it tells which device the file will
  // be on.
  if (::stat(StageRecordPath(temp).c_str(), &info) != 0) {
    // Kept at once, since removing the record may change errno.
    const int failure = errno;
    RemoveStageRecord(temp);
    return refuse(WriteFailureReason(failure, path.parent_path()));
  }
  staged_.push_back({temp, path, std::string(bytes)});
  const auto device = static_cast<std::uintmax_t>(info.st_dev);
  // One entry for each device: ten files in two folders of one file system cost one sync a pass,
  // not ten.
  const bool known = std::any_of(fileSystems_.begin(), fileSystems_.end(),
                                 [&](const FileSystem& s) { return s.device == device; });
  if (!known) fileSystems_.push_back({device, path.parent_path()});
  return true;
}

bool FileBatch::WriteStaged(std::string* error, std::string* cause) {
  bool ok = true;
  std::vector<Staged> written;
  written.reserve(staged_.size());
  for (Staged& s : staged_) {
    int failure = 0;
    // Cleared so that an older error is not taken for this file's reason when the write gives
    // none.
    errno = 0;
    if (WriteNewFile(s.temp, s.bytes, false, &failure)) {
      s.bytes = std::string();
      written.push_back(std::move(s));
      continue;
    }
    if (failure == 0) failure = errno;
    std::error_code ignored;
    // EEXIST means that another file holds the staged name, and that file must stay.
    if (failure != EEXIST) fs::remove(s.temp, ignored);
    RemoveStageRecord(s.temp);
    const std::string reason = failure == EEXIST
                                   ? InTheWay(s.temp)
                                   : WriteFailureReason(failure, s.final.parent_path());
    // The first failure is the one told. If the second and fifth of six files fail, the error
    // names the second and the other four go on.
    if (ok) {
      if (error) *error = "Can not write the file " + s.final.string() + ": " + reason;
      if (cause) *cause = reason;
    }
    ok = false;
  }
  // From here staged_ holds just the files that were written, so the renames in Commit do not meet
  // a missing one.
  staged_ = std::move(written);
  return ok;
}

bool FileBatch::SyncAll() {
  bool ok = true;
  // Sync stands before "&& ok" so that a failure on one file system does not skip the next.
  for (const FileSystem& s : fileSystems_) ok = sync_->Sync(s.folder) && ok;
  return ok;
}

bool FileBatch::Commit(std::string* error, std::string* cause) {
  if (staged_.empty()) return true;
  const std::string syncFailed = "Can not write the files to the disk";
  auto failSync = [&] {
    RemoveTemporaries();
    fileSystems_.clear();
    if (error) *error = syncFailed;
    if (cause) *cause = syncFailed;
    return false;
  };
  // The records reach the disk before any staged file is made.
  if (!SyncAll()) return failSync();
  // A failed write does not stop the commit; it is remembered in ok while the files that were
  // written go on.
  bool ok = WriteStaged(error, cause);
  if (!SyncAll()) return failSync();
  for (const Staged& s : staged_) {
    std::error_code ec;
    fs::rename(s.temp, s.final, ec);
    if (!ec) {
      RemoveStageRecord(s.temp);
      continue;
    }
    if (ok && error) {
      *error = "Can not put the file " + s.final.string() +
               " in place: " + WriteFailureReason(ec.value());
    }
    if (ok && cause) *cause = WriteFailureReason(ec.value());
    ok = false;
    // This call overwrites ec, so the reason has to be read before it.
    fs::remove(s.temp, ec);
    RemoveStageRecord(s.temp);
  }
  staged_.clear();
  // The files have their names by now, so a failure here changes the result but takes no file
  // back.
  if (!SyncAll()) {
    if (ok && error) *error = syncFailed;
    if (ok && cause) *cause = syncFailed;
    ok = false;
  }
  fileSystems_.clear();
  return ok;
}

void FileBatch::RemoveTemporaries() {
  std::error_code ignored;
  for (const Staged& s : staged_) {
    // The file goes before its record: a stop between the two leaves a record without a file, not
    // a file nothing accounts for.
    fs::remove(s.temp, ignored);
    RemoveStageRecord(s.temp);
  }
  staged_.clear();
}

}  // namespace vm
