#include "results/history_log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"
#include "results/history_format.h"
#include "results/test_location.h"
#include "results/test_results_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/save_file.h"
#include "settings/config_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kGraphTitleNameLimit = 16;

// Applies `act` to each of the twelve columns of the index.
template <typename Act>
void ForEachColumn(HistoryIndex& h, Act act) {
  act(h.HistoryTitles);
  act(h.HistoryPeakPowers);
  act(h.HistoryPeakPowerRpms);
  act(h.HistoryPeakTorques);
  act(h.HistoryPeakTorqueRpms);
  act(h.HistoryAvgTorques);
  act(h.HistoryAvgPowers);
  act(h.HistoryFileNumbers);
  act(h.HistoryKeepFlags);
  act(h.HistoryGraphFlags);
  act(h.HistoryGraphTitles);
  act(h.HistoryCycleRpms);
}

}  // namespace

void CopyHistoryEntry(HistoryIndex& h, int from, int to) {
  ForEachColumn(h, [&](auto& column) {
    column[static_cast<std::size_t>(to)] = column[static_cast<std::size_t>(from)];
  });
}

void EmptyHistoryEntry(HistoryIndex& h, int entry) {
  ForEachColumn(h, [&](auto& column) { column[static_cast<std::size_t>(entry)] = {}; });
}
std::string HistoryTitle(const std::tm& now, const std::string& engineName) {
  return FormatDateTime(now, "ddd mmm d yy  h:mm am/pm") + ": " + engineName;
}

std::string HistoryGraphTitle(const std::tm& now, const std::string& engineName) {
  return FormatDateTime(now, "h:mm am/pm") + " " + engineName.substr(0, kGraphTitleNameLimit);
}

std::string HistoryEngineName(const HistoryIndex& index, int entry) {
  if (entry < 0 || entry >= kHistorySize) return {};
  const auto e = static_cast<std::size_t>(entry);
  // The entry's title keeps the whole name after its time ("...  2:05 pm: "),
  // unless the user has given the entry a title of their own.
  const std::string& full = index.HistoryTitles[e];
  for (const char* mark : {" am: ", " pm: "}) {
    const std::size_t at = full.find(mark);
    if (at != std::string::npos && full.find(':') < at) return full.substr(at + 5);
  }
  // The graph title keeps it cut short after "h:mm am " or "h:mm pm ".
  const std::string& title = index.HistoryGraphTitles[e];
  const std::size_t blank = title.find(' ');
  const bool timed =
      blank != std::string::npos && title.find(':') < blank &&
      (title.compare(blank + 1, 3, "am ") == 0 || title.compare(blank + 1, 3, "pm ") == 0);
  return timed ? title.substr(blank + 4) : title;
}

int HistorySlotToDrop(const HistoryIndex& index, int historyCount) {
  for (int i = historyCount - 1; i >= 0; --i) {
    if (index.HistoryKeepFlags[static_cast<std::size_t>(i)] == 0) return i;
  }
  // Every entry is kept (the log was made shorter after they were marked):
  // the oldest of them makes room, so the newest kept entry is not
  // overwritten with its number given away while its files are still named.
  return std::max(historyCount - 1, 0);
}

namespace {

// Whether any file of the history test `number` is among `names` (the
// History folder's), whatever its case.
bool HistoryFilesExist(int number, const std::vector<std::string>& names) {
  const std::string base = FormatMask(number, "00");
  for (const char* extension : {"DAT", "SPC", "PLT"}) {
    const std::string file = base + "." + extension;
    for (const std::string& name : names)
      if (SameIgnoringCase(name, file)) return true;
  }
  return false;
}

}  // namespace

