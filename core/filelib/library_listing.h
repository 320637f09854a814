#pragma once
// The library browser's list: the files of one library folder, optionally
// only those whose names hold a phrase, alphabetically or newest first.
// Every entry keeps the real name of its file beside the text it shows, so
// the text is never taken apart to find the file again.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

// The phrases the browser's filter box offers, in its order. "Import" stands
// twice, as the list has always held it; either one lists the same files.
inline constexpr std::array<const char*, 12> kFilterPhrases = {
    "Show All Files", "Chev",    "Dodge",      "Ford",   "Import", "Mopar",
    "Plymouth",       "Pontiac", "Motorcycle", "Import", "Race",   "Stock"};

struct LibraryFile {
  std::string name;  // the name as the folder holds it
  std::filesystem::file_time_type changed;
};

// Every file of `folder` (hidden ones too, no subfolders) in alphabetical
// order, whatever the case of the names. A missing folder has no files.
std::vector<LibraryFile> ReadLibraryFolder(const std::filesystem::path& folder);

// The phrase a filter text asks for, in capitals; empty (every file) when
// the text holds "SHOW ALL FILES" in any case.
std::string FilterPhrase(const std::string& filterText);

struct LibraryListEntry {
  std::string text;      // what the list shows
  std::string fileName;  // the file it stands for
};

// The list for `files` (in ReadLibraryFolder's order): those whose names
// hold `phrase` in any case. Alphabetical entries show the name alone; in
// date order an entry shows the date of the last change ("3/15/2003"),
// three blanks and the name, newest day first, and the files of one day in
// reverse alphabetical order.
std::vector<LibraryListEntry> LibraryListEntries(const std::vector<LibraryFile>& files,
                                                 const std::string& phrase, bool byDate);

// The change date as the list shows it: month, day and four-digit year
// without leading zeros ("3/15/2003"), in local time.
std::string ListDateText(std::filesystem::file_time_type changed);

// "12 Cylinder Heads in Library" ("1 Cylinder Heads in Library": the title
// and an "s", whatever the count); after a delete the words " in Library"
// are left off.
std::string FileCountCaption(std::size_t count, const std::string& title, bool inLibrary);

}  // namespace vm
