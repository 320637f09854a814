#include "saving/program_folder_seed.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/file_batch.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Folders the program owns outright: refreshed from the shipped copy.
constexpr std::array<std::string_view, 7> kOwnedFolders = {"HELP", "COMBO",   "CALC",  "CALC-M",
                                                           "TEXT", "OLDTEXT", "ANALYS"};

// Files of the program folder itself that the program owns: the release
// notes, which must describe the version installed.
constexpr std::array<std::string_view, 2> kOwnedRootFiles = {"README.DOC", "READMEOLD.DOC"};

// The user's own files in the example library: the category lists and
// their backups ("userheds", "userheds.bkp"), the categories' data files
// ("userhed.001") and the scratch file "temp".
bool IsUserExampleFile(const std::string& name) {
  const std::string up = UpperCase(name);
  if (up == "TEMP") return true;
  for (std::string_view kind : {"HED", "CFM", "CAM"}) {
    const std::string stem = "USER" + std::string(kind);
    if (up == stem + "S" || up == stem + "S.BKP") return true;
    if (up.size() > stem.size() + 1 && up.starts_with(stem + ".") &&
        std::all_of(up.begin() + static_cast<std::ptrdiff_t>(stem.size()) + 1, up.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      return true;
    }
  }
  return false;
}

bool IsProgramOwned(const fs::path& relative) {
  auto first = relative.begin();
  if (first == relative.end()) return false;
  std::string top = first->string();
  // The example library ships the program's examples beside the user's own
  // categories.
  if (UpperCase(top) == "VMEXMP") return !IsUserExampleFile(relative.filename().string());
  if (std::next(first) == relative.end())
    return std::find(kOwnedRootFiles.begin(), kOwnedRootFiles.end(), UpperCase(top)) !=
           kOwnedRootFiles.end();
  if (std::find(kOwnedFolders.begin(), kOwnedFolders.end(), UpperCase(top)) != kOwnedFolders.end())
    return true;
  return top.rfind("Example ", 0) == 0;
}

constexpr std::array<std::string_view, 11> kWorkFolders = {
    "Users Total Engine Files", "Users Short Block Files", "Users Head Files",
    "Users Intake Files",       "Users Exhaust Files",     "Users Cam Valve Train Files",
    "Users Roots SC Files",     "Users Centrifugal SC Files", "Users Turbocharger Files",
    "ENGDAT",                   "SAVEDDTA"};
constexpr std::array<std::string_view, 3> kMoreWorkFolders = {"PLOTDATA", "HISTORY", "CAMFILES"};

// The names in the folders of a program folder being seeded, each folder
// read once: looking a name up by reading its folder again for each file
// made a first start's copy take time growing with the square of a
// folder's size.
class FolderNames {
 public:
  // The entry `name` is found as in `folder` (FindEntry's choice); empty
  // when there is none.
  std::string Find(const fs::path& folder, const std::string& name) {
    const Listing& listing = ListingOf(folder);
    if (listing.exact.count(name)) return name;
    auto it = listing.byKey.find(EntryKey(name));
    return it == listing.byKey.end() ? std::string() : it->second;
  }

 private:
  struct Listing {
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> byKey;  // the first entry of each key
  };

  const Listing& ListingOf(const fs::path& folder) {
    auto [it, added] = listings_.try_emplace(folder.string());
    if (!added) return it->second;
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
      std::string name = entry->path().filename().string();
      it->second.byKey.try_emplace(EntryKey(name), name);
      it->second.exact.insert(std::move(name));
    }
    return it->second;
  }

  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace

void CreateWorkFolders(const fs::path& programFolder) {
  for (auto name : kWorkFolders) EnsureFolder(ResolvePath(name, programFolder));
  for (auto name : kMoreWorkFolders) EnsureFolder(ResolvePath(name, programFolder));
}

namespace {

// The folders one seeding makes, so that a seeding that fails takes away
// those it left empty, and only those.
class MadeFolders {
 public:
  // EnsureFolder, noting each folder it makes and, on a failure, why.
  bool Ensure(const fs::path& folder, std::string& why) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path f = folder; !f.empty() && !fs::exists(f, ec); f = f.parent_path()) {
      missing.push_back(f);
      if (f == f.parent_path()) break;
    }
    for (auto f = missing.rbegin(); f != missing.rend(); ++f) {
      if (fs::create_directory(*f, ec)) made_.push_back(*f);
      if (ec && why.empty()) why = WriteFailureReason(ec.value(), f->parent_path());
    }
    return fs::is_directory(folder, ec);
  }
  // The folders made, deepest first, each where it is still empty.
  void RemoveEmpty() {
    std::error_code ignored;
    for (auto f = made_.rbegin(); f != made_.rend(); ++f)
      if (fs::is_empty(*f, ignored)) fs::remove(*f, ignored);
  }

 private:
  std::vector<fs::path> made_;
};

}  // namespace

