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
// A record is acted on only where it could have been written by the
// program in this program folder: one holding another folder's key (where
// this folder's key file is whole, program_folder_key.h) or naming another
// program folder, one in the program folder itself, one naming a folder, a
// link, another record, a file another record names, or nothing at hand,
// is removed and nothing it names is touched. A record without a key to
// compare (this folder's key file lost, or none in the record) is the
// program's where it has the shape of the program's sets. A set that can
// not be put right is told once and then left as it is for the user; a set
// that needed nothing but its record removed is not told.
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
  // The first file the set puts in place (or, in a set that puts none,
  // sets aside): the test it changed.
  std::filesystem::path first;
  // The first file the set moved, where it came from (a renamed test's
  // earlier name); empty for a set that moved none.
  std::filesystem::path movedFrom;
  // Stuck: why a file could not be moved, in a few words.
  std::string why;
};

struct FileSetRecovery {
  std::vector<RecoveredFileSet> sets;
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
