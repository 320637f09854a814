// The test library's folders and tests: listing, delete, copy, rename and
// new folders, with chain tests sharing their engine specs.
#include "results/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "results/test_library_edits.h"
#include "support/failing_mover.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// DYNO1 holds the single-run test T1 and the chain test C1; DYNO2 is empty.
class TestLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* ext : {"DAT", "SPC", "PLT"}) Put("DYNO1", std::string("T1.") + ext);
    for (const char* ext : {"CHN", "SPC"}) Put("DYNO1", std::string("C1.") + ext);
    fs::create_directories(home.path() / "SAVEDDTA" / "DYNO2");
  }
  // A file whose text is its own name, so a moved file can be told apart.
  void Put(const std::string& folder, const std::string& file) {
    home.Write("SAVEDDTA/" + folder + "/" + file, folder + "/" + file);
  }
  std::vector<std::string> Files(const char* folder) {
    return FolderFileNames(home.path() / "SAVEDDTA" / folder);
  }
  std::string Read(const std::string& relative) { return home.Read("SAVEDDTA/" + relative); }

  TempFolder home;
};

using Names = std::vector<std::string>;

TEST_F(TestLibraryTest, ListsFoldersAndTestsByTheirRealNames) {
  fs::create_directories(home.path() / "SAVEDDTA" / "abc");
  fs::create_directories(home.path() / "SAVEDDTA" / "My Tests");  // no test folder's name
  home.Write("SAVEDDTA/LAST.DAT", "the library's own test");
  Put("DYNO1", "t2.dat");
  Put("DYNO1", "notes.txt");
  EXPECT_EQ(LibraryFolders(home.path()), (Names{"abc", "DYNO1", "DYNO2"}));
  EXPECT_EQ(LibraryTests("DYNO1", false, home.path()), (Names{"T1.DAT", "t2.dat"}));
  EXPECT_EQ(LibraryTests("DYNO1", true, home.path()), (Names{"C1.CHN"}));
  EXPECT_TRUE(LibraryTests("..", false, home.path()).empty());
  EXPECT_FALSE(LibraryFolderPath("../DYNO1", home.path()));
}

TEST_F(TestLibraryTest, DeletingATestRemovesItsFilesOnly) {
  DeleteTest(home.path(), "DYNO1", "T1.DAT");
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC"}));
  DeleteTest(home.path(), "DYNO1", "C1.CHN");
  EXPECT_TRUE(Files("DYNO1").empty());
}

