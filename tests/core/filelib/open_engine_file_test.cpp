// Opening files: refusals leave the engine exactly as it was, a damaged
// file of this program's own opens and is told by line and value; loads of
// the earlier layout and of the other units; preview, comments and the
// hooks.
#include "filelib/open_engine_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "filelib/moved_line_signs.h"
#include "filelib/save_engine_file.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "shipped_files.h"
#include "sim/checks/check_stop_forecast.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// A damaged total engine (component 0) or head file.
struct DamagedFile {
  const char* name;
  int component;
  std::string bytes;
};

class OpenTest : public FileTest {
 protected:
  OpenTest() { engine = SampleEngine(); }
  // Each file opens, its values in the engine (`current` before), and one
  // notice names the line where it shows damage and what that line holds.
  // Nothing is written beside it until the program writes over it.
  template <std::size_t N>
  void ExpectOpenedAndTold(const DamagedFile (&files)[N], const EngineData& current) {
    for (const DamagedFile& file : files) {
      SCOPED_TRACE(file.name);
      const std::string library =
          file.component == 0 ? "Users Total Engine Files" : "Users Head Files";
      folder.Write(library + "/DAMAGED", file.bytes);
      engine = current;
      prompter.shown.clear();
      Open(file.component, library, "DAMAGED");
      EXPECT_EQ(shell.OpenFailedFlag, 0);
      EXPECT_FALSE(SameModel(engine, current));
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].title,
                file.component == 0 ? " Check the Engine File" : " Check the Cylinder Head File");
      EXPECT_NE(prompter.shown[0].text.find("May have a line missing, written twice or split at line "),
                std::string::npos)
          << prompter.shown[0].text;
      EXPECT_NE(prompter.shown[0].text.find(" holds '"), std::string::npos);
      EXPECT_FALSE(fs::exists(folder.path() / library / "DAMAGED.damaged"));
    }
  }
  // Writes the engine's file of `component` under `relative`.
  void WriteFile(const EngineData& from, int component, const std::string& relative,
                 bool metric = false) {
    folder.Write(relative, WriteEngineFile(from, component, metric));
  }
  void Open(int component, const std::string& library, const std::string& name,
            int mode = kOpenLoad) {
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    OpenEngineFile(mode, Context());
  }
};

TEST_F(OpenTest, HeadFileOpenedAsIntakeIsRefusedAndNothingChanges) {
  EngineData head = SampleEngine();
  head.SpecStore[slot::IntakeValveDiameter] = "2.02";
  WriteFile(head, 2, "Users Intake Files/PORTED");
  engine.SpecStore[slot::IntakeValveDiameter] = "1.94";
  engine.ChangedFlags[3] = 1;
  const EngineData before = engine;
  Open(3, "Users Intake Files", "PORTED");
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  EXPECT_TRUE(SameModel(engine, before));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, " Not a Intake System File");
  EXPECT_EQ(prompter.shown[0].text,
            "The file:\r\r     " + folder.Resolve("Users Intake Files\\PORTED").string() +
                "\r\rIs an Velmora Pro file, but not for a Intake System and can not be opened "
                "via this method.");
}

// The name of a library's entry comes from the folder's listing, a saved
// test or the history; whatever it is, a name that leads out of the
// program folder is not read: the user is told which, and the engine stays.
// A link the user made there is followed, to a file or to a folder.
TEST_F(OpenTest, AnEntryLeadingOutOfTheProgramFolderIsNotRead) {
  TempFolder outside;
  PlantLinksOut(folder.path() / "Users Head Files", outside.path());
  EngineData head = SampleEngine();
  head.SpecStore[slot::IntakeValveDiameter] = "2.02";
  outside.Write("x", WriteEngineFile(head, 2, false));
  const EngineData before = engine;
  for (const std::string& name : NamesLeadingOut(outside.path())) {
    SCOPED_TRACE(name);
    prompter.shown.clear();
    Open(2, "Users Head Files", name);
    EXPECT_EQ(shell.OpenFailedFlag, 1);
    EXPECT_TRUE(SameModel(engine, before));
    ASSERT_EQ(prompter.shown.size(), 1u);
  }
  prompter.shown.clear();
  Open(2, "Users Head Files", "..\\OUTFILE");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, " Cylinder Head File Not Opened");
  EXPECT_EQ(prompter.shown[0].text,
            "The file:\r\r     Users Head Files\\..\\OUTFILE\r\rLeads outside the program "
            "folder and can not be opened.");
  for (const std::string& name : NamesThroughLinks()) {
    SCOPED_TRACE(name);
    prompter.shown.clear();
    engine = before;
    engine.SpecStore[slot::IntakeValveDiameter] = "1.94";
    Open(2, "Users Head Files", name);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    EXPECT_EQ(engine.SpecStore[slot::IntakeValveDiameter], "2.02");
  }
}

