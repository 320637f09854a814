#pragma once
// The record of a set of files being replaced (file_set.h), kept beside the
// set while its files change names: what kind of change the set is, the
// key of the program folder it was written in (program_folder_key.h), the
// earlier files set aside and the files put in place, each with the
// SHA-256 digest of its bytes (sha256.h), and whether the replacement goes
// forward or is being undone. A process killed part-way
// leaves the record, and from it the next start finishes or undoes the set
// as a whole (file_set_recovery.h). A set's files all lie beside its record,
// which names them by their plain names, so that a program folder moved
// since still recovers. Its writer holds a lock on the record from before
// its first byte until it is gone (record_lock.h): a start acts only on a
// record no process holds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saving/file_set.h"

namespace vm {

struct FileSetRecord {
  enum class Direction { Forward, Back };
  Direction direction = Direction::Forward;
  FileSetKind kind = FileSetKind::Save;
  // The key of the program folder that wrote it, and the identities of
  // that folder and of the folder it was written in: held only by a record
  // of the last release (kLastReleaseRecordSuffix), which proved itself by
  // them; this release's records prove nothing by who wrote them, and
  // leave them empty.
  std::string key;
  std::string folder;
  std::string place;
  // The start has told the user it could not put the set right, and
  // leaves its files as they are from then on.
  bool told = false;
  // The earlier files set aside (by their own names), in the order they go.
  std::vector<std::filesystem::path> setAside;
  // The name each is set aside under, in the same order: a choice of
  // SetAsidePath where a user's file held the first. Empty, or an empty
  // entry, for the first choice (every one in a record of an earlier
  // release, which set each file aside under the first).
  std::vector<std::filesystem::path> setAsideAs;
  std::vector<FileMove> moves;
  // The digest of each earlier file's bytes, in the order of `setAside`,
  // and of the bytes each move carries, in the order of `moves`; an empty
  // digest where none was recorded (every one in a record of an earlier
  // release, which wrote none).
  std::vector<std::string> setAsideDigests;
  std::vector<std::string> moveDigests;
  // The set's commit marker (FileSetCommit), when it has one: the set is
  // finished only once the marker is gone; and the digest of its bytes
  // (empty where none was recorded).
  std::filesystem::path marker;
  std::string markerDigest;
};

// The ending of a set's record: "<first file of the set>,velmora-changing".
// Like the staging ending it holds a comma, which no name the program lets
// a user save under may hold.
inline constexpr std::string_view kFileSetRecordSuffix = ",velmora-changing";
// The ending the last release gave its records, proved by the folder's key
// alone. Its start looks for no other, so that a folder taken back to it
// meets none of this release's records, and changes nothing of theirs.
inline constexpr std::string_view kLastReleaseRecordSuffix = ",velmora-replacing";

// The record of the set whose first file is `first`; the `number`-th
// choice of it (ChosenName) where a user's file holds the first.
std::filesystem::path FileSetRecordPath(const std::filesystem::path& first, int number = 1);
// True for a name FileSetRecordPath gives.
bool IsFileSetRecordName(std::string_view fileName);
// True for the name of a record of the last release.
bool IsLastReleaseRecordName(std::string_view fileName);

// The record of the one file staged as `staged` (kind Stage), beside it:
// "<staged name>,velmora-replacing".
std::filesystem::path StageRecordPath(const std::filesystem::path& staged);

// Writes the record of `staged`, which is to hold `bytes`, held locked by
// this process (record_lock.h), before a byte of it is written: from then
// on a start knows the staged file for the program's own wherever it holds
// `bytes`, and leaves it while the lock is held. False, with `why` saying
// only why, in the user's words, where it could not be written (a file of
// another's under the record's name stays as it is). With `sync` the
// record is on the disk when this returns; without, the caller syncs it
// before it writes the staged file.
bool WriteStageRecord(const std::filesystem::path& staged, std::string_view bytes,
                      std::string* why, bool sync = true);
// Whether `bytes`, found under a record's name, are a record of this
// release cut off while it was being written in place (where the file
// system makes no unnamed file to write it whole first): every whole line
// of them stands where a record's line may, and the end line is not there
// yet. The program brings its record whole to the disk before it touches a
// file it names, so such a record has nothing of its own to put right.
bool CutOffWhileWritten(std::string_view bytes);
// What a record of the last release says in its head of who wrote it: the
// key, as the program made keys, and the identities of the program folder
// and of the folder it was written in, though the record after them be not
// whole (one being written at this moment, say). Nothing where the head
// holds no such lines whole.
struct RecordHead {
  std::string key;
  std::string folder;
  std::string place;
};
std::optional<RecordHead> HeadOfRecord(std::string_view bytes);
// Whether `bytes` are the start of a record whose head is not whole yet:
// every line in them as a record's head begins, up to its last identity.
// Such a record is being written at this moment, or was cut off before
// anything it names was touched: it is neither damaged nor keyless.
bool HeadBeingWritten(std::string_view bytes);
// Takes away the record of `staged`, once the staged file is gone or
// another record names it.
void RemoveStageRecord(const std::filesystem::path& staged);

// The files a set holds: a saved test's own files, told by their endings
// (".DAT" or ".CHN" its results, ".SPC" its engine specs, ".PLT" its cycle
// data, in either case) with a name before the ending. The program's saves,
// copies, renamings and deletes of tests, and the History log's runs, are
// the only sets it writes.
bool IsTestFileName(std::string_view fileName);

// The one change elsewhere a set waits for (FileSetCommit): the History
// log's index, staged beside the run's test under the configuration file's
// name until it is renamed into the program folder.
inline constexpr std::string_view kFileSetMarkerName = "VMPCNFG.QRV,velmora-staging";

// Whether `record` names only what a save of the program writes: a staged
// file's record names one file put in place from its own staged copy, and
// nothing else; a set's record puts
// one test's files in place (IsTestFileName), a save or a copy each from
// a staged name of its own (IsStagingOf), a renaming each from a file of
// the renamed test of the same ending or, onto a file the user made a
// link, from a staged name; every file it sets aside is a file of the test
// it puts in place (or, for a renaming, of the renamed test), under a
// choice of its set-aside name; its marker, if any, is a save's
// History index under a staged name of its own; a delete's record puts
// nothing in place and sets aside one test's files alone, each under a
// choice of its set-aside name; a key in it is one the program makes. Its
// staged and set-aside names are then those of the
// test's files alone. A record that names anything else was not written by
// the program, whatever key it holds.
bool NamesOnlyWhatTheProgramWrites(const FileSetRecord& record);

// Whether `record`, one of the last release, holds `key`, this folder's key
// as read whole from its key file. It proves the record this folder's only
// where it lies in this folder's own tree, reached without a link: through
// a link it may be another folder's that shares the key (a copy made under
// the last release), and that folder's program may be writing it now.
bool ProvenByKey(const FileSetRecord& record, const std::optional<std::string>& key);

// A record is never larger than this: one that is was not written by the
// program.
inline constexpr std::uintmax_t kFileSetRecordByteLimit = 64 * 1024;

// The bytes of `record`, whose files lie in `folder`.
std::string FileSetRecordBytes(const FileSetRecord& record, const std::filesystem::path& folder);
// The record of `bytes`, found in `folder`; nothing when it is not whole,
// is larger than any record the program writes, is of no kind the program
// writes, holds an empty key or folder identity, a digest that is none, or
// names anything but a plain file name (one with a folder, "..", or a NUL
// in it). The folder identity an earlier release wrote beside the key is
// read past: it proves nothing.
std::optional<FileSetRecord> ParseFileSetRecord(std::string_view bytes,
                                                const std::filesystem::path& folder);

// Writes `record` as `path`, a name no file holds: never over, through or
// under a file (one in the way is named in `error`, and `reason`, which
// holds only why). With `sync` it is on the disk when this returns. It is
// locked before its first byte and stays locked by this process until the
// change lets it go (record_lock.h). A record cut off while it is written
// is not whole, and no start acts on it.
bool CreateFileSetRecord(const std::filesystem::path& path, const FileSetRecord& record,
                         bool sync, std::string* error = nullptr,
                         std::string* reason = nullptr);
// Saves `record` over the program's own record `path`: staged, then renamed
// into place, so that a record found is whole; the staged copy, locked as
// the record is, takes over its lock. False, with `error` saying why, when
// it could not.
bool WriteFileSetRecord(const std::filesystem::path& path, const FileSetRecord& record,
                        std::string* error = nullptr);

// The words a refusal gives for `file`, a file the program did not make
// under a name it writes: "the file X is in the way (rename or move it,
// and try again)".
std::string InTheWay(const std::filesystem::path& file);
// The same of several files, all named at once: "the files A and B are in
// the way (...)".
std::string InTheWay(const std::vector<std::filesystem::path>& files);

// The name the `index`-th earlier file of `record` is set aside under.
std::filesystem::path SetAsideNameOf(const FileSetRecord& record, std::size_t index);

// The digest recorded for the `index`-th entry of `digests`; empty where
// none was.
std::string RecordedDigest(const std::vector<std::string>& digests, std::size_t index);

}  // namespace vm
