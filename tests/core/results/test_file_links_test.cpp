// One link rule for every road a saved test is taken along: listing it,
// choosing it, deleting, renaming and copying it. A test's file (results,
// engine specs, cycle data) the user made a link is generated as each kind
// of link: one to a plain file, a chain of two links ending at one, one
// into a folder that is away, one whose file is gone from a folder that is
// there, one to a folder, one round in a loop. A link ending at a plain
// file is followed (the link itself moved or removed, the file it leads to
// kept); any other is refused in one sentence, the same on every road,
// naming the test as the library shows it, with every file on both sides
// of the link kept.
#include "results/test_file_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "graphs/test_browser.h"
#include "platform/scripted_prompter.h"
#include "results/test_library.h"
#include "results/test_library_edits.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

enum class Link { ToFile, Chain, AwayFolder, FileGone, ToFolder, Loop };
constexpr Link kLinks[] = {Link::ToFile,   Link::Chain,    Link::AwayFolder,
                           Link::FileGone, Link::ToFolder, Link::Loop};
enum class Road { Listing, Preview, Delete, Rename, Copy };
constexpr Road kRoads[] = {Road::Listing, Road::Preview, Road::Delete, Road::Rename, Road::Copy};

const char* Named(Link l) {
  switch (l) {
    case Link::ToFile:
      return "link to a file";
    case Link::Chain:
      return "chain of links to a file";
    case Link::AwayFolder:
      return "link into a folder that is away";
    case Link::FileGone:
      return "link to a file gone";
    case Link::ToFolder:
      return "link to a folder";
    case Link::Loop:
      return "link round a loop";
  }
  return "";
}
const char* Named(Road r) {
  switch (r) {
    case Road::Listing:
      return "listing, then choosing it";
    case Road::Preview:
      return "the graph browser's preview";
    case Road::Delete:
      return "delete";
    case Road::Rename:
      return "rename";
    case Road::Copy:
      return "copy";
  }
  return "";
}
bool Followed(Link l) { return l == Link::ToFile || l == Link::Chain; }

// A folder's names, each with what it is: a plain file's bytes, a link's
// text, or a folder.
using Listing = std::map<std::string, std::string>;
Listing ListingOf(const fs::path& folder) {
  Listing names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const fs::file_status own = it->symlink_status();
    if (fs::is_symlink(own)) {
      names[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_regular_file(own)) {
      std::ifstream in(it->path(), std::ios::binary);
      names[name] = std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      names[name] = "(folder)";
    }
  }
  return names;
}

class TestFileLinkRoads : public ::testing::Test {
 protected:
  fs::path Dyno(const char* name) const { return home.path() / "SAVEDDTA" / name; }

  // DYNO1 holds T1 (three plain files whose text is their name), DYNO2 is
  // empty; T1's file of ending `ext` is then made a link of kind `link`
  // into the folder `away`, which holds what the link needs.
  void Prepare(const std::string& ext, Link link) {
    fs::remove_all(home.path() / "SAVEDDTA");
    fs::remove_all(away.path());
    fs::create_directories(away.path());
    fs::create_directories(Dyno("DYNO1"));
    fs::create_directories(Dyno("DYNO2"));
    for (const char* e : {"DAT", "SPC", "PLT"})
      std::ofstream(Dyno("DYNO1") / (std::string("T1.") + e), std::ios::binary) << "T1 " << e;
    const fs::path file = Dyno("DYNO1") / ("T1." + ext);
    const fs::path real = away.path() / ("REAL." + ext);
    fs::rename(file, real);
    switch (link) {
      case Link::ToFile:
        fs::create_symlink(real, file);
        break;
      case Link::Chain:
        fs::create_symlink("REAL." + ext, away.path() / ("HOP." + ext));
        fs::create_symlink(away.path() / ("HOP." + ext), file);
        break;
      case Link::AwayFolder:
        fs::create_symlink(away.path() / "DISK AWAY" / ("GONE." + ext), file);
        break;
      case Link::FileGone:
        fs::create_symlink(away.path() / ("GONE." + ext), file);
        break;
      case Link::ToFolder:
        fs::create_directories(away.path() / "A FOLDER");
        fs::create_symlink(away.path() / "A FOLDER", file);
        break;
      case Link::Loop:
        fs::create_symlink(away.path() / ("LOOP." + ext), file);
        fs::create_symlink(file, away.path() / ("LOOP." + ext));
        break;
    }
  }

  // The road taken on T1; its words, empty where it went on.
  std::string Take(Road road) {
    switch (road) {
      case Road::Listing: {
        const std::vector<std::string> listed = LibraryTests("DYNO1", false, home.path());
        EXPECT_EQ(listed, std::vector<std::string>{"T1.DAT"}) << "the test is listed";
        return LibraryTestLinkRefusal(home.path(), "DYNO1", "T1.DAT").value_or("");
      }
      case Road::Preview: {
        // What the preview opens, and what it says.
        prompter.shown.clear();
        const std::optional<std::string> shown =
            PreviewBrowsedTest({"DYNO1", "T1.DAT"}, home.path());
        std::string said;
        for (const auto& message : prompter.shown) said += message.text;
        return shown ? "opened: " + *shown + said : said;
      }
      case Road::Delete:
        return DeleteTest(home.path(), "DYNO1", "T1.DAT").value_or("");
      case Road::Rename:
        return RenameTest(home.path(), "DYNO1", "T1.DAT", "T2").value_or("");
      case Road::Copy:
        return CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2").value_or("");
    }
    return {};
  }

  TempFolder home;
  TempFolder away;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
};

