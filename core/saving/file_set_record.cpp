#include "saving/file_set_record.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/sha256.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/program_folder_key.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr const char* kRecordHead = "VMPRO-FILE-SET";
constexpr const char* kForward = "forward";
constexpr const char* kBack = "back";
constexpr const char* kAside = "aside";
// Follows an "aside" (and its digest) with the name it is set aside under,
// where that is not the first choice.
constexpr const char* kAsideAs = "aside-as";
constexpr const char* kMove = "move";
constexpr const char* kMarker = "until-gone";
constexpr const char* kKey = "folder-key";
constexpr const char* kFolder = "folder-identity";
constexpr const char* kPlace = "place-identity";
constexpr const char* kTold = "told";
// Follows an "aside" or a "move" with the digest of the bytes it names.
constexpr const char* kDigest = "sha256";

struct KindName {
  FileSetKind kind;
  const char* name;
};
constexpr KindName kKindNames[] = {{FileSetKind::Save, "save"},
                                   {FileSetKind::Copy, "copy"},
                                   {FileSetKind::Rename, "rename"},
                                   {FileSetKind::Stage, "stage"},
                                   {FileSetKind::Delete, "delete"}};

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
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

constexpr std::string_view kTestFileEndings[] = {"DAT", "CHN", "SPC", "PLT"};

