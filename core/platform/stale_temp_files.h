#pragma once
// Temporary files that an interrupted save left behind. A save writes
// "<name>.tmp" beside the file and renames it over the file; a save cut off
// by a crash or a power cut leaves the temporary file, which nothing would
// ever remove. Only one copy of the program runs on a folder, so at its
// start none of them belongs to a save in progress.
#include <filesystem>

namespace vm {

// Removes, in `folder` and the folders below it, each "<name>.tmp" a save
// left: one whose <name> has an extension of its own ("VMPCNFG.QRV.tmp",
// "00.DAT.tmp") or names a file beside it ("pref.tmp" beside "pref"). The
// cycle-data file PLOTDATA.TMP and a user's own "notes.tmp" are no such
// file. Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace vm