namespace {

// The folders of a program folder that a link the user made leads into
// and whose target is not there (a disk that is away, say). Nothing is
// made or copied there, and the start goes on without them: only the
// commands that need such a folder say that it is not there.
class AwayFolders {
 public:
  explicit AwayFolders(const fs::path& programFolder) : top_(programFolder) {}

  bool Away(const fs::path& folder) {
    if (folder == top_ || folder.empty() || folder == folder.parent_path()) return false;
    const auto [it, fresh] = away_.try_emplace(folder.string(), false);
    if (fresh) {
      std::error_code ec;
      it->second = (fs::is_symlink(fs::symlink_status(folder, ec)) && !fs::exists(folder, ec)) ||
                   Away(folder.parent_path());
    }
    return it->second;
  }

 private:
  fs::path top_;
  std::unordered_map<std::string, bool> away_;
};

}  // namespace

bool SeedProgramFolder(const fs::path& shipped, const fs::path& programFolder, std::string* why) {
  std::string cause;
  auto fail = [&] {
    if (why) *why = cause.empty() ? WriteFailureReason(0) : cause;
    return false;
  };
  std::error_code madeError;
  fs::create_directories(programFolder, madeError);
  if (!fs::is_directory(programFolder)) {
    cause = WriteFailureReason(madeError.value(), programFolder.parent_path());
    return fail();
  }
  std::string shippedStamp = ReadFileBytes(shipped / "VERSION").value_or("");
  fs::path stampFile = programFolder / "VERSION";
  bool refresh = ReadFileBytes(stampFile).value_or("") != shippedStamp;
  bool ok = true;
  MadeFolders made;
  AwayFolders away(programFolder);
  // Hundreds of files on a first start: one sync for them all, not one each.
  FileBatch copies;
  FolderNames names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
    // The walk names each entry under `shipped`; no need to ask the disk.
    fs::path relative = it->path().lexically_relative(shipped);
    if (relative == "VERSION") continue;
    if (it->is_directory()) {
      const fs::path folder = ResolvePath(relative.generic_string(), programFolder);
      if (!away.Away(folder)) ok = made.Ensure(folder, cause) && ok;
      continue;
    }
    // The folder exists by now: it was met before the files in it.
    const fs::path folder = ResolvePath(relative.parent_path().generic_string(), programFolder);
    if (away.Away(folder)) continue;
    const std::string name = relative.filename().string();
    const std::string existing = names.Find(folder, name);
    const bool present = !existing.empty();
    const fs::path target = folder / (present ? existing : NewEntryName(name));
    if (present && !(refresh && IsProgramOwned(relative))) continue;
    auto bytes = ReadFileBytes(it->path());
    std::string fileCause;
    if (!bytes || !copies.Add(target, *bytes, nullptr, &fileCause)) {
      if (cause.empty()) cause = bytes ? fileCause : "the program's data can not be read";
      ok = false;
    }
  }
  if (ec) ok = false;
  std::string commitCause;
  if (!copies.Commit(nullptr, &commitCause)) {
    if (cause.empty()) cause = commitCause;
    ok = false;
  }
  auto ensureWorkFolder = [&](std::string_view name) {
    const fs::path folder = ResolvePath(name, programFolder);
    if (!away.Away(folder)) ok = made.Ensure(folder, cause) && ok;
  };
  for (auto name : kWorkFolders) ensureWorkFolder(name);
  for (auto name : kMoreWorkFolders) ensureWorkFolder(name);
  if (!ok) {
    made.RemoveEmpty();
    return fail();
  }
  // The stamp last: it says the copy is complete.
  if (refresh && !SaveFileAtomic(stampFile, shippedStamp, nullptr, nullptr, &cause)) return fail();
  return true;
}

}  // namespace vm
