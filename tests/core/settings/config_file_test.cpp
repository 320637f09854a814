/*
 * Drives ReadWriteConfig against real files in temporary folders, where mode 0 writes and mode 1
 * reads. FilledConfig and FlaggedEngine supply recognisable values, Write saves them and hands
 * back the bytes, and the tests compare lines, read the file back or damage it first. The file is
 * positional: an item is known by its place alone, so one line too many or too few shifts what
 * follows. Changed flags are written from ChangedFlags but read into SavedChangedFlags, so a test
 * that writes again after reading copies them across first.
 */
#include "settings/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/every_choice_taken.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// A configuration with a distinct value in every stored item.
ConfigData FilledConfig() {
  ConfigData c;
  c.AnalysisShortForm[0] = 1;
  c.DesiredPeakRpm = 6500;
  c.ApplicationClass = 2;
  // Gives 0, 1, 0, 1, 0. AsciiExportChecks below gets the reverse, so mixing up the two arrays
  // would show.
  for (int i = 0; i < 5; ++i) c.PrintOptions[i] = i % 2;
  c.GraphBackColor = 7;
  c.PistonWatchThickLines = 1;
  c.PistonWatchEmphasis = 2;
  c.PistonWatchGraph = 4;
  for (int i = 0; i < 5; ++i) c.AsciiExportChecks[i] = 1 - i % 2;
  c.VehicleProgramIndex = 3;
  for (int i = 0; i < 8; ++i) c.VehicleProgramFolders[i] = "C:\\Vehicle" + std::to_string(i) + "\\";
  // The layout has a single line for a program file name, so only the entry at index 3, the chosen
  // VehicleProgramIndex, is filled.
  c.VehicleProgramFiles[3] = "MYPROG.EXE";
  c.VehicleProgramTitles[3] = "MY PROGRAM";
  c.LastTestDirectory = "MYDIR";
  c.TestCommentsFlag = 1;
  c.EngineCommentsFlag = 1;
  c.GraphCommentFlag = 1;
  c.GraphTextColor = 15;
  c.GraphStyleMode = 2;
  c.LineThickness = 3;
  c.GridMode = 1;
  c.TdcMarkFlag = 1;
  // Uses only 0 and 2, because a state of 1 does not survive a round trip. Thirty states are
  // stored; the array is longer.
  for (int i = 0; i < 30; ++i) c.HelpTipStates[i] = (i % 3 == 0) ? 2 : 0;
  for (int i = 0; i < 11; ++i) c.FlowImportOptions[i] = i % 2;
  // The break makes the comment take two lines, and the comma must not split it. Everything stored
  // after the comment therefore lies one line later than with an empty comment.
  c.GraphComment = "First line\r\nSecond, with comma";
  c.PdfReaderSubfolder = "Reader\\";
  // Each text field puts its own prefix before the index, so a value read into the wrong field or
  // entry is recognisable: entry 12 has peak power "412" and peak torque "312".
  for (int k = 0; k < 100; ++k) {
    std::string n = std::to_string(k);
    HistoryIndex& h = c.History;
    h.HistoryTitles[k] = "Test " + n;
    h.HistoryPeakPowers[k] = "4" + n;
    h.HistoryPeakPowerRpms[k] = "6" + n;
    h.HistoryPeakTorques[k] = "3" + n;
    h.HistoryPeakTorqueRpms[k] = "45" + n;
    h.HistoryAvgTorques[k] = "30" + n;
    h.HistoryAvgPowers[k] = "20" + n;
    h.HistoryFileNumbers[k] = k < 10 ? "0" + n : n;
    // Keep and graph flags are opposites within an entry, so exchanging their two neighbouring
    // lines would be noticed.
    h.HistoryKeepFlags[k] = k % 2;
    h.HistoryGraphFlags[k] = (k + 1) % 2;
    h.HistoryGraphTitles[k] = "G" + n;
    h.HistoryCycleRpms[k] = "5" + n;
  }
  c.ImportOfferCount = 1000;
  // Runs from -2 to 5.5 in halves, which covers negative values, zero at index 4 and a bare
  // fraction at index 5. Index 3 is then replaced by 6500.
  for (int i = 0; i < 16; ++i) c.GraphScales[i] = i * 0.5 - 2;
  c.GraphScales[3] = 6500;
  c.TunePressuresFlag = -1;
  c.PdfReaderPath = "C:\\Program Files\\Reader\\ACRORD32.EXE";
  c.BrowserPath = "C:\\Browser\\browse.exe";
  c.ViewingSpeed = 6;
  c.PrinterOrientation = 2;
  return c;
}