// Every test file × every kind of link × every road: a link that holds
// nothing of the test is refused in the same sentence on every road, and
// nothing changes on either side of the link; the test is listed all the
// same.
TEST_F(TestFileLinkRoads, ALinkHoldingNoFileIsRefusedAlikeOnEveryRoadAndNothingMoves) {
  int cases = 0;
  for (const std::string ext : {"DAT", "SPC", "PLT"}) {
    for (const Link link : kLinks) {
      if (Followed(link)) continue;
      std::set<std::string> words;
      for (const Road road : kRoads) {
        SCOPED_TRACE(ext + ", " + Named(link) + ", " + Named(road));
        Prepare(ext, link);
        const Listing dyno1 = ListingOf(Dyno("DYNO1"));
        const Listing awayBefore = ListingOf(away.path());
        const std::string said = Take(road);
        ++cases;
        EXPECT_EQ(said.rfind("The test DYNO1\\T1 can not be opened, copied, renamed or deleted: "
                             "its file T1." +
                                 ext + " is a link that leads to no file",
                             0),
                  0u)
            << said;
        EXPECT_NE(said.find("Every file of it is kept as it is."), std::string::npos) << said;
        words.insert(said);
        EXPECT_EQ(ListingOf(Dyno("DYNO1")), dyno1);
        EXPECT_TRUE(ListingOf(Dyno("DYNO2")).empty());
        EXPECT_EQ(ListingOf(away.path()), awayBefore);
      }
      EXPECT_EQ(words.size(), 1u) << ext << ", " << Named(link) << ": the roads' words differ";
    }
  }
  EXPECT_EQ(cases, 3 * 4 * 5);
}

// Every test file × a link to a plain file or a chain of links ending at
// one × every road: the road goes on as for a plain file. The link itself
// is removed or moved, or read through; the file it leads to is kept with
// its bytes, and the chain's links stay.
TEST_F(TestFileLinkRoads, ALinkToAFileIsFollowedOnEveryRoad) {
  for (const std::string ext : {"DAT", "SPC", "PLT"}) {
    for (const Link link : kLinks) {
      if (!Followed(link)) continue;
      for (const Road road : kRoads) {
        SCOPED_TRACE(ext + ", " + Named(link) + ", " + Named(road));
        // The preview of the test as plain files, for the link's to match.
        std::string asPlain;
        if (road == Road::Preview) {
          Prepare(ext, link);
          const fs::path file = Dyno("DYNO1") / ("T1." + ext);
          fs::remove(file);
          fs::copy_file(away.path() / ("REAL." + ext), file);
          asPlain = Take(road);
        }
        Prepare(ext, link);
        const Listing dyno1 = ListingOf(Dyno("DYNO1"));
        const Listing awayBefore = ListingOf(away.path());
        EXPECT_EQ(Take(road), asPlain);
        EXPECT_EQ(ListingOf(away.path()), awayBefore);
        const Listing after = ListingOf(Dyno("DYNO1"));
        switch (road) {
          case Road::Listing:
          case Road::Preview:
            EXPECT_EQ(after, dyno1);
            break;
          case Road::Delete:
            EXPECT_TRUE(after.empty());
            break;
          case Road::Rename: {
            Listing renamed;
            for (const auto& [name, what] : dyno1) renamed["T2" + name.substr(2)] = what;
            EXPECT_EQ(after, renamed);
            break;
          }
          case Road::Copy: {
            EXPECT_EQ(after, dyno1);
            const Listing copied = ListingOf(Dyno("DYNO2"));
            for (const char* e : {"DAT", "SPC", "PLT"}) {
              const std::string name = std::string("T1.") + e;
              ASSERT_EQ(copied.count(name), 1u) << name;
              EXPECT_EQ(copied.at(name), "T1 " + std::string(e));
            }
            break;
          }
        }
      }
    }
  }
}

// The words name the kind of link truly, whatever road tells them.
TEST(TestFileLinkWords, EachKindOfLinkIsToldAsWhatItIs) {
  TempFolder away;
  const fs::path plain = away.Write("PLAIN.DAT", "x");
  fs::create_symlink(plain, away.path() / "TOFILE.DAT");
  fs::create_symlink(away.path() / "NONE" / "X.DAT", away.path() / "NOWHERE.DAT");
  fs::create_directories(away.path() / "DIR");
  fs::create_symlink(away.path() / "DIR", away.path() / "FOLDER.DAT");
  fs::create_symlink(away.path() / "LOOP2.DAT", away.path() / "LOOP1.DAT");
  fs::create_symlink(away.path() / "LOOP1.DAT", away.path() / "LOOP2.DAT");
  EXPECT_EQ(TestFileLinkOf(plain), TestFileLink::None);
  EXPECT_EQ(TestFileLinkOf(away.path() / "TOFILE.DAT"), TestFileLink::ToFile);
  EXPECT_EQ(TestFileLinkOf(away.path() / "NOWHERE.DAT"), TestFileLink::NoFile);
  EXPECT_EQ(TestFileLinkOf(away.path() / "FOLDER.DAT"), TestFileLink::Folder);
  EXPECT_EQ(TestFileLinkOf(away.path() / "LOOP1.DAT"), TestFileLink::Loop);
  EXPECT_NE(LinkedTestFileWords("D\\R1", "R1.PLT", TestFileLink::Folder).find("to a folder"),
            std::string::npos);
  EXPECT_NE(LinkedTestFileWords("D\\R1", "R1.PLT", TestFileLink::Loop).find("in a loop"),
            std::string::npos);
}

}  // namespace
}  // namespace vm::testing
