#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/codepage.h"
#include "saving/save_file.h"
#include "support/locked_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

std::vector<std::string> AllItems(std::string content) {
  TextReader r(std::move(content));
  std::vector<std::string> items;
  std::string item;
  while (r.ReadItem(item)) items.push_back(item);
  return items;
}

TEST(TextReader, ReadsInputItems) {
  using V = std::vector<std::string>;
  EXPECT_EQ(AllItems("a, b ,c\r\n"), (V{"a", "b", "c"}));
  EXPECT_EQ(AllItems("\"Smith, John\",x\r\n"), (V{"Smith, John", "x"}));
  EXPECT_EQ(AllItems("  \" padded \"  ,next\n"), (V{" padded ", "next"}));
  EXPECT_EQ(AllItems("a,,b\r\n\r\nc"), (V{"a", "", "b", "", "c"}));
  EXPECT_EQ(AllItems("one\rtwo\rthree"), (V{"one", "two", "three"}));
}

TEST(TextReader, AQuoteLeftOpenDamagesItsLineOnly) {
  // A stray quote must not swallow the lines after it.
  TextReader r("a\r\n\"open, item\r\n 12 \r\n\"\r\nlast");
  std::string item;
  ASSERT_TRUE(r.ReadItem(item));
  EXPECT_FALSE(r.Damaged());
  EXPECT_FALSE(r.ReadItem(item));
  EXPECT_FALSE(r.AtEnd());
  EXPECT_TRUE(r.Damaged());
  EXPECT_EQ(r.DamagedLine(), 2);
  EXPECT_EQ(r.LineNumber(), 3);
  ASSERT_TRUE(r.ReadItem(item));
  EXPECT_EQ(item, "12");
  double number = 0;
  EXPECT_FALSE(r.ReadNumber(number));
  EXPECT_EQ(r.DamagedLine(), 2);  // the first damaged line is the one kept
  ASSERT_TRUE(r.ReadItem(item));
  EXPECT_EQ(item, "last");
}

TEST(TextReader, ReadsWholeLinesWithEveryLineEnd) {
  for (const char* content : {"a, \"b\"\r\nc\r\n", "a, \"b\"\nc\n", "a, \"b\"\rc\r", "a, \"b\"\r\nc"}) {
    TextReader r(content);
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "a, \"b\"");
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "c");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.ReadLine(line));
  }
}

TEST(TextReader, EmptyLinesAreLinesButTheFileEndIsNot) {
  TextReader r("\r\n\r\n");
  std::string line = "x";
  EXPECT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(r.ReadLine(line));
  EXPECT_TRUE(r.AtEnd());
}

TEST(FirstUnlikeLineEnd, ALoneCrOrLfAmongTheCountedLinesIsFound) {
  struct Case {
    const char* bytes;
    int lines;
    int unlike;  // the line named, 0 for none
  };
  for (const Case& c :
       {Case{"a\r\nb\r\nc\r\n", 2, 0}, Case{"a\nb\nc\n", 2, 0},
        Case{"a\r\nb\rc\r\n", 2, 2}, Case{"a\r\nb\r\nc\nd\r\n", 3, 3},
        Case{"a\r\nb\r\nc\rd", 1, 0}, Case{"a\r\nb", 5, 0}, Case{"a\rb\rc\r", 2, 0}}) {
    EXPECT_EQ(FirstUnlikeLineEnd(c.bytes, c.lines), c.unlike) << c.bytes;
  }
}

TEST(TextReader, ReadsNumberItems) {
  // Limits may share a line or stand on lines of their own.
  TextReader r("16.001, 1\r\n  250\r\n.5 7\r\nabc\r\n");
  double v = -1;
  std::vector<double> got;
  while (r.ReadNumber(v)) got.push_back(v);
  EXPECT_EQ(got, (std::vector<double>{16.001, 1, 250, 0.5, 7, 0}));
}

TEST(TextReader, MixesLinesAndItems) {
  TextReader r("Bore\r\nCylinder bore, in inches\r\n6, 2\r\nStroke\r\n");
  std::string caption, help, next;
  double max = 0, min = 0;
  r.ReadLine(caption);
  r.ReadLine(help);
  r.ReadNumber(max);
  r.ReadNumber(min);
  r.ReadLine(next);
  EXPECT_EQ(help, "Cylinder bore, in inches");
  EXPECT_EQ(max, 6);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(next, "Stroke");
}

TEST(TextWriter, WritesCrLfInTheSingleByteCodePage) {
  TextWriter w;
  w.Line(Utf8ToCp1252("90\xC2\xB0 V8"));
  w.Line("");
  EXPECT_EQ(w.Bytes(), std::string("90\xB0 V8\r\n\r\n"));
  EXPECT_EQ(Cp1252ToUtf8("\xB0\x80"), "\xC2\xB0\xE2\x82\xAC");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC\xE4\xB8\xAD"), "\x80?");
}

// A name is cut short between two of its characters: UTF-8 where the name
// is UTF-8, one byte a character where it is the code page's.
TEST(CutBetweenCharacters, NeverCutsInsideACharacter) {
  const struct {
    std::string text;
    std::size_t limit;
    std::string kept;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"a\xC3\xA9", 2, "a"},       // é in UTF-8
      {"a\xE2\x82\xAC-", 3, "a"},  // €
      {"a\xE2\x82\xAC-", 4, "a\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80-", 3, ""},     // four bytes
      {"a\xE9-c", 2, "a\xE9"},          // é in the code page
      {"\xC3\xA9\xE9\xE9", 1, "\xC3"},  // not UTF-8 as a whole
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutBetweenCharacters(c.text, c.limit), c.kept) << c.text << " at " << c.limit;
}

