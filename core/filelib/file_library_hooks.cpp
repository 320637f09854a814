#include "filelib/file_library_hooks.h"

namespace vm {

FileLibraryHooks& FileHooks() {
  static FileLibraryHooks hooks;
  return hooks;
}

FileLibraryContext ProgramFileContext() { return {Engine(), Shell(), Prefs(), FileHooks()}; }

}  // namespace vm
