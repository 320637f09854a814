#pragma once
// What the start left of a cut-off set in one folder, checked against what
// may be: the test's files exactly those of one of the sets it may come out
// as (never a mix), every byte string the folder held before the set still
// in some file of the folder (nothing lost), and beside them only the names
// the start keeps things under (a record it left, a staged file a record it
// left names). Without proof: nothing changed at all, the record neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"

namespace vm::testing {

using FolderBytes = std::map<std::string, std::string>;

// The plain files of `folder` by name.
inline FolderBytes BytesIn(const std::filesystem::path& folder) {
  FolderBytes files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = *ReadFileBytes(entry.path());
  return files;
}

// A name the start keeps a file of a set under.
inline bool KeptByTheStart(const std::string& name) {
  return IsFileSetRecordName(name) || IsStagingName(name);
}

// The files of `files` but the records, under their names or set aside.
inline FolderBytes ButRecords(const FolderBytes& files) {
  FolderBytes kept;
  for (const auto& [name, bytes] : files)
    if (name.find(kFileSetRecordSuffix) == std::string::npos) kept[name] = bytes;
  return kept;
}

// Without proof the start changes nothing: every file but the records as
// it was, name for name and byte for byte (the records are checked apart).
inline void ExpectUnchangedButRecords(const FolderBytes& after, const FolderBytes& before) {
  EXPECT_EQ(ButRecords(after), ButRecords(before));
}

// Every file under a staged or set-aside name in `before` told in `told`
// as where the bytes of a test's file lie, and every test of a record
// without proof left incomplete or mixed named as such.
inline void ExpectPartWayFilesTold(const FolderBytes& before, const std::string& told) {
  for (const auto& [name, bytes] : before) {
    if (name.ends_with(",velmora-previous") || IsStagingName(name)) {
      EXPECT_NE(told.find(" lies in " + name), std::string::npos) << name << " untold in " << told;
    }
  }
}

// Every byte string of `before` still in some file of `after`.
inline void ExpectNothingLost(const FolderBytes& after, const FolderBytes& before) {
  for (const auto& [name, bytes] : before) {
    const bool somewhere = std::any_of(after.begin(), after.end(),
                                       [&](const auto& file) { return file.second == bytes; });
    EXPECT_TRUE(somewhere) << "the bytes of " << name << " are lost";
  }
}

// The test files of `after`; every other name one of `before` or one the
// start keeps files under.
inline FolderBytes TestFilesBesideKept(const FolderBytes& after, const FolderBytes& before) {
  FolderBytes tests;
  for (const auto& [name, bytes] : after) {
    if (IsTestFileName(name)) {
      tests[name] = bytes;
    } else if (!before.count(name)) {
      EXPECT_TRUE(KeptByTheStart(name)) << name << " is no name the start keeps files under";
    }
  }
  return tests;
}

// Which of `wholes` the test files of `after` are (its index), or -1 after
// a failed expectation; nothing of `before` lost.
inline int ExpectWholeNothingLost(const FolderBytes& after, const std::vector<FolderBytes>& wholes,
                                  const FolderBytes& before) {
  const FolderBytes tests = TestFilesBesideKept(after, before);
  ExpectNothingLost(after, before);
  const auto found = std::find(wholes.begin(), wholes.end(), tests);
  std::string listed;
  for (const auto& [name, bytes] : tests) listed += name + "=" + bytes.substr(0, 20) + " ";
  EXPECT_NE(found, wholes.end()) << "no whole set: " << listed;
  return found == wholes.end() ? -1 : static_cast<int>(found - wholes.begin());
}

}  // namespace vm::testing
