/*
 * Reads a total engine file into a fresh EngineData and returns either that engine or a clause
 * saying why there is none. The checks run from cheap to thorough: file present, bytes readable,
 * no NUL, right kind, no damage. The image is loaded only after the last of them, so a damaged
 * file never gives a partly filled engine.
 */
#include "filelib/engine_file_apart.h"

#include <system_error>
#include <utility>

#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/text_file.h"

namespace vm {
namespace {

// The signs the opener finds, in the words its notice uses.
std::string DamageClause(const EngineFileDamage& damage) {
  const std::string endsAfter = "the file ends after line " + std::to_string(damage.line - 1);
  if (damage.ended && damage.inComments) return endsAfter + ", inside its comments";
  if (damage.ended) return endsAfter + ", before all its settings";
  return "the file may have a line missing, written twice or split at line " +
         std::to_string(damage.line) + " or above it; line " + std::to_string(damage.line) +
         " holds '" + damage.value + "': " + damage.reason;
}

}  // namespace

EngineApart ReadTotalEngineApart(const std::filesystem::path& path,
                                 const std::filesystem::path& folder) {
  std::error_code ec;
  // With `ec` a file system error does not throw; it is reported as a missing file.
  if (!std::filesystem::is_regular_file(path, ec)) return {std::nullopt, "the file is missing"};
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return {std::nullopt, "the file can not be read"};
  if (bytes->find('\0') != std::string::npos) return {std::nullopt, "the file is not text"};
  const auto file = ReadCheckedEngineFile(*bytes, kTotalEngine, folder);
  if (!file) return {std::nullopt, "the file is not a total engine file of this program"};
  // A file that ends early shows it as damage too.
  if (file->damage.line != 0) return {std::nullopt, DamageClause(file->damage)};
  EngineData engine;
  LoadImageIntoEngine(file->image, engine);
  return {std::move(engine), ""};
}

}  // namespace vm
