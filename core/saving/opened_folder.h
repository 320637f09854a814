#pragma once
// A folder opened once and worked on through that opening. Every name is
// looked up in the opened folder itself and none is followed through a
// link, so that a folder swapped for a link to somewhere else after it was
// opened and checked changes nothing there: the renames, removals and
// reads still land in the folder that was opened. The start's sweeps of
// the program folder walk it this way, folder by folder from the top, and
// go into a folder through a link only when they open it (Through): from
// then on it is the folder opened, wherever the link is turned, and it is
// known as reached through a link, as is every folder opened below it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vm {

class OpenedFolder {
 public:
  // What a name in the folder is, the name itself looked at (a link is a
  // link, whatever it points to).
  enum class Kind { None, File, Folder, Other };
  struct Entry {
    std::string name;
    Kind kind = Kind::None;
  };

  // The folder at `path`. The path itself may lead through links (the
  // user may keep the program folder anywhere); nothing below it does.
  // With `elsewhere`, it counts as reached through a link (throughLink):
  // a folder outside the program folder's own tree.
  static std::optional<OpenedFolder> Open(const std::filesystem::path& path,
                                          bool elsewhere = false);
  // The folder `name` in this one; nothing when that is no folder of its
  // own (a link, a file, gone or unreadable).
  std::optional<OpenedFolder> Below(std::string_view name) const;
  // The same, but where `name` is a link, the folder it leads to, wherever
  // that is: a link the user made to keep a folder elsewhere. Once opened,
  // it is worked on as any other.
  std::optional<OpenedFolder> Through(std::string_view name) const;

  ~OpenedFolder();
  OpenedFolder(OpenedFolder&& other) noexcept;
  OpenedFolder& operator=(OpenedFolder&& other) noexcept;
  OpenedFolder(const OpenedFolder&) = delete;
  OpenedFolder& operator=(const OpenedFolder&) = delete;

  // The folder's path as it was reached, for the user's words.
  const std::filesystem::path& path() const { return path_; }
  // A path that leads to this opened folder itself, wherever it lies now
  // and whatever its name has become, for the calls that take a path: a
  // save that opened its folder once then does every step there, though
  // the folder be swapped for a link meanwhile. The path it was reached by
  // where the system gives no such path.
  std::filesystem::path Held() const;
  // `words` with every mention of Held() put as the folder's own path, for
  // the user.
  std::string InUsersWords(std::string words) const;
  // Whether a link the user made led to it on the way from the folder
  // first opened: it may lie anywhere, in another program folder too.
  bool throughLink() const { return throughLink_; }

  // The folder's names in their byte order, "." and ".." left out.
  std::vector<Entry> Entries() const;
  Kind KindOf(std::string_view name) const;
  // The bytes of the plain file `name` (never a link); nothing when it is
  // none or larger than `limit`.
  std::optional<std::string> Read(std::string_view name, std::uintmax_t limit) const;
  // The first `count` bytes of the plain file `name` (never a link), or all
  // of a shorter one; nothing when it is none.
  std::optional<std::string> ReadFirst(std::string_view name, std::uintmax_t count) const;
  // Renames `from` to `to`, replacing a file of that name.
  void Rename(std::string_view from, std::string_view to, std::error_code& ec) const;
  // The same, but never replacing: a file that took the name in between
  // stays.
  void RenameIfFree(std::string_view from, std::string_view to, std::error_code& ec) const;
  // The same, into the opened folder `into` (on the same disk): a set's
  // file the user made a link to a file elsewhere goes where the link leads.
  void RenameIfFree(std::string_view from, const OpenedFolder& into, std::string_view to,
                    std::error_code& ec) const;
  // Removes the file `name` (a link itself, never what it points to).
  void Remove(std::string_view name, std::error_code& ec) const;
  // Saves `bytes` as `name`: written beside it under its staging name,
  // brought to the disk, then renamed into place. `mode` as the system's
  // permissions for a new file (narrowed by the umask). With `recorded`,
  // the staged file is first named by its record (file_set_record.h), held
  // locked while the save works, so that a start knows a leftover of it for
  // the program's own; a file under the staging name or the record's name
  // is another's, and stays (ec: file_exists).
  void Save(std::string_view name, std::string_view bytes, std::error_code& ec,
            unsigned mode = 0666, bool recorded = false) const;
  // Writes `bytes` as `name`, a name no file holds, brought to the disk:
  // never over, through or under a file (ec: file_exists).
  void Create(std::string_view name, std::string_view bytes, std::error_code& ec,
              unsigned mode = 0666) const;
  // Narrows the plain file `name` (never a link) to its owner's reading and
  // writing, where this user owns it.
  void KeepToOwner(std::string_view name) const;
  // The folder itself, as the system knows it wherever it is reached from:
  // its device and its number there.
  std::string Identity() const;
  // The file `name` itself (never a link) and when it was last written, as
  // the system knows them: a file made anew under the name has another.
  // Empty where it is no file.
  std::string Stamp(std::string_view name) const;
  // Brings the folder's names to the disk, where the file system can.
  void Flush() const;

 private:
  // A start's lock on a record is taken on the file in this opened folder.
  friend class RecordLock;
  friend class FolderChangeLock;
  OpenedFolder(int fd, std::filesystem::path path, bool throughLink)
      : fd_(fd), path_(std::move(path)), throughLink_(throughLink) {}
  // The folder `name` in this one, opened with `flags` besides a folder's.
  std::optional<OpenedFolder> OpenAt(std::string_view name, int flags) const;
  int fd_ = -1;
  std::filesystem::path path_;
  bool throughLink_ = false;
};

// Calls `visit(folder)` on `top`, the program folder, and on the folders
// below it where the program writes, at the depth it writes there: every
// folder at its top (its libraries, SAVEDDTA, HISTORY), and the test
// folders one level down in SAVEDDTA; never deeper. Each is opened from its
// parent as above, or through the link the user made there to keep it on
// another disk, whatever that leads to; what lies below it is looked at by
// the same depth. Each folder is visited once, known by its identity, so a
// link back up, a loop of links or two links to one folder do no double
// work and never loop; a folder below `top` itself is visited by its own
// path, never by a link's.
void ForEachFolderBelow(const OpenedFolder& top,
                        const std::function<void(const OpenedFolder&)>& visit);

}  // namespace vm
