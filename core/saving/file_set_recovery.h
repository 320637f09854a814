#pragma once
// What the start does with the records (file_set_record.h) a killed process
// left, before the staged files are swept away (staging_leftovers.h).
//
// The rule: no proof, no action. The program writes its record, holding
// this folder's key and the digest of every file it will stage, set aside
// or put in place, before it stages or sets aside any file; so every file
// it leaves under a staged or set-aside name is named by a record with
// proof. A record with proof found where the program writes such records
// is acted on: its set is finished, or undone where it was being undone or
// can not be finished, each file moved or removed only where it holds the
// bytes recorded (a file of another's under a name the set uses stays).
// Any other record changes nothing, and is never renamed: one that
// another program folder's save wrote where it lies (its key and identity
// are not this folder's) is that folder's, whose own start puts it right
// and which may be saving at this moment: left as it is, untold. One being
// written at this moment (its key and identities not whole yet) is left
// untold as well. Any other (no key, a damaged one, this folder's key lost
// or renewed since, a copy of a record, one naming anything but what the
// program writes) is told once, with which files it names and where each
// lies, test by test; the program folder remembers it (kToldNames).
//
// A set with proof that can not be put right is told once and then left as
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
#include "saving/program_folder_key.h"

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

// A test a record without proof names, as the start found it and left it:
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

// Where the start remembers the records without proof it told of, so that
// it tells each once: the first name, or the second where the first can
// not be written (made immutable, or a folder of that name).
inline constexpr const char* kToldNames[] = {"velmora.told", "velmora.told (2)"};

struct FileSetRecovery {
  std::vector<RecoveredFileSet> sets;
  std::vector<StrayRecord> strays;
  // The staged files of a set left as it is: the sweep leaves them.
  std::vector<std::filesystem::path> keep;
};

// Puts right every set with proof left part-way in the folders below
// `folder`, the program folder, and tells of every record without, as
// above, then makes the folder's key where it has none of its own. Only one copy of the program works on a folder, so none of
// them belongs to a set still being replaced.
FileSetRecovery RecoverFileSets(const std::filesystem::path& folder);

}  // namespace vm
