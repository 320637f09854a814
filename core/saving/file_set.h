#pragma once
// Replacing several files as one set: files written beside their final
// names take their places together, or none does and the earlier files stay
// as they were; files given new names move together, or none moves. A saved
// test is three files that belong together. While the files change names a
// record of the set lies beside them (file_set_record.h), so that where the
// process is killed part-way, the next start finishes the set or puts the
// earlier files back (file_set_recovery.h).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vm {

// One file of a set: `staged` (written beside it) takes the place of
// `final`; an empty `staged` removes `final` from the set.
struct FileReplacement {
  std::filesystem::path staged;
  std::filesystem::path final;
};

// How files are moved, and removed once the set is in place; the default
// renames and removes them. Tests give one that fails, or kills its
// process, at a chosen step.
class FileMover {
 public:
  virtual ~FileMover() = default;
  virtual void Move(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::error_code& ec) = 0;
  virtual void Remove(const std::filesystem::path& path, std::error_code& ec);
  // Called between the steps of a change that are no move nor removal (a
  // look at a folder, the change a set waits for): tests act there too.
  virtual void Between() {}
};

// What a set's change is, for the start that finds it left part-way by a
// killed process: it tells the user in its own sentence for each kind,
// naming the set's files and folder as it finds them then.
enum class FileSetKind {
  Save,    // a test saved over its earlier files
  Copy,    // a test copied into the set's folder
  Rename,  // a test given a new name in its folder
  Stage,   // one file written beside its name (text_file.h), before it takes it
  Delete,  // a test's files removed from its folder: set aside, then removed
};

// A change elsewhere that belongs with the set: the set counts as made only
// once it is. Until then `marker`, a file written beside the set's files,
// lies there; `make` takes the marker away as it makes the change, in one
// rename (a staged file renamed into its place in another folder). A start
// that finds the set cut off finishes it where the marker is gone and undoes
// it where the marker is still there. `make` is called once the set's new
// files are in place; where it fails it takes the marker away all the same
// (the set then stands, the change not made) and says why.
// With `holds`, it is asked first, once the new files are in place: where
// the change may no longer be made (the place it was meant for is gone
// meanwhile), it says why, and the set is undone as on a failed move. With
// `unmake` as well, it is asked again once the change is made: where the
// place went while it was made, `unmake` takes the change back and the set
// is undone the same way.
struct FileSetCommit {
  std::filesystem::path marker;
  std::function<bool(std::string* why)> make;
  std::function<bool(std::string* why)> holds;
  std::function<void()> unmake;
};

// The ending an earlier file is set aside under while its set is replaced.
// Like the staging ending it holds a comma, so that a user's own file
// beside it is seldom in its way; one that is stays, the earlier file going
// under the next free choice of the name (ChosenName), which the set's
// record names, and the start removes a set-aside copy only where it holds
// the bytes recorded. The start-up sweep leaves it: after a killed save it may
// hold the only copy of the earlier file, which the start puts back.
inline constexpr std::string_view kSetAsideSuffix = ",velmora-previous";

// The first name an earlier file is set aside under: "<name>,velmora-previous".
std::filesystem::path SetAsidePath(const std::filesystem::path& final);

// Writes the set's record, sets every earlier final file aside, puts the
// staged files in place, then removes the files set aside and the record.
// On a failure at any point the files already put in place are removed, the
// earlier ones are put back, the staged files are removed and the result
// is false. `error` says what failed; in the rare case that an earlier file
// could not be put back, and is kept under its SetAsidePath name,
// `restored` is false, for the caller to tell the user where to look (the
// record then stays, for the next start to try again). `kind` goes into
// the record, with the digest of the bytes of every file it sets aside or puts in
// place; written under a name no file holds before any file is set aside,
// it takes over from the records the staged files were written under
// (WriteStagedFile), and an undo removes the staged files while it still
// names them. A file of another's under the name an earlier file would be
// set aside under, or under the record's name, stays: the set takes the
// next free choice of that name (ChosenName), and the record names the
// names taken. Only where every choice is taken is the set not begun.
// `commit` as for MoveFileSet.
bool ReplaceFileSet(const std::vector<FileReplacement>& set, std::string* error = nullptr,
                    bool* restored = nullptr, FileMover* mover = nullptr,
                    FileSetKind kind = FileSetKind::Save, const FileSetCommit* commit = nullptr,
                    bool* committed = nullptr, std::string* commitError = nullptr);

// Where a set writes its file `final`: where the link is, that the user
// made `final`, leads (linked_file.h); else `final` itself. A set's file is
// staged beside it (FreeStagingPath), and the set's record, beside `final`,
// names it by `final`'s name.
std::filesystem::path SetWritesAt(const std::filesystem::path& final);

// Whether every name a ReplaceFileSet of `set` uses, from the staging of
// its files on, is free of files the program did not make: each staged
// name (`staged` as it will be written, a choice FreeStagingPath gave)
// and its record's, and some choice of the name each earlier final file
// is set aside under and of the set's record with its staged copy. A
// save checks them all before it stages its first file, so that a save
// refused for a file in its way leaves the folder as it found it. A
// leftover of the program's own under a staged name is none in the way
// (WriteStagedFile takes it away once no process holds it).
// Nothing is changed. False, with `error` naming the first file that would
// have been written and every file in the way, all at once, and `reason`
// only why (InTheWay), where one is taken.
bool FileSetNamesFree(const std::vector<FileReplacement>& set, std::string* error = nullptr,
                      std::string* reason = nullptr);

// One file of a set moved to a new name.
struct FileMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

// Writes the set's record, sets every file of `displaced` aside, moves each
// file of `moves` to its new name, then removes the files set aside and the
// record. Every existing `to` must be among `displaced`. On a failure at
// any point the files already moved go back to their old names, the
// displaced ones are put back, and the result is false; `error`,
// `restored` and `kind` as for ReplaceFileSet.
// With `commit`, its change is made once the files are in place; whether it
// was is `committed`, and why not `commitError`.
bool MoveFileSet(const std::vector<FileMove>& moves,
                 const std::vector<std::filesystem::path>& displaced, std::string* error = nullptr,
                 bool* restored = nullptr, FileMover* mover = nullptr,
                 FileSetKind kind = FileSetKind::Save, const FileSetCommit* commit = nullptr,
                 bool* committed = nullptr, std::string* commitError = nullptr);

}  // namespace vm
