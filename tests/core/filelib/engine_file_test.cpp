// The file layout, line by line, and what a save and a load give back.
#include "filelib/engine_file.h"

#include <gtest/gtest.h>

#include "support/file_lines.h"

#include "file_fixture.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/program_folder.h"

namespace vm::testing {
namespace {

class EngineFileTest : public FileTest {
 protected:
  std::string SaveAs(int component, const std::string& relative) {
    shell.CurrentComponent = component;
    shell.SaveMode = kSaveChosenPath;
    shell.ChosenPath = (folder.path() / relative).string();
    EXPECT_TRUE(SaveEngineFile(Context()));
    return folder.Read(relative);
  }
  // Opens `name` in `library` as `component` into `engine`.
  void Open(int component, const std::string& library, const std::string& name) {
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
  }
};

TEST_F(EngineFileTest, TotalEngineFileLayout) {
  engine = SampleEngine();
  std::vector<std::string> lines = CrLfLines(SaveAs(0, "Users Total Engine Files/V8"));
  ASSERT_GE(lines.size(), 378u);
  EXPECT_EQ(lines[0], "VMPRO-QRV-En3.30");
  EXPECT_EQ(lines[1], "NAME0");
  EXPECT_EQ(lines[9], "NAME11");
  EXPECT_EQ(lines[10], "0.5");       // line 11: slot 0
  EXPECT_EQ(lines[328], "318.5");    // line 329: slot 318
  EXPECT_EQ(lines[339], "");         // line 340: slot 329, which no setting uses
  EXPECT_EQ(lines[340], "H1 side 0");
  EXPECT_EQ(lines[343], ".5");       // intake lift row 0
  EXPECT_EQ(lines[351], "100");      // intake flow row 0
  EXPECT_EQ(lines[359], "H1 side 1");
  EXPECT_EQ(lines[377], "171");      // exhaust flow row 7, line 378
  // Nine comment blocks, each its comment's two lines, the empty line its
  // own line end gives and "-9999", then the seven tail lines.
  EXPECT_EQ(lines[378], "Comment of 0");
  EXPECT_EQ(lines[379], "second line, with comma");
  EXPECT_EQ(lines[380], "");
  EXPECT_EQ(lines[381], "-9999");
  ASSERT_EQ(lines.size(), 378u + 9 * 4 + 7);
  EXPECT_EQ(lines[lines.size() - 7], "330.5");
  EXPECT_EQ(lines.back(), "336.5");

  prefs.Prefs[kPrefMetricUnits] = 1;
  EXPECT_EQ(CrLfLines(SaveAs(0, "Users Total Engine Files/V8"))[0], "VMPRO-QRV-En3.30 Millimeters");
}

TEST_F(EngineFileTest, TotalEngineRoundTripsEveryItem) {
  EngineData saved = SampleEngine();
  saved.ComponentComments[5] = "Headers\r\n-9999\r\nstill the exhaust comment\r\n";
  saved.ComponentFileNames[3] = "Name with\r\nline break";
  engine = saved;
  SaveAs(0, "Users Total Engine Files/V8");

  engine = EngineData();
  engine.SpecStore[337] = "not stored";
  Open(0, "Users Total Engine Files", "V8");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  for (int s = 0; s <= 336; ++s) {
    EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(s)], saved.SpecStore[static_cast<std::size_t>(s)]) << s;
  }
  EXPECT_EQ(engine.SpecStore[337], "not stored");
  for (int side = 0; side < 2; ++side) {
    for (int col = 0; col < 2; ++col)
      for (int row = 0; row < 8; ++row) EXPECT_EQ(engine.FlowTable[side][col][row], saved.FlowTable[side][col][row]);
  }
  EXPECT_EQ(engine.FlowTableHeader3, saved.FlowTableHeader3);
  for (int c : {1, 2, 6, 9, 10, 11}) {
    EXPECT_EQ(engine.ComponentFileNames[static_cast<std::size_t>(c)], saved.ComponentFileNames[static_cast<std::size_t>(c)]);
  }
  EXPECT_EQ(engine.ComponentFileNames[0], "V8");
  EXPECT_EQ(engine.ComponentFileNames[3], "Name with  line break");
  // The comment's own "-9999" line does not end its block early, and
  // comes back as it was.
  for (int c : {0, 1, 2, 3, 5, 6, 9, 10, 11}) {
    EXPECT_EQ(engine.ComponentComments[static_cast<std::size_t>(c)], saved.ComponentComments[static_cast<std::size_t>(c)]) << c;
  }
}

