#pragma once
// Names a file could hold that are built to lead out of the folder a reader
// puts them under: climbing in either separator or both, rooted, with a
// drive, with the trailing dots and blanks that older disks drop (so that
// "... " was read as ".."). Every reader that resolves a name read from a
// file is run over all of them. Links the user planted in that folder are
// no such name: the user keeps files elsewhere through them, and every
// reader follows them (NamesThroughLinks).
#include <filesystem>
#include <string>
#include <vector>

namespace vm::testing {

// Makes `outside` hold a file "x" and plants in `folder` a folder link
// "OUTDIR" to `outside` and a file link "OUTFILE" to its "x".
void PlantLinksOut(const std::filesystem::path& folder, const std::filesystem::path& outside);

// The names; `outside` gives the absolute ones.
std::vector<std::string> NamesLeadingOut(const std::filesystem::path& outside);
// Plain names that reach `outside`'s "x" through the links PlantLinksOut
// makes, in any case: each reader reads "x" through them.
std::vector<std::string> NamesThroughLinks();

}  // namespace vm::testing