std::string FreeHistoryNumber(const HistoryIndex& index, const std::string& released,
                              const OpenedFolder& history) {
  // Entries past the log's length (it may have been made shorter) keep
  // their files too: their numbers are used as well.
  std::array<bool, kHistorySize> used{};
  for (int i = 1; i < kHistoryStoredEntries; ++i) {
    const std::string& number = index.HistoryFileNumbers[static_cast<std::size_t>(i)];
    if (number.empty()) continue;
    if (number == "00") {
      used[0] = true;
      continue;
    }
    const double v = LeadingNumber(number);
    if (v > 0 && v < 100) used[static_cast<std::size_t>(v)] = true;
  }
  // A number the index does not list may still name the files of a test
  // the index lost (a damaged configuration starts a new one): those stay.
  // Only the entry the log just let go gives its files up. (A user's file
  // under a name the run's save goes through makes the save take the next
  // free name, not the run another number.)
  std::vector<std::string> names;
  for (const OpenedFolder::Entry& entry : history.Entries()) names.push_back(entry.name);
  for (int n = 0; n < kHistoryStoredEntries; ++n) {
    if (used[static_cast<std::size_t>(n)]) continue;
    const std::string number = FormatMask(n, "00");
    if (number == released || !HistoryFilesExist(n, names)) return number;
  }
  // Every number has files: the lowest one the index does not list. Entries
  // 1..99 hold at most 99 numbers, so one of 0..99 is free.
  int n = 0;
  while (n < kHistoryStoredEntries - 1 && used[static_cast<std::size_t>(n)]) ++n;
  return FormatMask(n, "00");
}

std::string HistoryEntryNotKept(const std::string& cause) {
  return "This run could not be added to the History Log: " + cause +
         ".\r\rIts results are shown all the same; the History Log keeps the runs it had.";
}

std::string HistoryIndexNotSaved(const std::string& error) {
  return "This run was added to the History Log, but the log's index could not be saved:\r\r    " +
         error +
         "\r\rThe entry is in the History window until the program ends; the index is saved "
         "again when the next run is added and when the program ends.";
}

namespace {

// Tells `note` (what the log could not keep, or nothing) and after it what
// else the run could not write, as one message: a folder that refuses one
// of the run's files usually refuses them all.
void TellUnkept(const ResultsContext& ctx, const std::string& note) {
  std::string text = note;
  std::string& untold = ctx.view.UntoldUnkept;
  if (!untold.empty()) text += (text.empty() ? "" : "\r\r") + untold;
  untold.clear();
  if (!text.empty()) ShowMessage(text, "Velmora Pro", Icon::Exclamation);
}

}  // namespace

