// A one-file save (an engine, a component, the preferences, an export)
// whose folder is swapped for a link to a folder elsewhere while the save
// runs, and swapped back after: the save goes on in the folder it opened,
// the folder elsewhere keeps every byte it held, nothing of the program's is
// left on either side, and a save refused says so naming the folder as the
// user knows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/folder_tree.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

bool ProgramsOwn(const std::string& name) { return name.find(",velmora-") != std::string::npos; }

// Writes the save's bytes as the program does, swapping `folder` for a link
// to `outside` just before or just after them; with `fail`, the write then
// fails as on a full disk.
class SwappingSink final : public ByteSink {
 public:
  enum class When { BeforeTheBytes, AfterTheBytes };
  SwappingSink(fs::path folder, fs::path outside, When when, bool fail)
      : folder_(std::move(folder)), outside_(std::move(outside)), when_(when), fail_(fail) {}
  ~SwappingSink() override { SwapBack(); }
  bool WriteAll(const fs::path& path, std::string_view bytes) override {
    if (when_ == When::BeforeTheBytes) Swap();
    const bool written = !fail_ && WriteNewFile(path, bytes, true);
    if (when_ == When::AfterTheBytes) Swap();
    return written;
  }
  void SwapBack() {
    if (!swapped_) return;
    fs::remove(folder_);
    fs::rename(Aside(), folder_);
    swapped_ = false;
  }

 private:
  fs::path Aside() const { return folder_.string() + " REAL"; }
  void Swap() {
    fs::rename(folder_, Aside());
    fs::create_symlink(outside_, folder_);
    swapped_ = true;
  }
  fs::path folder_, outside_;
  When when_;
  bool fail_;
  bool swapped_ = false;
};

TEST(SaveFileSwappedFolder, TheSaveStaysInTheFolderItOpened) {
  using When = SwappingSink::When;
  const struct Case {
    const char* name;
    When when;
    bool fail;
    bool throughLink;  // the engine file is itself a link to a file in the swapped folder
  } cases[] = {
      {"swapped before the bytes", When::BeforeTheBytes, false, false},
      {"swapped after the bytes", When::AfterTheBytes, false, false},
      {"swapped before the bytes, then the disk full", When::BeforeTheBytes, true, false},
      {"swapped after the bytes, which failed", When::AfterTheBytes, true, false},
      {"through a link, swapped before the bytes", When::BeforeTheBytes, false, true},
      {"through a link, swapped after the bytes", When::AfterTheBytes, false, true},
      {"through a link, swapped, the disk full", When::BeforeTheBytes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home, outside;
    const fs::path folder = home.path() / "Users Total Engine Files";
    const fs::path kept = home.path() / "KEPT";
    // The outside folder holds a file of the same name, and a user's file
    // under the name the save stages first.
    outside.Write("V8.QRV", "outside engine");
    outside.Write("V8.QRV,velmora-staging", "the user's own");
    const auto outsideBefore = Tree(outside.path());

    fs::path saved = folder / "V8.QRV";
    fs::path swapped = folder;
    home.Write("Users Total Engine Files/V8.QRV", "old engine");
    if (c.throughLink) {
      home.Write("KEPT/V8.QRV", "old engine");
      fs::remove(saved);
      fs::create_symlink(kept / "V8.QRV", saved);
      swapped = kept;
    }
    const fs::path real = swapped / "V8.QRV";

    SwappingSink sink(swapped, outside.path(), c.when, c.fail);
    std::string error, cause;
    const bool done = SaveFileAtomic(saved, "new engine", &error, &sink, &cause);
    sink.SwapBack();

    EXPECT_EQ(done, !c.fail) << error;
    EXPECT_EQ(Tree(outside.path()), outsideBefore);
    EXPECT_EQ(*ReadFileBytes(real), done ? "new engine" : "old engine");
    for (const auto& [name, bytes] : Tree(swapped)) {
      EXPECT_FALSE(ProgramsOwn(name)) << name;
    }
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saved)));
    }
    if (!done) {
      // The refusal names the file where the user keeps it, and why.
      EXPECT_NE(error.find((swapped / "V8.QRV").string()), std::string::npos) << error;
      EXPECT_EQ(error.find("/proc/"), std::string::npos) << error;
      EXPECT_EQ(error.find("in the way"), std::string::npos) << error;
      EXPECT_FALSE(cause.empty());
    }
  }
}

}  // namespace
}  // namespace vm::testing
