/*
 * Walks a folder tree one folder per call, using a stack of frames in place of recursion, and
 * gathers the full paths of files whose names match. Start empties the earlier results and pushes
 * a nameless frame whose one subfolder is the start folder. Each Step enters one folder, which
 * pushes a frame with that folder's listing, then pops the frames with nothing left to walk and
 * turns their matches into hits. A caller runs Step until it returns false and then lets
 * FileSeekOutcome judge the hits.
 */
#include "prefs/file_seek.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include "platform/text_case.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// A file pattern with "*" and "?" against a name, ignoring case.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // starP and starN remember the latest star and how far it reaches into the name. On a mismatch
  // the star takes one more character and matching resumes after it: for "*.qrv" against "a.b.qrv"
  // the first dot fits but "b" is not "q", so the star grows until it covers "a.b".
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars may match nothing, so "abc*" accepts "abc"; anything else left of the pattern
  // means the name was too short.
  return p == pattern.size();
}

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace

int FileSeekFilterMode(const std::string& wantedName) {
  const std::string upper = UpperCase(wantedName);
  if (upper == "IEXPLORE.EXE" || upper == "ACROBAT.EXE" || upper == "ACRORD32.EXE") return 1;
  if (upper == "VMPCNFG.QRV") return 2;
  return 0;
}

bool SkippedSystemFolder(const fs::path& folder) {
  static constexpr std::array<std::string_view, 4> kSkipped = {"/proc", "/sys", "/dev", "/run"};
  const std::string path = folder.lexically_normal().generic_string();
  for (std::string_view skipped : kSkipped) {
    // The prefix must end at a separator or at the end of the path, so "/dev" and "/dev/sda" are
    // skipped but "/devel" is not.
    if (path.compare(0, skipped.size(), skipped) == 0 &&
        (path.size() == skipped.size() || path[skipped.size()] == '/')) {
      return true;
    }
  }
  return false;
}

std::vector<SeekDrive> SeekDrives(const fs::path& home, const std::vector<fs::path>& mountPoints) {
  std::vector<SeekDrive> drives;
  auto offer = [&drives](const fs::path& root) {
    // Normalising first lets "/mnt/x/../a" be recognised as the "/mnt/a" already offered.
    const fs::path normal = root.lexically_normal();
    if (normal.empty() || SkippedSystemFolder(normal)) return;
    for (const SeekDrive& drive : drives) {
      if (drive.root == normal) return;
    }
    drives.push_back({normal.string(), normal});
  };
  offer(home);
  for (const fs::path& mount : mountPoints) offer(mount);
  return drives;
}

bool FoundFullPath(const std::string& soughtFile) {
  return !soughtFile.empty() && fs::path(soughtFile).is_absolute();
}

// wanted_ is declared before filterMode_ and so is set first; the mode must be taken from the
// member because the parameter has been moved from.
FileSeek::FileSeek(std::string wantedName)
    : wanted_(std::move(wantedName)), filterMode_(FileSeekFilterMode(wanted_)) {}

bool FileSeek::Start(const fs::path& start, std::string* error) {
  stack_.clear();
  hits_.clear();
  countLine_.clear();
  std::error_code ec;
  // Opened just to test access: Enter passes over unreadable folders silently, so an unreadable
  // start has to be reported here.
  fs::directory_iterator probe(start, ec);
  if (ec) {
    if (error) {
      *error = "The folder " + start.string() + " can not be searched: " + ec.message() + ".";
    }
    return false;
  }
  // The start folder is entered by the first step, like any other.
  stack_.push_back({fs::path(), {start}, 1, {}, false, false});
  return true;
}

// Matches of folders still on the stack are dropped with it, while the hits already listed stay.
void FileSeek::Halt() { stack_.clear(); }

bool FileSeek::Step() {
  if (stack_.empty()) return false;
  Frame& top = stack_.back();
  if (top.left > 0) {
    // Copied out, and the count lowered, before Enter pushes a frame, since growing the stack can
    // leave `top` dangling.
    const fs::path next = top.subfolders[--top.left];
    Enter(next);
  }
  // A folder without subfolders is finished in the step that entered it. If it was its parent's
  // last one, the parent is finished in the same step, and so on upwards.
  while (!stack_.empty() && stack_.back().left == 0) {
    if (!stack_.back().folder.empty()) ListFiles(stack_.back());
    stack_.pop_back();
  }
  return !stack_.empty();
}

void FileSeek::Enter(const fs::path& folder) {
  ++foldersSearched_;
  Frame frame;
  frame.folder = folder;
  std::error_code ec;
  // The system's pseudo folders are not entered from outside them.
  const bool outsideSystem = !SkippedSystemFolder(folder);
  // A folder that can not be read has nothing to offer; the walk goes on.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Has its own error code so that one unreadable entry is skipped without ending the loop,
    // which stops on `ec`.
    std::error_code statusEc;
    // Looks at a link itself and not its target, so a link counts as neither folder nor ordinary
    // file and cannot lead the walk in a circle.
    const fs::file_status status = it->symlink_status(statusEc);
    if (statusEc) continue;
    const std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, "Users Total Engine Files")) frame.holdsCurrentVersion = true;
    if (fs::is_directory(status)) {
      if (!outsideSystem || !SkippedSystemFolder(it->path())) {
        frame.subfolders.push_back(it->path());
      }
    } else if (fs::is_regular_file(status) && !Hidden(name)) {
      if (MatchesPattern("*.qrv", name)) frame.holdsQrv = true;
      if (MatchesPattern(wanted_, name)) frame.matches.push_back(name);
    }
  }
  // Directory order is unspecified; sorting makes the walk and the hit list repeatable.
  std::sort(frame.subfolders.begin(), frame.subfolders.end());
  std::sort(frame.matches.begin(), frame.matches.end());
  frame.left = frame.subfolders.size();
  stack_.push_back(std::move(frame));
}

void FileSeek::ListFiles(const Frame& frame) {
  if (frame.matches.empty()) return;
  // In mode 2 the "*.qrv" condition is met by the wanted file itself, so the current version's
  // marker alone decides.
  const bool skipped =
      (filterMode_ == 2 && frame.holdsCurrentVersion) || (filterMode_ != 1 && !frame.holdsQrv);
  if (skipped) return;
  for (const std::string& name : frame.matches) {
    hits_.push_back((frame.folder / name).string());
    countLine_ = std::to_string(hits_.size()) + " Occurances Found of " + wanted_;
  }
}

SeekEnd FileSeekOutcome(const FileSeek& seek) {
  switch (seek.Hits().size()) {
    case 0:
      return SeekEnd::NotFound;
    case 1:
      return SeekEnd::OneHit;
    default:
      return SeekEnd::ChooseAmongHits;
  }
}

std::string SeekNotFoundMessage(const std::string& driveLabel) {
  return "This file was not found on the " + driveLabel +
         " Drive.  Possible reasons include:\r\r    -  You do not own the correct version of "
         "this\r       Vehicle Program.\r\r    -  This program is on a different disk drive.";
}

std::string SeekInstruction(const std::string& wantedName) {
  return "Select Drive to Search for " + wantedName + "\rThen click on the Search Button";
}

std::string SeekChooseInstruction(const std::string& wantedName) {
  return "Double click (or single click and click on 'Use') on the occurance of " + wantedName +
         " you want to use.";
}

}  // namespace vm
