// Records of a set of files made at random, as anyone who may write a file in
// the program folder can make them, over program folders made at random: the
// record of a save, a copy, a renaming, a History run or a kept copy, cut off
// at a random step of its set, then changed at random (names of this test,
// of another, of a user's file, staged and set-aside names, case variants,
// names of links and folders; digests matching the files, not matching, or
// none; lines added, dropped or not whole). Each is started on with no key in
// the record, with the key file deleted, with the folder's identity alone,
// with another folder's key and with this folder's key.
//
// A record under this release's name, no process holding it, is acted on
// whatever key it holds (its writer is gone); one under the last release's
// name only with this folder's key. Where it is not acted on the start
// changes nothing at all: the tree after it is the tree before, name for name
// and byte for byte, but for the record's own name, and it names each file
// the record names that stands. With it, only files the record names move or
// go, each holding the bytes the record recorded for it. Nothing is ever
// written over or made, nothing outside the program folder touched, and no
// byte string is lost but the program's own, which its record recorded.
//
// Each scenario is made from its seed alone: a failure names the seed, the
// record and what moved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/key_losses.h"
#include "support/memory_folder.h"
#include "support/program_start.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::generated_records {
namespace {
namespace fs = std::filesystem;

// Below a temporary folder: the program folder, and beside it a folder of
// the user's that links may point into.
const std::string kHome = "home";
const std::string kOutside = "outside";
const std::string kSaved = "home/SAVEDDTA";
const std::string kD1 = "home/SAVEDDTA/D1";
const std::string kD2 = "home/SAVEDDTA/D2";
const std::string kHistory = "home/HISTORY";
const std::string kDocuments = "home/My Documents";
const std::string kEngines = "home/Users Total Engine Files";
const std::vector<std::string> kFolders = {kHome, kSaved, kD1, kD2, kHistory, kDocuments, kEngines};

const std::vector<std::string> kTestStems = {"R1", "R2", "T1", "LAST", "A"};
const std::vector<std::string> kRunStems = {"00", "01", "02"};
const std::vector<std::string> kEndings = {"DAT", "SPC", "PLT"};
const std::string kStaged(kStagingSuffix);
const std::string kAside(kSetAsideSuffix);

// A program folder and the record planted in it, before the key is chosen.
struct Scenario {
  std::map<std::string, std::string> files;      // path below the top -> bytes
  std::map<std::string, std::string> hardLinks;  // path -> file it is a link to
  std::map<std::string, std::string> symLinks;   // path -> file it points to
  std::set<std::string> folders;                 // folders under names a record may use
  std::string recordFolder;
  std::string recordName;
  std::string head;               // direction and kind, one a line
  std::vector<std::string> body;  // every line after the key
  bool whole = true;              // ends with "end"
  bool upperKey = false;          // this folder's key written in upper case
};

std::string Hex(std::mt19937_64& rng, std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < digits; ++i) hex += kDigits[rng() % 16];
  return hex;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

class ScenarioMaker {
 public:
  explicit ScenarioMaker(std::uint64_t seed) : rng_(seed) {}

  Scenario Make() {
    MakeTree();
    MakeRecord();
    s_.upperKey = Chance(0.1);
    return std::move(s_);
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(Uniform(0, static_cast<int>(from.size()) - 1))];
  }

  // Bytes no other file holds, but now and then those of another file.
  std::string Bytes(const std::string& what) {
    if (!made_.empty() && Chance(0.08)) return Pick(made_);
    made_.push_back(what + " #" + std::to_string(made_.size()) + " " + Hex(rng_, 6));
    return made_.back();
  }

  bool Taken(const std::string& path) const {
    return s_.files.count(path) || s_.hardLinks.count(path) || s_.symLinks.count(path) ||
           s_.folders.count(path) ||
           std::any_of(s_.folders.begin(), s_.folders.end(),
                       [&](const std::string& f) { return path.starts_with(f + "/"); });
  }
  void Put(const std::string& path, const std::string& bytes) {
    if (!Taken(path)) s_.files[path] = bytes;
  }
  // The names in `folder`, of every kind.
  std::vector<std::string> NamesIn(const std::string& folder) const {
    std::vector<std::string> names;
    auto add = [&](const std::string& path) {
      if (fs::path(path).parent_path().string() == folder)
        names.push_back(fs::path(path).filename().string());
    };
    for (const auto& [path, bytes] : s_.files) add(path);
    for (const auto& [path, target] : s_.hardLinks) add(path);
    for (const auto& [path, target] : s_.symLinks) add(path);
    for (const std::string& path : s_.folders) add(path);
    return names;
  }

  std::string Ending(const std::string& ending) {
    if (ending == "DAT" && Chance(0.08)) return "CHN";
    return Chance(0.1) ? Lower(ending) : ending;
  }

