#include "saving/opened_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"
#include "saving/whole_new_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A name of this folder alone: one with a '/' would be looked up through
// other folders, "." and ".." are the folder itself or its parent.
bool OwnName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code NotOwnName() { return std::make_error_code(std::errc::invalid_argument); }

OpenedFolder::Kind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return OpenedFolder::Kind::File;
  if (S_ISDIR(mode)) return OpenedFolder::Kind::Folder;
  return OpenedFolder::Kind::Other;
}

// The plain file `name` in the folder `folder` opened for reading, with
// what the system knows of it in `info`; -1 where it is none (a link, a
// folder, a pipe, gone). Never waits on a pipe or a device put there.
int OpenPlainFileAt(int folder, std::string_view name, struct stat& info) {
  if (!OwnName(name)) return -1;
  const int fd =
      ::openat(folder, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<OpenedFolder> OpenedFolder::Open(const fs::path& path, bool elsewhere) {
  const int fd = ::open(path.c_str(), kFolderFlags);
  if (fd < 0) return std::nullopt;
  return OpenedFolder(fd, path, elsewhere);
}

std::optional<OpenedFolder> OpenedFolder::OpenAt(std::string_view name, int flags) const {
  if (!OwnName(name)) return std::nullopt;
  const std::string own(name);
  const int fd = ::openat(fd_, own.c_str(), kFolderFlags | flags);
  if (fd < 0) return std::nullopt;
  // Opened without O_NOFOLLOW, it came through a link where the name is one
  // now (a name swapped in between counts as a link: it may have been one).
  const bool linked = (flags & O_NOFOLLOW) == 0 && KindOf(own) != Kind::Folder;
  return OpenedFolder(fd, path_ / own, throughLink_ || linked);
}

std::optional<OpenedFolder> OpenedFolder::Below(std::string_view name) const {
  return OpenAt(name, O_NOFOLLOW);
}

std::optional<OpenedFolder> OpenedFolder::Through(std::string_view name) const {
  // Never waits on what is no folder (a pipe, a device) the link leads to.
  return OpenAt(name, O_NONBLOCK);
}

OpenedFolder::~OpenedFolder() {
  if (fd_ >= 0) ::close(fd_);
}

OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      throughLink_(other.throughLink_) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    throughLink_ = other.throughLink_;
  }
  return *this;
}

fs::path OpenedFolder::Held() const {
  // The system's own name of the opened folder, as whole_new_file.cpp uses
  // it; a system without it has the path the folder was reached by.
  const std::string held = "/proc/self/fd/" + std::to_string(fd_);
  struct stat opened {}, there {};
  if (::fstat(fd_, &opened) != 0 || ::stat(held.c_str(), &there) != 0 ||
      opened.st_dev != there.st_dev || opened.st_ino != there.st_ino)
    return path_;
  return held;
}

std::string OpenedFolder::InUsersWords(std::string words) const {
  const std::string held = Held().string();
  if (held == path_.string()) return words;
  for (std::size_t at = 0; (at = words.find(held, at)) != std::string::npos;) {
    // The folder's own number, not the start of a longer one.
    const std::size_t end = at + held.size();
    if (end < words.size() && words[end] >= '0' && words[end] <= '9') {
      at = end;
      continue;
    }
    words.replace(at, held.size(), path_.string());
    at += path_.string().size();
  }
  return words;
}

