#pragma once
// Records and keys a test plants in a program folder as another process
// left them: written as plain files, so that no lock of this process holds
// them (a record the program writes stays locked by its writer until its
// change is over), and a key file as the program folder keeps it.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"

namespace vm::testing {

// `record` as the file `path`, whole, its writer gone.
inline bool PlantRecord(const std::filesystem::path& path, const FileSetRecord& record) {
  return WriteWholeFile(path, FileSetRecordBytes(record, path.parent_path()), true);
}

// The key of the program folder `folder`: the one its key file holds, or a
// new one written there where it has none.
inline std::string FolderKey(const std::filesystem::path& folder) {
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(folder);
  if (!opened) return {};
  if (const std::optional<std::string> key = KeptProgramFolderKey(*opened)) return *key;
  return MakeProgramFolderKey(*opened, nullptr);
}

// The numbers the system knows `folder` by (its device and number), as the
// last release wrote them into its key file and records.
inline std::string FolderNumbers(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return {};
  return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(info.st_ino));
}

}  // namespace vm::testing