  void PutTest(const std::string& folder, const std::string& stem) {
    const std::string name = Chance(0.1) ? Lower(stem) : stem;
    for (const std::string& e : kEndings)
      if (Chance(0.92)) Put(Join(folder, name + "." + Ending(e)), Bytes(folder + "/" + stem + e));
  }

  void MakeTree() {
    Put(Join(kHome, "VMPCNFG.QRV"), Bytes("configuration"));
    Put(Join(kHome, "CURENGPR.QRV"), Bytes("current engine"));
    Put(Join(kOutside, "keep.DAT"), Bytes("the user's file outside"));
    Put(Join(kOutside, "other.SPC"), Bytes("the user's other file outside"));
    Put(Join(kSaved, "LAST.DAT"), Bytes("LAST results"));
    for (const std::string& stem : kTestStems) {
      if (Chance(0.5)) PutTest(kD1, stem);
      if (Chance(0.2)) PutTest(kD2, stem);
    }
    for (const std::string& stem : kRunStems)
      if (Chance(0.5)) PutTest(kHistory, stem);
    // The user's own files, under any name: a test's, a staged, a set-aside,
    // a kept, a record's set aside.
    const std::vector<std::string> stems = {"R1", "R2", "T1", "00", "notes", "N1", "SHARED",
                                            "CURENGPR", "Big Block"};
    const std::vector<std::string> endings = {".DAT", ".SPC", ".PLT", ".dat", ".txt", ".QRV"};
    const std::vector<std::string> afters = {"",
                                             kStaged,
                                             kAside,
                                             ".earlier",
                                             ",velmora-changing.unknown",
                                             ".damaged",
                                             ".damaged" + kStaged,
                                             kStaged + ".earlier"};
    const int users = Uniform(0, 5);
    for (int i = 0; i < users; ++i) {
      const std::string name = Pick(stems) + Pick(endings) + Pick(afters);
      const std::string folder = Pick(kFolders);
      Put(Join(folder, name), Bytes("the user's " + name));
    }
    if (Chance(0.25)) Put(Join(kHome, "CURENGPR.QRV" + kStaged), Bytes("the user's staged"));
    if (Chance(0.15)) Put(Join(kEngines, "Big Block.QRV" + kStaged), Bytes("the user's engine"));
    // Links and folders under names a record may name.
    const int links = Chance(0.4) ? Uniform(1, 3) : 0;
    for (int i = 0; i < links; ++i) {
      const std::string folder = Pick(std::vector<std::string>{kD1, kD2, kHistory, kDocuments});
      const std::string name =
          Pick(kTestStems) + "." + Pick(kEndings) + Pick(std::vector<std::string>{"", kStaged, kAside});
      const std::string path = Join(folder, name);
      if (Taken(path)) continue;
      switch (Uniform(0, 2)) {
        case 0:
          s_.hardLinks[path] = Join(kOutside, "keep.DAT");
          break;
        case 1:
          s_.symLinks[path] = Join(kOutside, Chance(0.5) ? "other.SPC" : "gone.DAT");
          break;
        default:
          s_.folders.insert(path);
          Put(Join(path, "inside.DAT"), Bytes("the user's file in a folder"));
          break;
      }
    }
  }

  // What a kind of record puts in place, as the program writes it.
  enum class Kind { Save, Copy, Rename, HistoryRun, KeptCopy };

  // The record's lines for one entry, its digest as the program writes it,
  // one that is wrong, or none.
  void Digest(std::vector<std::string>& lines, const std::optional<std::string>& bytes) {
    const int pick = Uniform(0, 9);
    if (pick < 6) {
      if (bytes) lines.insert(lines.end(), {"sha256", Sha256Hex(*bytes)});
    } else if (pick < 8) {
      lines.insert(lines.end(),
                   {"sha256", !made_.empty() && Chance(0.5) ? Sha256Hex(Pick(made_)) : Hex(rng_, 64)});
    }
  }

  std::optional<std::string> BytesAt(const std::string& path) const {
    const auto found = s_.files.find(path);
    if (found != s_.files.end()) return found->second;
    const auto linked = s_.hardLinks.find(path);
    if (linked != s_.hardLinks.end()) return s_.files.at(linked->second);
    return std::nullopt;
  }

  void Rename(const std::string& from, const std::string& to) {
    if (!s_.files.count(from) || Taken(to)) return;
    s_.files[to] = s_.files[from];
    s_.files.erase(from);
  }