// A file cut off opens with what it holds, the settings after the cut
// blank, and says once where it ends.
TEST_F(OpenTest, AFileCutInItsSpecsOpensWithWhatItHoldsAndSaysWhereItEnds) {
  std::string whole = WriteEngineFile(SampleEngine(), 0, false);
  std::size_t cut = 0;
  for (int line = 0; line < 200; ++line) cut = whole.find("\r\n", cut) + 2;
  EngineData current = SampleEngine();
  for (auto& s : current.SpecStore) s = "current";
  current.ChangedFlags[0] = 1;
  const struct {
    std::string bytes;
    int endsAfter;
  } cases[] = {{whole.substr(0, cut), 200},
               // Part of line 201 is there.
               {whole.substr(0, cut + 3), 201},
               {whole.substr(0, whole.find("H1 side 1")), 359}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    engine = current;
    folder.Write("Users Total Engine Files/CUT", c.bytes);
    prompter.shown.clear();
    Open(0, "Users Total Engine Files", "CUT");
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("\r\rEnds after line " + std::to_string(c.endsAfter) +
                                          ", before all its settings."),
              std::string::npos)
        << prompter.shown[0].text;
    // Slot s stands on line 11 + s.
    EXPECT_EQ(engine.SpecStore[slot::Bore], SampleEngine().SpecStore[slot::Bore]);
    EXPECT_EQ(engine.SpecStore[300], c.endsAfter < 311 ? "" : SampleEngine().SpecStore[300]);
    EXPECT_EQ(engine.FlowTable[1][1][7], "");
  }
  // A head file cut in its flow table opens too, its missing rows blank.
  std::string head = WriteEngineFile(SampleEngine(), 2, false);
  folder.Write("Users Head Files/CUT", head.substr(0, head.find(".165")));
  engine = current;
  prompter.shown.clear();
  Open(2, "Users Head Files", "CUT");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Ends after line "), std::string::npos);
  EXPECT_EQ(engine.FlowTable[1][1][7], "");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "current");
}

// A lone CR or LF inside a line of the specs or the flow table splits it:
// every later setting would land one slot on and still pass every check.
TEST_F(OpenTest, ALineSplitInTheFixedPartOpensAndIsTold) {
  EngineData current = SampleEngine();
  current.SpecStore[slot::Bore] = "current";
  engine = current;
  const std::string stray =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "stray-cr-line275-2.0L.QRV")
          .value();
  const std::string whole = WriteEngineFile(SampleEngine(), 0, false);
  const std::string head = WriteEngineFile(SampleEngine(), 2, false);
  auto split = [](std::string bytes, const std::string& at, const char* end) {
    return bytes.insert(bytes.find(at) + 2, end);
  };
  const DamagedFile cases[] = {
      {"the shipped 2.0L with a stray CR in line 275", 0, stray},
      {"a lone CR in a spec line", 0, split(whole, "\r\n264.5", "\r")},
      {"a lone LF before the last flow line", 0,
       split(whole, "\r\n" + SampleEngine().FlowTable[1][1][7] + "\r\n", "\n")},
      {"a lone CR in a head file's flow table", 2, split(head, "\r\n.105", "\r")},
  };
  ExpectOpenedAndTold(cases, current);
  // Line ends of one kind throughout are the file's own, whichever kind.
  std::string lineFeeds = whole;
  for (std::size_t at; (at = lineFeeds.find("\r\n")) != std::string::npos;) lineFeeds.erase(at, 1);
  folder.Write("Users Total Engine Files/LF", lineFeeds);
  Open(0, "Users Total Engine Files", "LF");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[slot::Bore], SampleEngine().SpecStore[slot::Bore]);
}

// A line too many or too few, with whole lines: a section's last setting or
// the next section's first lands in the unused slots between them.
TEST_F(OpenTest, ASectionMovedByALineOpensAndIsTold) {
  SeedProgramFolder(ShippedDataDir(), folder.path());
  const std::string shipped =
      ReadFileBytes(folder.Resolve("Example Total Engine Files\\2.0L 16V EFI.QRV")).value();
  // The offset of line `line` (1 the signature).
  auto lineAt = [](const std::string& bytes, int line) {
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) at = bytes.find("\r\n", at) + 2;
    return at;
  };
  auto without = [&](std::string bytes, int line) {
    const std::size_t at = lineAt(bytes, line);
    return bytes.erase(at, bytes.find("\r\n", at) + 2 - at);
  };
  auto with = [&](std::string bytes, int line) {
    return bytes.insert(lineAt(bytes, line), "7\r\n");
  };
  // A total engine file holds slot s on line 11 + s, a head file its item
  // i on line 2 + i.
  auto slotLine = [](int slot) { return 11 + slot; };
  EngineData current = SampleEngine();
  engine = current;
  const DamagedFile cases[] = {
      {"the bore's line left out", 0, without(shipped, slotLine(slot::Bore))},
      {"a line too many among the fuel settings", 0, with(shipped, slotLine(100))},
      {"the spark mode's line left out", 0, without(shipped, slotLine(slot::SparkMode))},
      {"a head file without its compression ratio", 2,
       without(WriteEngineFile(SampleEngine(), 2, false), 2 + slot::CompressionRatio - 20)},
  };
  ExpectOpenedAndTold(cases, current);
  // The items an earlier layout's conversion fills past the settings in use
  // are no sign of a moved line.
  EngineData converted = SampleEngine();
  for (int slot : {269, 270, 291, 319, 320})
    converted.SpecStore[static_cast<std::size_t>(slot)] = "1";
  folder.Write("Users Total Engine Files/CONVERTED", WriteEngineFile(converted, 0, false));
  Open(0, "Users Total Engine Files", "CONVERTED");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[270], "1");
}

