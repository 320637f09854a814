/*
 * Keeps the bytes of a damaged file beside it under the first numbered name that is free.
 * KeepDamagedCopy reads the file and hands its bytes to KeepDamagedBytes, which looks for an equal
 * copy, then stages the bytes and renames the staged file to the copy's name. Both searches take
 * their names from DamagedCopyPath.
 */
#include "saving/damaged_copy.h"

#include <system_error>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;

fs::path DamagedCopyPath(const fs::path& path, int number) {
  fs::path copy = path;
  copy += ".damaged";
  if (number > 1) copy += " (" + std::to_string(number) + ")";
  return copy;
}

std::vector<fs::path> DamagedCopies(const fs::path& path) {
  std::vector<fs::path> copies;
  for (int number = 1; number <= kMaxDamagedCopies; ++number) {
    const fs::path copy = DamagedCopyPath(path, number);
    std::error_code ec;
    // The status is that of the name itself, so a link is not counted even when it leads to a
    // plain file. A gap does not end the search: with copy 1 deleted, copy 2 is still found.
    if (fs::is_regular_file(fs::symlink_status(copy, ec))) copies.push_back(copy);
  }
  return copies;
}

std::optional<DamagedCopy> KeepDamagedBytes(const fs::path& path, std::string_view bytes,
                                            std::string* error) {
  for (const fs::path& copy : DamagedCopies(path)) {
    // A copy that can not be read gives an empty optional, which equals no bytes, so it is passed
    // over.
    if (ReadFileBytes(copy) == bytes) return DamagedCopy{copy, false};
  }
  // A bare file name has an empty parent path, which names no folder to open; "." is the current
  // one.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  auto opened = OpenedFolder::Open(folder);
  if (!opened) {
    if (error) *error = "Can not open the folder " + folder.string();
    return std::nullopt;
  }
  for (int number = 1; number <= kMaxDamagedCopies; ++number) {
    const fs::path copy = DamagedCopyPath(path, number);
    if (opened->KindOf(copy.filename().string()) != OpenedFolder::Kind::None) continue;
    // Written whole under the program's own name first, so that the copy's
    // name never holds part of the bytes.
    // A user's file under the staged name makes it take the next one.
    const fs::path staged = FreeStagingPath(copy);
    if (!WriteStagedFile(staged, bytes, error)) return std::nullopt;
    std::error_code ec;
    opened->RenameIfFree(staged.filename().string(), copy.filename().string(), ec);
    if (!ec) {
      opened->Flush();
      // The record goes after the rename, so a stop before it does not leave a staged file without
      // its record.
      RemoveStageRecord(staged);
      return DamagedCopy{copy, true};
    }
    RemoveStaged(staged);
    // Taken in between: the next name.
    if (ec == std::errc::file_exists) continue;
    if (error)
      *error =
          "Can not write the file " + copy.string() + ": " + WriteFailureReason(ec.value(), folder);
    return std::nullopt;
  }
  // Reached when each of the 99 names was held already or was taken before its rename.
  if (error) {
    *error = "Every name from " + DamagedCopyPath(path).filename().string() + " to " +
             DamagedCopyPath(path, kMaxDamagedCopies).filename().string() + " is taken";
  }
  return std::nullopt;
}

std::optional<DamagedCopy> KeepDamagedCopy(const fs::path& path, std::string* error) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) {
    if (error) *error = "Can not read the file " + path.string();
    return std::nullopt;
  }
  return KeepDamagedBytes(path, *bytes, error);
}

}  // namespace vm