TEST_F(TestLibraryTest, ASharedSpecsFileStaysWithTheTestThatRemains) {
  Put("DYNO1", "C1.DAT");
  Put("DYNO1", "C1.PLT");
  DeleteTest(home.path(), "DYNO1", "C1.CHN");
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.DAT", "C1.PLT", "C1.SPC", "T1.DAT", "T1.PLT", "T1.SPC"}));
  DeleteTest(home.path(), "DYNO1", "C1.DAT");
  EXPECT_EQ(Files("DYNO1"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
}

TEST_F(TestLibraryTest, TestsWhoseNamesDifferInCaseKeepTheirOwnFiles) {
  for (const char* file : {"t1.dat", "t1.spc", "t1.plt"}) Put("DYNO1", file);
  EXPECT_EQ(LibraryTests("DYNO1", false, home.path()), (Names{"T1.DAT", "t1.dat"}));
  DeleteTest(home.path(), "DYNO1", "t1.dat");
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC", "T1.DAT", "T1.PLT", "T1.SPC"}));
  EXPECT_EQ(Read("DYNO1/T1.SPC"), "DYNO1/T1.SPC");
}

TEST_F(TestLibraryTest, CopyPutsAllThreeFilesInTheOtherFolder) {
  EXPECT_FALSE(TestNamed(home.path(), "DYNO2", "T1", "T1.DAT"));
  ASSERT_FALSE(CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2"));
  EXPECT_EQ(Files("DYNO2"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
  for (const char* ext : {"DAT", "SPC", "PLT"})
    EXPECT_EQ(Read(std::string("DYNO2/T1.") + ext), std::string("DYNO1/T1.") + ext);
  EXPECT_EQ(Files("DYNO1").size(), 5u);

  // Over a test of that name, in any case: its files give way.
  for (const char* ext : {"DAT", "SPC", "PLT"})
    fs::remove(home.path() / "SAVEDDTA/DYNO2" / (std::string("T1.") + ext));
  for (const char* file : {"t1.dat", "t1.spc", "t1.plt"}) Put("DYNO2", file);
  EXPECT_TRUE(TestNamed(home.path(), "DYNO2", "T1", "T1.DAT"));
  ASSERT_FALSE(CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2"));
  EXPECT_EQ(Files("DYNO2"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
}

TEST_F(TestLibraryTest, CopyFailingAnywhereLeavesTheTestItWouldReplace) {
  for (const char* file : {"T1.DAT", "T1.SPC", "T1.PLT"}) Put("DYNO2", file);
  // Three moves set the old files aside, three put the copies in place.
  for (int failAt = 1; failAt <= 6; ++failAt) {
    SCOPED_TRACE(failAt);
    FailingMover mover(failAt);
    const auto refusal = CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2", &mover);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("Every test is as it was."), std::string::npos) << *refusal;
    EXPECT_EQ(Files("DYNO2"), (Names{"T1.DAT", "T1.PLT", "T1.SPC"}));
    for (const char* ext : {"DAT", "SPC", "PLT"})
      EXPECT_EQ(Read(std::string("DYNO2/T1.") + ext), std::string("DYNO2/T1.") + ext);
  }
}

// Every name in a folder, the user's files among them, by its bytes.
std::map<std::string, std::string> Everything(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// A user's files under names the copy or the renaming chooses itself in the
// folder it writes (a staged name, a set-aside name, a record's name, one
// or a chain of choices): it goes through under the next free names, and
// the user's files stay byte for byte, with none of the program's beside
// them.
TEST_F(TestLibraryTest, ACopyOrARenamingInAUsersFilesWayTakesTheNextFreeNames) {
  const std::vector<std::vector<std::string>> copied = {
      {"T1.DAT,velmora-staging"},
      {"T1.SPC,velmora-staging"},
      {"T1.PLT,velmora-staging"},
      {"T1.PLT,velmora-staging,velmora-changing"},
      {"T1.DAT,velmora-changing"},
      {"T1.DAT,velmora-changing,velmora-staging"},
      {"T1.SPC,velmora-previous"},
      {"T1.DAT,velmora-staging", "T1.DAT,2,velmora-staging", "T1.DAT,3,velmora-staging",
       "T1.DAT,velmora-previous", "T1.DAT,2,velmora-previous", "T1.DAT,velmora-changing",
       "T1.DAT,2,velmora-changing"}};
  const fs::path d = home.path() / "SAVEDDTA/DYNO2";
  for (const bool earlier : {false, true}) {
    for (const std::vector<std::string>& names : copied) {
      SCOPED_TRACE(names.front() + (earlier ? ", a test there before" : ", none there before"));
      fs::remove_all(d);
      fs::create_directories(d);
      if (earlier)
        for (const char* file : {"T1.DAT", "T1.SPC", "T1.PLT"}) Put("DYNO2", file);
      for (const std::string& name : names) Put("DYNO2", name);
      const auto refusal = CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2");
      EXPECT_FALSE(refusal) << *refusal;
      std::map<std::string, std::string> expected;
      for (const std::string& name : names) expected[name] = "DYNO2/" + name;
      for (const char* file : {"T1.DAT", "T1.SPC", "T1.PLT"})
        expected[file] = std::string("DYNO1/") + file;
      EXPECT_EQ(Everything(d), expected);
    }
  }
  const std::vector<std::string> renamed = {"T2.DAT,velmora-previous", "T2.SPC,velmora-previous",
                                            "T2.SPC,2,velmora-previous", "T2.DAT,velmora-changing",
                                            "T2.DAT,2,velmora-changing,velmora-staging"};
  for (const char* ext : {"DAT", "SPC", "PLT"}) Put("DYNO1", std::string("T2.") + ext);
  for (const std::string& name : renamed) Put("DYNO1", name);
  const auto refusal = RenameTest(home.path(), "DYNO1", "T1.DAT", "T2");
  EXPECT_FALSE(refusal) << *refusal;
  std::map<std::string, std::string> expected = {{"C1.CHN", "DYNO1/C1.CHN"},
                                                 {"C1.SPC", "DYNO1/C1.SPC"}};
  for (const std::string& name : renamed) expected[name] = "DYNO1/" + name;
  for (const char* ext : {"DAT", "SPC", "PLT"})
    expected[std::string("T2.") + ext] = std::string("DYNO1/T1.") + ext;
  EXPECT_EQ(Everything(home.path() / "SAVEDDTA/DYNO1"), expected);
}

TEST_F(TestLibraryTest, ACopyNeverReplacesTheSpecsOfATestOfTheOtherKind) {
  Put("DYNO2", "C1.DAT");
  Put("DYNO2", "C1.SPC");
  const auto refusal = CopyTest(home.path(), "DYNO1", "C1.CHN", "DYNO2");
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("C1.DAT keeps its engine specs in C1.SPC"), std::string::npos)
      << *refusal;
  EXPECT_EQ(Files("DYNO2"), (Names{"C1.DAT", "C1.SPC"}));
  EXPECT_EQ(Read("DYNO2/C1.SPC"), "DYNO2/C1.SPC");
  // Where no single-run test of its name is, the chain test goes alone.
  fs::remove(home.path() / "SAVEDDTA/DYNO2/C1.DAT");
  ASSERT_FALSE(CopyTest(home.path(), "DYNO1", "C1.CHN", "DYNO2"));
  EXPECT_EQ(Files("DYNO2"), (Names{"C1.CHN", "C1.SPC"}));
  EXPECT_EQ(Read("DYNO2/C1.SPC"), "DYNO1/C1.SPC");
}

TEST_F(TestLibraryTest, RenameGivesEveryFileTheNewName) {
  ASSERT_FALSE(RenameTest(home.path(), "DYNO1", "T1.DAT", "T2"));
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC", "T2.DAT", "T2.PLT", "T2.SPC"}));
  EXPECT_EQ(Read("DYNO1/T2.PLT"), "DYNO1/T1.PLT");
  // A chain test has no cycle data to take along.
  ASSERT_FALSE(RenameTest(home.path(), "DYNO1", "C1.CHN", "C2"));
  EXPECT_EQ(Files("DYNO1"), (Names{"C2.CHN", "C2.SPC", "T2.DAT", "T2.PLT", "T2.SPC"}));
}

TEST_F(TestLibraryTest, RenameRefusesNamesThatLeaveTheFolder) {
  const Names before = Files("DYNO1");
  for (const char* name : {"..", "../VICTIM", "..\\VICTIM", "A/B", "", "TOOLONGNAME"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(RenameTest(home.path(), "DYNO1", "T1.DAT", name));
    EXPECT_EQ(Files("DYNO1"), before);
  }
  for (const char* escaped : {"SAVEDDTA/..DAT", "SAVEDDTA/VICTIM.DAT", "VICTIM.DAT"})
    EXPECT_FALSE(fs::exists(home.path() / escaped)) << escaped;
}

TEST_F(TestLibraryTest, RenameOntoATestReplacesItOrChangesNothing) {
  for (const char* ext : {"DAT", "SPC", "PLT"}) Put("DYNO1", std::string("T2.") + ext);
  const Names before = Files("DYNO1");
  for (int failAt = 1; failAt <= 6; ++failAt) {
    SCOPED_TRACE(failAt);
    FailingMover mover(failAt);
    ASSERT_TRUE(RenameTest(home.path(), "DYNO1", "T1.DAT", "T2", &mover));
    EXPECT_EQ(Files("DYNO1"), before);
    for (const char* name : {"T1", "T2"})
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const std::string file = std::string("DYNO1/") + name + "." + ext;
        EXPECT_EQ(Read(file), file);
      }
  }
  ASSERT_FALSE(RenameTest(home.path(), "DYNO1", "T1.DAT", "T2"));
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC", "T2.DAT", "T2.PLT", "T2.SPC"}));
  EXPECT_EQ(Read("DYNO1/T2.DAT"), "DYNO1/T1.DAT");
}

TEST_F(TestLibraryTest, RenameRefusesWhatWouldTakeOrReplaceSharedSpecs) {
  Put("DYNO1", "C1.DAT");
  const Names before = Files("DYNO1");
  // C1.CHN and C1.DAT share C1.SPC: neither can take it away.
  auto refusal = RenameTest(home.path(), "DYNO1", "C1.CHN", "C2");
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("shares C1.SPC with the test C1.DAT"), std::string::npos) << *refusal;
  // Nor can T1 take the name whose specs a chain test keeps.
  Put("DYNO1", "C3.CHN");
  Put("DYNO1", "C3.SPC");
  refusal = RenameTest(home.path(), "DYNO1", "T1.DAT", "C3");
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("C3.CHN keeps its engine specs in C3.SPC"), std::string::npos)
      << *refusal;
  EXPECT_EQ(Files("DYNO1").size(), before.size() + 2);
  EXPECT_EQ(Read("DYNO1/C3.SPC"), "DYNO1/C3.SPC");
}

TEST_F(TestLibraryTest, RenameNeedsTheResultsAndSpecsButNotTheCycleData) {
  fs::remove(home.path() / "SAVEDDTA/DYNO1/T1.PLT");
  Put("DYNO1", "T2.PLT");  // left by an earlier test: it must not pair with T1's results
  ASSERT_FALSE(RenameTest(home.path(), "DYNO1", "T1.DAT", "T2"));
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC", "T2.DAT", "T2.SPC"}));

  fs::remove(home.path() / "SAVEDDTA/DYNO1/T2.SPC");
  auto refusal = RenameTest(home.path(), "DYNO1", "T2.DAT", "T3");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(*refusal,
            "The test T2.DAT can not be renamed because its engine specs file T2.SPC is missing.");
  EXPECT_TRUE(RenameTest(home.path(), "DYNO1", "GONE.DAT", "T3"));
  EXPECT_EQ(Files("DYNO1"), (Names{"C1.CHN", "C1.SPC", "T2.DAT"}));
}

TEST_F(TestLibraryTest, NewFoldersAreNewInAnyCase) {
  ASSERT_FALSE(AddLibraryFolder(home.path(), "ABC"));
  EXPECT_TRUE(fs::is_directory(home.path() / "SAVEDDTA" / "ABC"));
  for (const char* again : {"ABC", "DYNO2"}) {
    const auto refusal = AddLibraryFolder(home.path(), again);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, "This directory already exists.  Enter a new name or click on Cancel.");
  }
  fs::create_directories(home.path() / "SAVEDDTA" / "xyz");
  EXPECT_TRUE(AddLibraryFolder(home.path(), "XYZ"));
  EXPECT_EQ(LibraryFolders(home.path()), (Names{"ABC", "DYNO1", "DYNO2", "xyz"}));
}

// Where the library and its test folders lie: plain in the program folder,
// or links the user made to folders elsewhere (another disk).
struct LibraryLayout {
  const char* what;
  bool library;  // SAVEDDTA a link
  bool dyno1;    // SAVEDDTA/DYNO1 a link
  bool dyno2;    // SAVEDDTA/DYNO2 a link
};

// Every command of the library, run in order on one layout: what each
// gives, and every folder's files with their bytes after it, as lines.
Names LibraryTranscript(const LibraryLayout& layout) {
  TempFolder home;
  TempFolder elsewhere;
  auto place = [&](const fs::path& at, const fs::path& away, bool link) {
    if (!link) return fs::create_directories(at);
    fs::create_directories(away);
    fs::create_directory_symlink(away, at);
    return true;
  };
  const fs::path library = home.path() / "SAVEDDTA";
  place(library, elsewhere.path() / "library", layout.library);
  place(library / "DYNO1", elsewhere.path() / "dyno1", layout.dyno1);
  place(library / "DYNO2", elsewhere.path() / "dyno2", layout.dyno2);
  for (const char* file : {"T1.DAT", "T1.SPC", "T1.PLT", "C1.CHN", "C1.SPC"})
    home.Write(std::string("SAVEDDTA/DYNO1/") + file, file);
  home.Write("SAVEDDTA/DYNO2/T1.DAT", "DYNO2's own T1");

  Names lines;
  auto said = [&](const char* command, const EditRefusal& refusal) {
    lines.push_back(std::string(command) + ": " + refusal.value_or("done"));
    for (const char* folder : {"DYNO1", "DYNO2"}) {
      for (const std::string& file : FolderFileNames(library / folder))
        lines.push_back(std::string(folder) + "/" + file + " = " +
                        home.Read("SAVEDDTA/" + std::string(folder) + "/" + file));
    }
  };
  for (const std::string& folder : LibraryFolders(home.path())) lines.push_back("folder " + folder);
  for (const std::string& test : LibraryTests("DYNO1", false, home.path()))
    lines.push_back("test " + test);
  said("copy over a test", CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2"));
  said("rename", RenameTest(home.path(), "DYNO1", "T1.DAT", "T3"));
  said("rename over a test", RenameTest(home.path(), "DYNO2", "T1.DAT", "T3"));
  said("copy back", CopyTest(home.path(), "DYNO2", "T3.DAT", "DYNO1"));
  said("delete", DeleteTest(home.path(), "DYNO1", "T3.DAT"));
  said("delete a chain test", DeleteTest(home.path(), "DYNO1", "C1.CHN"));
  said("new folder", AddLibraryFolder(home.path(), "DYNO3"));
  lines.push_back(std::string("DYNO3 made ") +
                  (fs::is_directory(library / "DYNO3") ? "yes" : "no"));
  // The user's links stay links, and nothing was left beside them.
  EXPECT_EQ(fs::is_symlink(library), layout.library);
  EXPECT_EQ(fs::is_symlink(library / "DYNO1"), layout.dyno1);
  EXPECT_EQ(fs::is_symlink(library / "DYNO2"), layout.dyno2);
  return lines;
}

// Each command of the library comes out the same whether its folders are
// plain or links the user made to folders elsewhere.
TEST(TestLibraryLinks, EveryCommandComesOutAsInPlainFolders) {
  const LibraryLayout plain{"plain", false, false, false};
  const Names expected = LibraryTranscript(plain);
  ASSERT_GT(expected.size(), 20u);
  for (const LibraryLayout& layout : {LibraryLayout{"the library linked", true, false, false},
                                      LibraryLayout{"a test folder linked", false, true, false},
                                      LibraryLayout{"both test folders linked", false, true, true},
                                      LibraryLayout{"all linked", true, true, true}}) {
    SCOPED_TRACE(layout.what);
    EXPECT_EQ(LibraryTranscript(layout), expected);
  }
}

}  // namespace
}  // namespace vm::testing
