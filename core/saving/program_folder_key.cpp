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
std::string SaveFailure(const StartFile& file, const std::error_code& ec) {
  if (file.Kind() == OpenedFolder::Kind::Folder) return "there is a folder of that name";
  return WriteFailureReason(ec.value(), file.path().parent_path());
}

// The key file's bytes: the key, and the identity of the folder it binds.
std::string KeyFileBytes(const std::string& key, const std::string& identity) {
  return key + "\n" + identity + "\n";
}

// The key and the identity a key file's bytes hold; an identity empty in
// one of an earlier release, which held the key alone.
struct KeyLines {
  std::string key;
  std::string identity;
};
std::optional<KeyLines> ParseKeyFile(std::string bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  KeyLines lines;
  const std::size_t end = bytes.find('\n');
  lines.key = bytes.substr(0, end);
  if (!lines.key.empty() && lines.key.back() == '\r') lines.key.pop_back();
  if (end != std::string::npos) lines.identity = bytes.substr(end + 1);
  if (!WellFormedKey(lines.key) || lines.identity.find('\n') != std::string::npos)
    return std::nullopt;
  return lines;
}

}  // namespace

bool WellFormedKey(const std::string& key) {
  return key.size() == 2 * kKeyBytes && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

bool SameKey(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

KeyFile ReadProgramFolderKey(const OpenedFolder& folder) {
  const StartFile file(folder, kProgramFolderKeyName);
  KeyFile found;
  if (file.Kind() == OpenedFolder::Kind::None) return found;
  found.state = KeyFileState::Damaged;
  const std::optional<std::string> bytes = file.Read(256);
  const std::optional<KeyLines> lines = bytes ? ParseKeyFile(*bytes) : std::nullopt;
  if (!lines) return found;
  const std::string identity = folder.Identity();
  if (lines->identity.empty()) {
    // Made before keys were bound: it is bound to the folder it lies in.
    // One a link leads to may be another folder's, and binds nothing.
    if (file.linked()) {
      found.state = KeyFileState::Elsewhere;
      return found;
    }
    std::error_code ec;
    file.Save(KeyFileBytes(Lower(lines->key), identity), ec, 0600);
  } else if (lines->identity != identity || identity.empty()) {
    found.state = KeyFileState::Elsewhere;
    return found;
  }
  // A key file made before it was kept to its owner, or opened up since.
  file.KeepToOwner();
  found.state = KeyFileState::Own;
  found.key = Lower(lines->key);
  return found;
}

std::optional<std::string> KeptProgramFolderKey(const OpenedFolder& folder) {
  return ReadProgramFolderKey(folder).key;
}

std::string MakeProgramFolderKey(const OpenedFolder& folder, std::string* why) {
  const StartFile file(folder, kProgramFolderKeyName);
  // A link the user made leads to a file: another folder's key file, whose
  // key writing through it would take away, or a file of the user's. The
  // program writes through it only where it leads to no file yet.
  if (file.linked() && file.Kind() != OpenedFolder::Kind::None) {
    const std::optional<std::string> bytes = file.Read(256);
    const bool key = bytes && ParseKeyFile(*bytes);
    if (why)
      *why = key ? "it is a link to the key file of another program folder, " +
                       file.path().string()
                 : "it is a link to " + file.path().string() +
                       ", which holds no key of Velmora Pro's";
    return {};
  }
  const std::optional<std::string> key = NewKey();
  const std::string identity = folder.Identity();
  if (!key || identity.empty()) {
    if (why) *why = key ? "the folder can not be looked at" : "the system gives no random numbers";
    return {};
  }
  // A missing key file is made in place, with no staged file to leave
  // behind; any other is replaced as any file is saved.
  std::error_code ec;
  if (file.Kind() == OpenedFolder::Kind::None) {
    file.Create(KeyFileBytes(*key, identity), ec, 0600);
  } else {
    file.Save(KeyFileBytes(*key, identity), ec, 0600);
  }
  if (ec) {
    if (why) *why = SaveFailure(file, ec);
    return {};
  }
  file.KeepToOwner();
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
  const StartFile note(folder, kNoKeyNoteName);
  std::error_code ec;
  if (why.empty()) {
    if (note.Kind() != OpenedFolder::Kind::None) note.Remove(ec);
    return false;
  }
  if (note.Read(4096) == why + "\n") return false;
  note.Save(why + "\n", ec);
  return true;
}

std::string ProgramFolderIdentity(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  return folder ? folder->Identity() : std::string();
}

}  // namespace vm
