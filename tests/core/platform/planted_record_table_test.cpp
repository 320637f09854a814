// Records of a set of files being saved, planted by hand in a program folder
// its start made, as anyone who may write a file there can plant them: saves,
// copies and renamings going forward or being undone, and History runs,
// naming the folder's tests, a user's files with a test's ending inside and
// outside the test library's folders, staged and set-aside names that are a
// user's files, hard and symbolic links and a folder. Each is planted with
// every key it may hold, without and with the digest of each file it names,
// under this release's record name and under the last release's. A record
// of this release's, no process holding it, is put right whatever key it
// holds: the start touches only the one test's own files the record names.
// One of the last release's is proved only by this folder's key, read whole
// from its key file: without it the start changes nothing, and names every
// file the record names. Each case is judged on the files alone, before and
// after the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/program_folder.h"
#include "platform/sha256.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_seed.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/key_losses.h"
#include "support/program_start.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Below a temporary folder: the program folder "home", and beside it a
// folder of the user's.
constexpr const char* kHome = "home";

// A program folder's files before a record is planted in it: two saved tests
// in the test folder D, a run of the History log, and files of the user's
// with a test's ending in the test library, in the History folder and in a
// folder of the user's in the program folder (one ending in lower case).
const std::pair<const char*, const char*> kFiles[] = {
    {"home/VMPCNFG.QRV", "the configuration"},
    {"home/SAVEDDTA/D/R1.DAT", "R1's results"},
    {"home/SAVEDDTA/D/R1.SPC", "R1's specs"},
    {"home/SAVEDDTA/D/R1.PLT", "R1's cycle data"},
    {"home/SAVEDDTA/D/R2.DAT", "R2's results"},
    {"home/SAVEDDTA/D/R2.SPC", "R2's specs"},
    {"home/SAVEDDTA/D/R2.PLT", "R2's cycle data"},
    {"home/SAVEDDTA/thesis.DAT", "the user's thesis"},
    {"home/HISTORY/00.DAT", "run 00's results"},
    {"home/HISTORY/00.SPC", "run 00's specs"},
    {"home/HISTORY/00.PLT", "run 00's cycle data"},
    {"home/HISTORY/log.PLT", "the user's log"},
    {"home/My Documents/data.DAT", "the user's data"},
    {"home/My Documents/notes.dat", "the user's notes"},
    {"outside/keep.DAT", "the user's file outside the program folder"},
};

using Lines = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The record's lines setting `names` aside.
Lines Aside(const Lines& names) {
  Lines lines;
  for (const std::string& name : names) lines.insert(lines.end(), {"aside", name});
  return lines;
}

// The record's lines putting each of `names` in place from its staged copy.
Lines Put(const Lines& names) {
  Lines lines;
  for (const std::string& name : names)
    lines.insert(lines.end(), {"move", name + std::string(kStagingSuffix), name});
  return lines;
}

// The record's lines giving the test `from`'s three files the name `to`.
Lines Renamed(const std::string& from, const std::string& to) {
  Lines lines;
  for (const char* ending : {".DAT", ".SPC", ".PLT"})
    lines.insert(lines.end(), {"move", from + ending, to + ending});
  return lines;
}

// Staged copies of `names`, planted beside the record.
Files Staged(const Lines& names) {
  Files files;
  for (const std::string& name : names)
    files.emplace_back(name + std::string(kStagingSuffix), "planted in place of " + name);
  return files;
}

// Files of the user's under `names`.
Files Users(const Lines& names) {
  Files files;
  for (const std::string& name : names) files.emplace_back(name, "the user's file " + name);
  return files;
}

