#include "filelib/compressor_map_file.h"

#include <system_error>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// The file-name part of a path written with either separator.
std::string_view FileNamePart(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// A name that stays inside CENTMAP when joined to it.
bool IsPlainFileName(std::string_view name) {
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  name = name.substr(first);
  return name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

fs::path InCentMap(std::string_view mapPath, const fs::path& folder) {
  std::string_view name = FileNamePart(mapPath);
  if (!IsPlainFileName(name)) return {};
  return ResolveInside(name, ResolvePath("CENTMAP", folder)).value_or(fs::path());
}

// The full path the program writes after the "@" of a map it saved: a map
// file (".CMP", any case) in a folder named CENTMAP, or in this program
// folder, on this machine's disk. Only that form is read where it points,
// so an engine saved in another program folder runs with its map, and an
// engine file from elsewhere can not make a run read any other file.
bool IsWrittenMapPath(std::string_view mapPath, const fs::path& folder) {
  if (mapPath.empty() || mapPath.front() != '/') return false;
  if (mapPath.find('\0') != std::string_view::npos) return false;
  const fs::path path{std::string(mapPath)};
  for (const fs::path& part : path)
    if (part == "." || part == "..") return false;
  if (UpperCase(path.extension().string()) != ".CMP") return false;
  const fs::path within = path.lexically_relative(folder);
  return UpperCase(path.parent_path().filename().string()) == "CENTMAP" ||
         (!within.empty() && *within.begin() != "..");
}

// A text that holds a comma would read back as two items and shift every
// item after it; in quotes it reads back as the one item it is.
std::string AsItem(const std::string& text) {
  if (text.find(',') == std::string::npos) return text;
  return "\"" + text + "\"";
}

}  // namespace

double CompressorMapExtent(double highest, double step) {
  double rounded = RoundHalfEven(highest);
  if (rounded < 1 || !(step > 0)) return 0;
  return RoundHalfEven(rounded / step);
}

std::string MapPathOfSpec(std::string_view compressorMapPath) {
  if (compressorMapPath.empty() || compressorMapPath.front() != '@') return {};
  return std::string(compressorMapPath.substr(1));
}

std::string CompressorMapCaption(std::string_view compressorMapPath) {
  std::string path = MapPathOfSpec(compressorMapPath);
  return "S/C Map  [ " + std::string(FileNamePart(path)) + " ]";
}

fs::path ResolveCompressorMapForReading(std::string_view mapPath, const fs::path& folder) {
  if (IsWrittenMapPath(mapPath, folder)) {
    std::error_code ec;
    const fs::path direct{std::string(mapPath)};
    if (fs::is_regular_file(direct, ec)) return direct;
  }
  return InCentMap(mapPath, folder);
}

MapForRun CompressorMapForRun(std::string_view mapPath, const fs::path& folder) {
  MapForRun run{ResolveCompressorMapForReading(mapPath, folder), {}};
  const std::string_view name = FileNamePart(mapPath);
  if (run.file.empty() || name.size() == mapPath.size()) return run;
  if (run.file == fs::path(std::string(mapPath))) return run;
  const std::string_view folderPart = mapPath.substr(0, mapPath.size() - name.size() - 1);
  const bool inCentMap = UpperCase(std::string(FileNamePart(folderPart))) == "CENTMAP";
  // A drive letter or a backslash: a path of the machine the program ran on
  // before, which no run here reads where it points.
  const bool otherMachine = mapPath.find('\\') != std::string_view::npos ||
                            (mapPath.size() > 1 && mapPath[1] == ':');
  if (inCentMap && otherMachine) return run;
  run.notReadWhere = inCentMap ? "no map the program can read is there"
                               : "a map is read where a path points only in a folder named CENTMAP";
  return run;
}

fs::path CompressorMapWriteTarget(std::string_view mapPath, const fs::path& folder) {
  return InCentMap(mapPath, folder);
}

std::string DamagedMapLine(const TextReader& reader) {
  return "line " + std::to_string(reader.DamagedLine()) +
         " holds a double quote that is not closed on that line";
}

bool ReadCompressorMapFile(const fs::path& file, CompressorMapData& map, std::string* problem) {
  auto reader = TextReader::Open(file);
  if (!reader) {
    if (problem) *problem = "the file could not be found or opened";
    return false;
  }
  auto next = [&](std::string& into) {
    std::string item;
    if (!reader->ReadItem(item)) return false;
    into = item;
    return true;
  };
  bool more = true;
  for (auto& field : map.RangeFields) more = more && next(field);
  for (int j = 1; j <= kMapTableColumns; ++j)
    for (int r = 1; r <= kMapTableRows; ++r) more = more && next(map.MapTable[r][j]);
  if (!reader->Damaged()) return true;
  if (problem) *problem = DamagedMapLine(*reader);
  return false;
}

std::string CompressorMapFileBytes(const CompressorMapData& map) {
  TextWriter out;
  for (const auto& field : map.RangeFields) out.Line(AsItem(field));
  for (int j = 1; j <= kMapTableColumns; ++j) {
    for (int r = 1; r <= kMapTableRows; ++r) out.Line(AsItem(map.MapTable[r][j]));
  }
  return out.Bytes();
}

bool WriteCompressorMapFile(const fs::path& target, const CompressorMapData& map,
                            std::string* error) {
  if (target.empty()) {
    if (error) *error = "no file name";
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(target.parent_path(), ec) && !EnsureFolder(target.parent_path())) {
    if (error) *error = "the folder " + target.parent_path().string() + " can not be made";
    return false;
  }
  return SaveFileAtomic(target, CompressorMapFileBytes(map), error);
}

}  // namespace vm
