#include "filelib/suspect_files.h"

#include <algorithm>
#include <system_error>

#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/damaged_copy.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// One name for one file, however it was reached.
std::string Key(const fs::path& path) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(path, ec);
  return (ec ? path.lexically_normal() : canonical).string();
}

// `bytes` read as a file of `component`: its line 1, and the rest when the
// line names that component in one of this program's own layouts.
struct OwnFile {
  std::string lineOne;
  LineOneClass layout = LineOneClass::Foreign;
  EngineFileImage image;
};

OwnFile ReadOwnFile(std::string_view bytes, int component) {
  OwnFile file;
  TextReader reader{std::string(bytes)};
  reader.ReadLine(file.lineOne);
  file.layout = ClassifyLineOne(file.lineOne, ComponentKindTitle(component));
  if (file.layout == LineOneClass::Current || file.layout == LineOneClass::Layout210) {
    file.image = ReadEngineFileBody(reader, component, file.layout == LineOneClass::Layout210);
  }
  return file;
}

// True when `bytes` are exactly what the program writes for the values they
// hold: a file the program wrote itself, not one that came to it damaged.
bool WrittenAsTheProgramWrites(std::string_view bytes, int component) {
  const OwnFile file = ReadOwnFile(bytes, component);
  if (file.layout != LineOneClass::Current || !file.image.complete) return false;
  EngineData engine;
  LoadImageIntoEngine(file.image, engine);
  // The cam file's last line is the supercharger type, which opening it
  // never takes.
  if (component == kCamValveTrain && !file.image.added.empty()) {
    engine.SpecStore[slot::SuperchargerType] = file.image.added.back();
  }
  return WriteEngineFile(engine, component, IsMillimetreFile(file.lineOne)) == bytes;
}

bool ShowsDamage(std::string_view bytes, int component) {
  const OwnFile file = ReadOwnFile(bytes, component);
  if (file.layout != LineOneClass::Current && file.layout != LineOneClass::Layout210) return false;
  return FindEngineFileDamage(bytes, file.image).line != 0;
}

// True when `present`, what `path` holds, is the program's own rewrite of a
// damaged file whose bytes a copy beside it already keeps. A copy of
// another kind, or without signs of damage (a user's own file that happens
// to have such a name), is no such copy.
bool RewriteOfAKeptFile(const fs::path& path, std::string_view present, int component) {
  if (!WrittenAsTheProgramWrites(present, component)) return false;
  for (const fs::path& copy : DamagedCopies(path)) {
    auto kept = ReadFileBytes(copy);
    if (kept && *kept != present && ShowsDamage(*kept, component)) return true;
  }
  return false;
}

}  // namespace

void RememberSuspectFile(ShellState& shell, const fs::path& path) {
  const std::string key = Key(path);
  if (std::find(shell.SuspectFiles.begin(), shell.SuspectFiles.end(), key) ==
      shell.SuspectFiles.end())
    shell.SuspectFiles.push_back(key);
}

SuspectBytesKept KeepSuspectBytes(const ShellState& shell, const fs::path& path, int component,
                                  std::string_view bytes) {
  SuspectBytesKept result;
  if (std::find(shell.SuspectFiles.begin(), shell.SuspectFiles.end(), Key(path)) ==
      shell.SuspectFiles.end())
    return result;
  std::error_code ec;
  // A file that is gone has no bytes left to keep.
  if (!fs::exists(fs::symlink_status(path, ec))) return result;
  auto present = ReadFileBytes(path);
  if (!present) {
    result.kept = false;
    result.error = "Can not read the file " + path.string();
    return result;
  }
  result.unchanged = *present == bytes;
  if (result.unchanged || RewriteOfAKeptFile(path, *present, component)) return result;
  auto copy = KeepDamagedBytes(path, *present, &result.error);
  result.kept = copy.has_value();
  if (copy) result.copy = copy->path;
  return result;
}

void ForgetSuspectFile(ShellState& shell, const fs::path& path) {
  std::erase(shell.SuspectFiles, Key(path));
}

std::string KeptCopyText(const fs::path& file, const fs::path& copy) {
  return "The file " + file.filename().string() +
         " showed signs of damage when it was opened.  What it held before this save is kept, "
         "as it was, in the file\r\r     " +
         copy.filename().string() + "\r\rin the folder\r\r     " + copy.parent_path().string();
}

}  // namespace vm
