// Whole engine and component files open without a word, however their
// comments are laid out: a comment is free text, written as the text it
// holds, so it may be empty, written as its one empty line, start with
// blank lines, blanks, a tab or a number, or end in an empty line. The
// check for damage finds a moved line only where a whole file never shows
// one, and names the line nearest to where the lines began to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "shipped_files.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

class WholeFileTest : public FileTest {
 protected:
  WholeFileTest() { SeedProgramFolder(ShippedDataDir(), folder.path()); }

  // Opens a file as the program does: the current engine as at start-up, a
  // library file as a load. True when it opened without a word.
  bool Opens(int component, const std::string& library, const std::string& name) {
    engine = EngineData();
    prompter.shown.clear();
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    int mode = library.empty() ? kOpenCurrentEngine : kOpenLoad;
    OpenEngineFile(mode, Context());
    return shell.OpenFailedFlag == 0 && prompter.shown.empty();
  }

  static EngineFileImage Image(const std::string& bytes, int component) {
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    return ReadEngineFileBody(reader, component, false);
  }

  static int FixedLineCount(const std::string& bytes, int component) {
    const EngineFileImage image = Image(bytes, component);
    return 1 + static_cast<int>(image.names.size() + image.specs.size() + image.flow.size() +
                                image.added.size());
  }

  // What the file loads, comments aside.
  static EngineData Loaded(const std::string& bytes, int component) {
    EngineData read;
    LoadImageIntoEngine(Image(bytes, component), read);
    return read;
  }
};

bool SameSettings(const EngineData& a, const EngineData& b) {
  const std::string* cells = &a.FlowTable[0][0][0];
  return a.SpecStore == b.SpecStore &&
         std::equal(cells, cells + sizeof a.FlowTable / sizeof *cells, &b.FlowTable[0][0][0]);
}

// The files users have that the check once refused, each opened from its
// library, loads the settings of the shipped file it was made from.
TEST_F(WholeFileTest, TheKeptWholeFilesOpenFromALibraryAsTheFilesTheyCameFrom) {
  struct Case {
    const char* fixture;
    int component;
    const char* library;
    const char* shipped;  // the shipped file it came from, below the program folder
  };
  const Case cases[] = {
      {"empty-engine-comment.QRV", 0, "Users Total Engine Files", "CURENGPR.QRV"},
      {"comment-blocks-end-in-empty-line.QRV", 0, "Users Total Engine Files", "CURENGPR.QRV"},
      {"comment-first-line-1969.QRV", 0, "Users Total Engine Files", "CURENGPR.QRV"},
      {"short-block-empty-comment", 1, "Users Short Block Files",
       "Example Short Block Files/350 SB V8 Street"},
      {"head-comment-first-line-64", 2, "Users Head Files",
       "Example Head Files/SB V8 2.02-1.60 Iron Street"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes =
        ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "whole" / c.fixture).value();
    folder.Write(std::string(c.library) + "/KEPT", bytes);
    EXPECT_TRUE(Opens(c.component, c.library, "KEPT"))
        << (prompter.shown.empty() ? "" : prompter.shown[0].text);
    const EngineData shipped = Loaded(folder.Read(c.shipped), c.component);
    const EngineData kept = Loaded(bytes, c.component);
    EXPECT_TRUE(SameSettings(kept, shipped));
    EXPECT_EQ(engine.SpecStore[SectionStart[c.component]], shipped.SpecStore[SectionStart[c.component]]);
  }
}

