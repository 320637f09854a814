#include "saving/file_set.h"

#include <algorithm>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/linked_file.h"
#include "saving/opened_folder.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Never over a file: every name a set's file goes to is free while the set
// changes (a file under it was set aside first), so one found there is
// another's and stays.
class RenameMover final : public FileMover {
 public:
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    // A set's files lie beside its record, in one folder, or beside the
    // file a link of the set leads to; a folder that can not be opened
    // gets no rename that could land on a file.
    const std::optional<OpenedFolder> source = OpenedFolder::Open(from.parent_path());
    if (!source) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      return;
    }
    if (from.parent_path() == to.parent_path()) {
      source->RenameIfFree(from.filename().string(), to.filename().string(), ec);
      return;
    }
    const std::optional<OpenedFolder> target = OpenedFolder::Open(to.parent_path());
    if (!target) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      return;
    }
    source->RenameIfFree(from.filename().string(), *target, to.filename().string(), ec);
  }
};

// The set's files the user made links to files elsewhere, each with the
// file it leads to, resolved once for the whole set: the set writes there,
// and its record names each by the link's name.
struct Links {
  std::vector<std::pair<fs::path, fs::path>> ends;  // the link, where it leads

  // Where the file the record names `name` lies.
  fs::path Actual(const fs::path& name) const {
    for (const auto& [link, end] : ends)
      if (const fs::path at = LinkedName(name, link, end); at != name) return at;
    return name;
  }
  // The record's name for `at`, a name the program chose beside where a
  // link leads.
  fs::path Recorded(const fs::path& at) const {
    for (const auto& [link, end] : ends)
      if (const fs::path name = LinkedName(at, end, link); name != at) return name;
    return at;
  }
  void Flush() const {
    for (const auto& [link, end] : ends) FlushFolder(end.parent_path());
  }
};

// Resolves every file of `finals` (the set's earlier and new names) that is
// a link; `others` are the set's other files (the files it moves). False,
// with `error` saying why, where a link leads where no file of its own can
// be (LeadsWhereAFileCanBe): into a folder that is away, to a folder, in a
// loop; or to a file the set writes or another link of it leads to.
bool ResolveLinks(const std::vector<fs::path>& finals, const std::vector<fs::path>& others,
                  Links& links, std::string* error, std::string* reason = nullptr) {
  std::error_code ec;
  for (const fs::path& f : finals) {
    if (!fs::is_symlink(fs::symlink_status(f, ec))) continue;
    if (std::any_of(links.ends.begin(), links.ends.end(),
                    [&](const auto& linked) { return linked.first == f; }))
      continue;
    const std::optional<fs::path> end = LinkEnd(f);
    std::string why;
    if (!end || !LeadsWhereAFileCanBe(*end))
      why = "it is a link that leads to no file";
    else if (std::find(finals.begin(), finals.end(), *end) != finals.end() ||
             std::find(others.begin(), others.end(), *end) != others.end() ||
             std::any_of(links.ends.begin(), links.ends.end(),
                         [&](const auto& linked) { return linked.second == *end; }))
      why = "it is a link to " + end->string() + ", which this change writes through another name";
    if (!why.empty()) {
      if (error) *error = "Can not write the file " + f.string() + ": " + why;
      if (reason) *reason = why;
      return false;
    }
    links.ends.emplace_back(f, *end);
  }
  return true;
}

// The digest of the file's bytes; empty where it can not be read.
std::string DigestOfFile(const fs::path& file) {
  const std::optional<std::string> bytes = ReadFileBytes(file);
  return bytes ? Sha256Hex(*bytes) : std::string();
}

std::string Reason(const std::error_code& ec) { return WriteFailureReason(ec.value()); }

}  // namespace

void FileMover::Remove(const fs::path& path, std::error_code& ec) { fs::remove(path, ec); }

fs::path SetWritesAt(const fs::path& final) { return LinkEnd(final).value_or(final); }

fs::path SetAsidePath(const fs::path& final) {
  fs::path aside = final;
  aside += std::string(kSetAsideSuffix);
  return aside;
}

namespace {

bool Taken(const fs::path& name) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(name, ignored));
}

// The first name an earlier file `final` can be set aside under that no
// file holds; empty where every choice is taken.
fs::path FreeSetAsidePath(const fs::path& final) {
  return FirstFreeChoice(final, kSetAsideSuffix,
                         [](const fs::path& aside) { return !Taken(aside); })
      .value_or(fs::path());
}

