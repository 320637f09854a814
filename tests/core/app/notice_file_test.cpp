/*
 * Checks how a notice code becomes a description of the window to show. FindNotice looks the code
 * up in a fixed table; ReadNotice reads that entry's file from OLDTEXT into a ParagraphBuffer and
 * works out the text and sizes. The buffer works both ways: slot 0 carries the pump-up RPM in, and
 * the text lines stand from slot 2 on afterwards. The earlier reading tests write small files of
 * their own, while the last three use the shipped files, so an edit to that data can fail them.
 */
#include "app/notice_file.h"

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

TEST(NoticeFile, TableOfNotices) {
  struct Case {
    int code;
    const char* name;
    int items;
    int top;
    bool ok;
    bool stays;
  };
  const Case cases[] = {{1, "WARNING", 18, 420, true, false},
                        {21, "ANLSWARN", 12, 600, true, false},
                        {27, "4VLVI", 14, 120, true, true},
                        {28, "4VLVE", 14, 120, true, true},
                        {34, "LIFTER", 9, 240, false, false}};
  for (const Case& c : cases) {
    auto kind = FindNotice(c.code);
    ASSERT_TRUE(kind) << c.code;
    EXPECT_STREQ(kind->name, c.name);
    EXPECT_EQ(kind->items, c.items);
    // The table keeps the top as a multiple of 60: 420 means a multiplier of 7, and 120 a
    // multiplier of 2.
    EXPECT_EQ(kind->topMultiplier * 60, c.top);
    EXPECT_EQ(kind->okButton, c.ok);
    EXPECT_EQ(kind->staysUntilClosed, c.stays);
  }
  EXPECT_FALSE(FindNotice(2));
}

TEST(NoticeFile, ReadsCaptionAndLinesAndSkipsItemOne) {
  TempFolder folder;
  // The text starts with the third item, after the caption and the skipped one. The quotes keep
  // the comma from splitting that item and are not part of the result.
  folder.Write("OLDTEXT/4VLVI.TXT",
               "Four Valve Heads\r\nnever shown\r\n\"First, with a comma\"\r\nSecond\r\n");
  ParagraphBuffer lines;
  auto notice = ReadNotice(kNoticeFourValveIntake, lines, folder.path());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->caption, "Four Valve Heads");
  // Items the file lacks are empty lines; the height follows the item count.
  EXPECT_EQ(notice->text.rfind("First, with a comma\r\nSecond\r\n\r\n", 0), 0u);
  // Of the 14 items, 12 are text lines once the caption and the skipped item are taken off. The
  // file has two of them, so ten bare line ends of two characters follow.
  EXPECT_EQ(notice->text.size(), std::string("First, with a comma\r\nSecond\r\n").size() + 10 * 2);
  EXPECT_EQ(notice->text.find("never shown"), std::string::npos);
  // The user closes it.
  EXPECT_TRUE(notice->okButton);
  EXPECT_TRUE(notice->staysUntilClosed);
  EXPECT_EQ(notice->top, 120);
  EXPECT_EQ(notice->labelHeight, 14 * 160 + 100);
  EXPECT_EQ(notice->height, 14 * 160 + 645 + 540);
}

TEST(NoticeFile, OkButtonMakesRoomBelowTheText) {
  TempFolder folder;
  folder.Write("OLDTEXT/ANLSWARN.TXT", "Caution\r\n");
  ParagraphBuffer lines;
  auto notice = ReadNotice(kNoticeAnalysisCaution, lines, folder.path());
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->okButton);
  EXPECT_EQ(notice->okTop, 12 * 160 + 240);
  // The height comes from the table's item count, not from the file: this one holds only a
  // caption, yet 12 items give 1920 + 645 + 540 = 3105.
  EXPECT_EQ(notice->height, 12 * 160 + 645 + 540);
}

TEST(NoticeFile, PumpUpRpmIsSplicedIntoTheSecondLine) {
  TempFolder folder;
  folder.Write("OLDTEXT/LIFTER.TXT",
               "Lifter Pump-Up\r\nx\r\nLine one\r\nPump-up starts near\r\n RPM.\r\nLine three\r\n");
  ParagraphBuffer lines;
  // The RPM must be in slot 0 before the call. ReadNotice joins the file's fourth and fifth items
  // around it in slot 3, so one more item is read than the table counts. The unquoted " RPM."
  // loses its leading blank, hence 6500RPM.
  lines[0] = " 6500";
  auto notice = ReadNotice(kNoticeLifterPumpUp, lines, folder.path());
  ASSERT_TRUE(notice);
  EXPECT_EQ(lines[3], "Pump-up starts near 6500RPM.");
  EXPECT_EQ(notice->text.rfind("Line one\r\nPump-up starts near 6500RPM.\r\nLine three\r\n", 0),
            0u);
}

