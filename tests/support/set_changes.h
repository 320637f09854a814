#pragma once
// The changes the program makes to a set of a folder's files that the
// start tests cut off or stop part-way, named as the tests name their
// cases, and the files a change leaves written alike in any program folder.
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vm::testing {

// A test saved again, renamed, copied over another, or a run added to the
// History log.
enum class Change { Save, Rename, Copy, HistoryRun };

inline std::string ChangeName(Change change) {
  switch (change) {
    case Change::Save:
      return "save";
    case Change::Rename:
      return "renaming";
    case Change::Copy:
      return "copy";
    case Change::HistoryRun:
      return "History_run";
  }
  return {};
}

inline std::string ChangeParamName(const ::testing::TestParamInfo<Change>& info) {
  return ChangeName(info.param);
}

// `files` (bytes by path) with what differs from one program folder made
// alike to another put as "X": the key a record holds and the identities
// of folders.
inline void WithKeysAndIdentitiesAsX(std::map<std::string, std::string>& files) {
  for (auto& [path, bytes] : files) {
    for (const std::string line : {"folder-key\n", "folder-identity\n", "place-identity\n"}) {
      for (std::size_t at = bytes.find(line); at != std::string::npos;
           at = bytes.find(line, at + 1)) {
        const std::size_t from = at + line.size();
        bytes.replace(from, bytes.find('\n', from) - from, "X");
      }
    }
  }
}

}  // namespace vm::testing
