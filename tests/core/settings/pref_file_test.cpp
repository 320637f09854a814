/*
 * Saves preference files into temporary folders, loads them back, and checks both the lines
 * written and the values they yield. A typical case fills one object, saves it with mode 1,
 * perhaps edits the saved lines, and loads them with mode 0 into a second object, so that the
 * values can only have come through the file. The stored form is 282 CRLF lines known by position
 * alone, so one added or lost line would shift every later setting. The remaining cases cover
 * missing, short and damaged files and the values derived from the stored numbers.
 */
#include "settings/pref_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_lines.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Ends each line with CRLF, the last one included. A count below the line total cuts the file at a
// line boundary, and one above it is clamped: 212 of the 282 lines give a file that stops just
// before the hidden flags.
std::string Join(const std::vector<std::string>& lines, std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

Preferences FilledPrefs() {
  Preferences p;
  for (int i = 0; i < 60; ++i) p.Prefs[i] = i % 4;
  // These must follow the loop, since they replace its pattern: element 22 would otherwise hold 22
  // % 4 = 2 instead of 1.
  p.Prefs[kPrefMetricUnits] = 1;
  p.Prefs[kPrefExternalDriveIndex] = 2;
  p.Prefs[kPrefAutoLinkProgram] = 5;
  p.Prefs[60] = 9;  // not stored
  p.TitleComments = {"Joe's Engines", "Race Dept.", "unused"};
  p.StdEditionPath = "C:\\VM32, old";
  p.FlowBenchFolder = "C:\\SVL30";
  p.DefaultTestPressure = "28";
  p.UserColorsFlag = 1;
  for (int set = 1; set <= 3; ++set)
    for (int line = 1; line <= 50; ++line) p.UserLineColors[set][line] = (set * line) % 16;
  for (int i = 0; i < 121; ++i) p.HiddenDataFlags[i] = i % 3 == 0 ? 1 : 0;
  return p;
}

TEST(PrefFile, WritesTheLayoutLineByLine) {
  testing::TempFolder folder;
  Preferences p = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, p, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kPrefFileName));
  // 2 titles, 20 elements, 4 single settings, 3 * 48 colours, 2 blank lines, 40 more elements and
  // 70 hidden flags make 282.
  ASSERT_EQ(lines.size(), 282u);
  EXPECT_EQ(lines[0], "Joe's Engines");
  EXPECT_EQ(lines[1], "Race Dept.");
  EXPECT_EQ(lines[2], " 0 ");             // element 0
  EXPECT_EQ(lines[21], " 3 ");            // element 19
  EXPECT_EQ(lines[22], "C:\\VM32, old");  // whole line: written as it is
  EXPECT_EQ(lines[23], "C:\\SVL30");
  EXPECT_EQ(lines[24], "28");
  EXPECT_EQ(lines[25], " 1 ");
  EXPECT_EQ(lines[26], " 1 ");   // set 1 line 1
  EXPECT_EQ(lines[73], " 0 ");   // set 1 line 48
  EXPECT_EQ(lines[74], " 2 ");   // set 2 line 1
  EXPECT_EQ(lines[122], " 3 ");  // set 3 line 1
  EXPECT_EQ(lines[170], "");
  EXPECT_EQ(lines[171], "");
  // The elements resume after the two blank lines, with element i at index 172 + i - 20.
  EXPECT_EQ(lines[172], " 0 ");  // element 20
  EXPECT_EQ(lines[174], " 1 ");  // element 22: millimetres
  EXPECT_EQ(lines[211], " 3 ");  // element 59
  EXPECT_EQ(lines[212], " 1 ");  // hidden flag 0
  EXPECT_EQ(lines[281], " 1 ");  // hidden flag 69
}

