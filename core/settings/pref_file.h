#pragma once
// The preferences file "pref" in the program folder: the settings of the
// preferences window, the title comments, two folders, the default
// flow-bench test pressure, the user's graph colours and the outputs not to
// display.
#include "settings/preferences.h"

namespace vm {

inline constexpr const char* kPrefFileName = "pref";

// Mode 1 writes the file, any other mode reads it. Both keep HistoryLogSize
// and ExternalDriveIndex in their ranges and derive HistoryCount and
// ExternalDriveLetter. Nothing is reported: a missing or short file changes
// only the items it holds, a line that is no number leaves its element as
// it was. Returns false only when writing failed (the earlier file then
// stays whole).
bool ReadWritePref(int mode, Preferences& prefs);

// The same on the program's own preferences.
bool ReadWritePref(int mode);

}  // namespace vm
