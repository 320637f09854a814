#pragma once
// Saving one file: its bytes go first to a staged name beside it, with a
// record proving the program wrote them, and take the file's name in one
// rename, so that a kill at any point leaves the old file or the new one,
// never half of either. The names the program chooses beside a file
// (staged, set aside, a set's record) and the words for a failed write live
// here too, as every save of the program writes through them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Where the bytes of a save go; the default writes a real file. Tests give a
// sink that fails part-way to show the previous file survives.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes to `path`, flushed to the disk; false on any failure.
  virtual bool WriteAll(const std::filesystem::path& path, std::string_view bytes) = 0;
};

// Writes `bytes` as the whole of a new file at `path`; with `sync`, they are
// on the disk before it returns. False on any failure, errno saying why.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, bool sync);
// The same for a name no file holds: never over, through or under a file
// (a link there is a file too). False on any failure, `failure` (when
// given) holding the system's error number: EEXIST where the name is taken.
// A file it began is removed on a failure.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, bool sync,
                  int* failure = nullptr);

// The ending of the files a save writes beside their names before they take
// them. It holds a comma, which no name the program lets a user save under
// may hold, so that a file ending with it is the program's own leftover
// wherever it is found.
inline constexpr std::string_view kStagingSuffix = ",velmora-staging";

// The file beside `path` that a save writes before it takes the name:
// "<name>,velmora-staging".
std::filesystem::path StagingPath(const std::filesystem::path& path);
// True for a name StagingPath gives.
bool IsStagingName(std::string_view fileName);

// The names the program chooses itself beside a file (staged, set aside,
// a set's record) give way to a user's file under them: the `number`-th
// choice of `path` with `suffix` is "<name><suffix>" for 1, and
// "<name>,<number><suffix>" from 2 to kMostNameChoices. A comma no saved
// name holds keeps every choice a name of the program's own.
inline constexpr int kMostNameChoices = 99;
std::filesystem::path ChosenName(const std::filesystem::path& path, std::string_view suffix,
                                 int number);
// The first choice ChosenName gives of `path` with `suffix` that `free`
// says no file holds; nothing where every choice is taken.
std::optional<std::filesystem::path> FirstFreeChoice(
    const std::filesystem::path& path, std::string_view suffix,
    const std::function<bool(const std::filesystem::path&)>& free);
// Whether `name` is one of the choices ChosenName gives of `path` with
// `suffix`.
bool IsChosenNameOf(const std::filesystem::path& name, const std::filesystem::path& path,
                    std::string_view suffix);
// The `number`-th staged name of `path`: ChosenName with the staging ending.
std::filesystem::path StagingPath(const std::filesystem::path& path, int number);
// The file a staged name is written for: its name without the staging
// ending and the number of its choice.
std::filesystem::path StagedFinal(const std::filesystem::path& staged);
// Whether `staged` is a staged name of `final`, of any choice.
bool IsStagingOf(const std::filesystem::path& staged, const std::filesystem::path& final);
// The first staged name of `final` that holds nothing but what an earlier
// save of the program's own left (StagedNamesFree); the first choice
// where every one is taken.
std::filesystem::path FreeStagingPath(const std::filesystem::path& final);

// Writes `bytes` under `staged`, a staged name of the file it is written
// for (a choice FreeStagingPath gave), on the disk when it returns (through
// `sink` when given). Its record (file_set_record.h), naming it with the
// digest of `bytes`, is written first, held by this process, and
// stays beside it while it lies there: a start that finds the staged file
// left knows it for the program's own only from that record. A file under
// the staged name or its record's name is another's: it is refused and
// stays as it is. On failure the staged file and its record are removed,
// `error` (when given) says what failed, naming the file it is written
// for, and `cause` (when given) only why, as WriteFailureReason words it
// for that file's folder.
bool WriteStagedFile(const std::filesystem::path& staged, std::string_view bytes,
                     std::string* error = nullptr, ByteSink* sink = nullptr,
                     std::string* cause = nullptr);
// Removes `staged`, a staged file this save wrote, then its record.
void RemoveStaged(const std::filesystem::path& staged);

// Where a save of `path` writes: the file a link there leads to, resolved
// once (LinkEnd), where the user made `path` a link to a file elsewhere (the
// link stays, and the file takes the new bytes in one rename), or to a name
// no file holds now in a folder that is there (the save makes the file
// there); else `path` itself.
std::filesystem::path SavedWhere(const std::filesystem::path& path);
// Why a save can not go through `path`, a link the user made that leads
// where no file can be written (a folder that is away, a folder, a loop of
// links): in words naming the link and where it leads. Nothing where `path`
// is no link or leads where a file can be. Such a link stays as the user
// made it: a save through it is refused, never put in its place.
std::optional<std::string> LinkToNoFile(const std::filesystem::path& path);

// Saves `bytes` as `path` without ever leaving a half-written file there:
// the bytes go to its first free staged name (FreeStagingPath;
// WriteStagedFile), which then replaces the old file in one
// rename, and its record goes. On failure the old file is as it was, the
// staged file is removed and `error` (when given) says what failed, and
// `cause` (when given) only why, as WriteStagedFile's does. A `path` that is
// itself a staging name is a set's staged file (file_set.h): it is written
// as WriteStagedFile writes it, and stays. A `path` the user made a link to a
// file is saved where the link leads, and the link stays; one leading to no
// file is refused (LinkToNoFile). The folder the file is saved in is opened
// once and every step is done through that opening (opened_folder.h), so a
// folder swapped for a link meanwhile gets nothing of the save's.
bool SaveFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                    std::string* error = nullptr, ByteSink* sink = nullptr,
                    std::string* cause = nullptr);

// Puts the names of `folder`'s files (a rename, a removal in it) on the disk,
// so that they outlast a power cut as the files' bytes do; a file system
// that can not is passed over.
void FlushFolder(const std::filesystem::path& folder);

// Why a write failed, in plain words, from the system's error number: the
// disk is full, there is no permission, the folder is missing, or the
// system's own text for anything else.
std::string WriteFailureReason(int errorNumber);
// Why a write into `folder` failed: as WriteFailureReason, except that a
// refusal by a folder the program can not write at all (a read-only disk,
// or a folder without write permission) says the folder is read-only.
std::string WriteFailureReason(int errorNumber, const std::filesystem::path& folder);

// True when a file can be created in `folder`; otherwise `reason` (when
// given) says why, in the words of WriteFailureReason.
bool FolderWritable(const std::filesystem::path& folder, std::string* reason = nullptr);

}  // namespace vm