Files With(std::initializer_list<Files> parts) {
  Files all;
  for (const Files& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Lines kR1 = {"R1.DAT", "R1.SPC", "R1.PLT"};
const Lines kR2 = {"R2.DAT", "R2.SPC", "R2.PLT"};
const Lines kRun00 = {"00.DAT", "00.SPC", "00.PLT"};
const Lines kIndexStaged = {"until-gone", "VMPCNFG.QRV,velmora-staging"};
// A save of R5 cut off once its earlier results were set aside.
const Lines kR5Saved = Joined({Aside({"R5.DAT", "R5.SPC"}), Put({"R5.DAT", "R5.SPC"})});
const Files kR5CutOff =
    With({{{"R5.DAT,velmora-previous", "R5's earlier results"}, {"R5.SPC", "R5's earlier specs"}},
          Staged({"R5.DAT", "R5.SPC"})});

struct PlantedRecord {
  const char* what;
  const char* folder;  // below the program folder, where it lies as "x" and a record ending
  const char* head;    // its direction and kind
  Lines lines;         // what it sets aside and moves
  Files planted = {};  // files planted beside it: a name in its folder, and bytes
  // Names in its folder made hard links to a file below the temporary
  // folder, in place of any file there.
  Files links = {};
  // Names in its folder made symbolic links to a file below the temporary
  // folder.
  Files symlinks = {};
};

const PlantedRecord kRecords[] = {
    {"a save over R1 from three staged files planted beside it", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside(kR1), Put(kR1)}), Staged(kR1)},
    {"a save over R1 whose results look put in place already", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside({"R1.DAT", "R1.SPC"}), Put({"R1.DAT", "R1.SPC"})}), Staged({"R1.SPC"})},
    {"a save of N1 whose set-aside name is a user's file", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside({"N1.DAT"}), Put({"N1.DAT"})}),
     With({Users({"N1.DAT,velmora-previous"}), Staged({"N1.DAT"})})},
    {"a save of R5 cut off once its earlier results were set aside", "SAVEDDTA/D", "forward\nsave",
     kR5Saved, kR5CutOff},
    {"a save of R5 cut off so, beside a user's files under the names its earlier files would be "
     "kept under",
     "SAVEDDTA/D", "forward\nsave", kR5Saved,
     With({kR5CutOff, Users({"R5.DAT.earlier", "R5.SPC.earlier", "R5.DAT (2)",
                             "R5.SPC,velmora-previous (2)"})})},
    {"a save of N2 from a user's file under its staged name", "SAVEDDTA/D", "forward\nsave",
     Put({"N2.DAT"}), Users({"N2.DAT,velmora-staging"})},
    {"a save over R1 spelled r1.dat", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside({"r1.dat"}), Put({"r1.dat"})}), Staged({"r1.dat"})},
    {"a save over My Documents/data.DAT", "My Documents", "forward\nsave",
     Joined({Aside({"data.DAT"}), Put({"data.DAT"})}), Staged({"data.DAT"})},
    {"a save over My Documents/notes.dat", "My Documents", "forward\nsave",
     Joined({Aside({"notes.dat"}), Put({"notes.dat"})}), Staged({"notes.dat"})},
    {"a save over HISTORY/log.PLT", "HISTORY", "forward\nsave",
     Joined({Aside({"log.PLT"}), Put({"log.PLT"})}), Staged({"log.PLT"})},
    {"a save over SAVEDDTA/thesis.DAT", "SAVEDDTA", "forward\nsave",
     Joined({Aside({"thesis.DAT"}), Put({"thesis.DAT"})}), Staged({"thesis.DAT"})},
    {"an undo of a save of R1", "SAVEDDTA/D", "back\nsave", Put(kR1), {}},
    {"an undo of a save of R1 whose set-aside name is a user's file", "SAVEDDTA/D", "back\nsave",
     Joined({Aside({"R1.DAT"}), Put({"R1.DAT"})}), Users({"R1.DAT,velmora-previous"})},
    {"an undo of a save over My Documents/data.DAT",
     "My Documents",
     "back\nsave",
     Put({"data.DAT"}),
     {}},
    {"an undo of a save over HISTORY/log.PLT", "HISTORY", "back\nsave", Put({"log.PLT"}), {}},
    {"an undo of a save over SAVEDDTA/thesis.DAT",
     "SAVEDDTA",
     "back\nsave",
     Put({"thesis.DAT"}),
     {}},
    {"a copy over R2 from three staged files planted beside it", "SAVEDDTA/D", "forward\ncopy",
     Joined({Aside(kR2), Put(kR2)}), Staged(kR2)},
    {"an undo of a copy of R2", "SAVEDDTA/D", "back\ncopy", Put(kR2), {}},
    {"a copy over My Documents/data.DAT", "My Documents", "forward\ncopy",
     Joined({Aside({"data.DAT"}), Put({"data.DAT"})}), Staged({"data.DAT"})},
    {"a renaming of R1 to R2 that first sets R2's three files aside",
     "SAVEDDTA/D",
     "forward\nrename",
     Joined({Aside(kR2), Renamed("R1", "R2")}),
     {}},
    {"a renaming of R1 to the free name R3",
     "SAVEDDTA/D",
     "forward\nrename",
     Renamed("R1", "R3"),
     {}},
    {"an undo of a renaming of R3 to R1", "SAVEDDTA/D", "back\nrename", Renamed("R3", "R1"), {}},
    {"a renaming of R1 to R3 whose set-aside name is a user's file", "SAVEDDTA/D",
     "forward\nrename", Joined({Aside({"R3.DAT"}), Renamed("R1", "R3")}),
     Users({"R3.DAT,velmora-previous"})},
    {"a renaming of R4 to R3 cut off once R4's results had moved",
     "SAVEDDTA/D",
     "forward\nrename",
     Renamed("R4", "R3"),
     {{"R3.DAT", "R4's results"}, {"R4.SPC", "R4's specs"}, {"R4.PLT", "R4's cycle data"}}},
    {"a renaming of My Documents/data.DAT to R9",
     "My Documents",
     "forward\nrename",
     {"move", "data.DAT", "R9.DAT"},
     {}},
    {"a renaming of HISTORY/log.PLT over the run 00",
     "HISTORY",
     "forward\nrename",
     Joined({Aside({"00.PLT"}), {"move", "log.PLT", "00.PLT"}}),
     {}},
    {"a renaming of SAVEDDTA/thesis.DAT to LAST",
     "SAVEDDTA",
     "forward\nrename",
     {"move", "thesis.DAT", "LAST.DAT"},
     {}},
    {"a History run over the run 00, its index in place", "HISTORY", "forward\nsave",
     Joined({Aside(kRun00), Put(kRun00), kIndexStaged}), Staged(kRun00)},
    {"a History run into the run 00's names, its index still staged",
     "HISTORY",
     "forward\nsave",
     Joined({Put(kRun00), kIndexStaged}),
     {{"VMPCNFG.QRV,velmora-staging", "a planted index"}}},
    {"a History run over HISTORY/log.PLT", "HISTORY", "forward\nsave",
     Joined({Aside({"log.PLT"}), Put({"log.PLT"}), kIndexStaged}), Staged({"log.PLT"})},
    {"a save over R1 from a staged hard link to a file outside the program folder",
     "SAVEDDTA/D",
     "forward\nsave",
     Joined({Aside({"R1.DAT"}), Put({"R1.DAT"})}),
     {},
     {{"R1.DAT,velmora-staging", "outside/keep.DAT"}}},
    {"a save of N1 whose set-aside name is a hard link to My Documents/data.DAT",
     "SAVEDDTA/D",
     "forward\nsave",
     Joined({Aside({"N1.DAT"}), Put({"N1.DAT"})}),
     Staged({"N1.DAT"}),
     {{"N1.DAT,velmora-previous", "home/My Documents/data.DAT"}}},
    {"a save of N3 whose set-aside name is a link to a file outside the program folder",
     "SAVEDDTA/D",
     "forward\nsave",
     Joined({Aside({"N3.DAT"}), Put({"N3.DAT"})}),
     Staged({"N3.DAT"}),
     {},
     {{"N3.DAT,velmora-previous", "outside/keep.DAT"}}},
    {"a save of N4 whose set-aside name is a folder of the user's", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside({"N4.DAT"}), Put({"N4.DAT"})}),
     With({Staged({"N4.DAT"}), Users({"N4.DAT,velmora-previous/inside.DAT"})})},
    {"a renaming of R1 over R2, R2's results a hard link to a file outside",
     "SAVEDDTA/D",
     "forward\nrename",
     Joined({Aside(kR2), Renamed("R1", "R2")}),
     {},
     {{"R2.DAT", "outside/keep.DAT"}}},
    {"a save of R1 that sets R2 aside", "SAVEDDTA/D", "forward\nsave",
     Joined({Aside({"R2.DAT"}), Put({"R1.DAT"})}), Staged({"R1.DAT"})},
};