// The first name the record of a set whose first file is `first` can be
// written under, with its staged copy (WriteFileSetRecord), that no file
// holds; empty where every choice is taken.
fs::path FreeRecordPath(const fs::path& first) {
  return FirstFreeChoice(
             first, kFileSetRecordSuffix,
             [](const fs::path& record) { return !Taken(record) && !Taken(StagingPath(record)); })
      .value_or(fs::path());
}

}  // namespace

bool FileSetNamesFree(const std::vector<FileReplacement>& set, std::string* error,
                      std::string* reason) {
  std::error_code ignored;
  // Every file in the way is named at once, with the first file it stops.
  std::vector<fs::path> inTheWay;
  fs::path stopped;
  auto note = [&](const fs::path& file, const fs::path& name) {
    if (stopped.empty()) stopped = file;
    if (std::find(inTheWay.begin(), inTheWay.end(), name) == inTheWay.end())
      inTheWay.push_back(name);
  };
  if (set.empty()) return true;
  // A file the user made a link to a file elsewhere is written where the
  // link leads: its earlier file is set aside there.
  std::vector<fs::path> finals;
  for (const FileReplacement& f : set) finals.push_back(f.final);
  Links links;
  if (!ResolveLinks(finals, {}, links, error, reason)) return false;
  for (const FileReplacement& f : set) {
    if (!f.staged.empty() && !StagedNamesFree(f.staged))
      note(f.final, Taken(f.staged) ? f.staged : StageRecordPath(f.staged));
    const fs::path at = links.Actual(f.final);
    if (fs::exists(at, ignored) && FreeSetAsidePath(at).empty()) note(f.final, SetAsidePath(at));
  }
  // The record is named for the first file put in place, as MoveFileSet
  // names it.
  fs::path first = set.front().final;
  for (const FileReplacement& f : set) {
    if (!f.staged.empty()) {
      first = f.final;
      break;
    }
  }
  if (FreeRecordPath(first).empty()) note(first, FileSetRecordPath(first));
  if (inTheWay.empty()) return true;
  if (error) *error = "Can not write the file " + stopped.string() + ": " + InTheWay(inTheWay);
  if (reason) *reason = InTheWay(inTheWay);
  return false;
}