// Past the settings a line too many or too few moves only the flow table
// and the comments: a table that ends in empty rows and lost a line is found
// out there too, and the notice names the line where the file goes wrong.
TEST_F(OpenTest, AFlowTableMovedByALineIsToldAtTheLineWhereItShows) {
  EngineData sixRows = SampleEngine();
  for (int column = 0; column < 2; ++column)
    for (int row = 6; row < 8; ++row) sixRows.FlowTable[1][column][row] = "";
  const std::string whole = WriteEngineFile(sixRows, 0, false);
  // Line 363 holds the exhaust table's first lift.
  std::size_t lift = 0;
  for (int line = 1; line < 363; ++line) lift = whole.find("\r\n", lift) + 2;
  const std::string liftLine = whole.substr(lift, whole.find("\r\n", lift) + 2 - lift);
  EngineData current = SampleEngine();
  engine = current;
  const DamagedFile cases[] = {
      {"a six-row exhaust table without its first lift", 0,
       std::string(whole).erase(lift, liftLine.size())},
  };
  ExpectOpenedAndTold(cases, current);
  // Its first lift written twice leaves the first row without a reading and
  // moves the six rows one on, as a standard import of two equal lifts
  // leaves them: the run reads the same rows, so nothing is asked.
  folder.Write("Users Total Engine Files/TWICE", std::string(whole).insert(lift, liftLine));
  prompter.shown.clear();
  Open(0, "Users Total Engine Files", "TWICE");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(engine.FlowTable[1][1][0], "");
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 2; ++column)
      EXPECT_EQ(engine.FlowTable[1][column][row + 1], sixRows.FlowTable[1][column][row]);
  // Whole, the same file opens.
  folder.Write("Users Total Engine Files/SIX", whole);
  Open(0, "Users Total Engine Files", "SIX");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.FlowTable[1][1][5], sixRows.FlowTable[1][1][5]);
}

