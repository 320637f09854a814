#include "support/names_leading_out.h"

#include <fstream>

namespace vm::testing {
namespace fs = std::filesystem;

void PlantLinksOut(const fs::path& folder, const fs::path& outside) {
  fs::create_directories(outside);
  std::ofstream(outside / "x") << "outside";
  fs::create_directories(folder);
  fs::create_directory_symlink(outside, folder / "OUTDIR");
  fs::create_symlink(outside / "x", folder / "OUTFILE");
}

std::vector<std::string> NamesLeadingOut(const fs::path& outside) {
  return {
      // Climbing, in either separator or both.
      "..\\..\\x",
      "../x",
      "..",
      "..\\",
      "a\\..\\..\\x",
      "a/../../x",
      "a\\../..\\x",
      ".\\..\\x",
      // Dots and blanks that older disks drop from the end of a name.
      "...",
      "...\\x",
      ".. \\x",
      ". .\\x",
      "..  ",
      "a\\.. .\\..\\x",
      // Rooted, or with a drive.
      "/x",
      "\\x",
      "//x",
      "C:\\x",
      "C:x",
      "c:/x",
      "x:y",
      (outside / "x").string(),
  };
}

std::vector<std::string> NamesThroughLinks() {
  return {"OUTDIR\\x", "outdir/X", "OUTFILE", "outfile."};
}

}  // namespace vm::testing
