#pragma once
// The preferences file "pref" in the program folder: the settings of the
// preferences window, the title comments, two folders, the default
// flow-bench test pressure, the user's graph colours and the outputs not to
// display.
#include <filesystem>
#include <string>

#include "settings/preferences.h"

namespace vm {

inline constexpr const char* kPrefFileName = "pref";

// Mode 1 writes the file in the program folder `folder` (the staged write
// carrying that folder's key), any other mode reads it from there. Both keep HistoryLogSize
// and ExternalDriveIndex in their ranges and derive HistoryCount and
// ExternalDriveLetter. A missing or short file changes only the items it
// holds. A damaged item (a line that is no number where one belongs, a quote
// left open) keeps its element as it was and the reading goes on with the
// next line; the result is then false with `error` naming the file and the
// lines. A failed write (the earlier file then stays whole) is false too,
// and so is one of a file left as it was in this run
// (Preferences::LeftAsItWas), which writes nothing; `error` then names the
// file and says why, in the words of the program's saves (SaveFileAtomic).
bool ReadWritePref(int mode, Preferences& prefs, const std::filesystem::path& folder,
                   std::string* error = nullptr);

}  // namespace vm
