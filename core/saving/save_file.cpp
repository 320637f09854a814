/*
 * Saves a file so that its name holds either the old contents or the new, not a part of them.
 * SaveFileAtomic follows a link to its end, opens the folder, picks a free staged name, has
 * WriteStagedFile put the bytes there, renames that over the final name and flushes the folder. A
 * stage record is written before the staged file and removed after it is renamed or deleted, so a
 * start can tell a leftover of the program from a user's file. Failure reasons travel as errno
 * until WriteFailureReason turns them into words.
 */
#include "saving/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/number_forms.h"
#include "saving/file_set_record.h"
#include "saving/linked_file.h"
#include "saving/opened_folder.h"
#include "saving/staging_leftovers.h"
#include "saving/whole_new_file.h"

namespace vm {

namespace {

// The sink used when the caller passes none. WriteStagedFile reads errno after a failed WriteAll,
// so a sink should leave its reason there; WriteNewFile does.
class FileSink final : public ByteSink {
 public:
  bool WriteAll(const std::filesystem::path& path, std::string_view bytes) override {
    // Synced, because a rename follows: the final name must not come to stand for bytes that have
    // not reached the disk.
    return WriteNewFile(path, bytes, true);
  }
};

}  // namespace

// Opens with "wb", which empties an existing file at once, so a failure part-way leaves a short
// file under the name itself. For a replacement that keeps the old contents until the new are
// whole, use SaveFileAtomic.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, bool sync) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands before `&& ok` here and below so that it runs even after an earlier failure;
  // otherwise the file would stay open. The flush precedes fsync, which covers only what has left
  // the stdio buffer.
  ok = std::fflush(f) == 0 && ok;
  if (sync) ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, bool sync,
                  int* failure) {
  const int number = WriteWholeNewFileAt(AT_FDCWD, path.string(), bytes, 0666, sync);
  if (number == 0) return true;
  if (failure) *failure = number;
  // Set last, since callers that get only the bool, such as WriteStagedFile through its sink, take
  // the reason from errno.
  errno = number;
  return false;
}

std::filesystem::path StagingPath(const std::filesystem::path& path) {
  std::filesystem::path staging = path;
  staging += std::string(kStagingSuffix);
  return staging;
}

bool IsStagingName(std::string_view fileName) {
  // Strictly longer: a name that is the suffix alone would leave no final name once the suffix is
  // cut off.
  return fileName.size() > kStagingSuffix.size() && fileName.ends_with(kStagingSuffix);
}

// Choice 1 carries no number: "a.dat" gives "a.dat" plus the suffix, and choice 2 gives "a.dat,2"
// plus the suffix. IsChosenNameOf and StagedFinal read this form back, so the three must change
// together.
std::filesystem::path ChosenName(const std::filesystem::path& path, std::string_view suffix,
                                 int number) {
  std::filesystem::path name = path;
  if (number > 1) name += "," + std::to_string(number);
  name += std::string(suffix);
  return name;
}

std::optional<std::filesystem::path> FirstFreeChoice(
    const std::filesystem::path& path, std::string_view suffix,
    const std::function<bool(const std::filesystem::path&)>& free) {
  for (int number = 1; number <= kMostNameChoices; ++number) {
    std::filesystem::path choice = ChosenName(path, suffix, number);
    if (free(choice)) return choice;
  }
  return std::nullopt;
}

namespace {

// The number of a choice ChosenName writes after its comma ("2" to "99"),
// or 0 where `digits` is none.
int ChoiceNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 2 || digits.front() == '0' ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  // At most two digits get here, so stoi can neither throw nor overflow. "1" gives 0, as the first
  // choice is written without a number, and "02" was turned away above for its leading zero.
  const int number = std::stoi(std::string(digits));
  return number >= 2 && number <= kMostNameChoices ? number : 0;
}

}  // namespace