class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(std::size_t limit) : limit_(limit) {}
  bool WriteAll(const std::filesystem::path& path, std::string_view bytes) override {
    // Writes part of the file for real, then fails, as a full disk would.
    std::string part(bytes.substr(0, limit_));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(part.data(), 1, part.size(), f);
    std::fclose(f);
    return false;
  }

 private:
  std::size_t limit_;
};

TEST(SaveFileAtomic, ReplacesTheFileWhole) {
  testing::TempFolder dir;
  auto path = dir.Write("engine.QRV", "old contents");
  ASSERT_TRUE(SaveFileAtomic(path, "new"));
  EXPECT_EQ(dir.Read("engine.QRV"), "new");
  EXPECT_FALSE(std::filesystem::exists(StagingPath(path)));
}

// A file the user made a link to a file elsewhere (an engine kept on
// another disk) is saved where the link leads, whole, and the link stays;
// so is one whose file is gone from a folder that is there, which the save
// makes. A link into a folder that is away stays as the user made it: the
// save is refused in words naming where it leads.
TEST(SaveFileAtomic, ALinkToAFileIsSavedWhereItLeads) {
  namespace fs = std::filesystem;
  testing::TempFolder dir, elsewhere;
  elsewhere.Write("V8.QRV", "old engine");
  fs::create_directories(dir.path() / "Users Total Engine Files");
  const fs::path link = dir.path() / "Users Total Engine Files" / "V8.QRV";
  fs::create_symlink(elsewhere.path() / "V8.QRV", link);
  ASSERT_TRUE(SaveFileAtomic(link, "new engine"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(elsewhere.Read("V8.QRV"), "new engine");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);

  const fs::path gone = dir.path() / "Users Total Engine Files" / "GONE.QRV";
  fs::create_symlink(elsewhere.path() / "GONE.QRV", gone);
  ASSERT_TRUE(SaveFileAtomic(gone, "made"));
  EXPECT_EQ(fs::read_symlink(gone), elsewhere.path() / "GONE.QRV");
  EXPECT_EQ(elsewhere.Read("GONE.QRV"), "made");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 2);

  const fs::path away = dir.path() / "Users Total Engine Files" / "AWAY.QRV";
  fs::create_symlink(elsewhere.path() / "DISK AWAY" / "AWAY.QRV", away);
  std::string error;
  EXPECT_FALSE(SaveFileAtomic(away, "made", &error));
  EXPECT_EQ(fs::read_symlink(away), elsewhere.path() / "DISK AWAY" / "AWAY.QRV");
  EXPECT_NE(error.find((elsewhere.path() / "DISK AWAY" / "AWAY.QRV").string()), std::string::npos)
      << error;
  EXPECT_FALSE(fs::exists(elsewhere.path() / "DISK AWAY"));
  EXPECT_EQ(std::distance(fs::directory_iterator(link.parent_path()), fs::directory_iterator()), 3);
}

TEST(SaveFileAtomic, AFailureHalfWayLeavesTheOldFileByteIdentical) {
  testing::TempFolder dir;
  auto path = dir.Write("engine.QRV", "old contents\r\n");
  FailingSink sink(3);
  std::string error;
  EXPECT_FALSE(SaveFileAtomic(path, "brand new contents", &error, &sink));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("engine.QRV"), "old contents\r\n");
  EXPECT_FALSE(std::filesystem::exists(StagingPath(path)));
}

TEST(WriteFailureReason, SaysWhyInPlainWords) {
  EXPECT_EQ(WriteFailureReason(ENOSPC), "the disk is full");
  EXPECT_EQ(WriteFailureReason(EACCES), "there is no permission to write there");
  EXPECT_EQ(WriteFailureReason(EROFS), "there is no permission to write there");
  EXPECT_EQ(WriteFailureReason(ENOENT), "the folder does not exist");
  EXPECT_EQ(WriteFailureReason(EFBIG), "the file is larger than the system allows");
  EXPECT_FALSE(WriteFailureReason(EISDIR).empty());
}

// A folder the program may not write at all is named read-only; a refusal
// by anything else keeps the plain words.
TEST(WriteFailureReason, NamesAFolderThatCanNotBeWrittenReadOnly) {
  testing::TempFolder dir;
  const auto folder = dir.path() / "locked";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(WriteFailureReason(EACCES, folder), "there is no permission to write there");
  testing::LockedFolder locked(folder);
  if (!locked.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  std::string error;
  EXPECT_FALSE(SaveFileAtomic(folder / "engine.QRV", "bytes", &error));
  EXPECT_EQ(error, "Can not write the file " + (folder / "engine.QRV").string() +
                       ": the folder is read-only");
  EXPECT_EQ(WriteFailureReason(ENOSPC, folder), "the disk is full");
}

TEST(FolderWritable, SaysWhyAFolderCanNotBeWritten) {
  testing::TempFolder dir;
  EXPECT_TRUE(FolderWritable(dir.path()));
  std::string reason;
  EXPECT_FALSE(FolderWritable(dir.path() / "missing", &reason));
  EXPECT_EQ(reason, "the folder does not exist");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SaveFileAtomic, ReportsAParentThatIsAFile) {
  testing::TempFolder dir;
  auto blocker = dir.Write("blocker", "x");
  EXPECT_FALSE(SaveFileAtomic(blocker / "file.txt", "data"));
  EXPECT_EQ(dir.Read("blocker"), "x");
}

}  // namespace
}  // namespace vm