std::vector<OpenedFolder::Entry> OpenedFolder::Entries() const {
  std::vector<Entry> entries;
  // The listing reads through a descriptor of its own, from the start.
  const int listing = ::openat(fd_, ".", kFolderFlags);
  if (listing < 0) return entries;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return entries;
  }
  while (const dirent* d = ::readdir(dir)) {
    const std::string_view name = d->d_name;
    if (!OwnName(name)) continue;
    entries.push_back({std::string(name), KindOf(name)});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

OpenedFolder::Kind OpenedFolder::KindOf(std::string_view name) const {
  if (!OwnName(name)) return Kind::None;
  struct stat info {};
  if (::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    // No file can have a name longer than the system allows.
    return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? Kind::None : Kind::Other;
  return KindOfMode(info.st_mode);
}

std::optional<std::string> OpenedFolder::Read(std::string_view name, std::uintmax_t limit) const {
  struct stat info {};
  const int fd = OpenPlainFileAt(fd_, name, info);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  if (static_cast<std::uintmax_t>(info.st_size) <= limit) {
    std::string read;
    char buffer[8192];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && read.size() <= limit)
      read.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 && read.size() <= limit) bytes = std::move(read);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> OpenedFolder::ReadFirst(std::string_view name,
                                                  std::uintmax_t count) const {
  struct stat info {};
  const int fd = OpenPlainFileAt(fd_, name, info);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  std::string read;
  char buffer[8192];
  ssize_t got = 0;
  while (read.size() < count && (got = ::read(fd, buffer, sizeof buffer)) > 0)
    read.append(buffer, static_cast<std::size_t>(got));
  if (got >= 0) {
    if (read.size() > count) read.resize(count);
    bytes = std::move(read);
  }
  ::close(fd);
  return bytes;
}

void OpenedFolder::Rename(std::string_view from, std::string_view to, std::error_code& ec) const {
  ec.clear();
  if (!OwnName(from) || !OwnName(to)) {
    ec = NotOwnName();
    return;
  }
  if (::renameat(fd_, std::string(from).c_str(), fd_, std::string(to).c_str()) != 0)
    ec = LastError();
}

void OpenedFolder::RenameIfFree(std::string_view from, std::string_view to,
                                std::error_code& ec) const {
  RenameIfFree(from, *this, to, ec);
}

void OpenedFolder::RenameIfFree(std::string_view from, const OpenedFolder& into,
                                std::string_view to, std::error_code& ec) const {
  ec.clear();
  if (!OwnName(from) || !OwnName(to)) {
    ec = NotOwnName();
    return;
  }
  const std::string source(from), target(to);
  if (::renameat2(fd_, source.c_str(), into.fd_, target.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) {
    ec = LastError();
    return;
  }
  // A file system without that kind of rename: a link under the new name,
  // which the system never lets replace a file, then the old name gone.
  if (::linkat(fd_, source.c_str(), into.fd_, target.c_str(), 0) != 0) {
    if (errno != EPERM && errno != EOPNOTSUPP) {
      ec = LastError();
      return;
    }
    // Nor links (a FAT disk): the name looked at just before the rename.
    if (into.KindOf(target) != Kind::None) {
      ec = std::make_error_code(std::errc::file_exists);
      return;
    }
    if (::renameat(fd_, source.c_str(), into.fd_, target.c_str()) != 0) ec = LastError();
    return;
  }
  if (::unlinkat(fd_, source.c_str(), 0) != 0) ec = LastError();
}

void OpenedFolder::Remove(std::string_view name, std::error_code& ec) const {
  ec.clear();
  if (!OwnName(name)) {
    ec = NotOwnName();
    return;
  }
  if (::unlinkat(fd_, std::string(name).c_str(), 0) != 0 && errno != ENOENT) ec = LastError();
}

namespace {

// `bytes` as the new file `name` in the folder `fd`, never over, through
// or under a file; `sync` brings them to the disk. Nothing is left under
// the name on a failure.
void WriteNewFileAt(int fd, const std::string& name, std::string_view bytes, unsigned mode,
                    bool sync, std::error_code& ec) {
  if (const int failure = WriteWholeNewFileAt(fd, name, bytes, mode, sync); failure != 0)
    ec = std::error_code(failure, std::generic_category());
}

}  // namespace

void OpenedFolder::Save(std::string_view name, std::string_view bytes, std::error_code& ec,
                        unsigned mode, bool recorded) const {
  ec.clear();
  if (!OwnName(name)) {
    ec = NotOwnName();
    return;
  }
  const std::string target(name);
  // The first staged name no one else's file holds (with its record, where
  // one is written); what an earlier save of the program's left there goes
  // first.
  const std::optional<fs::path> choice =
      FirstFreeChoice(target, kStagingSuffix, [&](const fs::path& staged) {
        if (recorded) RemoveOwnLeftover(*this, staged.string());
        return KindOf(staged.string()) == Kind::None &&
               (!recorded || KindOf(StageRecordPath(staged).string()) == Kind::None);
      });
  if (!choice) {
    ec = std::make_error_code(std::errc::file_exists);
    return;
  }
  const std::string staged = choice->string();
  const std::string record = StageRecordPath(staged).string();
  if (recorded) {
    FileSetRecord stage;
    stage.kind = FileSetKind::Stage;
    stage.moves.push_back({path_ / staged, path_ / target});
    stage.moveDigests.push_back(Sha256Hex(bytes));
    // On the disk whole, and held locked, before the staged file is made.
    if (const int failure =
            CreateHeldRecordAt(fd_, record, FileSetRecordBytes(stage, path_), true);
        failure != 0) {
      ec = std::error_code(failure, std::generic_category());
      return;
    }
  }
  WriteNewFileAt(fd_, staged, bytes, mode, true, ec);
  if (!ec) Rename(staged, target, ec);
  if (ec) {
    if (ec != std::errc::file_exists) ::unlinkat(fd_, staged.c_str(), 0);
  } else {
    Flush();
  }
  if (recorded) {
    ::unlinkat(fd_, record.c_str(), 0);
    LetGoRecordAt(fd_, path_, record);
  }
}

void OpenedFolder::Create(std::string_view name, std::string_view bytes, std::error_code& ec,
                          unsigned mode) const {
  ec.clear();
  if (!OwnName(name)) {
    ec = NotOwnName();
    return;
  }
  WriteNewFileAt(fd_, std::string(name), bytes, mode, true, ec);
  if (!ec) Flush();
}

void OpenedFolder::KeepToOwner(std::string_view name) const {
  struct stat info {};
  const int fd = OpenPlainFileAt(fd_, name, info);
  if (fd < 0) return;
  if (info.st_uid == ::geteuid() && (info.st_mode & 0777) != (S_IRUSR | S_IWUSR))
    ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
}

std::string OpenedFolder::Identity() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return {};
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino));
}