// Indexes 1, 5, 9 and 13 get -1, the other odd ones 1 and the even ones 0. This mixes both
// non-zero values, and index 15, the last one stored, is not zero.
EngineData FlaggedEngine() {
  EngineData e;
  for (int i = 0; i < 17; ++i) e.ChangedFlags[i] = (i % 4 == 1) ? -1 : i % 2;
  return e;
}

std::string Write(const ConfigData& config, const EngineData& engine,
                  const testing::TempFolder& folder) {
  // ReadWriteConfig takes both objects by non-const reference, since the same call also reads.
  // Copies keep the caller's values out of its reach.
  ConfigData c = config;
  EngineData e = engine;
  EXPECT_TRUE(ReadWriteConfig(0, c, e, folder.path()));
  return folder.Read(kConfigFileName);
}

TEST(ConfigFile, WritesTheLayoutLineByLine) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  // An empty comment takes exactly one line, which fixes the indexes used below.
  c.GraphComment.clear();
  auto lines = testing::CrLfLines(Write(c, FlaggedEngine(), folder));
  // 1330 lines and the one line an empty comment is written as.
  ASSERT_EQ(lines.size(), 1331u);
  EXPECT_EQ(lines[0], "VMPRO-QRV-CFG*3.30");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], " 0 ");
  EXPECT_EQ(lines[6], " 0 ");   // changed flag 0
  // Flags and counts keep a place for the sign and end in a blank: " 1 " but "-1 ".
  EXPECT_EQ(lines[7], "-1 ");   // changed flag 1
  EXPECT_EQ(lines[21], " 1 ");  // changed flag 15
  EXPECT_EQ(lines[22], " 0 ");
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27], " 1 ");     // short-form analysis
  EXPECT_EQ(lines[28], " 6500 ");  // desired peak RPM
  EXPECT_EQ(lines[44], " 3 ");     // vehicle program index
  // The eight folders are stored in two groups: 0 to 3 here, and 4 to 7 near the end of the file
  // from index 1324.
  EXPECT_EQ(lines[45], "C:\\Vehicle0\\");
  EXPECT_EQ(lines[49], "MYPROG.EXE");
  EXPECT_EQ(lines[51], "MYDIR");
  EXPECT_EQ(lines[59], " 1 ");   // TDC mark
  EXPECT_EQ(lines[60], " 2 ");   // tip 0
  EXPECT_EQ(lines[90], " 0 ");   // flow import option 0
  EXPECT_EQ(lines[100], " 0 ");  // flow import option 10
  EXPECT_EQ(lines[101], "");     // the empty comment
  // This marker closes the comment, which may have any number of lines and so has no fixed length.
  EXPECT_EQ(lines[102], "-9999");
  EXPECT_EQ(lines[103], "Reader\\");
  EXPECT_EQ(lines[104], "Test 0");
  EXPECT_EQ(lines[112], " 0 ");  // keep flag of entry 0
  EXPECT_EQ(lines[113], " 1 ");  // graph flag of entry 0
  EXPECT_EQ(lines[114], "G0");
  // A history entry takes 11 lines, so entry 1 starts at 104 + 11 = 115 and the hundred entries
  // end before 104 + 1100 = 1204.
  EXPECT_EQ(lines[115], "Test 1");
  EXPECT_EQ(lines[1204], " 1000 ");  // import offers
  // Scales are written without the trailing blank that flags have, and a fraction drops its
  // leading zero: " .5".
  EXPECT_EQ(lines[1205], "-2");      // first scale
  EXPECT_EQ(lines[1206], "-1.5");
  EXPECT_EQ(lines[1208], " 6500");
  EXPECT_EQ(lines[1209], " 0");
  EXPECT_EQ(lines[1210], " .5");
  // The cycle RPMs are not among the 11 lines of an entry. They form a block of their own, from
  // 1205 + 16 = 1221 to 1320.
  EXPECT_EQ(lines[1221], "50");   // cycle RPM of entry 0
  EXPECT_EQ(lines[1321], "-1 ");  // tuning window flag
  EXPECT_EQ(lines[1322], "C:\\Program Files\\Reader\\ACRORD32.EXE");
  EXPECT_EQ(lines[1324], "C:\\Vehicle4\\");
  EXPECT_EQ(lines[1328], " 6 ");
  EXPECT_EQ(lines[1329], " 2 ");
  EXPECT_EQ(lines[1330], " 0 ");
}

