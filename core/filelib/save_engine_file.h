#pragma once
// Saving the total engine or the component in front, as SaveMode says.
#include "filelib/file_library_hooks.h"

namespace vm {

// SaveMode values (0 and below ask for a name).
inline constexpr int kSaveAskWithPendingOpen = -1;
inline constexpr int kSaveAsk = 0;
inline constexpr int kSaveCurrentEngine = 1;  // CURENGPR.QRV (also any value above 4)
inline constexpr int kSaveLibraryFile = 2;    // LibraryFolder\<the component's file name>
inline constexpr int kSaveChosenPath = 3;     // ChosenPath
inline constexpr int kSaveTestSpecs = 4;      // ChosenPath, a test's specs: no flag cleared

// Writes the file shell.SaveMode asks for, atomically: a failed save shows a
// message and leaves the old file whole and the changed flags as they were.
// A stored component name that is not a bare name inside its library folder
// is never written to: the save asks for a name instead. Returns true when a
// file was written.
bool SaveEngineFile(const FileLibraryContext& context);

// Exit: stores the current engine in CURENGPR.QRV without asking.
bool StoreCurrentEngine(const FileLibraryContext& context);

}  // namespace vm