TEST_F(EngineFileTest, EachComponentRoundTripsItsOwnLines) {
  struct Case { int component; const char* library; int first, last; std::size_t lines; };
  const Case cases[] = {
      {1, "Users Short Block Files", 0, 19, 1 + 20 + 4},
      {2, "Users Head Files", 20, 49, 1 + 30 + 32 + 4},
      {3, "Users Intake Files", 50, 109, 1 + 30 + 30 + 4},
      {5, "Users Exhaust Files", 110, 129, 1 + 20 + 4},
      {6, "Users Cam Valve Train Files", 130, 188, 1 + 40 + 20 + 4},
      {9, "Users Roots SC Files", 190, 204, 1 + 15 + 4},
      {10, "Users Centrifugal SC Files", 205, 224, 1 + 20 + 4},
      {11, "Users Turbocharger Files", 225, 249, 1 + 25 + 4},
  };
  const EngineData saved = SampleEngine();
  for (const auto& c : cases) {
    engine = saved;
    std::string relative = std::string(c.library) + "/PART";
    std::vector<std::string> lines = CrLfLines(SaveAs(c.component, relative));
    EXPECT_EQ(lines.size(), c.lines) << c.component;
    EXPECT_EQ(lines[0], EngineFileSignature(c.component, false));

    EngineData other;
    for (auto& s : other.SpecStore) s = "other";
    for (auto& side : other.FlowTable)
      for (auto& col : side)
        for (auto& cell : col) cell = "other";
    engine = other;
    Open(c.component, c.library, "PART");
    ASSERT_EQ(shell.OpenFailedFlag, 0) << c.component;
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.back().text;
    for (int s = 0; s < kSpecSlotCount; ++s) {
      bool inFile = s >= c.first && s <= c.last;
      EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(s)],
                inFile ? saved.SpecStore[static_cast<std::size_t>(s)] : "other")
          << "component " << c.component << " slot " << s;
    }
    EXPECT_EQ(engine.ComponentComments[static_cast<std::size_t>(c.component)],
              saved.ComponentComments[static_cast<std::size_t>(c.component)]);
    EXPECT_EQ(engine.ComponentFileNames[static_cast<std::size_t>(c.component)], "PART");
    EXPECT_EQ(engine.FlowTable[1][1][7], c.component == 2 ? saved.FlowTable[1][1][7] : "other");
  }
}

TEST_F(EngineFileTest, CommentBlocksKeepBlankLinesAndAnUnendedLastLine) {
  std::string body = "VMPRO-QRV-Sh3.30\r\n";
  // Items 13..19 are not used by any setting: blank, as the program writes them.
  for (int i = 0; i < 20; ++i) body += i < 13 ? "1\r\n" : "\r\n";
  body += "First\r\n\r\n   \r\nLast without end";
  folder.Write("Users Short Block Files/SB", body);
  Open(1, "Users Short Block Files", "SB");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.ComponentComments[1], "First\r\n\r\n   \r\nLast without end");
}

// A comment is written as the text it holds, whatever its first line: a
// number, a blank line, a line of blanks; its own last line end gives an
// empty line, and an empty comment is one empty line. Only a line that
// reads "-9999" gets one blank more, so that it can not end the block
// early. Each such file opens with its comment as it was.
TEST_F(EngineFileTest, ACommentIsWrittenAsItsTextAndOpensWhateverItsFirstLine) {
  struct Case {
    int component;
    const char* library;
    std::string comment;
    std::vector<std::string> after;  // the lines after the last one before the comment
    std::string read;                // the comment as read back
  };
  const Case cases[] = {
      {0, "Users Total Engine Files", "350\r\nsmall block\r\n",
       {"350", "small block", "", "-9999"}, "350\r\nsmall block\r\n"},
      {2, "Users Head Files", " 12.5", {" 12.5", "-9999"}, " 12.5"},
      {6, "Users Cam Valve Train Files", "-9999\r\nground again",
       {" -9999", "ground again", "-9999"}, "-9999\r\nground again"},
      {5, "Users Exhaust Files", "  -9999\r\n", {"   -9999", "", "-9999"}, "  -9999\r\n"},
      {0, "Users Total Engine Files", "\r\n  \r\nAfter blank lines",
       {"", "  ", "After blank lines", "-9999"}, "\r\n  \r\nAfter blank lines"},
      {1, "Users Short Block Files", "383\r\n", {"383", "", "-9999"}, "383\r\n"},
      {1, "Users Short Block Files", "", {"", "-9999"}, ""},
      {0, "Users Total Engine Files", "   \r\nfirst line of blanks",
       {"   ", "first line of blanks", "-9999"}, "   \r\nfirst line of blanks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    engine = SampleEngine();
    engine.ComponentComments[static_cast<std::size_t>(c.component)] = c.comment;
    const std::vector<std::string> lines =
        CrLfLines(SaveAs(c.component, std::string(c.library) + "/PART"));
    const std::size_t fixed =
        c.component == 0 ? 378
                         : 1 + SectionLineCount(c.component, false) + AddedLineCount(c.component, false);
    ASSERT_GE(lines.size(), fixed + c.after.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(fixed),
                                       lines.begin() + static_cast<std::ptrdiff_t>(fixed + c.after.size())),
              c.after);
    engine = EngineData();
    prompter.shown.clear();
    Open(c.component, c.library, "PART");
    ASSERT_EQ(shell.OpenFailedFlag, 0) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
    EXPECT_EQ(engine.ComponentComments[static_cast<std::size_t>(c.component)], c.read);
  }
}

}  // namespace
}  // namespace vm::testing
