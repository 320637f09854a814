/*
 * Draws a random key from the system, stores it as a line of hexadecimal text, and reads such a
 * line back in lower case. Reading and making open the same name in the given folder, and both
 * stop early according to what kind of thing lies there. Reading answers nothing for a missing or
 * malformed key alike, while making returns an empty string on failure and fills in the reason if
 * the caller passed a place for it.
 */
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
#include "saving/start_file.h"

namespace vm {
namespace {

constexpr std::size_t kKeyBytes = 16;

std::optional<std::string> NewKey() {
  std::array<unsigned char, kKeyBytes> random{};
  std::size_t got = 0;
  // getrandom may be interrupted by a signal or give fewer bytes than asked, so the loop resumes
  // at `got`; stopping early would leave zero bytes in the key.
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
    // High half first, and a leading zero is kept: byte 0x0a gives "0a", so 16 bytes always make
    // the 32 digits WellFormedKey asks for.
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
std::string SaveFailure(const StartFile& file, const std::error_code& ec) {
  if (file.Kind() == OpenedFolder::Kind::Folder) return "there is a folder of that name";
  return WriteFailureReason(ec.value(), file.path().parent_path());
}

// The key a key file's bytes hold: its first line, with or without the
// folder's numbers the last release wrote on the second.
std::optional<std::string> ParseKeyFile(std::string bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  const std::size_t end = bytes.find('\n');
  std::string key = bytes.substr(0, end);
  if (!key.empty() && key.back() == '\r') key.pop_back();
  const std::string rest = end == std::string::npos ? std::string() : bytes.substr(end + 1);
  // One further line is allowed and its content is not checked: "K\nN\n" has lost its last newline
  // and leaves "N", while "K\nN\nX" leaves "N\nX" and is refused.
  if (!WellFormedKey(key) || rest.find('\n') != std::string::npos) return std::nullopt;
  return Lower(key);
}

}  // namespace

bool WellFormedKey(const std::string& key) {
  return key.size() == 2 * kKeyBytes && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

// The form is not checked here, so two empty strings also count as the same key.
bool SameKey(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder) {
  const StartFile file(folder, kProgramFolderKeyName);
  if (file.Kind() != OpenedFolder::Kind::File) return std::nullopt;
  const std::optional<std::string> bytes = file.Read(256);
  return bytes ? ParseKeyFile(*bytes) : std::nullopt;
}

std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why) {
  const StartFile file(folder, kProgramFolderKeyName);
  // A link the user made, wherever it leads, and a file that is there, stay
  // as they are.
  if (file.linked() || file.Kind() != OpenedFolder::Kind::None) {
    if (why)
      *why = file.linked() ? "it is a link to " + file.path().string()
                           : std::string("a file of that name is there");
    return {};
  }
  const std::optional<std::string> key = NewKey();
  if (!key) {
    if (why) *why = "the system gives no random numbers";
    return {};
  }
  std::error_code ec;
  file.Create(*key + "\n", ec, 0600);
  if (ec) {
    if (why) *why = SaveFailure(file, ec);
    return {};
  }
  file.KeepToOwner();
  return *key;
}

}  // namespace vm