namespace {

// The folder `path` leads to now, through the links the user made, as the
// system knows it; empty where none is.
std::string FolderIdentityAt(const fs::path& path) {
  const std::optional<OpenedFolder> now = OpenedFolder::Open(path);
  return now ? now->Identity() : std::string();
}

// Whether the name the History folder `history` was opened by leads to it
// still.
bool HistoryFolderStill(const OpenedFolder& history) {
  return FolderIdentityAt(history.path()) == history.Identity();
}

// Why a run was not added where the History folder's name turned to
// another folder while the run was added.
std::string HistoryFolderTurned(const fs::path& path) {
  return "the folder " + path.string() +
         " was replaced by another while the run was being added (the log lists only what is in "
         "it)";
}

// The configuration file with the new index, staged in the history folder
// beside the run's files as their set's commit marker, and renamed into the
// program folder once the files are in place. Where it can not be staged
// (a file of another's under every choice of its name, a full disk) the
// run is not added:
// files moved in without it would be a run the log does not list, were
// the program cut off before the index went in after them.
// The start takes a set's record for the program's only where its marker
// is a staged name of this file (kFileSetMarkerName the first).
constexpr bool IsTheSetMarker(std::string_view staged) {
  const std::string_view config = kConfigFileName;
  return staged.size() == config.size() + kStagingSuffix.size() && staged.starts_with(config) &&
         staged.ends_with(kStagingSuffix);
}
static_assert(IsTheSetMarker(kFileSetMarkerName));

// It is staged, renamed and removed through the history folder's opening
// that the run's save works through: a folder swapped for a link meanwhile
// neither gets it nor gives up a file of its own in its place.
//
// The index lists the run's files in the folder the name HISTORY leads to.
// So the run proves, once its files are in place and again once the index
// is in, that the name still leads to the folder it wrote them in (a plain
// folder, or one the user keeps elsewhere through a link): where it no
// longer does (the folder swapped for a link, a link turned elsewhere), the
// entry would list files the log does not reach, so the index goes back
// as it was and the run is undone, every file where it was written put
// back as it was, and the user is told.
class IndexCommit {
 public:
  IndexCommit(const fs::path& programFolder, const OpenedFolder& history, const std::string& bytes,
              FileMover* mover)
      : programFolder_(programFolder),
        staged_(history.Held() / kConfigFileName),
        // Kept elsewhere through a link, the configuration takes the index
        // there, and the link stays, as when the settings are saved.
        config_(SavedWhere(ResolvePath(kConfigFileName, programFolder))) {
    // Kept through a link that leads to no file now, the configuration
    // stays as the user made it, and the run is not added.
    if (auto nowhere = LinkToNoFile(ResolvePath(kConfigFileName, programFolder))) {
      cause_ = *nowhere;
      return;
    }
    // A user's file under the staged name makes it take the next free one.
    const fs::path marker = FreeStagingPath(staged_);
    if (!WriteStagedFile(marker, bytes, nullptr, nullptr, &cause_)) {
      cause_ = history.InUsersWords(cause_);
      return;
    }
    commit_.marker = marker;
    commit_.holds = [this, &history, mover](std::string* why) {
      if (mover) mover->Between();
      if (HistoryFolderStill(history)) return true;
      *why = HistoryFolderTurned(history.path());
      turned_ = true;
      return false;
    };
    commit_.make = [this, mover](std::string* why) {
      // The index it replaces, for the run to put back where the folder
      // turns while the index goes in.
      earlier_ = ReadFileBytes(config_);
      if (mover) mover->Between();
      std::error_code ec;
      fs::rename(commit_.marker, config_, ec);
      if (mover) mover->Between();
      if (!ec) {
        FlushFolder(config_.parent_path());
        return true;
      }
      *why = "Can not replace the file " + config_.string() + ": " +
             WriteFailureReason(ec.value(), config_.parent_path());
      // The files stand without it: the set is no longer undone for it.
      fs::remove(commit_.marker, ec);
      return false;
    };
    commit_.unmake = [this] {
      if (earlier_) {
        SaveFileAtomic(config_, *earlier_);
      } else {
        std::error_code ignored;
        fs::remove(config_, ignored);
      }
      FlushFolder(config_.parent_path());
    };
  }
  // The marker is gone once made; a save that failed leaves it, or its own
  // record where the set never began.
  ~IndexCommit() {
    if (!commit_.marker.empty()) RemoveStaged(commit_.marker);
  }
  IndexCommit(const IndexCommit&) = delete;
  IndexCommit& operator=(const IndexCommit&) = delete;

  const FileSetCommit* commit() const { return commit_.marker.empty() ? nullptr : &commit_; }
  // Why the index could not be staged, where it could not.
  const std::string& cause() const { return cause_; }
  // Whether the run was undone because the History folder's name turned to
  // another folder while it was added.
  bool turned() const { return turned_; }

 private:
  fs::path programFolder_;
  std::string cause_;
  fs::path staged_;
  fs::path config_;
  std::optional<std::string> earlier_;
  bool turned_ = false;
  FileSetCommit commit_;
};

}  // namespace