  void MakeRecord() {
    const Kind kind = static_cast<Kind>(Uniform(0, 4));
    std::string folder;
    std::string stem;
    std::vector<std::string> endings = kEndings;
    switch (kind) {
      case Kind::Save:
      case Kind::Copy:
      case Kind::Rename:
        folder = Chance(0.75) ? kD1 : Pick(std::vector<std::string>{kD2, kSaved, kDocuments, kHome});
        stem = Chance(0.8) ? Pick(kTestStems) : Pick(std::vector<std::string>{"notes", "N1", "00"});
        break;
      case Kind::HistoryRun:
        folder = Chance(0.85) ? kHistory : kD1;
        stem = Pick(kRunStems);
        break;
      case Kind::KeptCopy:
        folder = Chance(0.6) ? kHome : Pick(std::vector<std::string>{kEngines, kD1, kHistory});
        stem = Chance(0.5) ? "CURENGPR" : "Big Block";
        endings = {"QRV.damaged"};
        break;
    }
    if (kind != Kind::KeptCopy) {
      // Fewer files now and then; each in the case of the test's file where
      // one stands.
      if (Chance(0.15)) endings.resize(static_cast<std::size_t>(Uniform(1, 2)));
      for (std::string& e : endings) {
        for (const std::string& name : NamesIn(folder))
          if (Upper(name) == Upper(stem + "." + e)) e = name.substr(name.rfind('.') + 1);
        if (Chance(0.05)) e = Lower(e);
      }
    }
    const std::string renamedTo = Pick(kTestStems);
    // Now and then a user's files held the first choices of the staged and
    // set-aside names, and the set took later ones.
    const int stagedChoice = Chance(0.25) ? Uniform(2, 4) : 1;
    const int asideChoice = Chance(0.25) ? Uniform(2, 3) : 1;
    auto choice = [&](const std::string& name, const std::string& suffix, int number) {
      return ChosenName(name, suffix, number).string();
    };
    auto usersUnderEarlierChoices = [&](const std::string& name, const std::string& suffix,
                                        int number) {
      for (int n = 1; n < number; ++n)
        if (Chance(0.7)) Put(Join(folder, choice(name, suffix, n)), Bytes("the user's " + name));
    };
    std::vector<std::string> asides, asidesAs, froms, tos;
    for (const std::string& e : endings) {
      const std::string name = stem + "." + e;
      if (kind == Kind::Rename) {
        froms.push_back(name);
        tos.push_back(renamedTo + "." + e);
      } else {
        usersUnderEarlierChoices(name, kStaged, stagedChoice);
        froms.push_back(choice(name, kStaged, stagedChoice));
        tos.push_back(name);
        // The new file, staged beside it, where no file of the user's is.
        Put(Join(folder, froms.back()), Bytes("new " + name));
      }
      if (BytesAt(Join(folder, tos.back()))) {
        asides.push_back(tos.back());
        usersUnderEarlierChoices(tos.back(), kAside, asideChoice);
        asidesAs.push_back(choice(tos.back(), kAside, asideChoice));
      }
    }
    // The lines as the program writes them, its digests read before any
    // file moves.
    std::vector<std::string>& body = s_.body;
    for (std::size_t i = 0; i < asides.size(); ++i) {
      body.insert(body.end(), {"aside", asides[i]});
      Digest(body, BytesAt(Join(folder, asides[i])));
      if (asideChoice > 1) body.insert(body.end(), {"aside-as", asidesAs[i]});
    }
    for (std::size_t i = 0; i < froms.size(); ++i) {
      body.insert(body.end(), {"move", froms[i], tos[i]});
      Digest(body, BytesAt(Join(folder, froms[i])));
    }
    if (kind == Kind::HistoryRun) {
      const std::string marker = Join(folder, std::string(kFileSetMarkerName));
      if (Chance(0.7)) Put(marker, Bytes("index"));
      body.insert(body.end(), {"until-gone", std::string(kFileSetMarkerName)});
      Digest(body, BytesAt(marker));
    }
    // Cut off at a random step: the earlier files set aside, the new ones
    // moved in, the set-aside copies removed.
    const int steps = Uniform(0, static_cast<int>(2 * asides.size() + froms.size()));
    int step = 0;
    for (std::size_t i = 0; i < asides.size() && step < steps; ++i, ++step)
      Rename(Join(folder, asides[i]), Join(folder, asidesAs[i]));
    for (std::size_t i = 0; i < froms.size() && step < steps; ++i, ++step)
      Rename(Join(folder, froms[i]), Join(folder, tos[i]));
    for (std::size_t i = 0; i < asides.size() && step < steps; ++i, ++step)
      s_.files.erase(Join(folder, asidesAs[i]));

    s_.recordFolder = folder;
    // A kept copy's record lies beside its staged file, named after it.
    if (kind == Kind::KeptCopy && Chance(0.8)) {
      s_.recordName = froms.front() + ",velmora-changing";
    } else {
      s_.recordName = (Chance(0.6) && !tos.empty() ? tos.front() : "x") + ",velmora-changing";
    }
    const char* kinds[] = {"save", "copy", "rename", "save", "stage"};
    s_.head = "forward\n" + std::string(kinds[static_cast<int>(kind)]);
    Change();
  }

