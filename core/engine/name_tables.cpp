/*
 * Loads the cycle channel names and results labels from their text files, each into a local array
 * that replaces the table once its file has been opened.
 */
#include "engine/name_tables.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

bool ReadCycleNames(const std::filesystem::path& file, NameTables& names) {
  auto reader = TextReader::Open(file);
  if (!reader) return false;
  std::array<std::string, 27> read;
  for (int i = 0; i < 26; ++i) {
    if (!reader->ReadItem(read[static_cast<std::size_t>(i)])) break;
  }
  // Replaces the whole array, so a shorter file leaves no names from an earlier read behind.
  names.CycleNames = read;
  return true;
}

bool ReadOutputLabels(const std::filesystem::path& file, NameTables& names) {
  auto reader = TextReader::Open(file);
  if (!reader) return false;
  std::array<std::string, 51> read;
  for (int i = 0; i < 50; ++i) {
    if (!reader->ReadLine(read[static_cast<std::size_t>(i)])) break;
  }
  names.OutputLabels = read;
  return true;
}

bool ReadNameFiles(const std::filesystem::path& folder, NameTables& names) {
  // Both reads run before their results are combined, so a missing cycle file does not keep the
  // labels from loading.
  bool cycles = ReadCycleNames(ResolvePath("TEXT\\CYCNAMES.TXT", folder), names);
  bool labels = ReadOutputLabels(ResolvePath("TEXT\\OUTLABEL.TXT", folder), names);
  return cycles && labels;
}

}  // namespace vm
