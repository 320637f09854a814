/*
 * Finds an earlier version's folder and copies its files into this program's library folders
 * without replacing what is there. The start-up offer and the menu command both end in
 * ImportAllFiles, which walks the folder pairs, skips names already taken and hands each remaining
 * file to CopyThroughStaging. Failures are gathered per folder and told in one message at the end.
 * ImportOfferCount in the configuration carries the state between starts: any value at or above
 * the limit silences the offer.
 */
#include "filelib/import_all_files.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/drive_paths.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// The names whose presence shows that the copy was made before.
constexpr std::array<const char*, 4> kMarkerNames = {"302-4V", "87-302-E.FI", "351W-GT4.0",
                                                     "BLOWN-TA.D"};
// How many kept names the end message lists.
constexpr std::size_t kSkippedNamesShown = 5;

// The error_code form answers false for a path that can not be examined, where the plain form
// would throw.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The ordinary files of a folder: no folders, no links (which could lead
// anywhere), no hidden files. Nothing when the folder cannot be listed.
std::optional<std::vector<fs::path>> OrdinaryFiles(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<fs::path> files;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code typeError;
    // symlink_status looks at the link itself; status would follow it and report the file it
    // points to.
    if (fs::is_regular_file(it->symlink_status(typeError)) && !typeError) {
      files.push_back(it->path());
    }
  }
  // A failed increment turns the iterator into the end iterator and so leaves the loop. This test
  // tells a listing that broke off from a complete one.
  if (ec) return std::nullopt;
  // Directory order is unspecified. Sorting fixes which of two names differing only in case is
  // copied and which is skipped.
  std::sort(files.begin(), files.end());
  return files;
}

// Upper-case names of what a folder holds (any kind of entry).
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(UpperCase(it->path().filename().string()));
  }
  return names;
}

// Copies `from` to the first free staged name of `to` (one no one else's
// file holds: that file stays as it is, and the copy takes the next name),
// then renames it to `to` when no file of that name appeared meanwhile.
// False when the file could not be copied; what the copy wrote is gone then,
// and no other file is touched.
bool CopyThroughStaging(const fs::path& from, const fs::path& to, const ImportCopyHost& host) {
  const fs::path staging = FreeStagingPath(to);
  RemoveOwnLeftover(staging);
  std::error_code ec;
  // Looking at the link itself counts a link with no target as taken too.
  if (fs::exists(fs::symlink_status(staging, ec))) return false;
  bool copied = false;
  bool inTheWay = false;
  if (host.copyFile) {
    copied = host.copyFile(from, staging);
  } else {
    // With no copy options an existing destination is an error, not overwritten, and that is what
    // makes the file_exists test below meaningful.
    copied = fs::copy_file(from, staging, fs::copy_options::none, ec) && !ec;
    // A file that took the name in between is another's.
    inTheWay = ec == std::errc::file_exists;
  }
  // rename can replace an existing file, so the target is looked for once more just before. If it
  // has turned up, it is kept, the staged copy is removed and the answer stays true, so the folder
  // is not listed as failed.
  if (!copied || fs::exists(to, ec)) {
    // A staging name taken by someone else's file must not be removed; a partial copy of our own
    // must.
    if (!inTheWay) fs::remove(staging, ec);
    return copied;
  }
  fs::rename(staging, to, ec);
  if (ec) {
    fs::remove(staging, ec);
    return false;
  }
  return true;
}

void Progress(const ImportCopyHost& host, const std::string& text) {
  // Calling an unset std::function throws, so the host may leave the progress out only because of
  // this test.
  if (host.showProgress) host.showProgress(text);
}

std::string EndMessage(const ImportCopyReport& report) {
  std::string text;
  if (report.failedFolders.empty()) {
    text = "Earlier Version files copied to this program.";
  } else {
    text =
        "Error encountered copying Engine files.\r\rThese earlier folders could not be copied "
        "completely:";
    for (const auto& folder : report.failedFolders) text += "\r     " + folder;
  }
  if (!report.skipped.empty()) {
    // The number covers all kept files while the list stops at five: seven skipped files show five
    // names and "...", exactly five show no dots.
    text += "\r\r" + std::to_string(report.skipped.size()) +
            " file(s) were not copied because a file of the same name is already in this "
            "program's folders (your file is kept):";
    for (std::size_t i = 0; i < report.skipped.size() && i < kSkippedNamesShown; ++i) {
      text += "\r     " + report.skipped[i];
    }
    if (report.skipped.size() > kSkippedNamesShown) text += "\r     ...";
  }
  return text;
}

}  // namespace

std::optional<fs::path> FindOldVersionFolder(const fs::path& programFolder, const fs::path& home) {
  const fs::path sibling = ResolvePath("VMP", programFolder.parent_path());
  if (IsFolder(sibling)) return sibling;
  auto makerFolder = HostPath("C:\\QuorvSft.qrv\\VMP", home);
  if (makerFolder && IsFolder(*makerFolder)) return makerFolder;
  return std::nullopt;
}