bool AddToHistoryLog(const ResultsContext& ctx, FileMover* mover) {
  const int count = std::clamp(ctx.prefs.HistoryCount, 1, kHistoryStoredEntries);
  // Worked on a copy: a run whose test can not be saved leaves the log as
  // it was.
  HistoryIndex h = ctx.config.History;
  const int drop = HistorySlotToDrop(h, count);
  // The number whose files the new run may take over: the dropped entry's,
  // or that of an entry 0 filled again in place.
  std::string released = h.HistoryFileNumbers[0];
  if (!TrimBlanks(h.HistoryFileNumbers[0]).empty()) {
    released = h.HistoryFileNumbers[static_cast<std::size_t>(drop)];
    for (int i = drop - 1; i >= 0; --i) CopyHistoryEntry(h, i, i + 1);
  }

  const std::tm now = ctx.Now();
  const std::string& engineName = ctx.engine.ComponentFileNames[0];
  const PeakSummary& peaks = ctx.view.Peaks;
  h.HistoryTitles[0] = HistoryTitle(now, engineName);
  h.HistoryGraphTitles[0] = HistoryGraphTitle(now, engineName);
  h.HistoryPeakPowers[0] = FormatByMagnitude(peaks.PeakPower);
  h.HistoryPeakTorqueRpms[0] = peaks.PeakTorqueRpm;
  h.HistoryCycleRpms[0] = TrimBlanks(peaks.PeakTorqueRpm);
  h.HistoryAvgTorques[0] = FormatByMagnitude(peaks.AvgTorque);
  h.HistoryPeakPowerRpms[0] = peaks.PeakPowerRpm;
  h.HistoryPeakTorques[0] = FormatByMagnitude(peaks.PeakTorque);
  h.HistoryAvgPowers[0] = FormatByMagnitude(peaks.AvgPower);
  // The history folder is opened once: the choice of the run's number, the
  // index's staging and every step of the run's save go through that
  // opening, and what the run says names the folder as the user knows it.
  const fs::path historyPath =
      ResolvePath(*TestFolderText({TestPlace::History, "", "00"}), ctx.folder);
  // The run is added to the folder the name leads to as it begins, made
  // where there is none: a name turned to another folder before the run
  // opened it has the run not added, and a folder the run made for a run it
  // does not add goes again, so that none stands beside the real one.
  const std::string atStart = FolderIdentityAt(historyPath);
  if (mover) mover->Between();
  std::error_code ec;
  const bool made = atStart.empty() && fs::create_directory(historyPath, ec);
  if (mover) mover->Between();
  const std::optional<OpenedFolder> history = OpenedFolder::Open(historyPath);
  if (mover) mover->Between();
  if (!history) {
    TellUnkept(ctx, HistoryEntryNotKept(WriteFailureReason(errno)));
    return false;
  }
  auto notAdded = [&](const std::string& cause) {
    // A folder the run made goes again where it is empty and the name still
    // leads to it.
    if (made && !fs::is_symlink(fs::symlink_status(historyPath, ec)) &&
        HistoryFolderStill(*history))
      fs::remove(historyPath, ec);
    TellUnkept(ctx, cause.empty() ? std::string() : HistoryEntryNotKept(cause));
    return false;
  };
  if (history->Identity() != atStart && !made) return notAdded(HistoryFolderTurned(historyPath));
  const std::string number = FreeHistoryNumber(h, released, *history);
  h.HistoryFileNumbers[0] = number;
  h.HistoryGraphFlags[0] = 0;
  h.HistoryKeepFlags[0] = 0;

  // The index with the new entry goes in with the run's files, as one
  // change: a run cut off part-way leaves the log as it was or with the
  // run, never an entry opening another run's files (the new run may take
  // over the files of the entry it drops).
  const TestLocation test{TestPlace::History, "", number};
  ConfigData withRun = ctx.config;
  withRun.History = h;
  // A damaged configuration the start could not keep a copy of is left as
  // it is, and the start has said that the log's entries of this run are
  // not saved in it.
  const bool indexLeft = ctx.config.LeftAsItWas;
  std::optional<IndexCommit> index;
  if (!indexLeft) index.emplace(ctx.folder, *history, ConfigFileBytes(withRun, ctx.engine), mover);
  if (index && !index->commit()) {
    TellUnkept(ctx, HistoryEntryNotKept(index->cause()));
    return false;
  }
  bool committed = false;
  std::string error;
  std::string cause;
  if (!SaveTestResults(ctx, test, "History Log", mover, &cause, index ? index->commit() : nullptr,
                       &committed, &error, &*history)) {
    if (index && index->turned()) return notAdded(cause);
    // Empty when the specs' save has told it already.
    TellUnkept(ctx, cause.empty() ? std::string() : HistoryEntryNotKept(cause));
    return false;
  }
  error = history->InUsersWords(error);
  ctx.config.History = h;
  // Where the index could not go in with the files, it is saved on its own.
  const bool indexSaved =
      committed || indexLeft || ReadWriteConfig(0, ctx.config, ctx.engine, ctx.folder, &error);
  TellUnkept(ctx, indexSaved ? std::string() : HistoryIndexNotSaved(error));
  return true;
}

}  // namespace vm