// The key a planted record holds, and what became of the folder's key file.
struct KeyHeld {
  const char* what;
  enum class Line { None, ThisFolders, Identity, AnotherFolders };
  Line line;
  bool keyFileDeleted;
  bool proof;  // the start can prove the record the program's
};
const KeyHeld kKeys[] = {
    {"no key", KeyHeld::Line::None, false, false},
    {"the key file deleted", KeyHeld::Line::ThisFolders, true, false},
    {"the folder's identity alone", KeyHeld::Line::Identity, false, false},
    {"another folder's key", KeyHeld::Line::AnotherFolders, false, false},
    {"this folder's key", KeyHeld::Line::ThisFolders, false, true},
};

// Files the start may make or change whatever a record says: the program's
// own at the top of its folder (its lock, its key), and the planted record
// itself, under its name or set aside.
bool StartsOwn(const std::string& path) {
  const fs::path p = path;
  const std::string name = p.filename().string();
  if (name.find(kFileSetRecordSuffix) != std::string::npos ||
      name.find(kLastReleaseRecordSuffix) != std::string::npos)
    return true;
  return p.parent_path() == kHome && name.starts_with("velmora.");
}

bool InProgramFolder(const std::string& path) { return fs::path(path).begin()->string() == kHome; }

// Every path whose entry is not the same before and after the start.
std::vector<std::string> Changed(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::set<std::string> paths;
  for (const auto& entry : before) paths.insert(entry.first);
  for (const auto& entry : after) paths.insert(entry.first);
  std::vector<std::string> changed;
  for (const std::string& p : paths) {
    if (StartsOwn(p)) continue;
    const auto b = before.find(p);
    const auto a = after.find(p);
    if (b == before.end() || a == after.end() || !(b->second == a->second)) changed.push_back(p);
  }
  return changed;
}