TEST(PrefFile, RoundTripReturnsEveryStoredValue) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  Preferences read;
  ReadWritePref(0, read, folder.path());
  for (int i = 0; i < 60; ++i) EXPECT_EQ(read.Prefs[i], written.Prefs[i]) << i;
  EXPECT_EQ(read.Prefs[60], 0);
  EXPECT_EQ(read.TitleComments[0], "Joe's Engines");
  EXPECT_EQ(read.TitleComments[1], "Race Dept.");
  EXPECT_EQ(read.TitleComments[2], "");
  EXPECT_EQ(read.StdEditionPath, "C:\\VM32, old");
  EXPECT_EQ(read.FlowBenchFolder, "C:\\SVL30");
  EXPECT_EQ(read.DefaultTestPressure, "28");
  EXPECT_EQ(read.UserColorsFlag, 1);
  for (int set = 1; set <= 3; ++set)
    for (int line = 1; line <= 50; ++line)
      EXPECT_EQ(read.UserLineColors[set][line], line <= 48 ? written.UserLineColors[set][line] : 0);
  for (int i = 0; i < 121; ++i)
    EXPECT_EQ(read.HiddenDataFlags[i], i < 70 ? written.HiddenDataFlags[i] : 0) << i;
  EXPECT_EQ(read.ExternalDriveLetter, "C");
  EXPECT_EQ(read.HistoryCount, 75);
}

// History sizes 0 to 3 give a count of 25 * (size + 1), and drive indexes 0 to 25 give the letters
// A to Z. The rows also step outside both ranges: a size of 7 or -1 and an index of 26, 27 or -1
// count as 0, which gives 25 and "A".
TEST(PrefFile, DerivedValuesAndTheirRanges) {
  struct Case {
    int historyLogSize, driveIndex;
    int expectedSize, expectedDrive;
    int historyCount;
    const char* letter;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 25, "A"},   {3, 25, 3, 25, 100, "Z"}, {7, 26, 0, 0, 25, "A"},
      {-1, 27, 0, 0, 25, "A"}, {1, -1, 1, 0, 50, "A"},   {2, 2, 2, 2, 75, "C"},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    // As read from a file ...
    Preferences p = FilledPrefs();
    p.Prefs[kPrefHistoryLogSize] = c.historyLogSize;
    p.Prefs[kPrefExternalDriveIndex] = c.driveIndex;
    std::string bytes;
    {
      Preferences writer = p;
      ASSERT_TRUE(ReadWritePref(1, writer, folder.path()));
      // Saving also corrects the object handed in, so the caller holds valid values and their
      // derived ones without reading the file back.
      EXPECT_EQ(writer.Prefs[kPrefHistoryLogSize], c.expectedSize);
      EXPECT_EQ(writer.Prefs[kPrefExternalDriveIndex], c.expectedDrive);
      EXPECT_EQ(writer.HistoryCount, c.historyCount);
      EXPECT_EQ(writer.ExternalDriveLetter, c.letter);
      bytes = folder.Read(kPrefFileName);
    }
    // The file holds the history size mended and the drive as it stood.
    auto lines = testing::CrLfLines(bytes);
    EXPECT_EQ(std::stoi(lines[172 + kPrefHistoryLogSize - 20]), c.expectedSize);
    EXPECT_EQ(std::stoi(lines[172 + kPrefExternalDriveIndex - 20]), c.driveIndex);
    // ... and read back.
    lines[172 + kPrefHistoryLogSize - 20] = " " + std::to_string(c.historyLogSize) + " ";
    folder.Write(kPrefFileName, Join(lines, lines.size()));
    Preferences read;
    ReadWritePref(0, read, folder.path());
    EXPECT_EQ(read.Prefs[kPrefHistoryLogSize], c.expectedSize);
    EXPECT_EQ(read.Prefs[kPrefExternalDriveIndex], c.expectedDrive);
    EXPECT_EQ(read.HistoryCount, c.historyCount);
    EXPECT_EQ(read.ExternalDriveLetter, c.letter);
  }
}

