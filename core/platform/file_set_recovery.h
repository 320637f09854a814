#pragma once
// What the start does with the sets of files (file_set.h) a killed process
// left part-way, before the staging files are swept away, so that each
// comes out whole as the new set or the earlier one and no byte a user had
// is lost.
//
// Proof that this program folder's save wrote a record is this folder's
// key (program_folder_key.h), read whole from its key file, held in the
// record; nothing else is (not the folder's identity on its disk, which
// anyone can read). The program writes its records only where it keeps
// tests (SAVEDDTA, its folders, HISTORY), each naming only its test's files
// (file_set_record.h). A record with proof found there is acted on: its set
// is finished (the earlier files set aside, the staged ones put in place,
// the set-aside copies removed) or, where it was being undone or can not
// be finished, undone (the new files taken back to their staged names, the
// earlier ones put back). Each file is moved or removed only where it holds
// the bytes the record recorded for it; a file of another's under a name
// the set uses stays.
//
// A record without proof (none, a key file lost, damaged or replaced,
// another folder's key) vouches for nothing, so the start does only what
// loses nothing: a set found part-way (some of its files set aside or
// moved) is carried forward into free names, every file it displaces kept
// under a free name of its own and named to the user; it never undoes,
// never removes or writes over a file. A set none of whose files moved, one
// waiting for the History log's index, and every record elsewhere, one not
// whole, or one naming anything but its test's files, is left as it
// stands: nothing it names is touched (its staged files stay from the
// sweep, also at later starts), and the record is set aside under a free
// name and told. An earlier file of a test set aside without a record
// (left by an older version of the program) is put back, where the program
// keeps tests, under its own name where that is free.
//
// A set with proof that can not be put right is told once and then left as
// it is for the user, every file it leaves named with where its bytes are;
// a set that needed nothing but its record removed is not told. A set's
// files are only ever renamed to a free name.
//
// Every folder is opened once, from its parent, without following a link,
// and every name is looked up, renamed and removed in the folder opened: a
// folder swapped for a link in the meantime changes nothing elsewhere.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_set.h"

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
    Finished,        // the new files are in place
    Undone,          // the earlier files are back, with the bytes recorded
    CarriedForward,  // without proof: the new files are in place, the earlier ones kept
    PutBack,         // an earlier file without a record is back under its name
    Stuck,           // a file could not be moved: the set is left as found
  };
  Outcome outcome = Outcome::Finished;
  // Finished, Undone or Stuck: what the set's change was.
  FileSetKind kind = FileSetKind::Save;
  // PutBack: the file put back; otherwise the set's record.
  std::filesystem::path file;
  // The first file the set puts in place: the test it changed.
  std::filesystem::path first;
  // The first file the set moved, where it came from (a renamed test's
  // earlier name).
  std::filesystem::path movedFrom;
  // Stuck, or CarriedForward not all the way: why a file could not be
  // moved, in a few words.
  std::string why;
  // CarriedForward and Stuck: the files left for the user, and where.
  std::vector<LeftFile> left;
  // CarriedForward: the free name its record was set aside under; empty
  // where it could not be renamed.
  std::filesystem::path recordKeptAs;
};

// A file under a record's name the start leaves as it stands: one no save
// of the program wrote, or one without proof whose set it could not carry
// forward.
struct StrayRecord {
  std::filesystem::path found;   // where it lay, under its record name
  std::filesystem::path keptAs;  // its free name; empty where it could not be renamed
  std::string why;               // why it could not be, in a few words
  // The files of a set of the program's form it names that lie part-way,
  // and where.
  std::vector<LeftFile> left;
};

struct FileSetRecovery {
  std::vector<RecoveredFileSet> sets;
  std::vector<StrayRecord> strays;
  // The staging files a set left as it is still needs: the sweep must
  // leave them.
  std::vector<std::filesystem::path> keep;
  // Why the program folder's key could not be made, where the user has
  // not been told so before; empty otherwise.
  std::string untoldKeyProblem;
};

// Puts right every set left part-way in the folders below `folder`, the
// program folder, as above, then makes the folder's key where its key file
// was not whole. Only one copy of the program works on a folder, so none of
// them belongs to a set still being replaced.
FileSetRecovery RecoverFileSets(const std::filesystem::path& folder);

}  // namespace vm