TEST(NoticeFile, MissingFileIsReportedUnknownCodeShowsNothing) {
  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ParagraphBuffer lines;
  EXPECT_FALSE(ReadNotice(kNoticeLifterPumpUp, lines, folder.path()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find((folder.path() / "OLDTEXT" / "LIFTER.TXT").string()),
            std::string::npos)
      << prompter.shown[0].text;
  EXPECT_NE(prompter.shown[0].text.find("Reinstall"), std::string::npos);
  // Asked again at the next RPM point, it is not named again.
  EXPECT_FALSE(ReadNotice(kNoticeLifterPumpUp, lines, folder.path()));
  EXPECT_EQ(prompter.shown.size(), 1u);
  folder.Write("OLDTEXT/WARNING.TXT", "x\r\n");
  // Code 5 has no entry in the table, so the result is empty and, unlike for a missing file, no
  // message is shown.
  EXPECT_FALSE(ReadNotice(5, lines, folder.path()));
  EXPECT_EQ(prompter.shown.size(), 1u);
}

// Every notice the program can open, read from the data the program ships:
// a caption, every item of its code present, no line wider than the window.
TEST(NoticeFile, EveryNoticeOfTheTableIsShipped) {
  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  // With an empty table the loop below would pass without checking anything.
  ASSERT_EQ(NoticeKinds().size(), 5u);
  for (const NoticeKind& kind : NoticeKinds()) {
    const std::string name = std::string("OLDTEXT/") + kind.name + ".TXT";
    const auto shipped = ReadFileBytes(ShippedDataDir() / name);
    ASSERT_TRUE(shipped) << name;
    folder.Write(name, *shipped);
    ParagraphBuffer lines;
    lines[0] = " 12500";  // the widest pump-up RPM a run asks about
    auto notice = ReadNotice(kind.code, lines, folder.path());
    ASSERT_TRUE(notice) << name;
    EXPECT_FALSE(notice->caption.empty()) << name;
    EXPECT_NE(notice->caption, " ") << name;
    EXPECT_FALSE(lines[2].empty()) << name;
    for (int i = 2; i < kind.items; ++i) {
      const std::string& line = lines[static_cast<std::size_t>(i)];
      EXPECT_LE(line.size(), 72u) << name << ": " << line;
    }
    // The file holds exactly the items its code reads (the pump-up notice
    // one more, joined around the RPM): none lacking, none left over.
    auto reader = TextReader::Open(ShippedDataDir() / name);
    ASSERT_TRUE(reader);
    int items = 0;
    std::string item;
    while (reader->ReadItem(item)) ++items;
    // LIFTER counts 9 in the table but has 10 items in its file, because two of them share slot 3.
    EXPECT_EQ(items, kind.items + (kind.code == kNoticeLifterPumpUp ? 1 : 0)) << name;
    EXPECT_FALSE(lines[static_cast<std::size_t>(kind.items - 1)].empty()) << name;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(NoticeFile, ShippedPumpUpNoticeNamesTheRpmOnItsSecondLine) {
  TempFolder folder;
  folder.Write("OLDTEXT/LIFTER.TXT", *ReadFileBytes(ShippedDataDir() / "OLDTEXT" / "LIFTER.TXT"));
  ParagraphBuffer lines;
  lines[0] = " 6500";
  auto notice = ReadNotice(kNoticeLifterPumpUp, lines, folder.path());
  ASSERT_TRUE(notice);
  const std::string& second = lines[3];
  // Unlike the short sample above, the shipped text keeps a blank between the number and RPM.
  EXPECT_NE(second.find(" 6500 RPM"), std::string::npos) << second;
  EXPECT_NE(notice->text.find("pump"), std::string::npos);
}

TEST(NoticeFile, ShippedStartupWarningFillsAllItsItems) {
  TempFolder folder;
  folder.Write("OLDTEXT/WARNING.TXT", *ReadFileBytes(ShippedDataDir() / "OLDTEXT" / "WARNING.TXT"));
  ParagraphBuffer lines;
  auto notice = ReadNotice(kNoticeStartupWarning, lines, folder.path());
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->caption.empty());
  // Slot 17 is the last of the 18, so a file one item short fails here.
  EXPECT_FALSE(lines[17].empty());
  // Exactly 18 items: nothing is left over for a longer read.
  auto reader = TextReader::Open(ShippedDataDir() / "OLDTEXT" / "WARNING.TXT");
  ASSERT_TRUE(reader);
  int items = 0;
  std::string item;
  while (reader->ReadItem(item)) ++items;
  EXPECT_EQ(items, 18);
  // Every line fits the window's width.
  for (int i = 2; i < 18; ++i) EXPECT_LE(lines[i].size(), 72u) << lines[i];
}

}  // namespace
}  // namespace vm::testing
