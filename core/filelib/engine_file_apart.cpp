#include "filelib/engine_file_apart.h"

#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "platform/text_file.h"

namespace vm {

std::optional<EngineData> ReadTotalEngineApart(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
  TextReader reader(*bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  const LineOneClass kind = ClassifyLineOne(lineOne, ComponentKindTitle(kTotalEngine));
  if (kind != LineOneClass::Current && kind != LineOneClass::Layout210) return std::nullopt;
  const EngineFileImage image =
      ReadEngineFileBody(reader, kTotalEngine, kind == LineOneClass::Layout210);
  if (!image.complete || FindEngineFileDamage(*bytes, image).line != 0) return std::nullopt;
  EngineData engine;
  LoadImageIntoEngine(image, engine);
  return engine;
}

}  // namespace vm
