#include "settings/pref_file.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "settings/file_items.h"

namespace vm {
namespace {

constexpr int kStoredColorLines = 48;
constexpr int kStoredHiddenFlags = 70;
// A file that ends inside the hidden-data flags clears these.
constexpr int kClearedHiddenFlags = 40;

void DeriveHistoryCount(Preferences& p) {
  int& size = p.Prefs[kPrefHistoryLogSize];
  if (size < 0 || size > 3) size = 0;
  p.HistoryCount = 25 * (size + 1);
}

// One of the 26 drive letters; anything else means drive A.
void DeriveDriveLetter(Preferences& p) {
  int& drive = p.Prefs[kPrefExternalDriveIndex];
  if (drive < 0 || drive > 25) drive = 0;
  p.ExternalDriveLetter = std::string(1, static_cast<char>('A' + drive));
}

bool WritePref(Preferences& p) {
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
  out.Line("");
  out.Line("");
  for (int i = 20; i < 60; ++i) integer(p.Prefs[i]);
  // The drive element goes to the file as it stood; only memory is mended.
  DeriveDriveLetter(p);
  for (int i = 0; i < kStoredHiddenFlags; ++i) integer(p.HiddenDataFlags[i]);
  return SaveFileAtomic(ProgramPath(kPrefFileName), out.Bytes());
}

void ReadPref(Preferences& p) {
  auto opened = TextReader::Open(ProgramPath(kPrefFileName));
  if (!opened) {
    DeriveDriveLetter(p);
    DeriveHistoryCount(p);
    return;
  }
  TextReader& in = *opened;
  auto line = [&](std::string& text) {
    if (!in.AtEnd()) in.ReadLine(text);
  };
  auto field = [&](std::string& text) {
    if (!in.AtEnd()) in.ReadItem(text);
  };
  auto integer = [&](int& value) {
    if (!in.AtEnd()) ReadIntegerItem(in, value);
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
      for (int k = 0; k < kClearedHiddenFlags; ++k) p.HiddenDataFlags[k] = 0;
    } else {
      ReadIntegerItem(in, p.HiddenDataFlags[i]);
    }
  }
  DeriveHistoryCount(p);
}

}  // namespace

bool ReadWritePref(int mode, Preferences& prefs) {
  if (mode == 1) return WritePref(prefs);
  ReadPref(prefs);
  return true;
}

bool ReadWritePref(int mode) { return ReadWritePref(mode, Prefs()); }

}  // namespace vm