TEST(ConfigFile, RoundTripReturnsEveryValue) {
  testing::TempFolder folder;
  const std::string first = Write(FilledConfig(), FlaggedEngine(), folder);

  ConfigData read;
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  // The stored flags come back as the saved copy, flag 16 is not stored.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(engine.SavedChangedFlags[i], FlaggedEngine().ChangedFlags[i]);
  EXPECT_EQ(engine.SavedChangedFlags[16], 0);
  EXPECT_EQ(read.GraphComment, "First line\r\nSecond, with comma");
  EXPECT_EQ(read.History.HistoryTitles[99], "Test 99");
  EXPECT_EQ(read.History.HistoryCycleRpms[99], "599");
  EXPECT_EQ(read.GraphScales[3], 6500);
  EXPECT_EQ(read.TunePressuresFlag, -1);
  EXPECT_EQ(read.PrinterOrientation, 2);

  // Writing what was read gives the same file again.
  engine.ChangedFlags = engine.SavedChangedFlags;
  // Flag 16 has no line in the file, so the reading cannot supply it and it is taken from the
  // source again.
  engine.ChangedFlags[16] = FlaggedEngine().ChangedFlags[16];
  // Comparing whole files also covers the items that have no check of their own above.
  EXPECT_EQ(Write(read, engine, folder), first);
}

TEST(ConfigFile, TipShownThisRunIsOfferedAgainAndNeverStaysNever) {
  testing::TempFolder folder;
  ConfigData c;
  // State 1 comes back as 0 while 2 is kept. Indexes 29 and 30 stand on either side of the end of
  // the stored range.
  c.HelpTipStates[0] = 1;
  c.HelpTipStates[1] = 2;
  c.HelpTipStates[29] = 1;
  c.HelpTipStates[30] = 1;  // not stored
  Write(c, EngineData{}, folder);
  ConfigData read;
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  EXPECT_EQ(read.HelpTipStates[0], 0);
  EXPECT_EQ(read.HelpTipStates[1], 2);
  EXPECT_EQ(read.HelpTipStates[29], 0);
  EXPECT_EQ(read.HelpTipStates[30], 0);
}

TEST(ConfigFile, GraphCommentSurvivesRepeatedCyclesUnchanged) {
  // The hard cases are empty lines: "" is one empty line, "\r\n" is two, and "A\r\n" ends in one.
  // Repeating the cycle would show a comment that gains or loses a line each time.
  const std::vector<std::string> comments = {"", "A", "A\r\nB", "A\r\n\r\nB", "A\r\n", "\r\n"};
  for (const std::string& comment : comments) {
    testing::TempFolder folder;
    ConfigData c = FilledConfig();
    c.GraphComment = comment;
    EngineData engine;
    for (int cycle = 0; cycle < 3; ++cycle) {
      ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
      // Overwritten so that the expected text can only come from the file.
      c.GraphComment = "changed";
      ASSERT_TRUE(ReadWriteConfig(1, c, engine, folder.path()));
      EXPECT_EQ(c.GraphComment, comment) << "cycle " << cycle;
    }
    // The history lies behind the comment, so its first title shows that the comment ended where
    // it should.
    EXPECT_EQ(c.History.HistoryTitles[0], "Test 0");
  }
}

TEST(ConfigFile, CommentLineLikeTheEndMarkerKeepsLaterItemsInPlace) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  // Written as it is, the middle line would end the comment early, and "After" would be taken for
  // the next item.
  c.GraphComment = "Before\r\n-9999\r\nAfter";
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  ConfigData read;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  // The line is stored with a blank in front, which stays after reading. This comment is thus kept
  // readable but not identical.
  EXPECT_EQ(read.GraphComment, "Before\r\n -9999\r\nAfter");
  EXPECT_EQ(read.PdfReaderSubfolder, "Reader\\");
  EXPECT_EQ(read.History.HistoryTitles[0], "Test 0");
  EXPECT_EQ(read.PrinterOrientation, 2);
}

