/*
 * Turns names written with either slash and in any case into paths on a case-sensitive disk, by
 * walking them one part at a time and matching each against the real entries of the folder reached
 * so far. EntryKey decides when two names mean one entry, and NewEntryName spells those not there
 * yet. Names from outside go through ResolveInside, which checks the text alone before the same
 * walk.
 */
#include "platform/program_folder.h"
#include "platform/text_case.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string StripTrailingDot(std::string_view s) {
  std::string out(s);
  // "." and ".." keep their dots, being steps and not names. Only one dot goes: "A.." becomes
  // "A.".
  if (out.size() > 1 && out.back() == '.' && out != "..") out.pop_back();
  return out;
}

// Folders of the program whose one spelling on disk is upper case.
constexpr std::array<std::string_view, 12> kUpperFolders = {
    "HELP", "COMBO", "CALC", "TEXT", "OLDTEXT", "ANALYS", "CENTMAP", "CAMFILES",
    "PLOTDATA", "ENGDAT", "SAVEDDTA", "HISTORY"};

bool IsUpperFolder(std::string_view name) {
  std::string up = UpperCase(name);
  return std::find(kUpperFolders.begin(), kUpperFolders.end(), up) != kUpperFolders.end();
}

// Finds `name` in `dir` whatever its case; empty when there is none.
std::string FindEntry(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  // The exact spelling goes first: it spares listing the folder, and it wins where two entries
  // differ only in case.
  if (fs::exists(dir / std::string(name), ec)) return std::string(name);
  std::string want = EntryKey(name);
  // A folder that can not be listed sets ec and ends the loop, so it counts as having no such
  // entry.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EntryKey(entry) == want) return entry;
  }
  return {};
}

}  // namespace

std::string EntryKey(std::string_view name) { return UpperCase(StripTrailingDot(name)); }

std::string NewEntryName(const std::string& name) {
  return IsUpperFolder(name) ? UpperCase(name) : name;
}

fs::path DefaultProgramFolder() {
  fs::path folder;
  // A variable that is set but empty counts as unset.
  if (const char* home = std::getenv("VELMORA_HOME"); home && *home) {
    folder = home;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    folder = fs::path(xdg) / "velmora";
  } else {
    const char* home = std::getenv("HOME");
    folder = fs::path(home && *home ? home : ".") / ".local" / "share" / "velmora";
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  return ec ? folder : absolute;
}

fs::path ResolvePath(std::string_view path, const fs::path& base) {
  std::string unified(path);
  std::replace(unified.begin(), unified.end(), '\\', '/');
  fs::path current = base;
  std::size_t pos = 0;
  if (!unified.empty() && unified[0] == '/') {
    current = "/";
    pos = 1;
  }
  bool existing = true;
  while (pos <= unified.size()) {
    std::size_t slash = unified.find('/', pos);
    if (slash == std::string::npos) slash = unified.size();
    std::string name = unified.substr(pos, slash - pos);
    // After the last part this passes the end and stops the loop. Doubled or trailing slashes give
    // empty parts, which are skipped.
    pos = slash + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current = current.parent_path();
      continue;
    }
    // After the first name not found, the disk is no longer asked: with no such folder yet,
    // "text\a.txt" gives "TEXT/a.txt".
    std::string found = existing ? FindEntry(current, name) : std::string{};
    if (found.empty()) {
      existing = false;
      found = NewEntryName(name);
    }
    current /= found;
  }
  return current;
}

namespace {

// A part of a name that older disks read as a step up or as nothing: dots
// and blanks alone, as those disks drop them from the end of a name.
bool ClimbingPart(std::string_view part) {
  // An empty part would match too, so the caller leaves it out first.
  return part != "." && part.find_first_not_of(". ") == std::string_view::npos;
}

// False for a name that leads out of whatever folder it is put under
// before any disk is asked.
bool StaysBelowAsWritten(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  // The length is given because the zero byte would otherwise end the set after ':'.
  if (name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return false;
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t end = name.find_first_of("/\\", pos);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(pos, end - pos);
    if (!part.empty() && ClimbingPart(part)) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

std::optional<fs::path> ResolveInside(std::string_view name, const fs::path& folder) {
  if (!StaysBelowAsWritten(name)) return std::nullopt;
  return ResolvePath(name, folder);
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Asked afresh because create_directories also returns false for a folder that already exists.
  return fs::is_directory(folder, ec);
}

fs::path FindShippedData(const fs::path& exeDir) {
  std::error_code ec;
  fs::path candidate = exeDir / ".." / "share" / "velmora";
  if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  return {};
}

}  // namespace vm
