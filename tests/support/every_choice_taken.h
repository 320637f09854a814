#pragma once
// A user's files under every name the program could choose beside a file
// (text_file.h, ChosenName), for a save that must fail however the names
// give way.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm::testing {

// Every choice of `path` with `suffix` taken: by a folder, or with
// `bytes` by a file of the user's holding them.
inline void TakeEveryChoice(const std::filesystem::path& path, std::string_view suffix,
                            const std::string* bytes = nullptr) {
  for (int number = 1; number <= kMostNameChoices; ++number) {
    const std::filesystem::path name = ChosenName(path, suffix, number);
    if (bytes) {
      std::ofstream(name, std::ios::binary) << *bytes;
    } else {
      std::filesystem::create_directories(name / "x");
    }
  }
}

}  // namespace vm::testing
