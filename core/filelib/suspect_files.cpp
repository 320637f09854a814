#include "filelib/suspect_files.h"

#include <algorithm>
#include <system_error>

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// One name for one file, however it was reached.
std::string Key(const fs::path& path) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(path, ec);
  return (ec ? path.lexically_normal() : canonical).string();
}

}  // namespace

void RememberSuspectFile(ShellState& shell, const fs::path& path) {
  const std::string key = Key(path);
  if (std::find(shell.SuspectFiles.begin(), shell.SuspectFiles.end(), key) ==
      shell.SuspectFiles.end())
    shell.SuspectFiles.push_back(key);
}

bool KeepSuspectBytes(ShellState& shell, const fs::path& path, std::string& error) {
  const auto at = std::find(shell.SuspectFiles.begin(), shell.SuspectFiles.end(), Key(path));
  if (at == shell.SuspectFiles.end()) return true;
  std::error_code ec;
  // A file that is gone has no bytes left to keep.
  if (fs::exists(path, ec) && !KeepDamagedCopy(path, &error)) return false;
  shell.SuspectFiles.erase(at);
  return true;
}

}  // namespace vm