// What the layout leaves free: blank lines after the tail, empty comments,
// blank lines between the lines of a comment, and a component file that
// ends after its values.
TEST_F(OpenTest, FilesThatKeepToTheLayoutOpen) {
  EngineData empty = SampleEngine();
  for (auto& comment : empty.ComponentComments) comment.clear();
  const std::string whole = WriteEngineFile(SampleEngine(), 0, false);
  const std::size_t comments = whole.find("Comment of 0");
  std::string spaced = whole;
  spaced.insert(spaced.find("second line", comments), "\r\n   \r\n");
  const std::string head = WriteEngineFile(SampleEngine(), 2, false);
  struct Case {
    const char* name;
    int component;
    std::string bytes;
  };
  const Case cases[] = {
      {"blank lines after the tail", 0, whole + "\r\n\r\n"},
      {"every comment empty", 0, WriteEngineFile(empty, 0, false)},
      {"blank lines inside a comment", 0, spaced},
      {"a head file ending after its flow table", 2, head.substr(0, head.find("Comment of 2"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string library = c.component == 0 ? "Users Total Engine Files" : "Users Head Files";
    folder.Write(library + "/KEPT", c.bytes);
    engine = EngineData();
    prompter.shown.clear();
    Open(c.component, library, "KEPT");
    EXPECT_EQ(shell.OpenFailedFlag, 0) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    EXPECT_EQ(engine.FlowTable[1][1][7], SampleEngine().FlowTable[1][1][7]);
  }
}

// The ends a total engine file may have: the seven See-Engine defaults
// after the comments came later to the format, so a file stops after its
// comments or after some of the defaults, "0" for each one missing; and a
// reader takes the ninth comment up to its end line or the end of the
// file, so one whose ninth comment runs to the file's end, its last line
// with or without a line end, holds that line too. Each is whole and opens
// without a word, and the program's save over it keeps all it held.
TEST_F(OpenTest, TheFileEndsTheLayoutAllowsOpenWithoutAWordAndSaveWhole) {
  const EngineData saved = SampleEngine();
  const std::string whole = WriteEngineFile(saved, 0, false);
  const std::vector<std::size_t> starts = LineStarts(whole);
  auto through = [&](int line) { return whole.substr(0, starts[static_cast<std::size_t>(line)]); };
  // The ninth comment, the turbocharger's, is lines 411 .. 413: its two
  // lines and the empty line its last line end gives; "-9999" is line 414.
  ASSERT_EQ(whole.substr(starts[410], 15), "Comment of 11\r\n");
  ASSERT_EQ(whole.substr(starts[413], 7), "-9999\r\n");
  const std::string ninth = saved.ComponentComments[kTurbocharger];
  const std::string ninthWithoutLastEnd = ninth.substr(0, ninth.size() - 2);
  const struct {
    const char* name;
    std::string bytes;
    std::string ninthComment;  // what the turbocharger's comment loads as
    int defaults;              // the See-Engine defaults the file holds
  } cases[] = {
      {"right after the ninth comment's end line", through(414), ninth, 0},
      {"after two of the seven defaults", through(414) + "330.5\r\n331.5\r\n", ninth, 2},
      {"after three, the last without its line end",
       through(414) + "330.5\r\n331.5\r\n332.5", ninth, 3},
      {"the ninth comment without its end line", through(413), ninth, 0},
      {"the ninth comment's last line with its line end, and nothing after it", through(412),
       ninthWithoutLastEnd, 0},
      {"the ninth comment's last line without its line end",
       through(412).substr(0, starts[412] - 2), ninthWithoutLastEnd, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.path() / "Users Total Engine Files/ENDS";
    folder.Write("Users Total Engine Files/ENDS", c.bytes);
    engine = EngineData();
    shell = ShellState();
    prompter.shown.clear();
    Open(0, "Users Total Engine Files", "ENDS");
    ASSERT_EQ(shell.OpenFailedFlag, 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    EXPECT_EQ(engine.ComponentComments[kTurbocharger], c.ninthComment);
    EXPECT_EQ(engine.ComponentComments[kCamValveTrain], saved.ComponentComments[kCamValveTrain]);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(330 + i)],
                i < c.defaults ? saved.SpecStore[static_cast<std::size_t>(330 + i)] : "0")
          << i;

    // Saved over under its own name: the program's whole file, which opens
    // again with the same comments and defaults; no copy of the earlier
    // bytes is kept, as none is of a whole file.
    const EngineData opened = engine;
    shell.SaveMode = kSaveLibraryFile;
    ASSERT_TRUE(SaveEngineFile(Context()));
    EXPECT_EQ(folder.Read("Users Total Engine Files/ENDS"), WriteEngineFile(opened, 0, false));
    engine = EngineData();
    Open(0, "Users Total Engine Files", "ENDS");
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
    EXPECT_EQ(engine.ComponentComments, opened.ComponentComments);
    EXPECT_EQ(engine.SpecStore, opened.SpecStore);
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      EXPECT_FALSE(entry.is_regular_file() && ReadFileBytes(entry.path()) == c.bytes)
          << entry.path();
  }
}

// The program ends every comment block with its end line, and writes a
// line or more of every comment, so a total engine file that stops before
// the ninth comment's first line was cut short: it opens with what it
// holds, is told once by the line it ends after, and is kept as it was when
// the program writes over it. The notice promises no question before a
// calculation, which reads nothing of what is missing.
TEST_F(OpenTest, AFileCutInItsCommentsIsToldOnceAndKeptWhenWrittenOver) {
  const EngineData saved = SampleEngine();
  const std::string whole = WriteEngineFile(saved, 0, false);
  const std::vector<std::size_t> starts = LineStarts(whole);
  // The bytes of lines 1 .. `line`; `more` bytes of the next line too.
  auto through = [&](int line, std::size_t more = 0) {
    return whole.substr(0, starts[static_cast<std::size_t>(line)] + more);
  };
  // Each comment block is four lines from line 379: "Comment of c", its
  // second line, the empty line its last line end gives, "-9999".
  ASSERT_EQ(whole.substr(starts[378], 14), "Comment of 0\r\n");
  ASSERT_EQ(whole.substr(starts[398], 14), "Comment of 6\r\n");
  const struct {
    const char* name;
    std::string bytes;
    int endsAfter;
    std::string engineComment;  // what the engine's comment loads as
    std::string camComment;
  } cases[] = {
      {"inside the first comment", through(379), 379, "Comment of 0", ""},
      {"in the middle of a comment line further on", through(398, 4), 399,
       saved.ComponentComments[0], "Comm"},
      {"right after the flow table", through(378), 378, "", ""},
      // The eighth comment, the centrifugal supercharger's, is lines 407 ..
      // 410.
      {"the eighth comment without its end line", through(409), 409, saved.ComponentComments[0],
       saved.ComponentComments[6]},
      {"right after the eighth comment's end line, before any line of the ninth", through(410),
       410, saved.ComponentComments[0], saved.ComponentComments[6]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("Users Total Engine Files/CUT", c.bytes);
    engine = saved;
    for (int s = 330; s <= 336; ++s) engine.SpecStore[static_cast<std::size_t>(s)] = "was here";
    shell = ShellState();
    prompter.shown.clear();
    Open(0, "Users Total Engine Files", "CUT");
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& told = prompter.shown[0].text;
    EXPECT_EQ(prompter.shown[0].title, " Check the Engine File");
    EXPECT_NE(
        told.find("Ends after line " + std::to_string(c.endsAfter) + ", inside its comments."),
        std::string::npos)
        << told;
    EXPECT_EQ(told.find("asks whether to go on"), std::string::npos) << told;
    EXPECT_NE(told.find("keeps a copy of the file as it is now"), std::string::npos) << told;
    EXPECT_EQ(engine.ComponentComments[0], c.engineComment);
    EXPECT_EQ(engine.ComponentComments[6], c.camComment);
    EXPECT_EQ(engine.FlowTable[1][1][7], saved.FlowTable[1][1][7]);
    for (int s = 330; s <= 336; ++s) EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(s)], "0");

    // Saved over under its own name: the bytes it held are in a file of
    // their own, the saved file is whole.
    shell.SaveMode = kSaveLibraryFile;
    ASSERT_TRUE(SaveEngineFile(Context()));
    const fs::path cut = folder.path() / "Users Total Engine Files/CUT";
    EXPECT_EQ(folder.Read("Users Total Engine Files/CUT"), WriteEngineFile(engine, 0, false));
    int kept = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      if (entry.is_regular_file() && entry.path() != cut &&
          ReadFileBytes(entry.path()) == c.bytes)
        ++kept;
    EXPECT_EQ(kept, 1);
    for (const auto& entry : fs::directory_iterator(folder.path() / "Users Total Engine Files"))
      if (entry.path() != cut) fs::remove_all(entry.path());
  }
}

// The notice's last sentence says what the check before a calculation then
// does with the engine as loaded, the shipped street V8 with the file's
// damage: a lift no valve reaches stops it at the setting, before any
// question, and the notice names the setting as the check does; a value
// where no setting is is asked about; a See-Engine default split in two
// leaves numbers the run never reads, so what follows is the copy kept of
// the file. A file cut in its comments tells the check's stop as a
// sentence of its own: nothing moved there to mend.
TEST_F(OpenTest, TheNoticeSaysWhatTheCheckBeforeACalculationDoes) {
  SeedProgramFolder(ShippedDataDir(), folder.path());
  hooks.ForeseeCheckStop = ForeseeCheckStop;
  const std::string shippedBytes = folder.Read(kCurrentEngineFile);
  TextReader reader(shippedBytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  EngineData shipped;
  LoadImageIntoEngine(ReadEngineFileBody(reader, kTotalEngine, false), shipped);
  ASSERT_FALSE(ForeseeCheckStop(shipped, false, folder.path()));
  ASSERT_TRUE(FindMovedLineSigns(shipped, false).empty());

  EngineData farLift = shipped;
  farLift.FlowTable[0][0][4] = "2147483648";
  EngineData unused = shipped;
  unused.SpecStore[49] = "28";  // a place no setting uses
  std::string splitDefault = shippedBytes;
  splitDefault.insert(splitDefault.rfind("\r\n.025\r\n") + 4, "\r\n");
  EngineData noBore = shipped;
  noBore.SpecStore[slot::Bore] = "";
  const std::string noBoreBytes = WriteEngineFile(noBore, kTotalEngine, false);
  const std::string noBoreCut = noBoreBytes.substr(0, LineStarts(noBoreBytes)[380]);
  const struct {
    const char* name;
    std::string bytes;
    std::string ending;  // the notice's last sentence
  } cases[] = {
      {"a lift no valve reaches", WriteEngineFile(farLift, kTotalEngine, false),
       "; until then the check before a calculation stops it and says \"The setting Valve Lift, "
       "in of row 5 in the Intake Flow Table in the Head Specs Menu is '2147483648'.\""},
      {"a value where no setting is", WriteEngineFile(unused, kTotalEngine, false),
       "; until then the check before a calculation asks whether to go on."},
      {"a See-Engine default split in two", splitDefault,
       "; the program keeps a copy of the file as it is now before it writes over it."},
      {"cut in its first comment, its bore blank", noBoreCut,
       "\r\rThe check before a calculation stops it and says \"The setting Bore, in in the "
       "Short Block Menu is either Blank or '0'.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("Users Total Engine Files/TOLD", c.bytes);
    engine = shipped;
    prompter.shown.clear();
    Open(0, "Users Total Engine Files", "TOLD");
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& told = prompter.shown[0].text;
    ASSERT_GE(told.size(), c.ending.size());
    EXPECT_EQ(told.substr(told.size() - c.ending.size()), c.ending) << told;
  }
}

TEST_F(OpenTest, MissingOrForeignFileShowsTheNotAFileMessage) {
  const EngineData before = engine;
  folder.Write("Users Head Files/OLD", "\r\n1,2,3\r\n");
  for (const char* name : {"NOPE", "OLD"}) {
    prompter.shown.clear();
    Open(2, "Users Head Files", name);
    EXPECT_EQ(shell.OpenFailedFlag, 1);
    EXPECT_EQ(shell.FileGeneration, kFileRefused);
    EXPECT_TRUE(SameModel(engine, before));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "This is not an Velmora 'Pro' Cylinder Head file or it can not be found.  For "
              "either case, it can not be used by the program");
  }
}

TEST_F(OpenTest, CamProfileFilesAreNamedByTheirKind) {
  folder.Write("Users Cam Valve Train Files/PROFILE", "0 .000\r\n1 .001\r\n");
  hooks.DetectCamFileKind = [](const std::filesystem::path&) { return std::string("LW"); };
  Open(6, "Users Cam Valve Train Files", "PROFILE");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("This file is a Lobewise file"), std::string::npos);
  hooks.DetectCamFileKind = [](const std::filesystem::path&) { return std::string("CC"); };
  Open(6, "Users Cam Valve Train Files", "PROFILE");
  EXPECT_EQ(prompter.shown.back().title, " This is a Cam Profile File");
  EXPECT_EQ(shell.OpenFailedFlag, 1);
}

TEST_F(OpenTest, TheProgramAsksTheCamModelWhatAProfileFileIs) {
  // A shipped measured-cam file opened as a cam component is named as such.
  auto bytes = ReadFileBytes(testing::ShippedDataDir() / "CAMFILES" / "SB224-234.DAT");
  ASSERT_TRUE(bytes);
  folder.Write("Users Cam Valve Train Files/SB224-234.DAT", *bytes);
  hooks = FileHooks();
  Open(6, "Users Cam Valve Train Files", "SB224-234.DAT");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, " This is a Cam Profile File");
  EXPECT_EQ(shell.OpenFailedFlag, 1);
}

TEST_F(OpenTest, ImporterResultIsKeptOnlyWhenItAccepts) {
  folder.Write("Users Total Engine Files/OLDENG", "\r\nold items\r\n");
  hooks.ImportOldEngineFile = [](const std::string& lineOne, int, const std::filesystem::path&,
                                 EngineData& scratch, ShellState&) {
    EXPECT_EQ(lineOne, "");
    scratch.SpecStore[slot::Bore] = "imported";
    return 1;
  };
  Open(0, "Users Total Engine Files", "OLDENG");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "imported");
  EXPECT_EQ(engine.ComponentFileNames[0], "OLDENG");

  hooks.ImportOldEngineFile = [](const std::string&, int, const std::filesystem::path&,
                                 EngineData& scratch, ShellState&) {
    scratch.SpecStore[slot::Bore] = "half written";
    return kFileRefused;
  };
  Open(0, "Users Total Engine Files", "OLDENG");
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "imported");
}

