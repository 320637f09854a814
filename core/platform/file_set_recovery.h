#pragma once
// What the start does with the sets of files (file_set.h) a killed process
// left part-way, before the staging files are swept away: each set with a
// record is finished (its staged files put in place, the earlier files set
// aside removed) or, where it was being undone, undone (the earlier files
// put back, the new ones taken away again), so that each comes out whole as
// the new set or the earlier one. An earlier file set aside without a
// record (left by an older version of the program) is put back where its
// own name is free. Only files with the program's endings are removed.
//
// A record is acted on only where a save of this program could have
// written it in this program folder. One that names anything but its test's
// files (file_set_record.h: a test's own files by their endings, and the
// staged and set-aside names of exactly those, beside it), one not whole,
// or one in the program folder itself, was written by no save of the
// program, whatever key it holds: nothing it names is touched, and it is
// set aside under a free name, never over a file, and told. One holding
// neither this folder's key nor its identity, but another's, was written
// by the program in another folder (brought in a test folder someone
// shared, or copied from another program folder): it is removed and
// nothing it names is touched. So is one whose files another record names,
// or whose files are no longer plain files (a folder, a link) or all gone.
// A set that can not be put right is told once and then left as it is for
// the user; a set that needed nothing but its record removed is not told.
// A set's files are only ever renamed to a free name: a file found under
// the name one goes to stays, and the set is told as not put right.
//
// Every folder is opened once, from its parent, without following a link,
// and every name is looked up, renamed and removed in the folder opened: a
// folder swapped for a link in the meantime changes nothing elsewhere.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_set.h"

namespace vm {

struct RecoveredFileSet {
  enum class Outcome {
    Finished,  // the new files are in place
    Undone,    // the earlier files are back
    PutBack,   // an earlier file without a record is back under its name
    Stuck,     // a file could not be moved: the set is left as found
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
  // Stuck: why a file could not be moved, in a few words.
  std::string why;
};

// A file under a record's name that no save of the program wrote.
struct StrayRecord {
  std::filesystem::path found;   // where it lay, under its record name
  std::filesystem::path keptAs;  // its free name; empty where it could not be renamed
  std::string why;               // why it could not be, in a few words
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

// Finishes or undoes every set left part-way in the folders below `folder`,
// the program folder, then makes the folder's key where its key file was
// not whole. Only one copy of the program works on a folder, so none of
// them belongs to a set still being replaced.
FileSetRecovery RecoverFileSets(const std::filesystem::path& folder);

}  // namespace vm
