/*
 * Gives a program folder a lasting random key: a well-formed one in its key file is reused, else a
 * new one is drawn and saved. A failure to open, draw or save comes back as an empty string, so
 * callers must check for that.
 */
#include "platform/program_folder_key.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "platform/opened_folder.h"

namespace vm {
namespace {

constexpr std::size_t kKeyBytes = 16;

bool WellFormed(const std::string& key) {
  // Upper-case digits are refused, as NewKey writes only lower-case ones.
  return key.size() == 2 * kKeyBytes && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> NewKey() {
  std::array<unsigned char, kKeyBytes> random{};
  std::size_t got = 0;
  while (got < random.size()) {
    // May be interrupted by a signal or give fewer bytes than asked, so the loop goes on from what
    // it has.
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
    // High half first: 0x3f gives "3f", so 16 bytes make the 32 digits WellFormed asks for.
    key += kDigits[byte >> 4];
    key += kDigits[byte & 0xf];
  }
  return key;
}

}  // namespace

std::string ProgramFolderKey(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  if (!folder) return {};
  if (std::optional<std::string> kept = folder->Read(kProgramFolderKeyName, 64)) {
    while (!kept->empty() && (kept->back() == '\n' || kept->back() == '\r')) kept->pop_back();
    if (WellFormed(*kept)) return *kept;
  }
  const std::optional<std::string> key = NewKey();
  if (!key) return {};
  std::error_code ec;
  folder->Save(kProgramFolderKeyName, *key + "\n", ec);
  return ec ? std::string() : *key;
}

}  // namespace vm
