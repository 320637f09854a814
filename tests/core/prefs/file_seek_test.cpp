// File Seek on temporary trees: the order of the hits, which copies count,
// what is never entered or listed, halting, and how a search ends.
#include "prefs/file_seek.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs File Seek over small folder trees built for each test and checks what it lists, counts and
// refuses. A search is driven from outside: Start() takes the folder, then each Step() does part
// of the walk until it returns false or Halt() ends it. RunToEnd() does that loop, and Relative()
// turns the absolute hits into paths below the tree's root, so the expected lists hold on any
// machine. The hits and the folder count stay readable after the search has ended. The last tests
// check the rules for system folders, drives, found paths and messages without a search.
std::vector<std::string> Relative(const FileSeek& seek, const fs::path& root) {
  std::vector<std::string> out;
  for (const std::string& hit : seek.Hits())
    out.push_back(fs::path(hit).lexically_relative(root).generic_string());
  return out;
}

void RunToEnd(FileSeek& seek, const fs::path& start) {
  // A failed ASSERT leaves this helper alone, not the test that called it; the test goes on to its
  // own checks.
  ASSERT_TRUE(seek.Start(start));
  while (seek.Step()) {
  }
}

TEST(FileSeekTest, HitsComeInPostOrderLastSubfolderFirst) {
  TempFolder tree;
  for (const char* path : {"DVK32.EXE", "a/DVK32.EXE", "a/x/dvk32.exe", "b/DVK32.EXE"}) {
    tree.Write(path, "x");
  }
  // A copy of DVK32.EXE counts only with a .qrv file beside it, so each folder gets one. The
  // ending matches in either case.
  for (const char* path : {"data.QRV", "a/data.QRV", "a/x/data.qrv", "b/data.QRV"}) {
    tree.Write(path, "q");
  }
  FileSeek seek("DVK32.EXE");
  RunToEnd(seek, tree.path());
  // A folder's own hit follows those of its subfolders, and b is walked before a: b, then a/x,
  // then a, then the root. The name matches in any case, but a hit keeps the spelling on disk.
  EXPECT_EQ(Relative(seek, tree.path()),
            (std::vector<std::string>{"b/DVK32.EXE", "a/x/dvk32.exe", "a/DVK32.EXE", "DVK32.EXE"}));
  EXPECT_EQ(seek.CountLine(), "4 Occurances Found of DVK32.EXE");
  // The root, a, a/x and b.
  EXPECT_EQ(seek.FoldersSearched(), 4);
  EXPECT_TRUE(fs::path(seek.Hits()[0]).is_absolute());
  EXPECT_TRUE(FoundFullPath(seek.Hits()[0]));
}

TEST(FileSeekTest, FilterModesDecideWhichCopiesCount) {
  TempFolder tree;
  tree.Write("plain/DVK32.EXE", "x");
  tree.Write("maker/DVK32.EXE", "x");
  tree.Write("maker/engine.qrv", "q");
  // A hidden .qrv file does not make its folder count, so this copy is left out just like the one
  // in plain.
  tree.Write("hiddenqrv/DVK32.EXE", "x");
  tree.Write("hiddenqrv/.engine.qrv", "q");
  tree.Write("new/VMPCNFG.QRV", "c");
  // This subfolder is what keeps new/VMPCNFG.QRV out of the hits; the folder old has the same file
  // without it.
  tree.Write("new/Users Total Engine Files/a.QRV", "e");
  tree.Write("old/VMPCNFG.QRV", "c");
  tree.Write("web/Iexplore.exe", "b");
  struct Case {
    const char* wanted;
    int mode;
    std::vector<std::string> hits;
  };
  // The mode follows from the wanted name, whatever its case: 0 asks for a .qrv file beside the
  // copy, 2 passes over a folder that holds the users' engine files, and 1 takes each visible
  // copy.
  const std::vector<Case> cases = {
      {"DVK32.EXE", 0, {"maker/DVK32.EXE"}},
      {"VMPCNFG.QRV", 2, {"old/VMPCNFG.QRV"}},
      {"IEXPLORE.EXE", 1, {"web/Iexplore.exe"}},
      {"iexplore.EXE", 1, {"web/Iexplore.exe"}},
  };
  for (const Case& c : cases) {
    FileSeek seek(c.wanted);
    EXPECT_EQ(seek.FilterMode(), c.mode) << c.wanted;
    RunToEnd(seek, tree.path());
    EXPECT_EQ(Relative(seek, tree.path()), c.hits) << c.wanted;
  }
}

