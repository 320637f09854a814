#pragma once
// The names of the data the graphs and exports offer, read from the TEXT
// folder at start-up, and the characters refused in test and map names.
#include <array>
#include <filesystem>
#include <string>

namespace vm {

// Channels of a recorded cycle (fields 2..27 of a cycle record).
inline constexpr int kCycleChannelCount = 26;

struct NameTables {
  // Element i (0..25) names cycle channel i; element 26 stays empty.
  std::array<std::string, 27> CycleNames;
  // Element i (0..49) names results row i; element 50 stays empty.
  std::array<std::string, 51> OutputLabels;
};

// Reads up to 26 comma- or line-separated names (quoted items may hold
// commas) into CycleNames; names the file lacks stay empty. False when the
// file cannot be read; the table is then left as it was.
bool ReadCycleNames(const std::filesystem::path& file, NameTables& names);
// Reads up to 50 whole lines, commas included, into OutputLabels. False when
// the file cannot be read; the table is then left as it was.
bool ReadOutputLabels(const std::filesystem::path& file, NameTables& names);

// Both files from the TEXT folder of the program folder `folder`; false
// when either can not be read (the program can not start without them).
bool ReadNameFiles(const std::filesystem::path& folder, NameTables& names);

// The sixteen characters a test or compressor-map name must not contain;
// element 16 stays empty.
inline const std::array<std::string, 17> ForbiddenNameChars = {
    "/", "\\", "[", "]", ":", "|", ">", "<", "+", "=", ";", ",", "*", "?", " ", "\"", ""};

}  // namespace vm
