#pragma once
// What the start does with the records (file_set_record.h) a killed process
// left, before the staged files are swept away (staging_leftovers.h).
//
// The rule: a change is put right only once its writer is gone. The
// program writes its record, holding the digest of every file it will
// stage, set aside or put in place, before it stages or sets aside any
// file, and holds a lock on it until it is gone (record_lock.h). A record
// no process holds, found where the program writes such records, in this
// folder's tree or through a link, is acted on by whichever start finds it:
// its set is finished, or undone where it was being undone or can not be
// finished, each file moved or removed only where it holds the bytes
// recorded (a file of another's under a name the set uses stays), exactly
// as its writer's own start would. A record still locked is a change at
// work: never touched, never told. Where the file system refuses locks,
// only a record in this folder's own tree, reached without a link, is
// acted on, and the rest told. A record that fails a check (damaged, one
// naming anything but what the program writes, without its digests, or
// with files it does not account for) changes nothing and is never
// renamed: it is told once, with which files it names and where each
// lies, test by test; the program folder remembers it (kToldNames).
//
// A record of the last release (kLastReleaseRecordSuffix) proves itself by
// this folder's key alone, and only in this folder's own tree reached
// without a link; through a link it is left untold, and so is one holding
// another folder's key.
//
// A set that can not be put right is told once and then left as
// it is for the user, every file it leaves named with where its bytes are;
// a set that needed nothing but its record removed is not told. A set's
// files are only ever renamed to a free name.
//
// The start looks only where the program writes, as deep as it writes
// there, opening each folder once from its parent or through a link the
// user made to keep it elsewhere (ForEachFolderBelow), and the same rules
// hold in it wherever it lies: a record names files of the folder it lies
// in alone, reached by the path it was reached by. Every name is looked
// up, renamed and removed in the folder opened: a folder swapped for a
// link once it is open changes nothing elsewhere.
#include <filesystem>
#include <string>
#include <vector>

#include "saving/file_set.h"

namespace vm {

// A file of a set the start leaves for the user: the bytes the set had
// under `name` (the earlier file, or the new one) lie in `at`.
struct LeftFile {
  std::filesystem::path name;
  bool earlier = true;
  std::filesystem::path at;
};

struct RecoveredFileSet {
  enum class Outcome {
    Finished,  // the new files are in place
    Undone,    // the earlier files are back, with the bytes recorded
    Stuck,     // a file could not be moved: the set is left as found
  };
  Outcome outcome = Outcome::Finished;
  // What the set's change was.
  FileSetKind kind = FileSetKind::Save;
  // The set's record.
  std::filesystem::path file;
  // The first file the set puts in place: the test it changed.
  std::filesystem::path first;
  // The first file the set moved, where it came from (a renamed test's
  // earlier name).
  std::filesystem::path movedFrom;
  // Whether the set replaced earlier files (a test saved before).
  bool replaced = false;
  // Stuck: why a file could not be moved, in a few words.
  std::string why;
  // Stuck: the files left for the user, and where.
  std::vector<LeftFile> left;
};

// A test a record not acted on names, as the start found it and left it:
// whether it stands as before the change, as changed, or part of each, and
// where each of its files' bytes lie. The record proves nothing, so this is
// only told: the digests it holds say which name holds which bytes.
struct StrayTest {
  enum class State {
    AsBefore,  // every file as before the change
    Changed,   // every file as the change leaves it (an earlier one gone, say)
    Mixed,     // some of each, or a file under none of its names
  };
  // The test's name: its files' name without their ending.
  std::string name;
  State state = State::Mixed;
  // Each file of the test, earlier or new, and the name its bytes lie
  // under (`at` empty: under none of the names the change gives it).
  std::vector<LeftFile> pieces;
};

// A record the start did not act on, left as it is and told.
struct StrayRecord {
  std::filesystem::path found;  // where it lies, under its record name
  bool read = false;            // false: not a whole record, naming nothing
  // The change it records.
  FileSetKind kind = FileSetKind::Save;
  // The files it names that lie in its folder as they were, and those that
  // are not there.
  std::vector<std::filesystem::path> there;
  std::vector<std::filesystem::path> gone;
  // Files it names that the start itself keeps (the folder's key, other
  // records): they may not lie as they were.
  std::vector<std::filesystem::path> own;
  // The tests of a save, copy or renaming it records, each with where its
  // files lie; the test renamed away from comes after the one renamed to.
  // A file saved alone (kind Stage) is one such test of one file. Only of a
  // record in the program's own form with every digest.
  std::vector<StrayTest> tests;
  // The History index a run's save stages beside it, where it lies still.
  std::filesystem::path marker;
};

// Where the start remembers the records not acted on it told of, so that
// it tells each once: the first name, or the second where the first can
// not be written (made immutable, or a folder of that name).
inline constexpr const char* kToldNames[] = {"velmora.told", "velmora.told (2)"};

struct FileSetRecovery {
  std::vector<RecoveredFileSet> sets;
  std::vector<StrayRecord> strays;
  // The staged files of a set left as it is: the sweep leaves them.
  std::vector<std::filesystem::path> keep;
  // Where the file that remembers what was told is a link the user made
  // that leads nowhere now: the words saying so, and where it went instead.
  std::string toldFileNowhere;
};

// Puts right every set left part-way whose writer is gone in the folders
// below `folder`, the program folder, and tells of every record that fails
// a check, as above. The key file is only read.
FileSetRecovery RecoverFileSets(const std::filesystem::path& folder);

}  // namespace vm