bool IsChosenNameOf(const std::filesystem::path& name, const std::filesystem::path& path,
                    std::string_view suffix) {
  if (name.parent_path() != path.parent_path()) return false;
  const std::string plain = name.filename().string();
  const std::string base = path.filename().string();
  // The size test keeps base and suffix from sharing characters: with base "ab" and suffix "bc",
  // "abc" starts and ends rightly but is 3 long, not 4, and the unsigned length below would wrap
  // around.
  if (base.empty() || !plain.starts_with(base) || !plain.ends_with(suffix) ||
      plain.size() < base.size() + suffix.size())
    return false;
  const std::string_view between =
      std::string_view(plain).substr(base.size(), plain.size() - base.size() - suffix.size());
  return between.empty() || (between.front() == ',' && ChoiceNumber(between.substr(1)) != 0);
}

std::filesystem::path StagingPath(const std::filesystem::path& path, int number) {
  return ChosenName(path, kStagingSuffix, number);
}

std::filesystem::path StagedFinal(const std::filesystem::path& staged) {
  std::string name = staged.filename().string();
  if (!IsStagingName(name)) return staged;
  name.resize(name.size() - kStagingSuffix.size());
  const std::size_t comma = name.rfind(',');
  // Only a valid choice number is cut off: "a.dat,2" becomes "a.dat", while "a,b" keeps its comma
  // as part of the user's name.
  if (comma != std::string::npos && ChoiceNumber(std::string_view(name).substr(comma + 1)) != 0)
    name.resize(comma);
  std::filesystem::path final = staged;
  final.replace_filename(name);
  return final;
}

bool IsStagingOf(const std::filesystem::path& staged, const std::filesystem::path& final) {
  return IsChosenNameOf(staged, final, kStagingSuffix);
}

// When no choice is free the first one is returned all the same; WriteStagedFile then clears it if
// it is the program's own leftover, or refuses with what is in the way.
std::filesystem::path FreeStagingPath(const std::filesystem::path& final) {
  return FirstFreeChoice(final, kStagingSuffix,
                         [&](const std::filesystem::path& staged) {
                           return StagedNamesFree(staged);
                         })
      .value_or(StagingPath(final));
}

std::string WriteFailureReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EACCES:
    case EPERM:
    case EROFS:
      return "there is no permission to write there";
    case ENOENT:
    case ENOTDIR:
      return "the folder does not exist";
    case EFBIG:
      return "the file is larger than the system allows";
    case ENAMETOOLONG:
      return "a name is longer than the system allows";
    case EXDEV:
      return "a link leads to another disk, where the file can not be moved in one step";
    case 0:
      return "the write failed";
    default:
      return std::strerror(errorNumber);
  }
}

std::string WriteFailureReason(int errorNumber, const std::filesystem::path& folder) {
  const bool refused = errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
  // A refusal may concern the file and not the folder, so the folder is blamed only when access
  // confirms that it can not be written.
  if (refused && ::access(folder.c_str(), W_OK) != 0) return "the folder is read-only";
  return WriteFailureReason(errorNumber);
}

bool WriteStagedFile(const std::filesystem::path& staging, std::string_view bytes,
                     std::string* error, ByteSink* sink, std::string* cause) {
  FileSink fileSink;
  ByteSink& out = sink ? *sink : fileSink;
  const std::filesystem::path path = StagedFinal(staging);
  auto refuse = [&](const std::string& reason) {
    if (error) *error = "Can not write the file " + path.string() + ": " + reason;
    if (cause) *cause = reason;
    return false;
  };
  // Never through, over or under a file the program did not make; what an
  // earlier save of its own left there goes first.
  std::error_code ec;
  auto taken = [&](const std::filesystem::path& name) {
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // taken.
    return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
  };
  if (taken(staging) || taken(StageRecordPath(staging))) RemoveOwnLeftover(staging);
  if (taken(staging)) return refuse(InTheWay(staging));
  // The record first: from the staged file's first byte on, a start can
  // know it for the program's own.
  std::string why;
  if (!WriteStageRecord(staging, bytes, &why)) return refuse(why);
  // Cleared so that a sink failing without a reason yields 0, "the write failed", and not a stale
  // error.
  errno = 0;
  if (out.WriteAll(staging, bytes)) return true;
  // Kept at once, as the removals below may change errno.
  const int failure = errno;
  // A name taken meanwhile holds another's file, which stays.
  if (failure != EEXIST) std::filesystem::remove(staging, ec);
  RemoveStageRecord(staging);
  return refuse(failure == EEXIST ? InTheWay(staging)
                                  : WriteFailureReason(failure, path.parent_path()));
}