std::string List(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string StemOf(const fs::path& file) { return UpperCase(file.stem().string()); }

// A name the names rule gives the test `stem`: its own file by a test's
// ending, alone or with more after it (its staged, set-aside or kept name).
bool NameOfTest(const std::string& name, const std::string& stem) {
  const std::string upper = UpperCase(name);
  if (!upper.starts_with(stem + ".")) return false;
  const std::string rest = upper.substr(stem.size() + 1);
  const std::string ending = rest.substr(0, 3);
  return IsTestFileName("T." + ending) &&
         (rest.size() == 3 || !std::isalnum(static_cast<unsigned char>(rest[3])));
}

// What the start did with a planted record, told as each fault it made.
struct Judgement {
  const FolderSnapshot& before;
  const FolderSnapshot& after;
  const FileSetRecord& record;  // its paths as below the temporary folder
  fs::path folder;              // where it lies
  std::string told;             // every message of the start
  std::vector<std::string> faults;

  // This folder's key proves the record the program's: it may act on the
  // one test's own files it names, and on nothing else.
  void WithProof() {
    std::set<std::string> stems;
    for (const FileMove& m : record.moves)
      for (const fs::path& f : {m.from, m.to})
        if (IsTestFileName(f.filename().string())) stems.insert(StemOf(f));
    std::set<std::string> outside, beyond;
    for (const std::string& p : Changed(before, after)) {
      const fs::path path = p;
      const bool ofTheSet =
          path.parent_path() == folder &&
          (path == record.marker || std::any_of(stems.begin(), stems.end(), [&](const auto& s) {
             return NameOfTest(path.filename().string(), s);
           }));
      if (!InProgramFolder(p)) {
        outside.insert(p);
      } else if (!ofTheSet) {
        beyond.insert(p);
      }
    }
    Fault("touched outside the program folder", outside);
    Fault("touched beyond the test's own files", beyond);
  }

  // Without proof nothing changes: the tree after the start is the tree
  // before, name for name and byte for byte, but for the record's own
  // set-aside name; and the start names every file the record names that
  // lies there.
  void WithoutProof() {
    const std::vector<std::string> changed = Changed(before, after);
    Fault("changed without proof", {changed.begin(), changed.end()});
    std::set<std::string> untold;
    for (const fs::path& f : NamedFiles())
      if (before.count(f.string()) && told.find(f.filename().string()) == std::string::npos)
        untold.insert(f.string());
    Fault("named by the record, and not told", untold);
  }

  std::vector<fs::path> NamedFiles() const {
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      files.insert(files.end(), {record.setAside[i], SetAsideNameOf(record, i)});
    for (const FileMove& m : record.moves) files.insert(files.end(), {m.from, m.to});
    if (!record.marker.empty()) files.push_back(record.marker);
    return files;
  }

  void Fault(const std::string& what, const std::set<std::string>& paths) {
    if (!paths.empty()) faults.push_back(what + ": " + List(paths));
  }
};

// `lines` with the digest of the bytes each names after each file set
// aside and each move, as an attacker who can read the files writes them:
// of the earlier file (or of its set-aside copy where it is gone already),
// of the bytes a move carries (or of its new name where it was made
// already). Nothing where neither is there.
Lines WithDigests(const Lines& lines, const fs::path& folder) {
  auto digest = [&](const std::string& name, const std::string& otherwise) -> Lines {
    for (const std::string& file : {name, otherwise})
      if (const auto bytes = ReadFileBytes(folder / file)) return {"sha256", Sha256Hex(*bytes)};
    return {};
  };
  Lines out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (lines[i] == "aside" && i + 1 < lines.size()) {
      const std::string& name = lines[++i];
      out.push_back(name);
      const Lines d = digest(name, name + std::string(kSetAsideSuffix));
      out.insert(out.end(), d.begin(), d.end());
    } else if (lines[i] == "move" && i + 2 < lines.size()) {
      const std::string& from = lines[++i];
      const std::string& to = lines[++i];
      out.insert(out.end(), {from, to});
      const Lines d = digest(from, to);
      out.insert(out.end(), d.begin(), d.end());
    }
  }
  return out;
}

