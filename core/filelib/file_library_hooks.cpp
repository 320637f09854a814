#include "filelib/file_library_hooks.h"

#include "filelib/old_file_import.h"
#include "filelib/cam_file_kind.h"

namespace vm {
namespace {

FileLibraryHooks ProgramHooks() {
  FileLibraryHooks hooks;
  // A file refused as a cam component may still be a measured cam profile;
  // the cam-file model knows the kinds.
  hooks.DetectCamFileKind = [](const std::filesystem::path& path) {
    int16_t status = 0;
    return DetectCamFileKind(kCamDetectFileLibrary, path, status).Kind;
  };
  hooks.ImportOldEngineFile = ImportOldEngineFile;
  return hooks;
}

}  // namespace

FileLibraryHooks& FileHooks() {
  static FileLibraryHooks hooks = ProgramHooks();
  return hooks;
}

}  // namespace vm