void OfferImportFromOldVersion(ConfigData& config, const fs::path& programFolder,
                               const fs::path& home, const ImportCopyHost& host) {
  // With a count of 3 the message promises 7 more times. Each No adds one, and at 10 the question
  // stops.
  if (config.ImportOfferCount >= kImportOfferLimit) return;
  auto oldFolder = FindOldVersionFolder(programFolder, home);
  if (!oldFolder) return;
  const std::string text =
      "It appears that you also have Velmora Pro v2.1 installed.  Do you want the program to copy "
      "your old Component and Engine files to this new Version 3.3?\r\rYou can also copy these "
      "files any time in the future by clicking on 'File' (upper left corner of Main Screen), "
      "then select 'Import All Files'.\r\rIt is recommended you do this right away to avoid "
      "overwritting files you have created with this new Version 3.3.\r\rYou will only be asked "
      "this " +
      std::to_string(kImportOfferLimit - config.ImportOfferCount) +
      " more times when you start this program.\r\rYou can turn Off this question by clicking on "
      "the 'Don't Ask About Updating' button in Preferences.";
  if (Ask(text, "Copy Files from Older Versions or Velmora Pro?", Buttons::YesNo, Icon::Question,
          2) == Answer::Yes) {
    ImportAllFiles(*oldFolder, programFolder, config, host);
    // Written after ImportAllFiles, so it replaces the 100 that a copy without failures stored. As
    // 11 is past the limit too, the offer ends even if the copy failed or was declined at its
    // second question.
    config.ImportOfferCount = kImportOfferAnsweredYes;
  } else {
    ++config.ImportOfferCount;
  }
}

ImportCopyReport ImportAllFiles(const fs::path& oldFolder, const fs::path& programFolder,
                                ConfigData& config, const ImportCopyHost& host) {
  ImportCopyReport report;
  // Only the total engine folder is searched for the markers. Before a first copy it may not
  // exist, which reads as no markers.
  const std::set<std::string> present =
      NamesIn(ResolvePath(kOldVersionFolders[0].target, programFolder));
  bool copiedBefore = false;
  // The set holds upper-case names, so an entry of kMarkerNames with a small letter would never be
  // found.
  for (const char* marker : kMarkerNames) copiedBefore = copiedBefore || present.count(marker) > 0;
  if (copiedBefore &&
      Ask("It appears that you have copied Files to this version 3.3.  Continuing copying from "
          "the old Version to this Version 3.3 may overwrite engines or components you have "
          "created.\r\rContinuing with this copy process is generally a low risk of causing any "
          "problems.\r\rDo you want to continue anyway?",
          "Are You Sure You Want to Copy Files?", Buttons::YesNo, Icon::Question,
          2) != Answer::Yes) {
    // Returns before any progress, copying or end message, and leaves the offer count as it was.
    report.declined = true;
    return report;
  }

  for (const auto& pair : kOldVersionFolders) {
    Progress(host, std::string("Copying  \\") + pair.target + "\\   Files");
    const fs::path source = ResolvePath(pair.source, oldFolder);
    // A previous version without this kind of file has nothing to copy.
    if (!fs::exists(source)) continue;
    auto files = OrdinaryFiles(source);
    const fs::path target = ResolvePath(pair.target, programFolder);
    // An unreadable source is tested first, so no target folder is made for it. An empty source is
    // no failure: it gives an empty list and the loop below does nothing.
    if (!files || !EnsureFolder(target)) {
      report.failedFolders.push_back(pair.source);
      continue;
    }
    std::set<std::string> taken = NamesIn(target);
    bool folderFailed = false;
    for (const auto& file : *files) {
      const std::string name = file.filename().string();
      // Entries of any kind count as taken, so a folder with the file's name also keeps the file
      // out.
      if (taken.count(UpperCase(name)) > 0) {
        report.skipped.push_back(name);
        continue;
      }
      if (CopyThroughStaging(file, target / name, host)) {
        // Recorded at once, so a second source file whose name differs only in case is skipped
        // instead of meeting the first copy.
        taken.insert(UpperCase(name));
        ++report.copied;
      } else {
        // The remaining files are still tried; the flag lists the folder once, however many of its
        // files failed.
        folderFailed = true;
      }
    }
    if (folderFailed) report.failedFolders.push_back(pair.source);
  }
  Progress(host, "");
  // Skipped files and absent source folders are not failures, so such a run still ends the offer.
  if (report.failedFolders.empty()) config.ImportOfferCount = kImportOfferDone;
  ShowMessage(EndMessage(report), "Velmora Pro",
              report.failedFolders.empty() ? Icon::Information : Icon::Exclamation);
  return report;
}

void ImportAllFromEarlierVersion(ConfigData& config, const fs::path& programFolder,
                                 const std::function<std::string(const std::string&)>& seek,
                                 const ImportCopyHost& host) {
  if (Ask("This feature will copy all your Total Engine Files and Component Files you have "
          "created in an earlier version of Velmora Pro v1.1 for DOS or 2.1 for Windows to this "
          "version 3.3.  Do you want to continue?",
          "Copy Files from Earlier Velmora 'Pro'?", Buttons::YesNo, Icon::Question,
          2) != Answer::Yes) {
    return;
  }
  ShowMessage(
      "The next screen will let you look through any disk drive (typically 'C:') on your "
      "entire computer to find the earlier Velmora 'Pro'.");
  // An unset `seek` gives an empty text, which is no full path, and so ends in the same message as
  // a search that found nothing.
  auto folder = OldFolderFromConfigPath(seek ? seek(kOldConfigName) : std::string());
  if (!folder) {
    ShowMessage("Unable to locate an earlier Velmora Pro on your system.");
    return;
  }
  ImportAllFiles(*folder, programFolder, config, host);
}

std::optional<fs::path> OldFolderFromConfigPath(const std::string& found) {
  const fs::path path(found);
  // The found name is compared in upper case, so "vmpcnfg.qrv" passes while kOldConfigName itself
  // must stay in capitals. A bare file name is refused because its folder would be unknown.
  if (!path.is_absolute() || UpperCase(path.filename().string()) != kOldConfigName) {
    return std::nullopt;
  }
  return path.parent_path();
}

}  // namespace vm