std::string OpenedFolder::Stamp(std::string_view name) const {
  if (!OwnName(name)) return {};
  struct stat info {};
  if (::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino)) + ":" +
         std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + "." +
         std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
}

void OpenedFolder::Flush() const {
  // Some file systems refuse to flush a folder (EINVAL): their renames are
  // as lasting as they can make them.
  ::fsync(fd_);
}

namespace {

using Visit = std::function<void(const OpenedFolder&)>;

// Whether the program writes below a folder at `depth` (0 the program
// folder) named `name`: below the top, and below SAVEDDTA, one level each.
bool WritesBelow(int depth, std::string_view name) {
  if (depth == 0) return true;
  if (depth != 1 || name.size() != 8) return false;
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper == "SAVEDDTA";
}

// `dir`, at `depth` under the name `name`, and the folders below it as
// deep as the program writes, by their own names or, with `links`, through
// links too. A folder is visited once, by the first name the walk meets
// it under; its test folders are looked in where it is met as SAVEDDTA,
// though a link at the top met first leads to it as well (`walked`
// remembers each folder with whether it was gone below).
void Walk(const OpenedFolder& dir, int depth, std::string_view name, bool links,
          const Visit& visit, std::set<std::string>& visited, std::set<std::string>& walked) {
  const std::string identity = dir.Identity();
  const bool below = WritesBelow(depth, name);
  if (!walked.insert(identity + (below ? " below" : "")).second) return;
  if (visited.insert(identity).second) visit(dir);
  if (!below) return;
  for (const OpenedFolder::Entry& entry : dir.Entries()) {
    std::optional<OpenedFolder> folder;
    if (entry.kind == OpenedFolder::Kind::Folder) {
      folder = dir.Below(entry.name);
    } else if (links && entry.kind == OpenedFolder::Kind::Other) {
      folder = dir.Through(entry.name);
    }
    if (folder) Walk(*folder, depth + 1, entry.name, links, visit, visited, walked);
  }
}

}  // namespace

void ForEachFolderBelow(const OpenedFolder& top, const Visit& visit) {
  // The folders by their own names first, so that a folder below the top
  // is never visited by a link's name.
  std::set<std::string> visited, walkedPlain, walkedThroughLinks;
  Walk(top, 0, {}, false, visit, visited, walkedPlain);
  Walk(top, 0, {}, true, visit, visited, walkedThroughLinks);
}

}  // namespace vm