TEST_F(OpenTest, LoadsTheEarlierLayout) {
  std::string file = "VMPRO-QRV-En2.10\r\n";
  for (int i = 0; i < 9; ++i) file += "OLDNAME" + std::to_string(i) + "\r\n";
  for (int s = 0; s < 200; ++s) {
    std::string item = "o" + std::to_string(s);
    if (s == OldSectionStart[5]) item = "3";                  // exhaust design 3
    if (s == OldSectionStart[5] + 2) item = "10";             // header length
    if (s == OldSectionStart[12] + 14) item = "1";            // spark choice
    if (s == 114) item = "4";                                 // supercharger type
    file += item + "\r\n";
  }
  for (int j = 0; j < 38; ++j) file += "f" + std::to_string(j) + "\r\n";
  for (int c = 0; c < 9; ++c) file += "comment " + std::to_string(c) + "\r\n-9999\r\n";
  folder.Write("Users Total Engine Files/OLD210", file);
  Open(0, "Users Total Engine Files", "OLD210");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(shell.FileGeneration, kLayout210);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "o0");
  EXPECT_EQ(engine.SpecStore[slot::CrankDesign], "o12");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValvesPorts], "o13");
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerDiameter], "o34");
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], "o35");
  EXPECT_EQ(engine.SpecStore[slot::InjectorRating], "o52");
  EXPECT_EQ(engine.SpecStore[slot::ExhaustDesign], "2");
  EXPECT_EQ(engine.SpecStore[slot::HeaderPrimaryLength], "4.");
  EXPECT_EQ(engine.SpecStore[slot::IntakeCenterline], "o79");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveTrainType], "o99");
  EXPECT_EQ(engine.SpecStore[slot::SuperchargerType], "4");
  EXPECT_EQ(engine.SpecStore[slot::RootsDisplacement], "o115");
  EXPECT_EQ(engine.SpecStore[slot::RootsIntercoolerCfm], "100000");
  EXPECT_EQ(engine.SpecStore[slot::SparkMode], "0");
  EXPECT_EQ(engine.SpecStore[slot::SparkAdvance1], "o185");
  EXPECT_EQ(engine.SpecStore[slot::ChainSpec1], "o191");
  EXPECT_EQ(engine.FlowTableHeader1[0], "f0");
  EXPECT_EQ(engine.FlowTable[1][1][7], "f37");
  EXPECT_EQ(engine.ComponentComments[11], "comment 8");
  EXPECT_EQ(engine.SpecStore[330], "0");
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
  // Cut short in its comments, like a file of the current layout: line 257
  // is "comment 4", after 248 lines of names, settings and flow table.
  const std::string cut = file.substr(0, file.find("-9999", file.find("comment 4")));
  folder.Write("Users Total Engine Files/OLD210", cut);
  prompter.shown.clear();
  Open(0, "Users Total Engine Files", "OLD210");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Ends after line 257, inside its comments."),
            std::string::npos)
      << prompter.shown[0].text;
  EXPECT_EQ(engine.ComponentComments[5], "comment 4");
  EXPECT_EQ(engine.ComponentComments[6], "");
}