TEST(FileSeekTest, HiddenFilesAreNotListedButHiddenFoldersAreSearched) {
  TempFolder tree;
  tree.Write(".hidden/Iexplore.exe", "b");
  tree.Write("shown/.Iexplore.exe", "b");
  FileSeek seek("IEXPLORE.EXE");
  RunToEnd(seek, tree.path());
  EXPECT_EQ(Relative(seek, tree.path()), (std::vector<std::string>{".hidden/Iexplore.exe"}));
  // Asking for the dotted name itself changes nothing: shown/.Iexplore.exe matches it but is still
  // not listed.
  FileSeek dotted(".IEXPLORE.EXE");
  RunToEnd(dotted, tree.path());
  EXPECT_TRUE(dotted.Hits().empty());
}

TEST(FileSeekTest, SymbolicLinksAreNotFollowedSoALoopEnds) {
  TempFolder tree;
  tree.Write("real/Iexplore.exe", "b");
  // The link leads back to the root, so a walk that followed it would come round to real again and
  // again.
  fs::create_directory_symlink(tree.path(), tree.path() / "real/loop");
  fs::create_symlink(tree.path() / "real/Iexplore.exe", tree.path() / "Iexplore.exe");
  FileSeek seek("IEXPLORE.EXE");
  RunToEnd(seek, tree.path());
  EXPECT_EQ(Relative(seek, tree.path()), (std::vector<std::string>{"real/Iexplore.exe"}));
  // The root and real. The linked folder is not counted, and the linked file is no second hit.
  EXPECT_EQ(seek.FoldersSearched(), 2);
}

TEST(FileSeekTest, HaltStopsAtTheNextFolder) {
  TempFolder tree;
  for (const char* path : {"a/Iexplore.exe", "b/Iexplore.exe", "c/Iexplore.exe"})
    tree.Write(path, "b");
  FileSeek seek("IEXPLORE.EXE");
  ASSERT_TRUE(seek.Start(tree.path()));
  // The start folder holds no copy, so this step adds no hit; its subfolders are still to come.
  ASSERT_TRUE(seek.Step());  // the start folder
  ASSERT_TRUE(seek.Step());  // c, finished and listed
  EXPECT_EQ(Relative(seek, tree.path()), (std::vector<std::string>{"c/Iexplore.exe"}));
  // Halting takes effect at once and keeps what was found, so the single hit from c still decides
  // the outcome although a and b were never reached.
  seek.Halt();
  EXPECT_FALSE(seek.Searching());
  EXPECT_FALSE(seek.Step());
  EXPECT_EQ(seek.Hits().size(), 1u);
  EXPECT_EQ(seek.FoldersSearched(), 2);
  EXPECT_EQ(FileSeekOutcome(seek), SeekEnd::OneHit);
}

TEST(FileSeekTest, ASecondSearchStartsItsListAfreshButKeepsCounting) {
  TempFolder tree;
  tree.Write("a/Iexplore.exe", "b");
  FileSeek seek("IEXPLORE.EXE");
  RunToEnd(seek, tree.path());
  RunToEnd(seek, tree.path() / "a");
  EXPECT_EQ(seek.Hits().size(), 1u);
  EXPECT_EQ(seek.CountLine(), "1 Occurances Found of IEXPLORE.EXE");
  // Two folders from the first search and one from the second: the hits are cleared by a new
  // start, the folder count is not.
  EXPECT_EQ(seek.FoldersSearched(), 3);
}

