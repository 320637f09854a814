#include "filelib/engine_file_apart.h"

#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/text_file.h"

namespace vm {

std::optional<EngineData> ReadTotalEngineApart(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
  const auto file = ReadCheckedEngineFile(*bytes, kTotalEngine);
  if (!file || !file->image.complete || file->damage.line != 0) return std::nullopt;
  EngineData engine;
  LoadImageIntoEngine(file->image, engine);
  return engine;
}

}  // namespace vm