bool MoveFileSet(const std::vector<FileMove>& moves, const std::vector<fs::path>& displaced,
                 std::string* error, bool* restored, FileMover* mover, FileSetKind kind,
                 const FileSetCommit* commit, bool* committed, std::string* commitError) {
  RenameMover renamer;
  FileMover& move = mover ? *mover : renamer;
  if (restored) *restored = true;
  if (moves.empty() && displaced.empty()) return true;
  std::error_code ignored;

  // Files the user made links to files elsewhere are written there, each
  // link resolved once: the record names them by the links' names, and
  // every step works where they lead.
  std::vector<fs::path> finals = displaced;
  std::vector<fs::path> sources;
  for (const FileMove& m : moves) {
    finals.push_back(m.to);
    sources.push_back(m.from);
  }
  Links links;
  if (!ResolveLinks(finals, sources, links, error)) return false;

  // One change at a time in the record's folder, from before the files it
  // sets aside are read until its record is gone: another program changing
  // a test there (through a link) finishes first.
  const fs::path first = moves.empty() ? displaced.front() : moves.front().to;
  const FolderChangeLock oneAtATime(first.parent_path(), kChangeLockPatience);
  if (!oneAtATime.Held()) {
    if (error)
      *error =
          "Can not write the file " + first.string() + ": " + std::string(kAnotherChangeAtWork);
    return false;
  }

  // The record goes first: from the first name changed on, a killed process
  // leaves what the next start needs to finish the set or undo it. Until
  // it is written, each staged file is named by a record of its own
  // (WriteStagedFile), which it replaces.
  FileSetRecord record;
  record.kind = kind;
  for (const FileMove& m : moves) record.moves.push_back({links.Recorded(m.from), m.to});
  if (commit) {
    record.marker = commit->marker;
    record.markerDigest = DigestOfFile(commit->marker);
  }
  for (const fs::path& f : displaced) {
    const fs::path at = links.Actual(f);
    if (!fs::exists(at, ignored)) continue;
    // A file of another's under the name the earlier file would go to
    // stays where it is, and the file goes under the next free one; where
    // every one is taken the set is not begun.
    const fs::path aside = FreeSetAsidePath(at);
    if (aside.empty()) {
      if (error) *error = "Can not set aside " + at.string() + ": " + InTheWay(SetAsidePath(at));
      return false;
    }
    record.setAside.push_back(f);
    record.setAsideAs.push_back(links.Recorded(aside));
    record.setAsideDigests.push_back(DigestOfFile(at));
  }
  // What each file holds, for a start that finds the set cut off to move
  // only the files it recorded.
  for (const FileMove& m : moves) record.moveDigests.push_back(DigestOfFile(m.from));
  fs::path recordPath = FreeRecordPath(first);
  if (recordPath.empty()) recordPath = FileSetRecordPath(first);  // refused below, named
  std::string why;
  if (!CreateFileSetRecord(recordPath, record, true, &why)) {
    if (error) *error = why;
    return false;
  }
  // The set's own files: staged ones, and the marker.
  std::vector<fs::path> staged;
  for (const FileMove& m : moves)
    if (IsStagingOf(m.from, links.Actual(m.to))) staged.push_back(m.from);
  if (commit) staged.push_back(commit->marker);
  for (const fs::path& f : staged) RemoveStageRecord(f);

  std::size_t setAside = 0;
  std::size_t moved = 0;
  auto undo = [&](const std::string& what) {
    // Marked as undone first, for a start that finds it cut off again. Where
    // even that can not be written the record still says forward, and the
    // start finishes the set instead: whole either way.
    record.direction = FileSetRecord::Direction::Back;
    WriteFileSetRecord(recordPath, record);
    bool back = true;
    while (moved > 0) {
      const FileMove& m = moves[--moved];
      std::error_code ec;
      move.Move(links.Actual(m.to), m.from, ec);
      if (ec) back = false;
    }
    for (std::size_t i = 0; i < setAside; ++i) {
      std::error_code ec;
      move.Move(links.Actual(SetAsideNameOf(record, i)), links.Actual(record.setAside[i]), ec);
      if (ec) back = false;
    }
    // Its staged files go while its record still names them.
    if (back)
      for (const fs::path& f : staged) move.Remove(f, ignored);
    links.Flush();
    FlushFolder(recordPath.parent_path());
    if (back) {
      move.Remove(recordPath, ignored);
      LetGoRecord(recordPath);
    } else {
      // Left for a start to put right: this run is done with it.
      GiveUpRecord(recordPath);
    }
    if (restored) *restored = back;
    if (error) *error = what;
    return false;
  };

  for (std::size_t i = 0; i < record.setAside.size(); ++i) {
    const fs::path f = links.Actual(record.setAside[i]);
    std::error_code ec;
    move.Move(f, links.Actual(SetAsideNameOf(record, i)), ec);
    if (ec) return undo("Can not set aside " + f.string() + ": " + Reason(ec));
    ++setAside;
  }
  for (const FileMove& m : moves) {
    const fs::path to = links.Actual(m.to);
    std::error_code ec;
    move.Move(m.from, to, ec);
    if (ec) return undo("Can not put " + to.string() + " in place: " + Reason(ec));
    ++moved;
  }
  // The new names last before the earlier files go: a power cut from here
  // on finds the set in place.
  links.Flush();
  FlushFolder(recordPath.parent_path());
  if (commit && commit->holds) {
    std::string why;
    if (!commit->holds(&why)) return undo(why);
  }
  if (commit) {
    std::string why;
    const bool made = commit->make(&why);
    if (made && commit->holds && commit->unmake && !commit->holds(&why)) {
      commit->unmake();
      return undo(why);
    }
    if (committed) *committed = made;
    if (commitError) *commitError = why;
  }
  for (std::size_t i = 0; i < record.setAside.size(); ++i)
    move.Remove(links.Actual(SetAsideNameOf(record, i)), ignored);
  links.Flush();
  move.Remove(recordPath, ignored);
  LetGoRecord(recordPath);
  FlushFolder(recordPath.parent_path());
  return true;
}

bool ReplaceFileSet(const std::vector<FileReplacement>& set, std::string* error, bool* restored,
                    FileMover* mover, FileSetKind kind, const FileSetCommit* commit,
                    bool* committed, std::string* commitError) {
  std::vector<FileMove> moves;
  std::vector<fs::path> displaced;
  for (const FileReplacement& f : set) {
    displaced.push_back(f.final);
    if (!f.staged.empty()) moves.push_back({f.staged, f.final});
  }
  if (MoveFileSet(moves, displaced, error, restored, mover, kind, commit, committed, commitError))
    return true;
  // The staged files, then their records.
  std::error_code ignored;
  for (const FileReplacement& f : set) {
    if (f.staged.empty()) continue;
    fs::remove(f.staged, ignored);
    RemoveStageRecord(f.staged);
  }
  return false;
}

}  // namespace vm