// A folder in memory where the system has one: thousands of folders are
// made and removed there in a moment.
class MemoryFolder {
 public:
  MemoryFolder() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    // The error code keeps a system without this folder from throwing; the ordinary temporary
    // folder is used then.
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    // The process number keeps test runs at the same time out of each other's trees.
    path_ = base / ("velmora-seek-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~MemoryFolder() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(FileSeekTest, MoreFoldersThanASixteenBitCounterHolds) {
  MemoryFolder tree;
  // 33 x 1000 folders: the counter passes 32,767 and the walk completes.
  for (int i = 0; i < 33; ++i) {
    const fs::path group = tree.path() / ("g" + std::to_string(i));
    for (int j = 0; j < 1000; ++j) fs::create_directories(group / std::to_string(j));
  }
  { std::ofstream(tree.path() / "g0/5/Iexplore.exe") << "b"; }
  FileSeek seek("IEXPLORE.EXE");
  RunToEnd(seek, tree.path());
  // The root, 33 groups and 33 x 1000 folders make 33,034, which is more than the 32,767 a signed
  // 16-bit counter reaches.
  EXPECT_EQ(seek.FoldersSearched(), 1 + 33 + 33000);
  EXPECT_EQ(seek.Hits().size(), 1u);
}

TEST(FileSeekTest, OutcomeFollowsTheNumberOfHits) {
  TempFolder tree;
  FileSeek none("IEXPLORE.EXE");
  RunToEnd(none, tree.path());
  // A search that finds nothing also has an empty count line, not one that says 0.
  EXPECT_EQ(FileSeekOutcome(none), SeekEnd::NotFound);
  EXPECT_EQ(none.CountLine(), "");
  tree.Write("a/Iexplore.exe", "b");
  tree.Write("b/Iexplore.exe", "b");
  FileSeek many("IEXPLORE.EXE");
  RunToEnd(many, tree.path());
  EXPECT_EQ(FileSeekOutcome(many), SeekEnd::ChooseAmongHits);
}

TEST(FileSeekTest, UnreadableStartIsRefusedWithAReason) {
  TempFolder tree;
  FileSeek seek("IEXPLORE.EXE");
  std::string error;
  // A refused start leaves no search running, and the reason names the path.
  EXPECT_FALSE(seek.Start(tree.path() / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(seek.Searching());
}

TEST(FileSeekTest, SystemFoldersAreNeverEntered) {
  for (const char* path : {"/proc", "/sys/class", "/dev", "/run/user/1000"}) {
    EXPECT_TRUE(SkippedSystemFolder(path)) << path;
  }
  // A name counts only as a whole first part of the path: /running is not /run, and proc below a
  // home folder is an ordinary folder.
  for (const char* path : {"/", "/home/u/proc", "/running", "/devices"}) {
    EXPECT_FALSE(SkippedSystemFolder(path)) << path;
  }
}

TEST(FileSeekTest, DrivesOfferTheHomeFolderFirstAndEachMountOnce) {
  // Six mounts give two drives besides the home folder: /proc and /run/user/1 are system folders,
  // /home/u is already there as the home folder, and the second / repeats the first.
  const auto drives =
      SeekDrives("/home/u", {"/", "/proc", "/home/u", "/media/usb", "/run/user/1", "/"});
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].root, fs::path("/home/u"));
  EXPECT_EQ(drives[1].root, fs::path("/"));
  EXPECT_EQ(drives[2].root, fs::path("/media/usb"));
}

TEST(FileSeekTest, FoundPathIsTheOneTestCallersMake) {
  // Callers tell a found file from an empty answer or a bare name by this, so neither of those may
  // pass.
  EXPECT_FALSE(FoundFullPath(""));
  EXPECT_FALSE(FoundFullPath("DVK32.EXE"));
  EXPECT_TRUE(FoundFullPath("/home/u/DVK32.EXE"));
}

TEST(FileSeekTest, MessagesNameTheFileAndTheDrive) {
  EXPECT_EQ(SeekInstruction("DVK32.EXE"),
            "Select Drive to Search for DVK32.EXE\rThen click on the Search Button");
  EXPECT_EQ(SeekNotFoundMessage("/home/u").substr(0, 60),
            "This file was not found on the /home/u Drive.  Possible reas");
}

}  // namespace
}  // namespace vm