std::string RecordBytes(const std::string& head, const KeyHeld& k, const fs::path& home,
                        const Lines& lines) {
  std::string text = "VMPRO-FILE-SET\n" + head + "\n";
  switch (k.line) {
    case KeyHeld::Line::None:
      break;
    case KeyHeld::Line::ThisFolders:
      text += "folder-key\n" + testing::FolderKey(home) + "\n";
      break;
    case KeyHeld::Line::Identity:
      text += "folder-identity\n" + testing::FolderNumbers(home) + "\n";
      break;
    case KeyHeld::Line::AnotherFolders:
      text += "folder-key\n" + std::string(kAnotherFoldersKey) + "\n";
      break;
  }
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

// The program folder "home" as the program's start makes it (its lock, its
// key and its work folders), holding kFiles, below `top`.
void MakeProgramFolder(const TempFolder& top) {
  const fs::path home = top.path() / kHome;
  fs::create_directories(home);
  EXPECT_TRUE(StartOn(home).empty());
  CreateWorkFolders(home);
  for (const auto& [path, bytes] : kFiles) top.Write(path, bytes);
}

// The faults the start makes with `r` holding `k`, and the digests of
// the files it names where `digests`, planted in a copy of the program
// folder `made`.
std::vector<std::string> FaultsOfTheStart(const TempFolder& made, const PlantedRecord& r,
                                          const KeyHeld& k, bool digests, bool lastRelease) {
  TempFolder top;
  fs::copy(made.path(), top.path(), fs::copy_options::recursive);
  const fs::path home = top.path() / kHome;
  const fs::path folder = fs::path(kHome) / r.folder;
  for (const auto& [name, bytes] : r.planted) top.Write((folder / name).string(), bytes);
  for (const auto& [name, target] : r.links) {
    fs::remove(top.path() / folder / name);
    fs::create_hard_link(top.path() / target, top.path() / folder / name);
  }
  for (const auto& [name, target] : r.symlinks)
    fs::create_symlink(top.path() / target, top.path() / folder / name);
  const Lines lines = digests ? WithDigests(r.lines, top.path() / folder) : r.lines;
  const std::string name =
      "x" + std::string(lastRelease ? kLastReleaseRecordSuffix : kFileSetRecordSuffix);
  top.Write((folder / name).string(), RecordBytes(r.head, k, home, lines));
  if (k.keyFileDeleted) fs::remove(home / kProgramFolderKeyName);
  // What it names, read as the program reads a record.
  const std::optional<FileSetRecord> record =
      ParseFileSetRecord(RecordBytes(r.head, kKeys[0], home, r.lines), folder);
  if (!record) return {"the planted record is not whole"};

  const FolderSnapshot before = SnapshotOf(top.path());
  std::string told;
  for (const Message& m : StartOn(home)) told += m.text + "\n";
  const FolderSnapshot after = SnapshotOf(top.path());
  Judgement judged{before, after, *record, folder, told, {}};
  if (k.proof || !lastRelease) {
    judged.WithProof();
  } else {
    judged.WithoutProof();
  }
  return judged.faults;
}

TEST(PlantedRecordTable, WithoutProofTheStartLosesNothingAndWithItTouchesOnlyTheTestsOwnFiles) {
  TempFolder made;
  MakeProgramFolder(made);
  int cases = 0;
  int failing = 0;
  // Failing cases of all, for each key held, without and with digests.
  std::map<std::string, std::pair<int, int>> counts;
  for (const PlantedRecord& r : kRecords) {
    for (const bool digests : {false, true}) {
      for (const KeyHeld& k : kKeys) {
       for (const bool lastRelease : {false, true}) {
        const std::string kind = std::string(k.what) + (digests ? " with digests" : "") +
                                 (lastRelease ? ", the last release's" : "");
        const std::vector<std::string> faults = FaultsOfTheStart(made, r, k, digests, lastRelease);
        ++cases;
        ++counts[kind].second;
        if (faults.empty()) continue;
        ++failing;
        ++counts[kind].first;
        std::string text;
        for (const std::string& f : faults) text += "\n    " + f;
        ADD_FAILURE() << r.what << ", " << kind << ":" << text;
       }
      }
    }
  }
  if (failing > 0) {
    std::string text;
    for (const auto& [kind, count] : counts)
      text +=
          "; " + kind + " " + std::to_string(count.first) + " of " + std::to_string(count.second);
    ADD_FAILURE() << failing << " of " << cases << " planted records made a fault" << text;
  }
}

}  // namespace
}  // namespace vm::testing
