/*
 * Saves and loads the preferences as a list of lines without names, where an item is known only by
 * its position. WritePref and ReadPref must therefore go through the same items in the same order,
 * and a change to one needs the matching change in the other. Writing collects the whole text in
 * memory and saves it once; reading stores straight into the caller's Preferences, so good items
 * stay in place even when a later one is damaged.
 */
#include "settings/pref_file.h"

#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "settings/file_items.h"

namespace vm {
namespace {

constexpr int kStoredColorLines = 48;
constexpr int kStoredHiddenFlags = 70;
// A file that ends inside the hidden-data flags clears these.
constexpr int kClearedHiddenFlags = 40;
// Damaged lines a message names before it says "and more".
constexpr std::size_t kNamedBadLines = 5;

void DeriveHistoryCount(Preferences& p) {
  int& size = p.Prefs[kPrefHistoryLogSize];
  // An out-of-range size falls back to 0 rather than to the nearest limit: 3 gives 100 tests, but
  // 7 gives 25.
  if (size < 0 || size > 3) size = 0;
  p.HistoryCount = 25 * (size + 1);
}

// One of the 26 drive letters; anything else means drive A.
void DeriveDriveLetter(Preferences& p) {
  int& drive = p.Prefs[kPrefExternalDriveIndex];
  if (drive < 0 || drive > 25) drive = 0;
  p.ExternalDriveLetter = std::string(1, static_cast<char>('A' + drive));
}

bool WritePref(Preferences& p, const std::filesystem::path& folder, std::string* error) {
  if (p.LeftAsItWas) {
    if (error)
      *error = std::string(kPrefFileName) +
               " was damaged when the program started and no copy of it could be kept, so it "
               "is left as it was";
    return false;
  }
  // Must come before the items are written, so that the file receives the corrected history size.
  DeriveHistoryCount(p);
  TextWriter out;
  auto integer = [&](int value) { out.Line(IntegerItem(value)); };
  out.Line(LineItem(p.TitleComments[0]));
  out.Line(LineItem(p.TitleComments[1]));
  for (int i = 0; i < 20; ++i) integer(p.Prefs[i]);
  out.Line(LineItem(p.StdEditionPath));
  out.Line(LineItem(p.FlowBenchFolder));
  out.Line(FieldItem(p.DefaultTestPressure));
  integer(p.UserColorsFlag);
  for (int set = 1; set <= 3; ++set)
    for (int line = 1; line <= kStoredColorLines; ++line) integer(p.UserLineColors[set][line]);
  // These two empty lines hold the places that ReadPref reads into `reserved`; without them every
  // later item would move up.
  out.Line("");
  out.Line("");
  for (int i = 20; i < 60; ++i) integer(p.Prefs[i]);
  // The drive element goes to the file as it stood; only memory is mended.
  DeriveDriveLetter(p);
  for (int i = 0; i < kStoredHiddenFlags; ++i) integer(p.HiddenDataFlags[i]);
  return SaveFileAtomic(ResolvePath(kPrefFileName, folder), out.Bytes(), error);
}

// False when an item does not read as its kind: that element keeps its
// value and the reading goes on with the next line; `error` names the lines.
bool ReadPref(Preferences& p, const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path path = ResolvePath(kPrefFileName, folder);
  auto opened = TextReader::Open(path);
  if (!opened) {
    DeriveDriveLetter(p);
    DeriveHistoryCount(p);
    return true;
  }
  TextReader& in = *opened;
  std::vector<int> badLines;
  auto canRead = [&] { return !in.AtEnd(); };
  auto line = [&](std::string& text) {
    if (canRead()) in.ReadLine(text);
  };
  auto field = [&](std::string& text) {
    if (!canRead()) return;
    // Taken before the read, which moves the reader on, so the message names the damaged line
    // itself.
    const int at = in.LineNumber();
    if (!ReadFieldItem(in, text)) badLines.push_back(at);
  };
  auto integer = [&](int& value) {
    if (!canRead()) return;
    const int at = in.LineNumber();
    if (!ReadIntegerItem(in, value)) badLines.push_back(at);
  };

  line(p.TitleComments[0]);
  line(p.TitleComments[1]);
  for (int i = 0; i < 20; ++i) integer(p.Prefs[i]);
  line(p.StdEditionPath);
  line(p.FlowBenchFolder);
  field(p.DefaultTestPressure);
  integer(p.UserColorsFlag);
  for (int set = 1; set <= 3; ++set)
    for (int l = 1; l <= kStoredColorLines; ++l) integer(p.UserLineColors[set][l]);
  std::string reserved;
  field(reserved);
  field(reserved);
  for (int i = 20; i < 60; ++i) integer(p.Prefs[i]);
  DeriveDriveLetter(p);
  for (int i = 0; i < kStoredHiddenFlags; ++i) {
    if (in.AtEnd()) {
      // If the file ends after ten flags, flags 0 to 39 all become 0, including the ten just read,
      // while 40 to 69 keep their values.
      for (int k = 0; k < kClearedHiddenFlags; ++k) p.HiddenDataFlags[k] = 0;
    } else {
      integer(p.HiddenDataFlags[i]);
    }
  }
  DeriveHistoryCount(p);
  if (badLines.empty()) return true;
  if (error) {
    std::string where;
    for (std::size_t i = 0; i < badLines.size() && i < kNamedBadLines; ++i)
      where += (i > 0 ? ", " : "") + std::to_string(badLines[i]);
    if (badLines.size() > kNamedBadLines) where += " and more";
    *error = "The preferences file " + path.string() + " is damaged; the settings on line" +
             (badLines.size() > 1 ? "s " : " ") + where +
             " could not be read and kept their defaults. The other settings were read.";
  }
  return false;
}

}  // namespace

bool ReadWritePref(int mode, Preferences& prefs, const std::filesystem::path& folder,
                   std::string* error) {
  if (mode == 1) return WritePref(prefs, folder, error);
  return ReadPref(prefs, folder, error);
}

}  // namespace vm
