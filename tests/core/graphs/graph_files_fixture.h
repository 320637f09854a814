#pragma once
// A program folder of its own and a scripted prompter for the tests of the
// graph files, with the two ways these tests make a write fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/temp_folder.h"

namespace vm::testing {

// A save whose bytes never reach the disk.
class FailingSink final : public ByteSink {
 public:
  bool WriteAll(const std::filesystem::path&, std::string_view) override { return false; }
};

class GraphFilesTest : public ::testing::Test {
 protected:
  std::string PlotData(std::string_view name) const {
    return home.Read("PLOTDATA/" + std::string(name));
  }
  void WritePlotData(std::string_view name, std::string_view bytes) const {
    home.Write("PLOTDATA/" + std::string(name), bytes);
  }
  // The one message shown, which must name `file`.
  void ExpectFailureNaming(std::string_view file) const {
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(std::string(file)), std::string::npos)
        << prompter.shown[0].text;
  }
  // Makes PLOTDATA read-only for the rest of the test; false where
  // permissions do not bite (as root).
  bool MakePlotDataReadOnly() {
    if (::geteuid() == 0) return false;
    std::filesystem::permissions(home.path() / "PLOTDATA", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
    readOnly_ = true;
    return true;
  }
  void TearDown() override {
    if (readOnly_) {
      std::filesystem::permissions(home.path() / "PLOTDATA", std::filesystem::perms::owner_all);
    }
  }

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};

 private:
  bool readOnly_ = false;
};

}  // namespace vm::testing
