#include "saving/program_folder_key.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <optional>

#include "platform/text_file.h"
#include "saving/opened_folder.h"
#include "saving/save_file.h"

namespace vm {
namespace {

constexpr std::size_t kKeyBytes = 16;

std::optional<std::string> NewKey() {
  std::array<unsigned char, kKeyBytes> random{};
  std::size_t got = 0;
  while (got < random.size()) {
    const ssize_t n = ::getrandom(random.data() + got, random.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key;
  for (unsigned char byte : random) {
    key += kDigits[byte >> 4];
    key += kDigits[byte & 0xf];
  }
  return key;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Why the key file can not be saved, in the user's words.
std::string SaveFailure(const OpenedFolder& folder, const std::error_code& ec) {
  if (folder.KindOf(kProgramFolderKeyName) == OpenedFolder::Kind::Folder)
    return "there is a folder of that name";
  return WriteFailureReason(ec.value(), folder.path());
}

}  // namespace

bool WellFormedKey(const std::string& key) {
  return key.size() == 2 * kKeyBytes && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

bool SameKey(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder) {
  std::optional<std::string> kept = folder.Read(kProgramFolderKeyName, 64);
  if (!kept) return std::nullopt;
  while (!kept->empty() && (kept->back() == '\n' || kept->back() == '\r')) kept->pop_back();
  if (!WellFormedKey(*kept)) return std::nullopt;
  // A key file made before it was kept to its owner, or opened up since.
  folder.KeepToOwner(kProgramFolderKeyName);
  return Lower(*kept);
}

std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why) {
  const std::optional<std::string> key = NewKey();
  if (!key) {
    if (why) *why = "the system gives no random numbers";
    return {};
  }
  // A missing key file is made in place, with no staged file to leave
  // behind; a damaged one is replaced as any file is saved.
  std::error_code ec;
  if (folder.KindOf(kProgramFolderKeyName) == OpenedFolder::Kind::None) {
    folder.Create(kProgramFolderKeyName, *key + "\n", ec, 0600);
  } else {
    folder.Save(kProgramFolderKeyName, *key + "\n", ec, 0600);
  }
  if (ec) {
    if (why) *why = SaveFailure(folder, ec);
    return {};
  }
  folder.KeepToOwner(kProgramFolderKeyName);
  return *key;
}

std::string ProgramFolderKey(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  if (!folder) return {};
  if (std::optional<std::string> kept = KeptProgramFolderKey(*folder)) return *kept;
  return MakeProgramFolderKey(*folder, nullptr);
}

bool KeyProblemUntold(const OpenedFolder& folder, const std::string& why) {
  std::error_code ec;
  if (why.empty()) {
    folder.Remove(kNoKeyNoteName, ec);
    return false;
  }
  if (folder.Read(kNoKeyNoteName, 4096) == why + "\n") return false;
  folder.Save(kNoKeyNoteName, why + "\n", ec);
  return true;
}

std::string ProgramFolderIdentity(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  return folder ? folder->Identity() : std::string();
}

}  // namespace vm