TEST(ConfigFile, TextsWithCommasAndQuotesKeepEveryLaterItemInPlace) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  // Commas and double quotes have a meaning in the file for items of this kind, so they are placed
  // in items from the front to the end of the layout.
  c.VehicleProgramFolders[0] = "C:\\Race, Drag\\";
  c.VehicleProgramFiles[3] = "MY,PROG.EXE";
  c.VehicleProgramTitles[3] = "My \"Best\", Program";
  c.LastTestDirectory = "Tests, 2004";
  c.PdfReaderPath = "C:\\Reader, new\\reader.exe";
  c.BrowserPath = "\"C:\\Browser\\browse.exe\"";
  c.VehicleProgramFolders[7] = "D:\\Mileage, etc\\";
  c.History.HistoryTitles[0] = "Run, with comma";
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kConfigFileName));
  // A text with a comma is put in double quotes. The backslash before the closing quote is plain
  // text, not an escape.
  EXPECT_EQ(lines[45], "\"C:\\Race, Drag\\\"");
  EXPECT_EQ(lines[105], "Run, with comma");  // whole-line items as they are

  ConfigData read;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  EXPECT_EQ(read.VehicleProgramFolders[0], "C:\\Race, Drag\\");
  EXPECT_EQ(read.VehicleProgramFolders[1], "C:\\Vehicle1\\");
  EXPECT_EQ(read.VehicleProgramFiles[3], "MY,PROG.EXE");
  // Double quotes inside a text turn into single ones when saved, so this change is permanent; the
  // comma survives.
  EXPECT_EQ(read.VehicleProgramTitles[3], "My 'Best', Program");
  EXPECT_EQ(read.LastTestDirectory, "Tests, 2004");
  EXPECT_EQ(read.TestCommentsFlag, 1);
  EXPECT_EQ(read.PdfReaderPath, "C:\\Reader, new\\reader.exe");
  EXPECT_EQ(read.BrowserPath, "'C:\\Browser\\browse.exe'");
  EXPECT_EQ(read.VehicleProgramFolders[4], "C:\\Vehicle4\\");
  EXPECT_EQ(read.VehicleProgramFolders[7], "D:\\Mileage, etc\\");
  EXPECT_EQ(read.History.HistoryTitles[0], "Run, with comma");
  EXPECT_EQ(read.ViewingSpeed, 6);
  EXPECT_EQ(read.PrinterOrientation, 2);
}

TEST(ConfigFile, LineBreaksInsideOneLineTextsDoNotSplitThem) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  // Each break character becomes one blank: CR LF gives two, and the lone LF in the path below
  // gives one.
  c.History.HistoryTitles[5] = "Two\r\nlines";
  c.PdfReaderPath = "C:\\a\nb.exe";
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  ConfigData read;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  EXPECT_EQ(read.History.HistoryTitles[5], "Two  lines");
  // "45" is "4" plus the entry number 5. It is stored after the title, so a title split over two
  // lines would have moved it.
  EXPECT_EQ(read.History.HistoryPeakPowers[5], "45");
  EXPECT_EQ(read.PdfReaderPath, "C:\\a b.exe");
  EXPECT_EQ(read.PrinterOrientation, 2);
}

// The head of a file in the older layout: no signature, seven changed flags.
std::string OlderHead() {
  // The head has 17 lines here: two empty, three numbers, seven flags, two numbers and three
  // empty. The current one has 27, with the signature and nine more flags.
  std::string s = "\r\n\r\n 0 \r\n 0 \r\n 0 \r\n";
  for (int i = 1; i <= 7; ++i) s += " " + std::to_string(i) + " \r\n";
  s += " 0 \r\n 0 \r\n\r\n\r\n\r\n";
  return s;
}

TEST(ConfigFile, OlderLayoutWithoutSignatureReadsSevenFlags) {
  testing::TempFolder folder;
  // Only two items follow the head. Their values show that the reader went on at the right line
  // after seven flags.
  folder.Write(kConfigFileName, OlderHead() + " 1 \r\n 7000 \r\n");
  ConfigData c;
  EngineData engine;
  // The 9 marks flags the reading does not touch: the older layout leaves 7 to 16 as they were.
  engine.SavedChangedFlags.fill(9);
  ASSERT_TRUE(ReadWriteConfig(1, c, engine, folder.path()));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(engine.SavedChangedFlags[i], i + 1);
  for (int i = 7; i < 17; ++i) EXPECT_EQ(engine.SavedChangedFlags[i], 9);
  EXPECT_EQ(c.AnalysisShortForm[0], 1);
  EXPECT_EQ(c.DesiredPeakRpm, 7000);

  // The next write has the current layout with sixteen flags.
  engine.ChangedFlags = engine.SavedChangedFlags;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  auto lines = testing::CrLfLines(folder.Read(kConfigFileName));
  EXPECT_EQ(lines[0], "VMPRO-QRV-CFG*3.30");
  EXPECT_EQ(lines[6], " 1 ");
  // Flag 15 was not in the older file, so the 9 it had before the reading is what gets saved.
  EXPECT_EQ(lines[21], " 9 ");
  EXPECT_EQ(lines[27], " 1 ");
}

