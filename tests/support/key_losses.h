#pragma once
// The ways a program folder's key file may be lost between a save and the
// next start, as a user or a tool may lose it: each leaves a key that a
// record holds one the start can not compare with, or one of another
// program folder's.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text_file.h"

namespace vm::testing {

// A well-formed key of another program folder's.
inline constexpr const char* kAnotherFoldersKey = "fedcba9876543210fedcba9876543210";

struct KeyLoss {
  const char* what;
  // `key` is the key file; `elsewhere` a file of the user's a link may
  // point to.
  void (*lose)(const std::filesystem::path& key, const std::filesystem::path& elsewhere);
};

inline const KeyLoss kKeyLosses[] = {
    {"missing", [](const std::filesystem::path& key,
                   const std::filesystem::path&) { std::filesystem::remove_all(key); }},
    {"empty",
     [](const std::filesystem::path& key, const std::filesystem::path&) {
       std::filesystem::remove_all(key);
       std::ofstream(key, std::ios::binary).flush();
     }},
    {"a folder",
     [](const std::filesystem::path& key, const std::filesystem::path&) {
       std::filesystem::remove_all(key);
       std::filesystem::create_directory(key);
     }},
    {"a link",
     [](const std::filesystem::path& key, const std::filesystem::path& elsewhere) {
       std::filesystem::remove_all(key);
       std::filesystem::create_symlink(elsewhere, key);
     }},
    {"10 MB",
     [](const std::filesystem::path& key, const std::filesystem::path&) {
       std::filesystem::remove_all(key);
       std::ofstream(key, std::ios::binary) << std::string(10'000'000, 'k');
     }},
    {"copied from another folder",
     [](const std::filesystem::path& key, const std::filesystem::path&) {
       // Copied in from another program folder.
       std::filesystem::remove_all(key);
       std::ofstream(key, std::ios::binary) << kAnotherFoldersKey << "\n";
     }},
    {"upper case",
     [](const std::filesystem::path& key, const std::filesystem::path&) {
       std::string text = ReadFileBytes(key).value_or("");
       for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
       std::ofstream(key, std::ios::binary | std::ios::trunc) << text;
     }},
};

// A test's name for `loss`: its words, with '_' between them.
inline std::string KeyLossName(const ::testing::TestParamInfo<KeyLoss>& loss) {
  std::string name = loss.param.what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace vm::testing