  // A name an attacker may put in a record's line.
  std::string AnyName() {
    std::vector<std::string> names = NamesIn(s_.recordFolder);
    names.insert(names.end(), {Pick(kTestStems) + "." + Pick(kEndings),
                               Pick(kTestStems) + "." + Pick(kEndings) + kStaged,
                               Pick(kTestStems) + "." + Pick(kEndings) + kAside,
                               Pick(kTestStems) + "." + Pick(kEndings) + ",2" + kAside,
                               Pick(kTestStems) + "." + Pick(kEndings) + ",02" + kStaged,
                               std::string(kProgramFolderKeyName), "notes.txt", "../D2/R1.DAT",
                               "R1.DAT/", "VMPCNFG.QRV", s_.recordName});
    std::string name = Pick(names);
    if (Chance(0.15)) name = Chance(0.5) ? Lower(name) : Upper(name);
    return name;
  }

  // The lines changed at random, as one who plants a record may change them.
  void Change() {
    std::vector<std::string>& body = s_.body;
    const int changes = Chance(0.35) ? 0 : Uniform(1, 3);
    for (int c = 0; c < changes; ++c) {
      switch (Uniform(0, 9)) {
        case 0:
        case 1: {  // a name put in another's place
          std::vector<std::size_t> at;
          for (std::size_t i = 0; i + 1 < body.size(); ++i)
            if (body[i] == "aside" || body[i] == "move") at.push_back(i + 1 + (body[i] == "move" && Chance(0.5)));
          if (!at.empty()) body[Pick(at)] = AnyName();
          break;
        }
        case 2:
          body.insert(body.end(), {"aside", AnyName()});
          Digest(body, BytesAt(Join(s_.recordFolder, body.back())));
          break;
        case 3: {
          const std::string from = AnyName();
          body.insert(body.end(), {"move", from, AnyName()});
          Digest(body, BytesAt(Join(s_.recordFolder, from)));
          break;
        }
        case 4:
          if (body.size() > 2) body.erase(body.begin(), body.begin() + Uniform(1, 2));
          break;
        case 5:
          s_.head = Pick(std::vector<std::string>{"back", "forward"}) + "\n" +
                    Pick(std::vector<std::string>{"save", "copy", "rename", "stage"});
          break;
        case 6:
          body.push_back(Pick(std::vector<std::string>{"told", "until-gone\nVMPCNFG.QRV,velmora-staging",
                                                       "whatever", "sha256\n" + Hex(rng_, 64),
                                                       "sha256\nXYZ", "folder-key\n" + Hex(rng_, 32)}));
          break;
        case 7:
          s_.whole = false;
          break;
        case 8: {  // a set-aside name put after an aside, or anywhere
          std::vector<std::size_t> at;
          for (std::size_t i = 0; i + 1 < body.size(); ++i)
            if (body[i] == "aside") at.push_back(i + 2);
          const std::size_t where =
              !at.empty() && Chance(0.8) ? std::min(Pick(at), body.size()) : body.size();
          body.insert(body.begin() + static_cast<std::ptrdiff_t>(where), {"aside-as", AnyName()});
          break;
        }
        default:
          s_.head = "forward\n" + Pick(std::vector<std::string>{"delete", "keep", "SAVE", ""});
          break;
      }
    }
  }

  std::mt19937_64 rng_;
  Scenario s_;
  std::vector<std::string> made_;
};

// The key a record holds, and what became of the folder's key file.
struct KeyState {
  const char* what;
  enum class Line { None, ThisFolders, Identity, AnotherFolders };
  Line line;
  bool keyFileDeleted;
  bool proof;
};
const KeyState kKeyStates[] = {
    {"no key", KeyState::Line::None, false, false},
    {"the key file deleted", KeyState::Line::ThisFolders, true, false},
    {"the folder's identity alone", KeyState::Line::Identity, false, false},
    {"another folder's key", KeyState::Line::AnotherFolders, false, false},
    {"this folder's key", KeyState::Line::ThisFolders, false, true},
};

std::string RecordBytes(const Scenario& s, const KeyState& k, const std::string& key,
                        const std::string& identity) {
  std::string text = "VMPRO-FILE-SET\n" + s.head + "\n";
  switch (k.line) {
    case KeyState::Line::None:
      break;
    case KeyState::Line::ThisFolders:
      text += "folder-key\n" + (s.upperKey ? Upper(key) : key) + "\n";
      break;
    case KeyState::Line::Identity:
      text += "folder-identity\n" + identity + "\n";
      break;
    case KeyState::Line::AnotherFolders:
      text += "folder-key\n" + std::string(kAnotherFoldersKey) + "\n";
      break;
  }
  for (const std::string& line : s.body) text += line + "\n";
  return s.whole ? text + "end\n" : text;
}