TEST_F(OpenTest, LoadsEarlierComponentFiles) {
  std::string intake = "VMPRO-QRV-In2.10\r\n";
  for (int i = 0; i < 18; ++i) intake += (i == 7 ? std::string("4") : "i" + std::to_string(i)) + "\r\n";
  for (int i = 0; i < 16; ++i) intake += "fuel" + std::to_string(i) + "\r\n";
  intake += "intake comment\r\n-9999\r\n";
  folder.Write("Users Intake Files/OLDINT", intake);
  engine.SpecStore[96] = "kept";
  Open(3, "Users Intake Files", "OLDINT");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerDiameter], "i0");
  EXPECT_EQ(engine.SpecStore[slot::SecondaryThrottles], " 2");
  EXPECT_EQ(engine.SpecStore[slot::HasSecondaryThrottles], "1");
  EXPECT_EQ(engine.SpecStore[slot::InjectorRating], "fuel0");
  EXPECT_EQ(engine.SpecStore[95], "fuel15");
  EXPECT_EQ(engine.SpecStore[96], "kept");

  std::string cam = "VMPRO-QRV-Ca2.10\r\n";
  for (int i = 0; i < 20; ++i) cam += "c" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 16; ++i) cam += "d" + std::to_string(i) + "\r\n";
  cam += "-9999\r\n";
  folder.Write("Users Cam Valve Train Files/OLDCAM", cam);
  engine.SpecStore[slot::SuperchargerType] = "1";
  engine.SpecStore[185] = "kept";
  Open(6, "Users Cam Valve Train Files", "OLDCAM");
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[slot::ExhaustCamFile], "c11");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveTrainType], "d0");
  // Fifteen dynamics lines go in; the sixteenth is the supercharger type.
  EXPECT_EQ(engine.SpecStore[184], "d14");
  EXPECT_EQ(engine.SpecStore[185], "kept");
  EXPECT_EQ(engine.SpecStore[slot::SuperchargerType], "1");
}

