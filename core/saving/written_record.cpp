/*
 * Turns the record into lines of text and back, accepting on the way in only the layout it writes
 * on the way out. Loading opens the folder, takes its key and identity, and hands both with the
 * bytes to Parse, which yields a whole record or nothing. Saving takes the same key and identity,
 * making a key when there is none, and writes the lines in the order Parse expects, so the two
 * must change together. In memory, Newest keeps the entries in order of age, which decides what
 * saving drops at the limit.
 */
#include "saving/written_record.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/text_file.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWrittenSignature = "VMPRO-WRITTEN-1";
constexpr std::string_view kEnd = "end";
// Stands for an empty digest, so that the line still has an item after its word. It can't be
// mistaken for a digest, which has 64 characters.
constexpr std::string_view kNone = "-";
// Far above what kWrittenRecordFiles entries of the longest paths take.
constexpr std::uintmax_t kByteLimit = 1024 * 1024;

// Capital hex digits are refused, so a digest has one spelling and can be compared as text.
bool IsDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A name a line of the record can hold as it is.
bool Storable(std::string_view file) {
  // A line break inside a name would split its entry and let the rest be read as further lines.
  return !file.empty() && file.find_first_of("\r\n") == std::string_view::npos;
}

// Reads forward only, handing out views into the bytes it was given, which must outlive it and its
// lines.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  // The next line, which must begin with `word` and a blank; the rest of it.
  std::optional<std::string_view> Take(std::string_view word) {
    // The line is used up even when it is refused. Take("key") gives "ab" for "key ab", but
    // nothing for "key" or "keys ab".
    const auto line = Next();
    if (!line || !line->starts_with(word) || line->size() <= word.size() ||
        (*line)[word.size()] != ' ')
      return std::nullopt;
    return line->substr(word.size() + 1);
  }
  std::optional<std::string_view> Next() {
    const std::size_t end = rest_.find('\n');
    // Text without a closing line break is no line, so a record cut off within its last line is
    // refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Nothing means the record must be refused; an empty string means that no digest was recorded.
std::optional<std::string> DigestItem(std::optional<std::string_view> item) {
  if (!item) return std::nullopt;
  if (*item == kNone) return std::string();
  if (!IsDigest(*item)) return std::nullopt;
  return std::string(*item);
}

// The entries of `bytes` when they are a whole record of this folder's.
std::optional<WrittenRecord> Parse(std::string_view bytes, const std::string& key,
                                   const std::string& identity) {
  Lines lines(bytes);
  if (lines.Next() != kWrittenSignature) return std::nullopt;
  const auto recordKey = lines.Take("key");
  if (!recordKey || !SameKey(std::string(*recordKey), key)) return std::nullopt;
  // A missing folder line gives an empty optional, which equals no identity and so is refused here
  // too.
  if (lines.Take("folder") != identity) return std::nullopt;
  WrittenRecord record;
  for (;;) {
    const auto line = lines.Next();
    // Running out of lines before the end line refuses the whole record, including entries already
    // read.
    if (!line) return std::nullopt;
    if (*line == kEnd) break;
    if (!line->starts_with("file ")) return std::nullopt;
    WrittenFile entry;
    entry.file = std::string(line->substr(5));
    // Each call takes the next line, so these three must stay in the order in which they are
    // written.
    const auto written = DigestItem(lines.Take("written"));
    const auto kept = DigestItem(lines.Take("kept"));
    const auto told = lines.Next();
    // A second entry for a file is refused, as Find would only reach the first. The count is
    // checked before adding, so entry 64 is taken and a 65th refuses the record.
    if (!Storable(entry.file) || !written || !kept || (told != "told" && told != "untold") ||
        record.Find(entry.file) != nullptr || record.files.size() >= kWrittenRecordFiles)
      return std::nullopt;
    entry.written = *written;
    entry.kept = *kept;
    entry.told = told == "told";
    record.files.push_back(std::move(entry));
  }
  if (!lines.Done()) return std::nullopt;
  return record;
}

}  // namespace

std::string FileKey(const fs::path& path) {
  // Links are resolved for the part of the path that exists, so a file not yet made has a key too.
  // On an error the path is only tidied as text, without following links.
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(path, ec);
  return (ec ? path.lexically_normal() : canonical).string();
}

// The pointer leads into the vector and holds only until entries are added or removed.
WrittenFile* WrittenRecord::Find(const std::string& file) {
  auto found = std::find_if(files.begin(), files.end(),
                            [&](const WrittenFile& entry) { return entry.file == file; });
  return found == files.end() ? nullptr : &*found;
}

WrittenFile& WrittenRecord::Newest(const std::string& file) {
  WrittenFile entry;
  entry.file = file;
  if (WrittenFile* found = Find(file)) {
    // Copied before the erase, which shifts later entries into the place the pointer leads to.
    entry = *found;
    files.erase(files.begin() + (found - files.data()));
  }
  files.push_back(std::move(entry));
  return files.back();
}

WrittenRecord LoadWrittenRecord(const fs::path& programFolder) {
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  if (!folder) return {};
  // Only a key that is there counts: one made now would match no record.
  const std::optional<std::string> key = KeptProgramFolderKey(*folder);
  if (!key) return {};
  const std::optional<std::string> bytes = folder->Read(kWrittenRecordName, kByteLimit);
  if (!bytes) return {};
  return Parse(*bytes, *key, folder->Identity()).value_or(WrittenRecord{});
}

bool SaveWrittenRecord(const WrittenRecord& record, const fs::path& programFolder,
                       std::string* why) {
  std::string unused;
  std::string& reason = why ? *why : unused;
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(programFolder);
  if (!folder) {
    reason = "the folder can not be opened";
    return false;
  }
  std::string key = KeptProgramFolderKey(*folder).value_or(std::string());
  if (key.empty()) key = MakeProgramFolderKey(*folder, &reason);
  const std::string identity = folder->Identity();
  if (key.empty() || identity.empty()) {
    if (reason.empty()) reason = "the folder can not be read";
    return false;
  }

  // Pointers are dropped here rather than entries, so the caller's record stays as it is, even
  // when entries are left out of the file.
  std::vector<const WrittenFile*> kept;
  for (const WrittenFile& entry : record.files)
    if (Storable(entry.file)) kept.push_back(&entry);
  // Beyond the limit, the oldest entries go, those of copies the user has
  // heard of first.
  for (bool toldOnly : {true, false}) {
    // Goes from oldest to newest and stops as soon as 64 are left. With 66 entries of which one is
    // told, the first pass drops that one and the second the oldest of the rest.
    for (auto at = kept.begin(); kept.size() > kWrittenRecordFiles && at != kept.end();) {
      if (!toldOnly || (*at)->told) {
        at = kept.erase(at);
      } else {
        ++at;
      }
    }
  }

  std::string bytes = std::string(kWrittenSignature) + "\nkey " + key + "\nfolder " + identity + "\n";
  for (const WrittenFile* entry : kept) {
    bytes += "file " + entry->file + "\nwritten " +
             (entry->written.empty() ? std::string(kNone) : entry->written) + "\nkept " +
             (entry->kept.empty() ? std::string(kNone) : entry->kept) + "\n" +
             (entry->told ? "told" : "untold") + "\n";
  }
  bytes += std::string(kEnd) + "\n";
  std::error_code ec;
  folder->Save(kWrittenRecordName, bytes, ec, 0666, true);
  if (!ec) return true;
  reason = folder->KindOf(kWrittenRecordName) == OpenedFolder::Kind::Folder
               ? std::string("a folder holds its name")
               : WriteFailureReason(ec.value(), programFolder);
  return false;
}

}  // namespace vm
