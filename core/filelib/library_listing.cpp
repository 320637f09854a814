/*
 * Reads a folder into name and time pairs, then filters and orders them for display.
 * ReadLibraryFolder supplies the alphabetical order that LibraryListEntries keeps unless dates are
 * asked for, and FilterPhrase supplies the capitals its name match needs. Sorting by day and
 * showing the day both go through LocalTime, so they agree on where one day ends.
 */
#include "filelib/library_listing.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/text_case.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

std::tm LocalTime(fs::file_time_type changed) {
  auto system = std::chrono::file_clock::to_sys(changed);
  std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

// The local day of a change as one number that grows with the date.
long DayKey(fs::file_time_type changed) {
  // The factors 13 and 32 exceed the highest month (11) and day (31), so a later date has the
  // larger key. March 15, 2003 gives (103 * 13 + 2) * 32 + 15 = 42927, and April 1 gives 42945.
  const std::tm local = LocalTime(changed);
  return (static_cast<long>(local.tm_year) * 13 + local.tm_mon) * 32 + local.tm_mday;
}

}  // namespace

std::vector<LibraryFile> ReadLibraryFolder(const fs::path& folder) {
  std::vector<LibraryFile> files;
  std::error_code ec;
  // The error_code forms do not throw on a file system error: a folder that can not be opened ends
  // the loop at once, and a failing step ends it with the files read so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    if (!it->is_regular_file(entryEc)) continue;
    auto changed = it->last_write_time(entryEc);
    // A file whose time can not be read stays in the list with a default time.
    files.push_back({it->path().filename().string(), entryEc ? fs::file_time_type{} : changed});
  }
  std::sort(files.begin(), files.end(), [](const LibraryFile& a, const LibraryFile& b) {
    return AlphabeticallyBefore(a.name, b.name);
  });
  return files;
}

std::string FilterPhrase(const std::string& filterText) {
  std::string phrase = UpperCase(filterText);
  return phrase.find("SHOW ALL FILES") != std::string::npos ? "" : phrase;
}

std::vector<LibraryListEntry> LibraryListEntries(const std::vector<LibraryFile>& files,
                                                 const std::string& phrase, bool byDate) {
  std::vector<const LibraryFile*> kept;
  for (const auto& file : files) {
    // An empty phrase is found at the start of any name, so it keeps every file. The pointers stay
    // good because `files` outlives them.
    if (UpperCase(file.name).find(phrase) != std::string::npos) kept.push_back(&file);
  }
  if (byDate) {
    // The list shows days, not times: the files of one day come in reverse
    // alphabetical order, whatever their hour.
    std::vector<std::pair<long, const LibraryFile*>> dated;
    // Each key is worked out once here, not again at every comparison of the sort.
    dated.reserve(kept.size());
    for (const LibraryFile* file : kept) dated.emplace_back(DayKey(file->changed), file);
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first > b.first;
      return AlphabeticallyBefore(b.second->name, a.second->name);
    });
    for (std::size_t i = 0; i < dated.size(); ++i) kept[i] = dated[i].second;
  }
  std::vector<LibraryListEntry> entries;
  entries.reserve(kept.size());
  for (const LibraryFile* file : kept) {
    std::string text = byDate ? ListDateText(file->changed) + "   " + file->name : file->name;
    entries.push_back({std::move(text), file->name});
  }
  return entries;
}

std::string ListDateText(fs::file_time_type changed) {
  std::tm local = LocalTime(changed);
  return PlainText(local.tm_mon + 1) + "/" + PlainText(local.tm_mday) + "/" +
         PlainText(local.tm_year + 1900);
}

std::string FileCountCaption(std::size_t count, const std::string& title, bool inLibrary) {
  return PlainText(static_cast<double>(count)) + " " + title + "s" +
         (inLibrary ? " in Library" : "");
}

}  // namespace vm