TEST(ConfigFile, AnotherVersionAfterTheSignatureReadsAsCurrentLayout) {
  testing::TempFolder folder;
  std::string s = "VMPRO-QRV-CFG*9.99\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n";
  // Each flag holds its own index, so flag 15 reading as 15 proves that sixteen were read. The 1
  // behind the head would be missed if only seven were.
  for (int i = 0; i < 16; ++i) s += " " + std::to_string(i) + " \r\n";
  s += " 0 \r\n 0 \r\n\r\n\r\n\r\n 1 \r\n";
  folder.Write(kConfigFileName, s);
  ConfigData c;
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(1, c, engine, folder.path()));
  EXPECT_EQ(engine.SavedChangedFlags[15], 15);
  EXPECT_EQ(c.AnalysisShortForm[0], 1);
}

TEST(ConfigFile, FileEndingAfterLine27GivesTheDefaults) {
  testing::TempFolder folder;
  std::string s = "VMPRO-QRV-CFG*3.30\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n";
  for (int i = 0; i < 16; ++i) s += " 1 \r\n";
  s += " 0 \r\n 0 \r\n\r\n\r\n\r\n";
  folder.Write(kConfigFileName, s);
  // Starts from filled values to tell apart the items that a short file leaves alone and those it
  // resets.
  ConfigData c = FilledConfig();
  c.HelpTipStates[1] = 1;
  c.HelpTipStates[35] = 1;  // not stored: kept
  c.TunePressuresFlag = 0;
  EngineData engine;
  // A file that ends right after the head is a success, not damage.
  ASSERT_TRUE(ReadWriteConfig(1, c, engine, folder.path()));
  const ConfigData before = FilledConfig();
  EXPECT_EQ(c.DesiredPeakRpm, before.DesiredPeakRpm);
  EXPECT_EQ(c.LastTestDirectory, before.LastTestDirectory);
  EXPECT_EQ(c.History.HistoryTitles[7], "Test 7");
  EXPECT_EQ(c.BrowserPath, before.BrowserPath);
  EXPECT_EQ(c.PrinterOrientation, 2);
  EXPECT_EQ(c.HelpTipStates[0], 2);
  // A tip state of 1 goes back to 0 even though the file has no tip lines, while the 2 at index 0
  // stays.
  EXPECT_EQ(c.HelpTipStates[1], 0);
  EXPECT_EQ(c.HelpTipStates[35], 1);
  // The comment, the scales and the tuning flag do not keep the caller's values. They become
  // empty, 0 and 1 when the file ends before them.
  EXPECT_EQ(c.GraphComment, "");
  for (double scale : c.GraphScales) EXPECT_EQ(scale, 0);
  EXPECT_EQ(c.TunePressuresFlag, 1);
  EXPECT_EQ(engine.SavedChangedFlags[15], 1);
}