// Every shipped file with every comment it holds laid out in each of the
// ways below, as the file format writes it and as this program's writer
// writes the same comment: none is refused, each loads the shipped
// settings.
TEST_F(WholeFileTest, EveryShippedFileOpensWhateverItsCommentsStartWith) {
  const std::vector<std::vector<std::string>> layouts = {
      {},                                // empty, as this program writes it
      {""},                              // empty, written as its empty line
      {"", "After a blank line"},        {"   ", "After a line of blanks"},
      {"\t", "After a tab"},             {"\tIndented by a tab"},
      {"350", "small block", ""},        {"1969"},
      {"2.0", ""},                       {"2024 rebuild", ""},
      {"-1"},                            {".5"},
      {"", "", ""},                      {"   "},
      {"Ends in its empty line", ""},
  };
  int opened = 0;
  std::vector<std::string> refused;
  for (const ShippedFile& file : ShippedFiles()) {
    const std::string relative = file.library.empty() ? file.name : file.library + "/" + file.name;
    const std::string whole = folder.Read(relative);
    const std::vector<std::size_t> starts = LineStarts(whole);
    const std::size_t fixedEnd = starts[static_cast<std::size_t>(FixedLineCount(whole, file.component))];
    const bool metric = IsMillimetreFile(whole.substr(0, starts[1]));
    prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
    const EngineData shipped = Loaded(whole, file.component);
    // The total engine file's See-Engine defaults follow its comments.
    std::string tail;
    if (file.component == kTotalEngine) {
      const std::size_t lastEnd = whole.rfind("-9999\r\n");
      tail = whole.substr(lastEnd + 7);
    }
    const int blocks = file.component == kTotalEngine ? 9 : 1;
    for (std::size_t l = 0; l < layouts.size(); ++l) {
      std::string block;
      std::string text;
      for (const std::string& line : layouts[l]) {
        block += line + "\r\n";
        text += line + "\r\n";
      }
      std::string laidOut = whole.substr(0, fixedEnd);
      for (int b = 0; b < blocks; ++b) laidOut += block + "-9999\r\n";
      laidOut += tail;
      EngineData withComments = shipped;
      for (std::string& comment : withComments.ComponentComments) comment = text;
      const std::string written = WriteEngineFile(withComments, file.component, metric);
      const std::pair<const char*, const std::string*> kinds[] = {{" as laid out", &laidOut},
                                                                  {" as written", &written}};
      for (const auto& [how, laid] : kinds) {
        const std::string& bytes = *laid;
        ++opened;
        const std::string name = "LAID OUT";
        folder.Write(file.library.empty() ? std::string(kCurrentEngineFile) : file.library + "/" + name, bytes);
        if (!Opens(file.component, file.library, file.library.empty() ? kCurrentEngineFile : name) ||
            !SameSettings(Loaded(bytes, file.component), shipped))
          refused.push_back(relative + " layout " + std::to_string(l) + how);
      }
    }
  }
  EXPECT_GT(opened, 1000);
  std::string list;
  for (const std::string& r : refused) list += "\n  " + r;
  EXPECT_TRUE(refused.empty()) << refused.size() << " of " << opened << " refused:" << list;
}

// What the flow-table editor and the imports make opens without a word,
// written by the program's own writer: a 4-inch valve's lift at L/D .8 and
// 1.0, two rows with one lift, a row with a reading of 2 or 250 CFM and no
// lift. So does a total engine whose last comment line has neither a line
// end nor an end line: a reader takes the ninth comment up to the end of
// the file, that line included.
TEST_F(WholeFileTest, WhatTheEditorsMakeOpensWithoutAWord) {
  const EngineData shipped = Loaded(folder.Read(kCurrentEngineFile), kTotalEngine);
  struct Case {
    const char* name;
    void (*edit)(EngineData&);
  };
  const Case cases[] = {
      {"a 4-inch valve at L/D .8",
       [](EngineData& e) {
         e.SpecStore[slot::IntakeValveDiameter] = "4";
         e.FlowTable[0][0][7] = "3.200";
       }},
      {"a 4-inch valve at L/D 1.0",
       [](EngineData& e) {
         e.SpecStore[slot::IntakeValveDiameter] = "4";
         e.FlowTable[0][0][7] = "4.000";
       }},
      {"two rows at .550", [](EngineData& e) { e.FlowTable[1][0][5] = ".550"; }},
      {"a row with 2 CFM and no lift",
       [](EngineData& e) {
         e.FlowTable[1][0][7] = "";
         e.FlowTable[1][1][7] = "2";
       }},
      {"a row with 250 CFM and no lift",
       [](EngineData& e) {
         e.FlowTable[0][0][7] = "";
         e.FlowTable[0][1][7] = "250";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineData made = shipped;
    c.edit(made);
    for (const auto& [component, library] :
         {std::pair<int, const char*>{kTotalEngine, "Users Total Engine Files"},
          std::pair<int, const char*>{kHead, "Users Head Files"}}) {
      const std::string bytes = WriteEngineFile(made, component, false);
      EXPECT_EQ(FindEngineFileDamage(bytes, Image(bytes, component), folder.path()).line, 0);
      folder.Write(std::string(library) + "/MADE", bytes);
      EXPECT_TRUE(Opens(component, library, "MADE"))
          << (prompter.shown.empty() ? "" : prompter.shown[0].text);
    }
  }
  EngineData commented = shipped;
  commented.ComponentComments[kTurbocharger] = "Blower: none";
  const std::string whole = WriteEngineFile(commented, kTotalEngine, false);
  const std::string noEnd = whole.substr(0, whole.find("Blower: none") + 12);
  folder.Write("Users Total Engine Files/NOEND", noEnd);
  EXPECT_TRUE(Opens(kTotalEngine, "Users Total Engine Files", "NOEND"))
      << (prompter.shown.empty() ? "" : prompter.shown[0].text);
  EXPECT_EQ(engine.ComponentComments[kTurbocharger], "Blower: none");
}

// A file damaged by one line is named at the line where the lines began to
// move, or the first line below it where that shows: the shipped street V8
// with a line left out or written twice at a few places.
TEST_F(WholeFileTest, TheDamagedFileIsNamedAtTheLineWhereItsLinesBeganToMove) {
  struct Case {
    int line;
    bool twice;  // written twice, else left out
    int named;
  };
  const Case cases[] = {
      {30, false, 30},    // a choice list's position left out in the head specs
      {100, true, 101},   // in the intake specs
      {150, false, 151},  {150, true, 151},   // in the cam specs
      {272, false, 273},  {272, true, 273},   // in the calculation conditions
      // A blank flow-table heading: the intake table's last reading lands
      // in the exhaust table's first heading.
      {341, true, 360},
      // An intake lift written twice: the last lift stands as the first
      // reading, and the intake table's last reading in the exhaust table's
      // first heading.
      {348, true, 360},
      {351, false, 351},  // the intake table's last lift left out
      {363, true, 371},   // the exhaust table's first lift written twice
  };
  const std::string whole = folder.Read(kCurrentEngineFile);
  const std::vector<std::size_t> starts = LineStarts(whole);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + (c.twice ? " written twice" : " left out"));
    const std::size_t from = starts[static_cast<std::size_t>(c.line) - 1];
    const std::size_t to = starts[static_cast<std::size_t>(c.line)];
    const std::string bytes = c.twice ? whole.substr(0, to) + whole.substr(from)
                                      : whole.substr(0, from) + whole.substr(to);
    EXPECT_EQ(FindEngineFileDamage(bytes, Image(bytes, kTotalEngine), folder.path()).line, c.named);
  }
}

