#pragma once
// File Seek: finds every copy of a wanted file below a start folder, one
// folder per step so the window can stay alive and be halted between steps.
// The walk is depth first; a folder's own hits come after those of all its
// subfolders, and of sibling subfolders the last listed is searched first.
// Symbolic links are not followed, and the system's pseudo folders (/proc,
// /sys, /dev, /run) are not entered from outside them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

// Which copies count, from the wanted name:
//  0  the maker's programs: only in a folder that also holds a "*.qrv" file;
//  1  the web browser or the PDF reader: every copy;
//  2  an earlier version's configuration: not in a folder that holds
//     "Users Total Engine Files" (the current version's folder).
int FileSeekFilterMode(const std::string& wantedName);

// A folder to search from, as the window lists it.
struct SeekDrive {
  std::string label;  // what the list shows
  std::filesystem::path root;
};

// The folders offered to search: the home folder first (where the
// program's old "C:" lives), then each mount point in `mountPoints` that is
// not the home folder, not a pseudo folder and not already offered.
std::vector<SeekDrive> SeekDrives(const std::filesystem::path& home,
                                  const std::vector<std::filesystem::path>& mountPoints);

// True for /proc, /sys, /dev, /run and everything below them: folders the
// walk does not go into and the drive list does not offer.
bool SkippedSystemFolder(const std::filesystem::path& folder);

// True when `soughtFile` holds a found file's full path rather than the
// bare wanted name or nothing: what callers test before using it.
bool FoundFullPath(const std::string& soughtFile);

class FileSeek {
 public:
  explicit FileSeek(std::string wantedName);

  // Starts a search from `start`: the hit list and the count line are
  // emptied. False when `start` cannot be read; `error` then says why and
  // nothing runs.
  bool Start(const std::filesystem::path& start, std::string* error = nullptr);
  // Enters the next folder and lists the files of every folder finished
  // by it. False once the walk is complete or halted.
  bool Step();
  // Stops the walk: no further folder is entered and no file listed.
  void Halt();
  bool Searching() const { return !stack_.empty(); }

  const std::string& WantedName() const { return wanted_; }
  int FilterMode() const { return filterMode_; }
  // Full paths of the accepted copies, in the order found.
  const std::vector<std::string>& Hits() const { return hits_; }
  // "<n> Occurances Found of <name>", empty until the search's first hit.
  const std::string& CountLine() const { return countLine_; }
  // Folders entered since this seek was made, over all its searches.
  std::int64_t FoldersSearched() const { return foldersSearched_; }

 private:
  // A folder entered and not yet finished, with what its one listing found.
  struct Frame {
    std::filesystem::path folder;  // empty: the search's start, not a folder
    std::vector<std::filesystem::path> subfolders;
    std::size_t left = 0;              // subfolders still to walk, taken from the back
    std::vector<std::string> matches;  // its ordinary files the wanted name matches
    bool holdsQrv = false;             // an ordinary "*.qrv" file is there
    bool holdsCurrentVersion = false;  // "Users Total Engine Files" is there
  };

  void Enter(const std::filesystem::path& folder);
  void ListFiles(const Frame& frame);

  std::string wanted_;
  int filterMode_ = 0;
  std::vector<Frame> stack_;
  std::vector<std::string> hits_;
  std::string countLine_;
  std::int64_t foldersSearched_ = 0;
};

// How a search ended and what the window does next.
enum class SeekEnd { NotFound, OneHit, ChooseAmongHits };
SeekEnd FileSeekOutcome(const FileSeek& seek);

// The message of a search that found nothing on drive `driveLabel`.
std::string SeekNotFoundMessage(const std::string& driveLabel);
// The instruction above the drive list and the one of the options frame.
std::string SeekInstruction(const std::string& wantedName);
std::string SeekChooseInstruction(const std::string& wantedName);

}  // namespace vm