TEST(PrefFile, ShortFileClearsTheFirstFortyHiddenFlags) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kPrefFileName));
  // These lengths leave 0, 20 and 48 hidden flags in the file.
  for (std::size_t count : {212u, 232u, 260u}) {
    folder.Write(kPrefFileName, Join(lines, count));
    Preferences read;
    // With all flags on beforehand, a flag left alone can be told from one that was cleared.
    read.HiddenDataFlags.fill(1);
    ReadWritePref(0, read, folder.path());
    EXPECT_EQ(read.Prefs[59], written.Prefs[59]) << count;
    for (int i = 0; i < 121; ++i) {
      // The first 40 flags end as 0 even where the file holds them. At 260 lines, flags 40 to 47
      // come from the file, so flag 40 turns 0 because 40 % 3 is 1, while flag 48 and later ones
      // keep their 1.
      int expected =
          i < 40 ? 0 : (i < static_cast<int>(count) - 212 ? written.HiddenDataFlags[i] : 1);
      EXPECT_EQ(read.HiddenDataFlags[i], expected) << count << " flag " << i;
    }
  }
}

TEST(PrefFile, MissingFileKeepsEveryValueAndDerivesFromThem) {
  testing::TempFolder folder;
  Preferences fresh;
  ReadWritePref(0, fresh, folder.path());
  EXPECT_EQ(fresh.Prefs, Preferences{}.Prefs);
  EXPECT_EQ(fresh.HistoryCount, 25);
  EXPECT_EQ(fresh.ExternalDriveLetter, "A");

  // Without a file the object stays as it was, and hidden flag 0 keeps its 1: the clearing done
  // for a short file does not happen here. The derived values are still worked out afresh, size 3
  // giving 100.
  Preferences held = FilledPrefs();
  held.Prefs[kPrefHistoryLogSize] = 3;
  ReadWritePref(0, held, folder.path());
  EXPECT_EQ(held.TitleComments[0], "Joe's Engines");
  EXPECT_EQ(held.HiddenDataFlags[0], 1);
  EXPECT_EQ(held.HistoryCount, 100);
  EXPECT_EQ(held.ExternalDriveLetter, "C");
}

TEST(PrefFile, FileEndingEarlyChangesOnlyWhatItHolds) {
  testing::TempFolder folder;
  folder.Write(kPrefFileName, "Title one\r\nTitle two\r\n 1 \r\n 2 \r\n");
  Preferences p = FilledPrefs();
  ReadWritePref(0, p, folder.path());
  EXPECT_EQ(p.TitleComments[0], "Title one");
  EXPECT_EQ(p.Prefs[0], 1);
  EXPECT_EQ(p.Prefs[1], 2);
  EXPECT_EQ(p.Prefs[2], FilledPrefs().Prefs[2]);
  EXPECT_EQ(p.StdEditionPath, "C:\\VM32, old");
  EXPECT_EQ(p.UserLineColors, FilledPrefs().UserLineColors);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(p.HiddenDataFlags[i], 0);
  // Flag 42 lies beyond the forty that are cleared and was filled with 1, as 42 % 3 is 0.
  EXPECT_EQ(p.HiddenDataFlags[42], 1);
}

TEST(PrefFile, LineThatIsNoNumberLeavesItsElementAndTheRestInPlace) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kPrefFileName));
  lines[2 + 5] = "yes";
  // This text is a number, yet it is refused just like the word above, and the element keeps the 8
  // it held.
  lines[2 + 6] = " 99999 ";
  folder.Write(kPrefFileName, Join(lines, lines.size()));
  Preferences read;
  read.Prefs[5] = 8;
  read.Prefs[6] = 8;
  ReadWritePref(0, read, folder.path());
  EXPECT_EQ(read.Prefs[5], 8);
  EXPECT_EQ(read.Prefs[6], 8);
  EXPECT_EQ(read.Prefs[7], written.Prefs[7]);
  EXPECT_EQ(read.DefaultTestPressure, "28");
  EXPECT_EQ(read.HiddenDataFlags[69], written.HiddenDataFlags[69]);
}