// The file goes before its record: cut off between the two, a start finds a record without a file,
// not a staged file it can not recognise.
void RemoveStaged(const std::filesystem::path& staged) {
  std::error_code ignored;
  std::filesystem::remove(staged, ignored);
  RemoveStageRecord(staged);
}

// Writing at the link's end keeps the user's link, which a rename onto it would replace with a
// plain file. A link without a usable end gives back `path` itself, and LinkToNoFile relies on
// that to detect it.
std::filesystem::path SavedWhere(const std::filesystem::path& path) {
  const std::optional<std::filesystem::path> end = LinkEnd(path);
  return end && LeadsWhereAFileCanBe(*end) ? *end : path;
}

std::optional<std::string> LinkToNoFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  if (SavedWhere(path) != path) return std::nullopt;
  const std::filesystem::path leads = std::filesystem::read_symlink(path, ec);
  return path.filename().string() + " is a link to " + leads.string() +
         ", where there is no file to write";
}

bool SaveFileAtomic(const std::filesystem::path& requested, std::string_view bytes,
                    std::string* error, ByteSink* sink, std::string* cause) {
  // A caller that passes a staged name does the rename itself, so the file and its record both
  // stay after success.
  if (IsStagingName(requested.filename().string()))
    return WriteStagedFile(requested, bytes, error, sink, cause);
  if (const auto nowhere = LinkToNoFile(requested)) {
    if (error) *error = "Can not write the file " + requested.string() + ": " + *nowhere;
    if (cause) *cause = *nowhere;
    return false;
  }
  const std::filesystem::path path = SavedWhere(requested);
  auto refuse = [&](const std::string& what, const std::string& reason) {
    if (error) *error = what + path.string() + ": " + reason;
    if (cause) *cause = reason;
    return false;
  };
  // The folder is opened once and every step goes through that opening: a
  // folder swapped for a link to somewhere else meanwhile gets nothing of
  // the save's, and what the save says names the folder as the user knows
  // it.
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(folder);
  if (!opened) return refuse("Can not write the file ", WriteFailureReason(errno, folder));
  const std::string name = path.filename().string();
  // A user's file under the staged name makes the save take the next one.
  const std::filesystem::path staging = FreeStagingPath(opened->Held() / name);
  std::string why, reason;
  if (!WriteStagedFile(staging, bytes, &why, sink, &reason)) {
    if (error) *error = opened->InUsersWords(why);
    if (cause) *cause = opened->InUsersWords(reason);
    return false;
  }
  std::error_code ec;
  // Both names lie in the one opened folder, so the rename replaces the old file in a single step.
  opened->Rename(staging.filename().string(), name, ec);
  if (ec) {
    RemoveStaged(staging);
    return refuse("Can not replace the file ", WriteFailureReason(ec.value(), folder));
  }
  // Flushed before the record goes, so that a power cut is not likely to leave the staged name
  // back on disk with no record beside it.
  opened->Flush();
  RemoveStageRecord(staging);
  return true;
}

void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems refuse to flush a folder (EINVAL): their renames are
  // as lasting as they can make them.
  ::fsync(fd);
  ::close(fd);
}

bool FolderWritable(const std::filesystem::path& folder, std::string* reason) {
  // A name of the program's own, made only where no file holds it (a
  // user's file there makes it take the next), and removed at once.
  for (int number = 1; number <= kMostNameChoices; ++number) {
    const std::filesystem::path probe = StagingPath(folder / ".write-test", number);
    // O_EXCL makes the probe fail on any existing name, links included, so nothing of the user's
    // is opened or removed.
    const int fd =
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno == EEXIST && number < kMostNameChoices) continue;
    if (reason) *reason = errno == EEXIST ? InTheWay(probe) : WriteFailureReason(errno, folder);
    return false;
  }
  // Reached only if kMostNameChoices were below 1, since the last turn of the loop can not
  // continue.
  return false;
}

}  // namespace vm