TEST_F(OpenTest, OtherUnitsAreConvertedWithANotice) {
  EngineData inch = SampleEngine();
  inch.SpecStore[slot::Bore] = "4";
  WriteFile(inch, 1, "Users Short Block Files/INCH");
  prefs.Prefs[kPrefMetricUnits] = 1;
  Open(1, "Users Short Block Files", "INCH");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "101.6");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("This file:\r\r    INCH\r\rWas saved with Inches"),
            std::string::npos);

  WriteFile(engine, 1, "Users Short Block Files/MM", true);
  EXPECT_EQ(folder.Read("Users Short Block Files/MM").substr(0, 30), "VMPRO-QRV-Sh3.30 Millimeters\r\n");
  prefs.Prefs[kPrefMetricUnits] = 0;
  Open(1, "Users Short Block Files", "MM");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.");
  EXPECT_EQ(prompter.shown.size(), 2u);
  // The same units: no notice.
  Open(1, "Users Short Block Files", "INCH");
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(OpenTest, NamesAndFlagsAfterALoad) {
  engine.ChangedFlags.fill(1);
  WriteFile(SampleEngine(), 3, "Users Intake Files/DUAL PLANE");
  Open(3, "Users Intake Files", "DUAL PLANE");
  EXPECT_EQ(engine.ComponentFileNames[3], "DUAL PLANE");
  EXPECT_EQ(engine.ChangedFlags[3], 0);
  EXPECT_EQ(engine.ChangedFlags[4], 0);
  EXPECT_EQ(engine.ChangedFlags[0], 1);

  engine.ChangedFlags.fill(1);
  WriteFile(SampleEngine(), 6, "Users Cam Valve Train Files/CAM");
  Open(6, "Users Cam Valve Train Files", "CAM");
  EXPECT_EQ(engine.ChangedFlags[6] + engine.ChangedFlags[7] + engine.ChangedFlags[8], 0);
  EXPECT_EQ(engine.ChangedFlags[5], 1);

  // The current engine file keeps its stored names and every flag.
  engine.ChangedFlags.fill(1);
  EngineData stored = SampleEngine();
  folder.Write("CURENGPR.QRV", WriteEngineFile(stored, 0, false));
  Front(0, "Users Total Engine Files");
  EXPECT_TRUE(LoadCurrentEngine(Context()));
  EXPECT_EQ(engine.ComponentFileNames[0], "NAME0");
  EXPECT_EQ(engine.ChangedFlags[0], 1);

  // Any other total engine file takes the chosen name and clears flag 0 only.
  folder.Write("Users Total Engine Files/V8", WriteEngineFile(stored, 0, false));
  Open(0, "Users Total Engine Files", "V8");
  EXPECT_EQ(engine.ComponentFileNames[0], "V8");
  EXPECT_EQ(engine.ComponentFileNames[2], "NAME2");
  EXPECT_EQ(engine.ChangedFlags[0], 0);
  EXPECT_EQ(engine.ChangedFlags[2], 1);
}