// A line left out and another written twice 50 lines on leave every line
// after them in place; the lines between moved, the intake table's first
// lift stands among its headings, and the notice names the choice list
// above them that lost its position.
TEST_F(WholeFileTest, ALineLeftOutAndAnotherWrittenTwiceFurtherOnAreFound) {
  const std::string bytes =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "line-314-dropped-364-doubled.QRV")
          .value();
  folder.Write("Users Total Engine Files/MOVED", bytes);
  EXPECT_FALSE(Opens(kTotalEngine, "Users Total Engine Files", "MOVED"));
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(
                "split at line 321 or above it.  Line 321 holds '102': a list's position belongs "
                "there, and the lines below it moved: line 343 holds '.100', and the heading lines "
                "above a flow table hold no number"),
            std::string::npos)
      << prompter.shown[0].text;
}

// The end of a total engine file: nine comment blocks, each ended by its
// own line, then the seven See-Engine defaults. A block's end left out or
// written twice moves comment lines into the defaults, or the defaults into
// the last comment. The program writes every block's end line, so a file
// that stops before the last comment ends early; one that stops inside the
// last comment, which a reader takes up to the end of the file, after it,
// or after some of the defaults, is whole.
TEST_F(WholeFileTest, AMovedCommentEndIsFoundAtTheFilesEnd) {
  const std::string whole = folder.Read(kCurrentEngineFile);
  const std::size_t head = whole.find("-9999\r\n", whole.find("Cast crank"));
  struct Case {
    const char* name;
    std::string bytes;
    bool told;
  };
  const std::size_t lastEnd = whole.rfind("-9999\r\n");
  // A last comment whose one line has no line end and no end line after it.
  const std::string noLastEnd = whole.substr(0, lastEnd) + "Blower: none";
  const Case cases[] = {
      {"the short block's end left out", std::string(whole).erase(head, 7), true},
      {"the short block's end written twice", std::string(whole).insert(head, "-9999\r\n"), true},
      {"the last block's end left out", std::string(whole).erase(lastEnd, 7), true},
      {"an eighth line after the defaults", whole + "0\r\n", true},
      {"a comment line among the defaults", whole.substr(0, lastEnd + 7) + "A note\r\n" +
                                                whole.substr(lastEnd + 7), true},
      {"six defaults", whole.substr(0, whole.size() - 3), false},
      {"no defaults", whole.substr(0, lastEnd + 7), false},
      {"a last comment line without its end", noLastEnd, false},
      {"a last comment line without its end, then a line end", noLastEnd + "\r\n", false},
      {"blank lines after the defaults", whole + "\r\n\r\n", false},
      {"no comments at all", whole.substr(0, LineStarts(whole)[378]), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindEngineFileDamage(c.bytes, Image(c.bytes, kTotalEngine), folder.path()).line != 0,
              c.told);
  }
}

}  // namespace
}  // namespace vm::testing
