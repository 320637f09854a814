/*
 * Writes a file set's planned moves as lines of text and reads them back, so that a set cut off
 * part-way can be put right later. Values are escaped to keep one field to a line, and files are
 * stored by name relative to the record's folder, then joined to that folder again on reading. The
 * parser is strict: an unknown word, a repeated single field, a name with a folder in it or a
 * missing end line rejects the whole record. The writer and parser must therefore change together.
 */
#include "platform/file_set_record.h"

#include <optional>
#include <system_error>

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRecordHead = "VMPRO-FILE-SET";
constexpr const char* kForward = "forward";
constexpr const char* kBack = "back";
constexpr const char* kAside = "aside";
constexpr const char* kMove = "move";
constexpr const char* kMarker = "until-gone";
constexpr const char* kKey = "folder-key";
constexpr const char* kFolder = "folder-identity";
constexpr const char* kTold = "told";

struct KindName {
  FileSetKind kind;
  const char* name;
};
// These words are stored in records on the disk, so changing one makes existing records of that
// kind unreadable.
constexpr KindName kKindNames[] = {
    {FileSetKind::Save, "save"}, {FileSetKind::Copy, "copy"}, {FileSetKind::Rename, "rename"}};

const char* NameOf(FileSetKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return kKindNames[0].name;
}

std::optional<FileSetKind> KindNamed(std::string_view name) {
  for (const KindName& k : kKindNames)
    if (name == k.name) return k.kind;
  return std::nullopt;
}
constexpr const char* kRecordEnd = "end";

// One field a line: a line break or a backslash inside it is written as a
// backslash and a letter, so that words and names of any kind keep their lines.
std::string Escaped(std::string_view text) {
  // The backslash is escaped too, so a name holding a real backslash followed by "n" is not read
  // back as a line break.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out + "\n";
}

std::string Unescaped(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A lone backslash at the end of the line has no letter to join and is kept as it is.
    if (line[i] != '\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const char next = line[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The program only ever records files beside the record, by their plain
// names: a field with a folder in it, or a NUL (where the system would stop
// reading the name), names something else.
bool PlainName(std::string_view name) {
  // The explicit length 2 keeps the NUL in the searched set; a plain literal would end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The record's lines, each unescaped.
std::vector<std::string> Fields(std::string_view bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) break;  // a last line without its end is not whole
    fields.push_back(Unescaped(bytes.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

}  // namespace

fs::path FileSetRecordPath(const fs::path& first) {
  fs::path record = first;
  record += std::string(kFileSetRecordSuffix);
  return record;
}

bool IsFileSetRecordName(std::string_view fileName) {
  // The name must be longer than the ending, since a record is named after a file.
  return fileName.size() > kFileSetRecordSuffix.size() && fileName.ends_with(kFileSetRecordSuffix);
}

std::string FileSetRecordBytes(const FileSetRecord& record, const fs::path& folder) {
  auto name = [&](const fs::path& file) {
    // The parser accepts only plain names, so a file outside `folder` would make the record
    // unreadable.
    return Escaped(file.lexically_relative(folder).string());
  };
  std::string bytes = Escaped(kRecordHead);
  bytes += Escaped(record.direction == FileSetRecord::Direction::Forward ? kForward : kBack);
  bytes += Escaped(NameOf(record.kind));
  // Key and folder identity are left out when empty, and the parser then leaves those fields
  // untouched.
  if (!record.key.empty()) bytes += Escaped(kKey) + Escaped(record.key);
  if (!record.folder.empty()) bytes += Escaped(kFolder) + Escaped(record.folder);
  if (record.told) bytes += Escaped(kTold);
  for (const fs::path& f : record.setAside) bytes += Escaped(kAside) + name(f);
  for (const FileMove& m : record.moves) bytes += Escaped(kMove) + name(m.from) + name(m.to);
  if (!record.marker.empty()) bytes += Escaped(kMarker) + name(record.marker);
  bytes += Escaped(kRecordEnd);
  return bytes;
}

std::optional<FileSetRecord> ParseFileSetRecord(std::string_view bytes, const fs::path& folder) {
  if (bytes.size() > kFileSetRecordByteLimit) return std::nullopt;
  const std::vector<std::string> fields = Fields(bytes);
  // The shortest record has four fields: head, direction, kind and end. Requiring the end line
  // refuses a record cut short while being written.
  if (fields.size() < 4 || fields[0] != kRecordHead || fields.back() != kRecordEnd)
    return std::nullopt;
  FileSetRecord record;
  if (fields[1] == kBack) {
    record.direction = FileSetRecord::Direction::Back;
  } else if (fields[1] != kForward) {
    return std::nullopt;
  }
  const std::optional<FileSetKind> kind = KindNamed(fields[2]);
  if (!kind) return std::nullopt;
  record.kind = *kind;
  // Index of the end line. The checks against it below keep an entry from taking that line as its
  // value: in a five-field record, an "aside" at index 3 is refused because 3 + 1 is not below 4.
  const std::size_t last = fields.size() - 1;
  std::size_t i = 3;
  // These flags, not an empty value, mark a field as seen, so a second key or folder line is
  // refused even after an empty first one.
  bool keyed = false;
  bool placed = false;
  while (i < last) {
    if (fields[i] == kKey && i + 1 < last && !keyed) {
      record.key = fields[i + 1];
      keyed = true;
      i += 2;
    } else if (fields[i] == kFolder && i + 1 < last && !placed) {
      record.folder = fields[i + 1];
      placed = true;
      i += 2;
    } else if (fields[i] == kTold && !record.told) {
      record.told = true;
      // This entry has no value line, so it advances by one; the others advance by two, or by
      // three for a move.
      i += 1;
    } else if (fields[i] == kAside && i + 1 < last && PlainName(fields[i + 1])) {
      record.setAside.push_back(folder / fields[i + 1]);
      i += 2;
    } else if (fields[i] == kMove && i + 2 < last && PlainName(fields[i + 1]) &&
               PlainName(fields[i + 2])) {
      record.moves.push_back({folder / fields[i + 1], folder / fields[i + 2]});
      i += 3;
    } else if (fields[i] == kMarker && i + 1 < last && PlainName(fields[i + 1]) &&
               record.marker.empty()) {
      record.marker = folder / fields[i + 1];
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return record;
}

bool WriteFileSetRecord(const fs::path& path, const FileSetRecord& record, std::string* error) {
  // The names are made relative to the record's own folder, so reading must be given that same
  // folder to find the files again.
  return SaveFileAtomic(path, FileSetRecordBytes(record, path.parent_path()), error);
}

}  // namespace vm