TEST_F(OpenTest, HeadLoadTakesValveAnglesFromItsComment) {
  EngineData head = SampleEngine();
  head.SpecStore[slot::ValveAnglesMarker] = "";
  head.ComponentComments[2] = "Flowed 2024\r\nIntake valve angle: 23 + 4\r\n";
  WriteFile(head, 2, "Users Head Files/ANGLES");
  Open(2, "Users Head Files", "ANGLES");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveAngle], "23.");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveCantAngle], "4.");
  EXPECT_EQ(engine.SpecStore[slot::ValveAnglesMarker], "Angles set");
}

TEST_F(OpenTest, PreviewFillsTheLineBufferAndLeavesTheEngine) {
  EngineData file = SampleEngine();
  file.ComponentComments[0] = "file comment";
  folder.Write("Users Total Engine Files/PREVIEW", WriteEngineFile(file, 0, false));
  engine.ComponentComments[0] = "engine comment";
  const EngineData before = engine;
  Open(0, "Users Total Engine Files", "PREVIEW", kOpenPreview);
  EXPECT_TRUE(SameModel(engine, before));
  EXPECT_EQ(shell.LineBuffer[0], "NAME0");
  EXPECT_EQ(shell.LineBuffer[6], "NAME9");
  EXPECT_EQ(shell.LineBuffer[7], "0.5");      // slot 0 overwrites the eighth name
  EXPECT_EQ(shell.LineBuffer[174], "2");      // the supercharger type
  EXPECT_EQ(shell.LineBuffer[175], "H1 side 0");
  EXPECT_EQ(shell.LineBuffer[212], "171");
  EXPECT_EQ(shell.LineBuffer[213], "206.5");
  EXPECT_EQ(shell.LineBuffer[337], "330.5");
  EXPECT_EQ(shell.PreviewComments[0], "file comment");

  WriteFile(file, 2, "Users Head Files/PREVIEW");
  Open(2, "Users Head Files", "PREVIEW", kOpenPreview);
  EXPECT_EQ(shell.LineBuffer[0], "20.5");
  EXPECT_EQ(shell.LineBuffer[28], "48.5");
  EXPECT_EQ(shell.LineBuffer[29], "");  // slot 49, which no setting uses
  EXPECT_EQ(shell.LineBuffer[30], "");
  EXPECT_TRUE(SameModel(engine, before));
}

TEST_F(OpenTest, CommentsOnlyLeaveTheEngine) {
  EngineData file = SampleEngine();
  file.ComponentComments[6] = "cam notes";
  folder.Write("SAVEDDTA/TEST1.SPC", WriteEngineFile(file, 0, false));
  shell.LibraryFolder = "SAVEDDTA";
  shell.ChosenPath = "TEST1.SPC";
  shell.CurrentComponent = 5;
  const EngineData before = engine;
  ReadEngineComments(Context());
  EXPECT_EQ(shell.CurrentComponent, 0);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_TRUE(SameModel(engine, before));
  EXPECT_EQ(shell.PreviewComments[6], "cam notes");
}

TEST_F(OpenTest, PickWithoutDialogShowsOnlyTheBrowser) {
  int shown = 0;
  hooks.ShowLibraryBrowser = [&] { ++shown; };
  const EngineData before = engine;
  Open(0, "Users Total Engine Files", "", kOpenPick);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(SameModel(engine, before));
}

TEST_F(OpenTest, DialogPickClosesTheEditorAndLoads) {
  WriteFile(SampleEngine(), 2, "elsewhere/PICKED HEAD");
  prompter.files = {(folder.path() / "elsewhere" / "PICKED HEAD").string()};
  int closed = -1;
  hooks.CloseEditor = [&](int component) { closed = component; };
  shell.FileDialogFlag = 1;
  Front(2, "Users Head Files");
  shell.ChosenPath = "C:\\OLD\\HEAD";
  int mode = kOpenPick;
  OpenEngineFile(mode, Context());
  EXPECT_EQ(mode, kOpenLoad);
  EXPECT_EQ(closed, 2);
  ASSERT_EQ(prompter.fileRequests.size(), 1u);
  EXPECT_EQ(prompter.fileRequests[0].title, "Open a File");
  EXPECT_EQ(prompter.fileRequests[0].folder, folder.Resolve("Users Head Files").string());
  EXPECT_EQ(shell.ChosenPath, "PICKED HEAD");
  EXPECT_EQ(engine.ComponentFileNames[2], "PICKED HEAD");
  EXPECT_EQ(shell.FileDialogFlag, 0);
}

TEST_F(OpenTest, ExampleLibraryFolder) {
  WriteFile(SampleEngine(), 2, "Example Head Files/STOCK");
  shell.ExampleLibraryFlag = 1;
  Open(2, "Users Head Files", "STOCK");
  EXPECT_EQ(shell.LibraryFolder, "Example Head Files");
  EXPECT_EQ(shell.OpenFailedFlag, 0);
}

}  // namespace
}  // namespace vm::testing