TEST(ConfigFile, MissingFileChangesNothing) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  c.TunePressuresFlag = 0;
  EngineData engine = FlaggedEngine();
  std::string error;
  // Nothing is reset here, unlike with a file that merely ends early: the tuning flag stays 0
  // instead of turning to 1.
  EXPECT_FALSE(ReadWriteConfig(1, c, engine, folder.path(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(c.TunePressuresFlag, 0);
  EXPECT_EQ(c.GraphComment, FilledConfig().GraphComment);
  EXPECT_EQ(c.HelpTipStates, FilledConfig().HelpTipStates);
  EXPECT_EQ(engine.SavedChangedFlags, EngineData{}.SavedChangedFlags);
}

TEST(ConfigFile, DamagedHeadStopsWhereItBreaks) {
  struct Case {
    const char* name;
    std::string bytes;
    // How many flags take the file's 5; the rest keep the 9 set before the reading.
    int flagsRead;
  };
  // Stops after two of the sixteen flags, so whatever a case appends stands where the third flag
  // belongs.
  std::string head = "VMPRO-QRV-CFG*3.30\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n 5 \r\n";
  const std::vector<Case> cases = {
      {"ends after two flags", head, 2},
      {"a flag that is no number", head + "abc\r\n 5 \r\n", 2},
      {"a flag beyond 16 bits", head + " 40000 \r\n", 2},
      {"empty file", "", 0},
  };
  for (const Case& test : cases) {
    testing::TempFolder folder;
    folder.Write(kConfigFileName, test.bytes);
    ConfigData c = FilledConfig();
    EngineData engine;
    engine.SavedChangedFlags.fill(9);
    EXPECT_FALSE(ReadWriteConfig(1, c, engine, folder.path())) << test.name;
    for (int i = 0; i < 17; ++i)
      EXPECT_EQ(engine.SavedChangedFlags[i], i < test.flagsRead ? 5 : 9) << test.name << i;
    // A broken head returns before the values for missing items are set, so the tuning flag and
    // the comment keep what they had.
    EXPECT_EQ(c.TunePressuresFlag, -1) << test.name;
    EXPECT_EQ(c.GraphComment, FilledConfig().GraphComment) << test.name;
  }
}

TEST(ConfigFile, LineOfTheWrongKindFurtherOnStopsTheReading) {
  testing::TempFolder folder;
  auto lines = testing::CrLfLines(Write(FilledConfig(), FlaggedEngine(), folder));
  // Index 28 lies just behind the head, so the flags and the short-form item at 27 are already
  // read when the reading stops.
  lines[28] = "fast";  // the desired peak RPM
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  folder.Write(kConfigFileName, bytes);
  ConfigData c;
  c.DesiredPeakRpm = 11;
  c.GraphComment = "kept";
  EngineData engine;
  EXPECT_FALSE(ReadWriteConfig(1, c, engine, folder.path()));
  EXPECT_EQ(engine.SavedChangedFlags[1], -1);
  EXPECT_EQ(c.AnalysisShortForm[0], 1);
  // The damaged item keeps the caller's value, and the items after it are not read, even where
  // their own lines are sound.
  EXPECT_EQ(c.DesiredPeakRpm, 11);
  EXPECT_EQ(c.ApplicationClass, 0);
  EXPECT_EQ(c.GraphComment, "kept");
  EXPECT_EQ(c.TunePressuresFlag, 0);
}

// The index of the first line that is `text`.
std::size_t LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  // ADD_FAILURE records the failure but does not leave the function, so a result is still needed.
  // Index 0 then stands for "not found" in a test that has already failed.
  ADD_FAILURE() << text;
  return 0;
}

TEST(ConfigFile, DamagedItemKeepsWhatCameBeforeAndNamesTheLine) {
  struct Case {
    const char* name;
    std::string line;         // the text of the line that is damaged
    std::string replacement;  // what it becomes
    bool historyRead;         // the history index lies before it
  };
  const std::vector<Case> cases = {
      {"a stray quote before the history", "C:\\Vehicle0\\", "\"C:\\Vehicle0\\", false},
      {"a stray quote after the history", "C:\\Browser\\browse.exe", "\"", true},
      {"a lone quote as a flag", " 1000 ", "\"", true},
      {"a number that is no number", " 6 ", "six", true},
  };
  for (const Case& test : cases) {
    testing::TempFolder folder;
    auto lines = testing::CrLfLines(Write(FilledConfig(), FlaggedEngine(), folder));
    // Looked up by text because the two-line comment of FilledConfig moves later items one line
    // down from the indexes in the layout test.
    const std::size_t at = LineOf(lines, test.line);
    lines[at] = test.replacement;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    folder.Write(kConfigFileName, bytes);
    ConfigData c;
    EngineData engine;
    std::string error;
    EXPECT_FALSE(ReadWriteConfig(1, c, engine, folder.path(), &error)) << test.name;
    EXPECT_NE(error.find("VMPCNFG.QRV is damaged; the settings after line " + std::to_string(at) +
                         " were reset to their defaults."),
              std::string::npos)
        << test.name << ": " << error;
    // What came before the damage is kept.
    EXPECT_EQ(c.VehicleProgramIndex, 3) << test.name;
    EXPECT_EQ(engine.SavedChangedFlags[1], -1) << test.name;
    const HistoryIndex& h = c.History;
    // In the first case the reading stops at a folder line ahead of the history, so the titles
    // stay empty. A quote left open is not allowed to run on over the following lines.
    EXPECT_EQ(h.HistoryTitles[99], test.historyRead ? "Test 99" : "") << test.name;
    EXPECT_EQ(h.HistoryGraphTitles[42], test.historyRead ? "G42" : "") << test.name;
    // Viewing speed is the damaged item in the last case and lies behind the damage in the others,
    // so it is never read.
    EXPECT_EQ(c.ViewingSpeed, 0) << test.name;
  }
}

TEST(ConfigFile, CommentRunningToTheEndKeepsItsLines) {
  testing::TempFolder folder;
  ConfigData c;
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  std::string bytes = folder.Read(kConfigFileName);
  // Cut the file after the flow-import options and give it an open comment.
  auto lines = testing::CrLfLines(bytes);
  std::string cut;
  // Keeps indexes 0 to 100, up to the last flow-import option. The comment starts at 101 and gets
  // no closing marker.
  for (int i = 0; i < 101; ++i) cut += lines[i] + "\r\n";
  cut += "A\r\nB\r\n";
  folder.Write(kConfigFileName, cut);
  // Set to 3 so that the zeros checked below must come from the reading.
  c.GraphScales.fill(3);
  // The end of the file closes an open comment just as the marker does, and the items behind it
  // get the values for a file that ends early.
  ASSERT_TRUE(ReadWriteConfig(1, c, engine, folder.path()));
  EXPECT_EQ(c.GraphComment, "A\r\nB");
  EXPECT_EQ(c.GraphScales[15], 0);
  EXPECT_EQ(c.TunePressuresFlag, 1);
}

TEST(ConfigFile, FirstScaleBelowTheMarkReadsAsZero) {
  testing::TempFolder folder;
  ConfigData c = FilledConfig();
  // Two neighbouring scales get the same value, which shows that it is special in the first place
  // only: there it reads as 0, in the second it stays -9999.
  c.GraphScales[0] = -9999;
  c.GraphScales[1] = -9999;
  EngineData engine;
  ASSERT_TRUE(ReadWriteConfig(0, c, engine, folder.path()));
  ConfigData read;
  ASSERT_TRUE(ReadWriteConfig(1, read, engine, folder.path()));
  EXPECT_EQ(read.GraphScales[0], 0);
  EXPECT_EQ(read.GraphScales[1], -9999);
}

TEST(ConfigFile, FailedSaveLeavesTheEarlierFileWhole) {
  testing::TempFolder folder;
  folder.Write(kConfigFileName, "earlier");
  // Folders stand under every name the file could be staged under.
  testing::TakeEveryChoice(folder.path() / "VMPCNFG.QRV", kStagingSuffix);
  ConfigData c;
  EngineData engine;
  std::string error;
  // The new content is staged under another name first. With no such name free the save fails
  // before the existing file is touched, so its bytes stay as they were.
  EXPECT_FALSE(ReadWriteConfig(0, c, engine, folder.path(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(folder.Read(kConfigFileName), "earlier");
}

// The process may have started on another program folder: the file is
// written in, read from and named by the folder handed in, and the other
// folder's file is neither read nor replaced.
TEST(ConfigFile, OnlyTheFolderHandedInIsWrittenAndRead) {
  testing::TempFolder started;
  // This text is no valid configuration, so reading it by mistake would fail, and writing over it
  // would show.
  started.Write(kConfigFileName, "started");
  testing::TempFolder own;
  ConfigData written = FilledConfig();
  EngineData engine = FlaggedEngine();
  ASSERT_TRUE(ReadWriteConfig(0, written, engine, own.path()));
  EXPECT_EQ(started.Read(kConfigFileName), "started");
  ConfigData read;
  EngineData flags;
  ASSERT_TRUE(ReadWriteConfig(1, read, flags, own.path()));
  EXPECT_EQ(read.History.HistoryTitles[0], "Test 0");
  EXPECT_EQ(read.GraphComment, written.GraphComment);
  EXPECT_EQ(flags.SavedChangedFlags[15], 1);

  // With its own file gone the reading must fail and not fall back on the other folder's file,
  // which still exists. The message gives the full path, so it tells which folder was meant.
  std::filesystem::remove(own.path() / kConfigFileName);
  std::string error;
  EXPECT_FALSE(ReadWriteConfig(1, read, flags, own.path(), &error));
  EXPECT_NE(error.find((own.path() / kConfigFileName).string()), std::string::npos) << error;
}

}  // namespace
}  // namespace vm
