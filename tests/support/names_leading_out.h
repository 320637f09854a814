#pragma once
// Names a file could hold that are built to lead out of the folder a reader
// puts them under: climbing in either separator or both, rooted, with a
// drive, with the trailing dots and blanks that older disks drop (so that
// "... " was read as ".."), and through links planted in that folder. Every
// reader that resolves a name read from a file is run over all of them.
#include <filesystem>
#include <string>
#include <vector>

namespace vm::testing {

// Makes `outside` hold a file "x" and plants in `folder` a folder link
// "OUTDIR" to `outside` and a file link "OUTFILE" to its "x".
void PlantLinksOut(const std::filesystem::path& folder, const std::filesystem::path& outside);

// The names; `outside` gives the absolute ones. The link names lead out
// only where PlantLinksOut has been run for the reader's folder.
std::vector<std::string> NamesLeadingOut(const std::filesystem::path& outside);

}  // namespace vm::testing