TEST(PrefFile, DamagedLinesAreNamedAndEveryOtherSettingIsRead) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kPrefFileName));
  lines[24] = "\"28";  // the test pressure with its quote left open
  lines[2 + 5] = "yes";
  folder.Write(kPrefFileName, Join(lines, lines.size()));
  Preferences read;
  read.DefaultTestPressure = "kept";
  std::string error;
  EXPECT_FALSE(ReadWritePref(0, read, folder.path(), &error));
  EXPECT_NE(error.find("pref is damaged; the settings on lines 8, 25 could not be read"),
            std::string::npos)
      << error;
  EXPECT_EQ(read.DefaultTestPressure, "kept");
  // A stray quote never takes the lines after it with it.
  EXPECT_EQ(read.UserColorsFlag, 1);
  EXPECT_EQ(read.UserLineColors[3][48], written.UserLineColors[3][48]);
  EXPECT_EQ(read.Prefs[59], written.Prefs[59]);
  EXPECT_EQ(read.HiddenDataFlags[69], written.HiddenDataFlags[69]);
}

TEST(PrefFile, TestPressureWithCommaKeepsLaterItemsInPlace) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  written.DefaultTestPressure = "28,5";
  // The CR and the LF each turn into one space. Written as they stand, they would add a line and
  // push every later setting out of place.
  written.TitleComments[0] = "Line\r\nbreak";
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kPrefFileName));
  ASSERT_EQ(lines.size(), 282u);
  // A comma puts this setting in quotes, unlike the path with a comma, which is written bare.
  EXPECT_EQ(lines[24], "\"28,5\"");
  Preferences read;
  ReadWritePref(0, read, folder.path());
  EXPECT_EQ(read.TitleComments[0], "Line  break");
  EXPECT_EQ(read.DefaultTestPressure, "28,5");
  EXPECT_EQ(read.UserColorsFlag, 1);
  EXPECT_EQ(read.UserLineColors[3][48], written.UserLineColors[3][48]);
  EXPECT_EQ(read.HiddenDataFlags[69], written.HiddenDataFlags[69]);
}

TEST(PrefFile, WithoutCommasTheFileStaysByteIdentical) {
  testing::TempFolder folder;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
  std::string first = folder.Read(kPrefFileName);
  Preferences read;
  ReadWritePref(0, read, folder.path());
  ASSERT_TRUE(ReadWritePref(1, read, folder.path()));
  EXPECT_EQ(folder.Read(kPrefFileName), first);
}

// The process may have started on another program folder: the file is
// written in, read from and named by the folder handed in, and the other
// folder's file is neither read nor replaced.
TEST(PrefFile, OnlyTheFolderHandedInIsWrittenAndRead) {
  testing::TempFolder started;
  started.Write(kPrefFileName, "Started\r\n");
  testing::TempFolder own;
  Preferences written = FilledPrefs();
  ASSERT_TRUE(ReadWritePref(1, written, own.path()));
  EXPECT_EQ(started.Read(kPrefFileName), "Started\r\n");
  Preferences read;
  EXPECT_TRUE(ReadWritePref(0, read, own.path()));
  EXPECT_EQ(read.TitleComments[0], "Joe's Engines");
  EXPECT_EQ(read.UserLineColors[3][48], written.UserLineColors[3][48]);

  // The third line belongs to element 0, so the word there makes the read fail, and the message
  // must carry the full path of the file in this folder.
  own.Write(kPrefFileName, "Title\r\nTitle\r\nyes\r\n");
  std::string error;
  EXPECT_FALSE(ReadWritePref(0, read, own.path(), &error));
  EXPECT_NE(error.find((own.path() / kPrefFileName).string() + " is damaged"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace vm