// A digest as Sha256Hex writes it.
bool WellFormedDigest(std::string_view digest) {
  return digest.size() == 64 &&
         digest.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string FileNameOf(const fs::path& file) { return file.filename().string(); }

// A file name's ending after its last period, and the name before it.
std::string EndingOf(const fs::path& file) {
  const std::string name = FileNameOf(file);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
std::string TestOf(const fs::path& file) {
  const std::string name = FileNameOf(file);
  return name.substr(0, std::min(name.size(), name.rfind('.')));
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

fs::path FileSetRecordPath(const fs::path& first, int number) {
  return ChosenName(first, kFileSetRecordSuffix, number);
}

fs::path SetAsideNameOf(const FileSetRecord& record, std::size_t index) {
  if (index < record.setAsideAs.size() && !record.setAsideAs[index].empty())
    return record.setAsideAs[index];
  return SetAsidePath(record.setAside[index]);
}

bool IsFileSetRecordName(std::string_view fileName) {
  return fileName.size() > kFileSetRecordSuffix.size() && fileName.ends_with(kFileSetRecordSuffix);
}

bool IsLastReleaseRecordName(std::string_view fileName) {
  return fileName.size() > kLastReleaseRecordSuffix.size() &&
         fileName.ends_with(kLastReleaseRecordSuffix);
}

std::string FileSetRecordBytes(const FileSetRecord& record, const fs::path& folder) {
  auto name = [&](const fs::path& file) {
    return Escaped(file.lexically_relative(folder).string());
  };
  std::string bytes = Escaped(kRecordHead);
  bytes += Escaped(record.direction == FileSetRecord::Direction::Forward ? kForward : kBack);
  bytes += Escaped(NameOf(record.kind));
  if (!record.key.empty()) bytes += Escaped(kKey) + Escaped(record.key);
  if (!record.folder.empty()) bytes += Escaped(kFolder) + Escaped(record.folder);
  if (!record.place.empty()) bytes += Escaped(kPlace) + Escaped(record.place);
  if (record.told) bytes += Escaped(kTold);
  auto digest = [](const std::vector<std::string>& digests, std::size_t i) {
    const std::string d = RecordedDigest(digests, i);
    return d.empty() ? std::string() : Escaped(kDigest) + Escaped(d);
  };
  for (std::size_t i = 0; i < record.setAside.size(); ++i) {
    bytes += Escaped(kAside) + name(record.setAside[i]) + digest(record.setAsideDigests, i);
    // The first choice goes unsaid, as an earlier release wrote it.
    const fs::path as = SetAsideNameOf(record, i);
    if (as != SetAsidePath(record.setAside[i])) bytes += Escaped(kAsideAs) + name(as);
  }
  for (std::size_t i = 0; i < record.moves.size(); ++i) {
    const FileMove& m = record.moves[i];
    bytes += Escaped(kMove) + name(m.from) + name(m.to) + digest(record.moveDigests, i);
  }
  if (!record.marker.empty()) {
    bytes += Escaped(kMarker) + name(record.marker);
    if (!record.markerDigest.empty()) bytes += Escaped(kDigest) + Escaped(record.markerDigest);
  }
  bytes += Escaped(kRecordEnd);
  return bytes;
}

std::optional<FileSetRecord> ParseFileSetRecord(std::string_view bytes, const fs::path& folder) {
  if (bytes.size() > kFileSetRecordByteLimit) return std::nullopt;
  const std::vector<std::string> fields = Fields(bytes);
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
  const std::size_t last = fields.size() - 1;
  std::size_t i = 3;
  bool keyed = false;
  // Where the next digest goes: after an aside, a move or the marker, once.
  std::string* digestFor = nullptr;
  // Where the name an aside is set aside under goes: after the aside and
  // its digest, once.
  fs::path* asideAsFor = nullptr;
  while (i < last) {
    if (fields[i] == kDigest) {
      if (!digestFor || i + 1 >= last || !WellFormedDigest(fields[i + 1])) return std::nullopt;
      *digestFor = fields[i + 1];
      digestFor = nullptr;
      i += 2;
      continue;
    }
    digestFor = nullptr;
    if (fields[i] == kAsideAs) {
      if (!asideAsFor || i + 1 >= last || !PlainName(fields[i + 1])) return std::nullopt;
      *asideAsFor = folder / fields[i + 1];
      asideAsFor = nullptr;
      i += 2;
      continue;
    }
    asideAsFor = nullptr;
    if (fields[i] == kKey && i + 1 < last && !keyed && !fields[i + 1].empty()) {
      record.key = fields[i + 1];
      keyed = true;
      i += 2;
    } else if (fields[i] == kFolder && i + 1 < last && record.folder.empty() &&
               !fields[i + 1].empty()) {
      record.folder = fields[i + 1];
      i += 2;
    } else if (fields[i] == kPlace && i + 1 < last && record.place.empty() &&
               !fields[i + 1].empty()) {
      record.place = fields[i + 1];
      i += 2;
    } else if (fields[i] == kTold && !record.told) {
      record.told = true;
      i += 1;
    } else if (fields[i] == kAside && i + 1 < last && PlainName(fields[i + 1])) {
      record.setAside.push_back(folder / fields[i + 1]);
      digestFor = &record.setAsideDigests.emplace_back();
      record.setAsideAs.resize(record.setAside.size());
      asideAsFor = &record.setAsideAs.back();
      i += 2;
    } else if (fields[i] == kMove && i + 2 < last && PlainName(fields[i + 1]) &&
               PlainName(fields[i + 2])) {
      record.moves.push_back({folder / fields[i + 1], folder / fields[i + 2]});
      digestFor = &record.moveDigests.emplace_back();
      i += 3;
    } else if (fields[i] == kMarker && i + 1 < last && PlainName(fields[i + 1]) &&
               record.marker.empty()) {
      record.marker = folder / fields[i + 1];
      digestFor = &record.markerDigest;
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return record;
}

bool IsTestFileName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view ending = fileName.substr(dot + 1);
  return std::any_of(std::begin(kTestFileEndings), std::end(kTestFileEndings),
                     [&](std::string_view e) { return SameIgnoringCase(ending, e); });
}

bool NamesOnlyWhatTheProgramWrites(const FileSetRecord& record) {
  if (!record.key.empty() && !WellFormedKey(record.key)) return false;
  if (record.kind == FileSetKind::Delete) {
    // One test's files set aside, each under a choice of its set-aside
    // name, to be removed: nothing put in place, no marker.
    if (!record.moves.empty() || !record.marker.empty() || record.setAside.empty() ||
        record.setAsideAs.size() > record.setAside.size())
      return false;
    const std::string test = TestOf(record.setAside.front());
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = record.setAside[i];
      if (!IsTestFileName(FileNameOf(f)) || !SameIgnoringCase(TestOf(f), test) ||
          !IsChosenNameOf(SetAsideNameOf(record, i), f, kSetAsideSuffix))
        return false;
    }
    return true;
  }
  if (record.moves.empty()) return false;
  if (record.kind == FileSetKind::Stage) {
    return record.moves.size() == 1 && record.setAside.empty() && record.marker.empty() &&
           record.moves.front().to == StagedFinal(record.moves.front().from) &&
           IsStagingOf(record.moves.front().from, record.moves.front().to);
  }
  // One test is put in place: the names of its files may differ in case,
  // as a save finds each file of the test whatever its case.
  const std::string test = TestOf(record.moves.front().to);
  auto ofTheTest = [&](const fs::path& file) {
    return IsTestFileName(FileNameOf(file)) && SameIgnoringCase(TestOf(file), test);
  };
  // A renaming onto a test whose file the user made a link to a file
  // elsewhere puts the renamed file's bytes there from a staged name, as a
  // copy does, and sets the renamed file of that ending aside with the
  // test replaced: the renamed test is the one whose files it moves or sets
  // aside besides.
  std::string renamed;
  auto ofTheRenamed = [&](const fs::path& file) {
    if (!IsTestFileName(FileNameOf(file))) return false;
    if (renamed.empty()) renamed = TestOf(file);
    return SameIgnoringCase(TestOf(file), renamed);
  };
  std::vector<fs::path> stagedInRenaming;
  for (const FileMove& m : record.moves) {
    if (!ofTheTest(m.to)) return false;
    if (IsStagingOf(m.from, m.to)) {
      if (record.kind == FileSetKind::Rename) stagedInRenaming.push_back(m.to);
      continue;
    }
    // One test given a new name, each file keeping its ending.
    if (record.kind != FileSetKind::Rename || !ofTheRenamed(m.from) ||
        EndingOf(m.from) != EndingOf(m.to))
      return false;
  }
  std::vector<fs::path> renamedAside;
  for (const fs::path& f : record.setAside) {
    if (ofTheTest(f)) continue;
    if (record.kind != FileSetKind::Rename || !ofTheRenamed(f)) return false;
    renamedAside.push_back(f);
  }
  for (const fs::path& to : stagedInRenaming)
    if (std::none_of(renamedAside.begin(), renamedAside.end(),
                     [&](const fs::path& f) { return EndingOf(f) == EndingOf(to); }))
      return false;
  if (record.setAsideAs.size() > record.setAside.size()) return false;
  for (std::size_t i = 0; i < record.setAside.size(); ++i)
    if (!IsChosenNameOf(SetAsideNameOf(record, i), record.setAside[i], kSetAsideSuffix))
      return false;
  if (record.marker.empty()) return true;
  // The History index, under a staged name of its own.
  const fs::path index = StagedFinal(record.marker);
  return record.kind == FileSetKind::Save && IsStagingOf(record.marker, index) &&
         StagingPath(FileNameOf(index)).string() == kFileSetMarkerName;
}

bool ProvenByKey(const FileSetRecord& record, const std::optional<std::string>& key) {
  // The identities beside the key say where the folder was when the record
  // was written: a folder moved, restored or on a disk mounted again is
  // the same folder with other numbers, so they prove nothing.
  return key && !record.key.empty() && SameKey(record.key, *key);
}

std::string RecordedDigest(const std::vector<std::string>& digests, std::size_t index) {
  return index < digests.size() ? digests[index] : std::string();
}

std::string InTheWay(const fs::path& file) {
  return "the file " + file.filename().string() +
         " is in the way (rename or move it, and try again)";
}

std::string InTheWay(const std::vector<fs::path>& files) {
  if (files.size() == 1) return InTheWay(files.front());
  std::string names;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) names += i + 1 == files.size() ? " and " : ", ";
    names += files[i].filename().string();
  }
  return "the files " + names + " are in the way (rename or move them, and try again)";
}

bool CreateFileSetRecord(const fs::path& path, const FileSetRecord& record, bool sync,
                         std::string* error, std::string* reason) {
  const int failure = CreateHeldRecord(path, FileSetRecordBytes(record, path.parent_path()), sync);
  if (failure == 0) {
    if (sync) FlushFolder(path.parent_path());
    return true;
  }
  const std::string why =
      failure == EEXIST ? InTheWay(path) : WriteFailureReason(failure, path.parent_path());
  if (error) *error = "Can not write the file " + path.string() + ": " + why;
  if (reason) *reason = why;
  return false;
}

bool WriteFileSetRecord(const fs::path& path, const FileSetRecord& record, std::string* error) {
  const fs::path staged = StagingPath(path);
  if (!CreateFileSetRecord(staged, record, true, error)) return false;
  std::error_code ec;
  fs::rename(staged, path, ec);
  if (ec) {
    fs::remove(staged, ec);
    LetGoRecord(staged);
    if (error) *error = "Can not replace the file " + path.string();
    return false;
  }
  // The newer record holds the change's lock from here on: it was locked
  // before it took the name.
  RecordRenamed(staged, path);
  FlushFolder(path.parent_path());
  return true;
}

fs::path StageRecordPath(const fs::path& staged) { return FileSetRecordPath(staged); }

bool WriteStageRecord(const fs::path& staged, std::string_view bytes, std::string* why,
                      bool sync) {
  if (!IsStagingName(staged.filename().string())) return false;
  const fs::path file = fs::absolute(staged);
  FileSetRecord record;
  record.kind = FileSetKind::Stage;
  record.moves.push_back({file, StagedFinal(file)});
  record.moveDigests.push_back(Sha256Hex(bytes));
  // On the disk whole before the staged file is made: a record found cut
  // off then had no staged file of its own yet (CutOffWhileWritten).
  return CreateFileSetRecord(StageRecordPath(file), record, sync, nullptr, why);
}

bool CutOffWhileWritten(std::string_view bytes) {
  if (bytes.size() > kFileSetRecordByteLimit || bytes.find('\0') != std::string_view::npos ||
      ParseFileSetRecord(bytes, {}))
    return false;
  const std::size_t lastEnd = bytes.rfind('\n');
  const std::string_view whole =
      lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
  const std::vector<std::string> fields = Fields(whole);
  if (std::find(fields.begin(), fields.end(), kRecordEnd) != fields.end()) return false;
  const std::string_view head(kRecordHead);
  if (fields.empty()) return head.starts_with(bytes);
  // Whole lines a record may begin with: some ending of them (a name, two,
  // or a digest for the last one begun) makes a whole record.
  const std::string start(whole);
  const std::string digest(64, '0');
  for (const std::string& rest :
       {std::string(), std::string("x\n"), std::string("x\nx\n"), digest + "\n"})
    if (ParseFileSetRecord(start + rest + kRecordEnd + "\n", {})) return true;
  // Before the kind is written the head alone is there.
  return fields.size() < 3 && fields[0] == kRecordHead &&
         (fields.size() < 2 || fields[1] == kForward || fields[1] == kBack);
}

namespace {

// Whether `field` may stand as the `index`-th line of a record's head.
bool HeadLine(std::size_t index, const std::string& field) {
  switch (index) {
    case 0:
      return field == kRecordHead;
    case 1:
      return field == kForward || field == kBack;
    case 2:
      return KindNamed(field).has_value();
    case 3:
      return field == kKey;
    case 4:
      return WellFormedKey(field);
    case 5:
      return field == kFolder;
    case 7:
      return field == kPlace;
    default:
      return !field.empty();
  }
}
constexpr std::size_t kHeadLines = 9;

}  // namespace

std::optional<RecordHead> HeadOfRecord(std::string_view bytes) {
  const std::vector<std::string> fields = Fields(bytes.substr(0, 1024));
  if (fields.size() < kHeadLines) return std::nullopt;
  for (std::size_t i = 0; i < kHeadLines; ++i)
    if (!HeadLine(i, fields[i])) return std::nullopt;
  return RecordHead{fields[4], fields[6], fields[8]};
}

bool HeadBeingWritten(std::string_view bytes) {
  if (bytes.size() > 1024) return false;
  const std::vector<std::string> fields = Fields(bytes);
  if (fields.size() >= kHeadLines) return false;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!HeadLine(i, fields[i])) return false;
  // The line being written: the start of what its line may hold.
  const std::size_t lastEnd = bytes.rfind('\n');
  const std::string_view tail =
      lastEnd == std::string_view::npos ? bytes : bytes.substr(lastEnd + 1);
  auto begins = [&](std::string_view whole) { return whole.starts_with(tail); };
  switch (fields.size()) {
    case 0:
      return begins(kRecordHead);
    case 1:
      return begins(kForward) || begins(kBack);
    case 2:
      return std::any_of(std::begin(kKindNames), std::end(kKindNames),
                         [&](const KindName& k) { return begins(k.name); });
    case 3:
      return begins(kKey);
    case 4:
      return tail.size() <= 32 &&  // no more digits than a key holds
             tail.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    case 5:
      return begins(kFolder);
    case 7:
      return begins(kPlace);
    default:
      return tail.size() <= 64;
  }
}

void RemoveStageRecord(const fs::path& staged) {
  std::error_code ignored;
  const fs::path record = StageRecordPath(staged);
  fs::remove(record, ignored);
  LetGoRecord(record);
}

}  // namespace vm