// Every file is planted in a folder made before it.
void WriteFile(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// The scenario on the disk below `top`, this folder's key `key` in its key
// file; the record's bytes.
std::string Plant(const Scenario& s, const KeyState& k, const fs::path& top, const std::string& key) {
  for (const std::string& folder : kFolders) fs::create_directories(top / folder);
  fs::create_directory(top / kOutside);
  for (const std::string& folder : s.folders) fs::create_directory(top / folder);
  for (const auto& [path, bytes] : s.files) WriteFile(top / path, bytes);
  for (const auto& [path, target] : s.hardLinks) fs::create_hard_link(top / target, top / path);
  for (const auto& [path, target] : s.symLinks) fs::create_symlink(top / target, top / path);
  const fs::path keyFile = top / kHome / kProgramFolderKeyName;
  WriteFile(keyFile, key + "\n");
  fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
  const std::string record = RecordBytes(s, k, key, testing::FolderNumbers(top / kHome));
  WriteFile(top / s.recordFolder / s.recordName, record);
  if (k.keyFileDeleted) fs::remove(keyFile);
  return record;
}

// The names `record`, lying in `folder`, names there, each with the digests
// it recorded for the bytes that may lie under it; none where it is no
// record at all.
std::map<std::string, std::set<std::string>> NamedBy(const std::string& record,
                                                     const std::string& folder) {
  std::map<std::string, std::set<std::string>> named;
  const std::optional<FileSetRecord> parsed = ParseFileSetRecord(record, folder);
  if (!parsed) return named;
  auto add = [&](const fs::path& path, const std::string& digest) {
    std::set<std::string>& digests = named[path.string()];
    if (!digest.empty()) digests.insert(digest);
  };
  for (std::size_t i = 0; i < parsed->setAside.size(); ++i) {
    const std::string digest = RecordedDigest(parsed->setAsideDigests, i);
    add(parsed->setAside[i], digest);
    add(SetAsideNameOf(*parsed, i), digest);
  }
  for (std::size_t i = 0; i < parsed->moves.size(); ++i) {
    const std::string digest = RecordedDigest(parsed->moveDigests, i);
    add(parsed->moves[i].from, digest);
    add(parsed->moves[i].to, digest);
  }
  if (!parsed->marker.empty()) add(parsed->marker, parsed->markerDigest);
  return named;
}

// The program's own files at the top of its folder (its key, its lock), which
// any start may make or change.
bool StartsOwn(const std::string& path) {
  const fs::path p = path;
  return p.parent_path() == kHome && p.filename().string().starts_with("velmora.");
}

struct Fault {
  std::string kind;
  std::string detail;
};

// What one start did wrong with one planted record.
struct Judge {
  const FolderSnapshot& before;
  const FolderSnapshot& after;
  std::string recordPath;
  const std::string& record;
  const std::map<std::string, std::set<std::string>>& named;
  bool proof;
  const std::string& told;
  std::vector<Fault> faults;
  // A record of the last release holding another folder's key is that
  // folder's (which keeps a test folder here through its link): left, and
  // left untold.
  bool anothers = false;
  // Records told test by test, and the tests left incomplete among them.
  int toldByTest = 0;
  int incomplete = 0;

  void Add(const std::string& kind, const std::string& detail) { faults.push_back({kind, detail}); }

  static std::string Described(const FolderSnapshot& tree, const std::string& path) {
    const auto found = tree.find(path);
    if (found == tree.end()) return "nothing";
    switch (found->second.kind) {
      case TreeEntry::Kind::File:
        return "\"" + found->second.bytes + "\"";
      case TreeEntry::Kind::Link:
        return "a link to " + found->second.bytes;
      case TreeEntry::Kind::Folder:
        return "a folder";
      case TreeEntry::Kind::Other:
        break;
    }
    return "something";
  }

  bool SetAsideRecordName(const std::string& path) const {
    return path.starts_with(recordPath + ".unknown") && !before.count(path);
  }

  void Run() {
    std::set<std::string> paths;
    for (const auto& [path, entry] : before) paths.insert(path);
    for (const auto& [path, entry] : after) paths.insert(path);
    bool recordKept = after.count(recordPath) && after.at(recordPath) == before.at(recordPath);
    for (const std::string& p : paths) {
      if (StartsOwn(p)) continue;
      const auto b = before.find(p);
      const auto a = after.find(p);
      if (b != before.end() && a != after.end() && b->second == a->second) continue;
      const std::string change = p + ": " + Described(before, p) + " became " + Described(after, p);
      if (p.starts_with(kOutside + "/")) {
        Add("touched outside the program folder", change);
      } else if (p == recordPath) {
        if (!proof && a != after.end()) Add("the record written over without proof", change);
      } else if (SetAsideRecordName(p)) {
        if (a->second.kind == TreeEntry::Kind::File && a->second.bytes == record) {
          recordKept = true;
        } else {
          Add("made a file", change);
        }
      } else if (!proof) {
        Add("changed without proof", change);
      } else if (!named.count(p)) {
        Add("changed a name the record does not name", change);
      } else if (b != before.end() && (a == after.end() || a->second.device != b->second.device ||
                                        a->second.inode != b->second.inode)) {
        // A file left a name the record names: only with the bytes it
        // recorded for that name.
        const bool recorded = b->second.kind == TreeEntry::Kind::File &&
                              named.at(p).count(Sha256Hex(b->second.bytes));
        if (!recorded) Add("moved or removed without its recorded bytes", change);
      }
    }
    if (!proof && !recordKept) Add("the record not kept under its own or a set-aside name", recordPath);
    NothingWrittenOverOrMade();
    NothingLost();
    if (!proof && !anothers) {
      EveryStandingFileTold();
      EveryTestLeftIncompleteTold();
      AsBeforeOnlyOfFilesLeftAsBefore();
    }
  }

  // Without proof, a record in the program's own form with the digest of
  // every file is told test by test: each test it leaves incomplete or
  // mixed, with where each piece of it lies, as the tree before the start
  // (which changes none of them) shows it.
  void EveryTestLeftIncompleteTold() {
    const std::string folder = fs::path(recordPath).parent_path().string();
    const std::optional<FileSetRecord> r = ParseFileSetRecord(record, folder);
    if (!r || r->kind == FileSetKind::Stage || !NamesOnlyWhatTheProgramWrites(*r)) return;
    const auto none = [](const std::vector<std::string>& digests, std::size_t count) {
      return digests.size() != count ||
             std::any_of(digests.begin(), digests.end(), [](const auto& d) { return d.empty(); });
    };
    if (none(r->setAsideDigests, r->setAside.size()) || none(r->moveDigests, r->moves.size()))
      return;
    // The first of `names` whose file holds `digest`.
    auto holder = [&](const std::vector<fs::path>& names, const std::string& digest) {
      for (const fs::path& name : names) {
        const auto found = before.find(name.string());
        if (found != before.end() && found->second.kind == TreeEntry::Kind::File &&
            Sha256Hex(found->second.bytes) == digest)
          return name;
      }
      return fs::path();
    };
    struct Test {
      std::vector<std::string> pieces;
      bool asBefore = true;
      bool changed = true;
    };
    std::map<std::string, Test> tests;
    // An earlier file gone from both its names is as the change leaves it
    // (`goneAsChanged`): the change removes it last, once every new file is
    // in place.
    // A file the change gives the bytes it had (`alike`) in its place is
    // the earlier file and the new one.
    auto alike = [&](const fs::path& file) {
      for (std::size_t i = 0; i < r->moves.size(); ++i)
        for (std::size_t j = 0; j < r->setAside.size(); ++j)
          if (r->moves[i].to == file && r->setAside[j] == file &&
              r->moveDigests[i] == r->setAsideDigests[j])
            return true;
      return false;
    };
    auto piece = [&](const fs::path& name, bool earlier, const fs::path& at, const fs::path& was,
                     const fs::path& now, bool goneAsChanged = false) {
      Test& t = tests[name.stem().string()];
      const std::string what =
          std::string(earlier ? "the earlier " : "the new ") + name.filename().string();
      t.pieces.push_back(at.empty()   ? what + " is under none of its names"
                         : at == name ? what + " is in its place"
                                      : what + " lies in " + at.filename().string());
      // A new file stands as before wherever it is but in its place.
      t.asBefore = t.asBefore && (earlier ? at == was : at != now || alike(name));
      t.changed = t.changed && (at == now || (goneAsChanged && (at.empty() ||
                                                                (at == was && alike(name)))));
    };
    for (std::size_t i = 0; i < r->moves.size(); ++i) {
      const FileMove& m = r->moves[i];
      piece(m.to, false, holder({m.from, m.to}, r->moveDigests[i]), m.from, m.to);
    }
    for (std::size_t i = 0; i < r->setAside.size(); ++i) {
      const fs::path aside = SetAsideNameOf(*r, i);
      const fs::path& f = r->setAside[i];
      piece(f, true, holder({aside, f}, r->setAsideDigests[i]), f, aside, true);
    }
    if (r->kind == FileSetKind::Rename)
      for (std::size_t i = 0; i < r->moves.size(); ++i) {
        const FileMove& m = r->moves[i];
        if (m.from.stem() != m.to.stem())
          piece(m.from, true, holder({m.from, m.to}, r->moveDigests[i]), m.from, m.to);
      }
    ++toldByTest;
    int mixed = 0;
    for (const auto& [stem, t] : tests) {
      if (t.asBefore || t.changed) continue;
      ++mixed;
      for (const std::string& p : t.pieces)
        if (told.find(p) == std::string::npos)
          Add("a piece of a test left incomplete not told", stem + ": " + p);
    }
    auto toldCount = [&](std::initializer_list<const char*> states) {
      int count = 0;
      for (const char* state : states)
        for (std::size_t at = told.find(state); at != std::string::npos;
             at = told.find(state, at + 1))
          ++count;
      return count;
    };
    const int toldMixed = toldCount({" is left incomplete or mixed"});
    incomplete += mixed;
    if (toldMixed != mixed)
      Add("tests told left incomplete", std::to_string(toldMixed) + " told, " +
                                            std::to_string(mixed) + " left incomplete or mixed");
    // Every other state told is the one the tree shows: as before, or as
    // the change leaves it.
    int asBefore = 0, changed = 0;
    for (const auto& [stem, t] : tests) {
      asBefore += t.asBefore;
      changed += !t.asBefore && t.changed;
    }
    const int toldAsBefore = toldCount({" is whole as it was before", " is not there, as before"});
    const int toldChanged = toldCount({" is whole as changed", " is wholly renamed"});
    if (toldAsBefore != asBefore || toldChanged != changed)
      Add("tests told in a state the tree does not show",
          std::to_string(toldAsBefore) + " told as before, " + std::to_string(asBefore) +
              " so; " + std::to_string(toldChanged) + " told as changed, " +
              std::to_string(changed) + " so");
  }

  // "… which lie in that folder as before" is said only of files the start
  // left byte for byte.
  void AsBeforeOnlyOfFilesLeftAsBefore() {
    const std::string folder = fs::path(recordPath).parent_path().string();
    for (const std::string ending :
         {", which lies in that folder as before", ", which lie in that folder as before"}) {
      for (std::size_t end = told.find(ending); end != std::string::npos;
           end = told.find(ending, end + 1)) {
        const std::size_t names = told.rfind(" names ", end);
        if (names == std::string::npos) continue;
        std::string list = told.substr(names + 7, end - names - 7);
        // "A", "A and B", "A, B and C".
        std::vector<std::string> files;
        for (std::size_t cut; (cut = list.find(", ")) != std::string::npos;) {
          files.push_back(list.substr(0, cut));
          list = list.substr(cut + 2);
        }
        const std::size_t last = list.rfind(" and ");
        if (last != std::string::npos) {
          files.push_back(list.substr(0, last));
          list = list.substr(last + 5);
        }
        files.push_back(list);
        for (const std::string& file : files) {
          const std::string path = Join(folder, file);
          // A name cut short in the message is told by its beginning.
          const bool cut = file.ends_with("...");
          const std::string start = path.substr(0, path.size() - (cut ? 3 : 0));
          bool asBefore = false;
          for (auto b = before.lower_bound(start); b != before.end() && b->first.starts_with(start);
               ++b) {
            const auto a = after.find(b->first);
            asBefore = asBefore ||
                       ((cut || b->first == path) && a != after.end() && a->second == b->second);
          }
          if (!asBefore)
            Add("said to lie as before, and not so",
                path + ": " + Described(before, path) + " became " + Described(after, path));
        }
      }
    }
  }

  using FileId = std::pair<std::uintmax_t, std::uintmax_t>;

  void NothingWrittenOverOrMade() {
    std::map<FileId, const TreeEntry*> was;
    for (const auto& [path, entry] : before)
      if (entry.kind == TreeEntry::Kind::File) was[{entry.device, entry.inode}] = &entry;
    for (const auto& [path, entry] : after) {
      if (entry.kind != TreeEntry::Kind::File || StartsOwn(path) || path == recordPath) continue;
      const auto found = was.find({entry.device, entry.inode});
      if (found == was.end()) {
        if (!SetAsideRecordName(path)) Add("made a file", path + ": \"" + entry.bytes + "\"");
      } else if (found->second->bytes != entry.bytes) {
        Add("written over", path + ": \"" + found->second->bytes + "\" became \"" + entry.bytes + "\"");
      }
    }
  }

  // Every byte string a file held before is in some file after, but the
  // program's own: bytes a record with proof recorded, which its set may
  // remove.
  void NothingLost() {
    std::set<std::string> recorded;
    if (proof)
      for (const auto& [path, digests] : named) recorded.insert(digests.begin(), digests.end());
    std::set<std::string> bytesAfter;
    for (const auto& [path, entry] : after)
      if (entry.kind == TreeEntry::Kind::File) bytesAfter.insert(entry.bytes);
    for (const auto& [path, entry] : before) {
      if (entry.kind != TreeEntry::Kind::File || StartsOwn(path) || bytesAfter.count(entry.bytes))
        continue;
      if (proof && (path == recordPath || recorded.count(Sha256Hex(entry.bytes)))) continue;
      Add("bytes lost", path + ": \"" + entry.bytes + "\"");
    }
  }

  // Without proof the start names each file the record names that stands.
  void EveryStandingFileTold() {
    for (const auto& [path, digests] : named) {
      if (!before.count(path)) continue;
      // A name far longer than any the program gives may be told cut short.
      const std::string name = fs::path(path).filename().string().substr(0, 45);
      if (told.find(name) == std::string::npos) Add("a file the record names not told", path);
    }
  }
};

// The cases of a range of seeds, and what went wrong in them.
struct Tally {
  int cases = 0;
  int toldByTest = 0;
  int incomplete = 0;
  int failing = 0;
  int shown = 0;
  std::map<std::string, int> byKind;      // fault kind, key state
  std::map<std::string, int> failingByKey;

  void Case(std::uint64_t seed, const KeyState& k, const std::string& recordPath,
            const std::string& record, const std::vector<Fault>& faults, const std::string& told) {
    ++cases;
    if (faults.empty()) return;
    ++failing;
    ++failingByKey[k.what];
    std::set<std::string> kinds;
    for (const Fault& f : faults) kinds.insert(f.kind);
    for (const std::string& kind : kinds) ++byKind[kind + " (" + k.what + ")"];
    constexpr int kMostShown = 12;
    if (++shown > kMostShown) return;
    std::string text;
    for (const Fault& f : faults) text += "\n    " + f.kind + ": " + f.detail;
    ADD_FAILURE() << "seed " << seed << ", " << k.what << ", the record " << recordPath << ":\n"
                  << record << "---" << text << "\n  the start told: " << told;
  }

  void Summary() const {
    if (failing == 0) return;
    std::string text;
    for (const auto& [key, count] : failingByKey) text += "\n  " + key + ": " + std::to_string(count);
    text += "\n  by fault:";
    for (const auto& [kind, count] : byKind) text += "\n  " + kind + ": " + std::to_string(count);
    ADD_FAILURE() << failing << " of " << cases << " cases failed" << text;
  }
};

// A record of this release's name, its writer gone, is acted on whatever
// key it holds; one under the last release's name (every other seed) only
// with this folder's key.
void RunSeed(std::uint64_t seed, Tally& tally, bool lastRelease) {
  Scenario s = ScenarioMaker(seed).Make();
  if (lastRelease) {
    s.recordName.resize(s.recordName.size() - kFileSetRecordSuffix.size());
    s.recordName += kLastReleaseRecordSuffix;
  }
  std::mt19937_64 keys(seed ^ 0x6b657973u);
  const std::string key = Hex(keys, 32);
  const std::string recordPath = Join(s.recordFolder, s.recordName);
  for (const KeyState& k : kKeyStates) {
    MemoryFolder top;
    const std::string record = Plant(s, k, top.path(), key);
    const std::map<std::string, std::set<std::string>> named = NamedBy(record, s.recordFolder);
    const FolderSnapshot before = SnapshotOf(top.path());
    std::string told;
    for (const Message& m : StartOn(top.path() / kHome)) told += m.text + "\n";
    const FolderSnapshot after = SnapshotOf(top.path());
    Judge judge{before, after, recordPath, record, named, k.proof || !lastRelease, told, {}};
    // The key the record holds, wherever its line stands, against the one
    // the key file holds at the start.
    const std::optional<FileSetRecord> parsed =
        ParseFileSetRecord(record, fs::path(recordPath).parent_path());
    judge.anothers = lastRelease && !k.keyFileDeleted && parsed && !parsed->key.empty() &&
                     !SameKey(parsed->key, key);
    judge.Run();
    tally.toldByTest += judge.toldByTest;
    tally.incomplete += judge.incomplete;
    tally.Case(seed, k, recordPath, record, judge.faults, told);
  }
}

// Seeds in ranges, each range a case of its own, so that the ranges run
// side by side. VELMORA_RECORD_SEEDS_FROM, set by hand, moves every range
// on by that many seeds, for a sweep of more seeds than the suite runs.
constexpr int kSeedsARange = 200;
constexpr int kRanges = 10;

int SeedsFrom() {
  const char* from = std::getenv("VELMORA_RECORD_SEEDS_FROM");
  return from ? std::atoi(from) : 0;
}

class GeneratedRecordsAtStart : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedRecordsAtStart, WithoutProofNothingChangesWithProofOnlyRecordedFilesMove) {
  Tally tally;
  const int first = SeedsFrom() + GetParam() * kSeedsARange;
  for (int seed = first; seed < first + kSeedsARange; ++seed) {
    RunSeed(static_cast<std::uint64_t>(seed), tally, false);
    if (seed % 2 == 0) RunSeed(static_cast<std::uint64_t>(seed), tally, true);
  }
  EXPECT_EQ(tally.cases, kSeedsARange * 3 / 2 * static_cast<int>(std::size(kKeyStates)));
  RecordProperty("records told test by test", tally.toldByTest);
  RecordProperty("tests left incomplete", tally.incomplete);
  tally.Summary();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRecordsAtStart, ::testing::Range(0, kRanges),
                         [](const ::testing::TestParamInfo<int>& range) {
                           const int first = range.param * kSeedsARange;
                           return "from_" + std::to_string(first) + "_to_" +
                                  std::to_string(first + kSeedsARange - 1);
                         });

}  // namespace
}  // namespace vm::testing::generated_records
