// Opening files of earlier versions through the file opener: the authored
// earlier files import, survive a save and reopen, change only their own
// section, and every damaged one leaves the engine exactly as it was.
#include "filelib/old_file_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/library_preview.h"
#include "filelib/moved_line_signs.h"
#include "filelib/open_engine_file.h"
#include "platform/text_case.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the carriage returns, which the damaged copies below and the importer both
// depend on. A file that can't be opened comes back as an empty string.
std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(VELMORA_FIXTURE_DIR) / "oldfiles" / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the n-th line (1-based) of a file's text.
std::string WithLine(const std::string& text, int n, const std::string& line) {
  std::string out;
  std::istringstream in(text);
  std::string each;
  // Reading a line takes off the line feed but leaves the carriage return, so kept lines need only
  // the line feed back while the new line needs both. A number past the end changes nothing.
  for (int i = 1; std::getline(in, each); ++i) out += (i == n ? line + "\r" : each) + "\n";
  return out;
}

// Cuts a file short after whole lines, carriage returns included. A text with fewer lines comes
// back with all of them.
std::string FirstLines(const std::string& text, int count) {
  std::string out;
  std::istringstream in(text);
  std::string each;
  for (int i = 0; i < count && std::getline(in, each); ++i) out += each + "\n";
  return out;
}

// Open is the path the tests share: it writes the bytes into the library under one fixed name,
// points the shell at that file and runs the real opener, which reaches the importer through the
// hook set in the constructor. Tests then read the engine, shell.OpenFailedFlag and the messages
// in the prompter. The engine and the messages carry over from one Open to the next, so a test
// that opens several files resets them itself.
class OldFileTest : public FileTest {
 protected:
  OldFileTest() {
    engine = SampleEngine();
    hooks.ImportOldEngineFile = ImportOldEngineFile;
  }
  void Open(int component, const std::string& library, const std::string& bytes,
            int mode = kOpenLoad) {
    folder.Write(library + "/OLDFILE", bytes);
    Front(component, library);
    shell.ChosenPath = "OLDFILE";
    // Cleared first, so that a 1 seen afterwards comes from this opening and not from an earlier
    // one in the same test.
    shell.OpenFailedFlag = 0;
    OpenEngineFile(mode, Context());
  }
  std::string LastMessage() const {
    // Taking the last element of an empty list is undefined, and this is also called to explain
    // failures where no message was shown.
    return prompter.shown.empty() ? std::string() : prompter.shown.back().text;
  }
};

TEST_F(OldFileTest, TheEarlierTotalEngineImportsAndSurvivesASaveAndReopen) {
  Open(kTotalEngine, "Users Total Engine Files", Fixture("OLDTOTAL.350"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(shell.FileGeneration, kEarlierVersionFile);
  const auto& s = engine.SpecStore;
  // Settings are compared as text, so their form counts too: AccelRate must be " 4" with its
  // leading blank, and Bore must keep its three decimals.
  EXPECT_EQ(s[slot::Bore], "4.000");
  EXPECT_EQ(s[slot::BearingSize], ".55 Typ Small Journal, SB V8");
  EXPECT_EQ(s[slot::IntakeCenterline], "106.0");
  EXPECT_EQ(s[slot::CamAdvance], "2.0 Advance");
  EXPECT_EQ(s[slot::SuperchargerType], "0");
  EXPECT_EQ(s[slot::NitrousOff], "1");
  EXPECT_EQ(s[slot::AccelRate], " 4");
  EXPECT_EQ(s[slot::SparkMode], "1");
  EXPECT_EQ(s[slot::ChainOff], "1");
  EXPECT_EQ(s[slot::ChainStart2], "3.5");
  EXPECT_EQ(engine.FlowTable[1][1][7], "203");
  // The dot after the eighth character is the form the name rules give a long name, as TENLETTERS
  // becomes TENLETTE.RS in the last test here.
  EXPECT_EQ(engine.ComponentFileNames[kShortBlock], "350SBSTR.EET");
  EXPECT_EQ(engine.ComponentFileNames[kHead], "SB202IRO.N");
  EXPECT_EQ(engine.ComponentFileNames[kIntake], "DUALPLN.750");
  EXPECT_EQ(engine.ComponentFileNames[kCamValveTrain], "HYD224-2.34");
  EXPECT_EQ(engine.ComponentFileNames[kTurbocharger], "NOSCSTRE.ET");
  EXPECT_EQ(engine.ComponentComments[kTotalEngine],
            "Old total engine: street 350 small block\r\nBuilt for a mild street cam\r\n"
            "Dyno tested 1994\r\nLast changed by the shop\r\n");
  EXPECT_EQ(engine.ComponentComments[kCentrifugalSupercharger],
            engine.ComponentComments[kRootsSupercharger]);

  // The second half saves the import in the current format and reads it back. This copy is what
  // the reopened engine must match.
  const EngineData imported = engine;
  folder.Write("Users Total Engine Files/OLDFILE", WriteEngineFile(engine, kTotalEngine, false));
  // Putting the sample back means that a value the reopening fails to set shows up as a
  // difference.
  engine = SampleEngine();
  Front(kTotalEngine, "Users Total Engine Files");
  // shell.ChosenPath still says OLDFILE from the first Open, so this reads the file just saved
  // over the fixture.
  int mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  for (int i = 0; i < kSpecSlotCount; ++i)
    EXPECT_EQ(engine.SpecStore[i], imported.SpecStore[i]) << i;
  // The middle index is 0 for the lifts and 1 for the flows, with eight rows for each side.
  for (int side = 0; side < 2; ++side) {
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(engine.FlowTable[side][0][row], imported.FlowTable[side][0][row]);
      EXPECT_EQ(engine.FlowTable[side][1][row], imported.FlowTable[side][1][row]);
    }
  }
  for (int c : kFileComponents) {
    EXPECT_EQ(engine.ComponentFileNames[c], imported.ComponentFileNames[c]) << c;
    EXPECT_EQ(engine.ComponentComments[c], imported.ComponentComments[c]) << c;
  }
}

struct ComponentCase {
  int component;
  std::string library;
  std::string fixture;
  std::vector<int> sections;  // the sections the file may change
  // One setting whose expected value proves that the file was really read. Without it, an import
  // that changed no setting would still pass the check on the other sections.
  int slot;
  std::string expected;
};

TEST_F(OldFileTest, EachComponentFileChangesOnlyItsSectionAndComment) {
  // An intake file covers two sections and a cam file three, and the others cover one each. The
  // two short block files take different values for cylinder leakage and rings through the same
  // reader.
  const std::vector<ComponentCase> cases = {
      {kShortBlock, "Users Short Block Files", "OLDSHORT.SHO", {1}, slot::PistonRings, "1"},
      {kShortBlock, "Users Short Block Files", "STDSHORT.SHO", {1}, slot::CylinderLeakage, "3"},
      {kHead, "Users Head Files", "OLDHEAD.HEA", {2}, slot::HeadMaterial, " 2"},
      {kIntake, "Users Intake Files", "OLDINTAK.INT", {3, 4}, slot::CarbCfmRating, "750"},
      {kExhaust, "Users Exhaust Files", "OLDEXHST.EXH", {5}, slot::CollectorLength, "20.8"},
      {kCamValveTrain,
       "Users Cam Valve Train Files",
       "OLDCAM.CAM",
       {6, 7, 8},
       slot::ExhaustCenterline,
       "112"},
      {kRootsSupercharger, "Users Roots SC Files", "OLDROOTS.ROO", {9}, slot::RootsMaxBoost, "4.9"},
      {kCentrifugalSupercharger,
       "Users Centrifugal SC Files",
       "OLDCENT.CEN",
       {10},
       slot::MaxSafeImpellerRpm,
       "50000"},
      {kTurbocharger,
       "Users Turbocharger Files",
       "OLDTURBO.TUR",
       {11},
       slot::TurboIntercoolerEff,
       "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // A fresh sample for each case keeps one file's import from counting as the next one's
    // starting point.
    engine = SampleEngine();
    const EngineData before = engine;
    Open(c.component, c.library, Fixture(c.fixture));
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    EXPECT_EQ(engine.SpecStore[c.slot], c.expected);
    for (int s = 0; s < kSpecSlotCount; ++s) {
      bool inSection = false;
      for (int section : c.sections) {
        // A section runs from its own start up to, but not including, the start of the next.
        // Section 11 therefore reads SectionStart[12], so the table needs an entry after the last
        // section checked here.
        inSection = inSection || (s >= SectionStart[section] && s < SectionStart[section + 1]);
      }
      if (!inSection) {
        EXPECT_EQ(engine.SpecStore[s], before.SpecStore[s]) << s;
      }
    }
    for (int k : kFileComponents) {
      // The component's own name and comment are expected to change, so they are left out of this
      // comparison.
      if (k == c.component) continue;
      EXPECT_EQ(engine.ComponentComments[k], before.ComponentComments[k]) << k;
      EXPECT_EQ(engine.ComponentFileNames[k], before.ComponentFileNames[k]) << k;
    }
    // The sample's comment must be gone, which shows that the file's comment was taken over along
    // with its settings.
    EXPECT_NE(engine.ComponentComments[c.component], before.ComponentComments[c.component]);
    const bool headFlow = c.component == kHead;
    // Both sides are true or false, so one line covers both outcomes: a head file must change the
    // first intake flow, and the other files must leave it alone.
    EXPECT_EQ(engine.FlowTable[0][1][0] == before.FlowTable[0][1][0], !headFlow);
  }
}

struct DamagedCase {
  std::string name;
  int component;
  std::string library;
  // A function rather than a text, so the fixture is read and damaged while its own case runs,
  // under the trace that names it.
  std::function<std::string()> bytes;
  std::string message;
};

TEST_F(OldFileTest, ADamagedFileLeavesTheEngineExactlyAsItWas) {
  const std::string notOurs = "not an Velmora 'Pro'";
  const std::vector<DamagedCase> cases = {
      {"one item short", kShortBlock, "Users Short Block Files",
       [] { return FirstLines(Fixture("OLDSHORT.SHO"), 6); }, notOurs},
      {"a lower-case flag", kShortBlock, "Users Short Block Files",
       [] { return WithLine(Fixture("OLDSHORT.SHO"), 8, "0,y"); }, notOurs},
      {"a flow coefficient of 1.2", kHead, "Users Head Files",
       [] { return WithLine(Fixture("OLDHEAD.HEA"), 61, "1.2"); }, notOurs},
      {"a standard-edition total engine cut short", kTotalEngine, "Users Total Engine Files",
       [] { return FirstLines(WithLine(Fixture("OLDTOTAL.350"), 1, "VM-QRV*3.20"), 12); }, notOurs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    // Set before the opening, because a refused file must not clear the mark for unsaved changes.
    engine.ChangedFlags[c.component] = 1;
    const EngineData before = engine;
    prompter.shown.clear();
    Open(c.component, c.library, c.bytes());
    EXPECT_EQ(shell.OpenFailedFlag, 1);
    EXPECT_TRUE(SameModel(engine, before));
    // Compared separately, so the test doesn't rest on SameModel looking at these flags.
    EXPECT_EQ(engine.ChangedFlags, before.ChangedFlags);
    // One refusal gives exactly one message, and this also guards the look at the last message
    // below.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(LastMessage().find(c.message), std::string::npos) << LastMessage();
  }
}

// What an import of an earlier file makes is no sign of a moved line: the
// check before a run asks nothing about it.
TEST_F(OldFileTest, AnImportedEngineShowsNoSignOfAMovedLine) {
  const struct {
    const char* fixture;
    int component;
    const char* library;
  } cases[] = {
      {"OLDTOTAL.350", kTotalEngine, "Users Total Engine Files"},
      {"OLDSHORT.SHO", kShortBlock, "Users Short Block Files"},
      {"OLDHEAD.HEA", kHead, "Users Head Files"},
      {"OLDINTAK.INT", kIntake, "Users Intake Files"},
      {"OLDEXHST.EXH", kExhaust, "Users Exhaust Files"},
      {"OLDCAM.CAM", kCamValveTrain, "Users Cam Valve Train Files"},
      {"OLDROOTS.ROO", kRootsSupercharger, "Users Roots SC Files"},
      {"OLDCENT.CEN", kCentrifugalSupercharger, "Users Centrifugal SC Files"},
      {"OLDTURBO.TUR", kTurbocharger, "Users Turbocharger Files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Starting from a default engine keeps the sample's own values out of the check, so what it
    // sees comes from the defaults and the import.
    engine = EngineData();
    prompter.shown.clear();
    Open(c.component, c.library, Fixture(c.fixture));
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    // An undamaged earlier file must open silently, with no notice about its lines.
    EXPECT_TRUE(prompter.shown.empty()) << LastMessage();
    EXPECT_TRUE(FindMovedLineSigns(engine, false).empty());
  }
}

// An earlier file whose comments are cut short opens with what it holds,
// and the notice says after which line it ends.
TEST_F(OldFileTest, AFileEndingInItsCommentsOpensAndSaysWhereItEnds) {
  const struct {
    const char* name;
    int component;
    const char* library;
    std::string bytes;
    int endsAfter;
  } cases[] = {
      {"a cam file ending in its comment", kCamValveTrain, "Users Cam Valve Train Files",
       // Commas in the comment make the first pass end early in the comment
       // block; the second pass reads the comment's one line.
       FirstLines(Fixture("OLDCAM.CAM"), 25) + "Cam,by,the,shop,a,b,c,d,e,f,g,h,i,j,k,l,m,n\r\n", 26},
      {"a total engine ending in its comment blocks", kTotalEngine, "Users Total Engine Files",
       FirstLines(Fixture("OLDTOTAL.350"), 110), 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    prompter.shown.clear();
    Open(c.component, c.library, c.bytes);
    // Settings come before the comments, so a file that ends there still counts as opened.
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The comma and blank after the number are part of the search, so 26 can't be found inside a
    // longer number such as 260.
    EXPECT_NE(LastMessage().find("Ends after line " + std::to_string(c.endsAfter) + ", "),
              std::string::npos)
        << LastMessage();
  }
}

// A number word, or a word in the flow table, is read as the format's
// readers read it: the file opens, the item taken as 0 or its cell left
// blank, and the notice names its line and what it held.
TEST_F(OldFileTest, AWordWhereANumberBelongsOpensAndIsToldByLineAndValue) {
  // The line number in a notice is the one WithLine replaced, counted from 1. OLDWORD.350 is used
  // as it stands, so its case looks only for the wording of the rule.
  const ToldFileCase cases[] = {
      {"a cylinder count of nan", kShortBlock, "Users Short Block Files",
       WithLine(Fixture("OLDSHORT.SHO"), 3, "nan"), "Line 3 holds 'nan': no setting holds a word"},
      {"a head line of inf", kHead, "Users Head Files", WithLine(Fixture("OLDHEAD.HEA"), 2, "inf"),
       "Line 2 holds 'inf'"},
      {"a total engine item of -Infinity", kTotalEngine, "Users Total Engine Files",
       WithLine(Fixture("OLDTOTAL.350"), 4, "-Infinity"), "Line 4 holds '-Infinity'"},
      {"a word in the total engine's flow table", kTotalEngine, "Users Total Engine Files",
       Fixture("OLDWORD.350"), "a flow-table cell holds a number, and this one is left blank"},
      {"a word for a head's first lift", kHead, "Users Head Files",
       WithLine(Fixture("OLDHEAD.HEA"), 4, "abc"),
       "Line 4 holds 'abc': a flow-table cell holds a number, and this one is left blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    prompter.shown.clear();
    Open(c.component, c.library, c.bytes);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    // However the word is read, the user gets one notice and not one for each pass over the file.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(LastMessage().find(c.told), std::string::npos) << LastMessage();
    // What it imported is saved into a file that opens again without a word.
    const std::string saved = WriteEngineFile(engine, c.component, false);
    // The notice from the first opening must go, or the check for silence below would find it.
    prompter.shown.clear();
    Open(c.component, c.library, saved);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    // Silence here shows that the word itself was not saved: the engine holds the 0 or the blank
    // cell that replaced it.
    EXPECT_TRUE(prompter.shown.empty()) << LastMessage();
  }
}

// Whatever line of the earlier total engine holds a word, the file is
// refused as damaged, or what it imports is saved into a file that opens
// again.
TEST_F(OldFileTest, AnEarlierTotalEngineWithAWordOnAnyLineIsRefusedOrSavedIntoAFileThatOpens) {
  const std::string text = Fixture("OLDTOTAL.350");
  // Counts line feeds, so the loop visits each line that ends in one.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // The loop accepts either outcome for a line, so the count is kept to show at the end that a
  // fair number of lines were really refused.
  int refused = 0;
  for (int line = 1; line <= lines; ++line) {
    SCOPED_TRACE(line);
    // Words on earlier lines must not add up, so each line starts from the sample.
    engine = SampleEngine();
    prompter.shown.clear();
    Open(kTotalEngine, "Users Total Engine Files", WithLine(text, line, "abc"));
    if (shell.OpenFailedFlag) {
      // A refused file has nothing to save, so the round trip is skipped for this line.
      ++refused;
      continue;
    }
    const std::string saved = WriteEngineFile(engine, kTotalEngine, false);
    prompter.shown.clear();
    Open(kTotalEngine, "Users Total Engine Files", saved);
    // Only the failure flag is checked. A notice while reopening would be allowed here, unlike in
    // the test above.
    EXPECT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  }
  // Line 1 is the layout's mark, and the flow table's cells are among the
  // rest.
  EXPECT_GT(refused, 11);
}

TEST_F(OldFileTest, AHugeIntercoolerPercentageImportsAsTheTopPosition) {
  const std::string text = Fixture("OLDTOTAL.350");
  // Item 108 is the last item of its line ("...,0,0" after the boost items).
  std::string changed = text;
  // A line holding only 0 could stand in many places, so it is looked up together with the line
  // before it.
  const std::string line = "10,1,0,0\r\n0\r\n";
  const auto at = changed.find(line);
  // Stops the test if the fixture no longer has these lines. Replacing at npos would throw instead
  // of giving a clear failure.
  ASSERT_NE(at, std::string::npos);
  changed.replace(at, line.size(), "10,1,0,0\r\n1e9\r\n");
  Open(kTotalEngine, "Users Total Engine Files", changed);
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  // 5 is the highest position, the same one the section reader gives for 200 percent.
  EXPECT_EQ(engine.SpecStore[slot::RootsIntercoolerEff], "5");
}

TEST_F(OldFileTest, ASuperchargerFileOfAnotherKindIsQuestionedOnlyInThePreview) {
  const std::string centrifugalLetter = WithLine(Fixture("OLDROOTS.ROO"), 2, "C,A");
  prompter.answers = {Answer::No};
  Open(kRootsSupercharger, "Users Roots SC Files", centrifugalLetter, kOpenPreview);
  // Answering No in the preview ends it as a failed opening.
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  // At least one rather than exactly one, because only the question itself matters and other
  // messages may follow it.
  ASSERT_GE(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "NOT a Roots supercharger File");
  EXPECT_EQ(prompter.shown[0].text.rfind(
                "This file was originally simulating a Centrifugal supercharger.\r\r", 0),
            0u);

  prompter.shown.clear();
  // The same bytes loaded for real raise no question, so the check belongs to the preview alone.
  Open(kRootsSupercharger, "Users Roots SC Files", centrifugalLetter, kOpenLoad);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_TRUE(prompter.shown.empty());

  // A first letter that matches passes without a question.
  Open(kRootsSupercharger, "Users Roots SC Files", WithLine(Fixture("OLDROOTS.ROO"), 2, "Roots,A"),
       kOpenPreview);
  // Roots is spelled out here where the other text had a single letter, and only its first letter
  // has to match.
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OldFileTest, AnEmptySuperchargerLetterIsAskedAbout) {
  prompter.answers = {Answer::Yes};
  // Called directly with an empty letter, which can't match any type and so leads to the question.
  // Yes gives true, and the question quotes the name passed in.
  EXPECT_TRUE(ConfirmSuperchargerType("", "Centrifugal supercharger"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("simulating a Centrifugal supercharger."),
            std::string::npos);
}

TEST_F(OldFileTest, ThePreviewShowsTheCamAsLobesAndLeavesTheEngine) {
  // A preview fills the shell's buffers only, so this copy must still match the engine afterwards.
  const EngineData before = engine;
  Open(kCamValveTrain, "Users Cam Valve Train Files", Fixture("OLDCAM.CAM"), kOpenPreview);
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  // The buffer holds the cam as centerline and duration with a leading blank, not as the opening
  // and closing events.
  EXPECT_EQ(shell.LineBuffer[0], " 110");
  EXPECT_EQ(shell.LineBuffer[1], " 280");
  EXPECT_EQ(shell.LineBuffer[39], "INT280.CAM");
  EXPECT_TRUE(SameModel(engine, before));
  EXPECT_EQ(shell.PreviewComments[kCamValveTrain].rfind("Cam: hydraulic 280 / 280\r\n", 0), 0u);
}

TEST_F(OldFileTest, TheEarlierTotalEnginePreviewNamesItsGeneration) {
  const EngineData before = engine;
  Open(kTotalEngine, "Users Total Engine Files", Fixture("OLDTOTAL.350"), kOpenPreview);
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_TRUE(SameModel(engine, before));
  // The digest is made from what the preview left in the shell, so the opening has to come first.
  const PreviewDigest d = BuildPreviewDigest(kTotalEngine, shell, prefs, folder.path());
  // Guards the fixed indexes below, which would otherwise read past the end of a short list.
  ASSERT_GE(d.left.size(), 7u);
  EXPECT_EQ(d.left[0], "Preview (v1.2):");
  EXPECT_EQ(d.left[2], "Bore:  4");
  EXPECT_EQ(d.left[5], "CID: 349.8");
  // The whole column is compared, blank row included, so an added or missing row fails as well as
  // a wrong value.
  EXPECT_EQ(d.right, (std::vector<std::string>{"(inches)", "", "Int Valve: 2.02", "Exh Valve: 1.60",
                                               "CFM Rating: 750", "Int Dur: 280", "No S/C"}));
  EXPECT_EQ(d.comments.rfind("Old total engine: street 350 small block\r\n", 0), 0u);
}

TEST_F(OldFileTest, EarlierComponentPreviewsReadTheirOwnItems) {
  Open(kTurbocharger, "Users Turbocharger Files", Fixture("OLDTURBO.TUR"), kOpenPreview);
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  PreviewDigest d = BuildPreviewDigest(kTurbocharger, shell, prefs, folder.path());
  EXPECT_EQ(d.left,
            (std::vector<std::string>{"Preview (v1.2):", "", "# S/Cs: 2", "1st Stg CFM: 400",
                                      "1st Stg PR: 2.0", "1st Stg Eff: 70%"}));
  // The preview shows the percentage from the file, 62.5, while loading the same file stores it as
  // position 3.
  EXPECT_EQ(d.right, (std::vector<std::string>{"", "", "Intrclr Eff: 62.5", "Mx Boost: 9.8"}));

  // Each preview replaces the one before it in the shell, so its digest is built before the next
  // file is opened.
  Open(kHead, "Users Head Files", Fixture("OLDHEAD.HEA"), kOpenPreview);
  d = BuildPreviewDigest(kHead, shell, prefs, folder.path());
  EXPECT_EQ(d.left, (std::vector<std::string>{"Preview (v1.2):", "", "Intake", "# Valves: 2",
                                              "Valve Dia: 2.02", "Full Flow Table", "C.R.: 10.5"}));
  // Only the last row is checked here, the one that reads the head's material.
  EXPECT_EQ(d.right.back(), "Mtrl: Aluminum");

  Open(kExhaust, "Users Exhaust Files", Fixture("OLDEXHST.EXH"), kOpenPreview);
  d = BuildPreviewDigest(kExhaust, shell, prefs, folder.path());
  EXPECT_EQ(d.right.back(), "400 CFM");
}

TEST(OldComponentFileName, NameRules) {
  // A leading > is dropped, and of a path only the last part is kept, so ..\..\ESCAPE becomes
  // ESCAPE. A name of more than eight characters without a dot gets one after the eighth, while a
  // name that has a dot stays as it is whatever its length. A path that ends in .. leaves an empty
  // name.
  for (const auto& [name, expected] :
       std::vector<std::pair<std::string, std::string>>{{">NAME", "NAME"},
                                                        {"TENLETTERS", "TENLETTE.RS"},
                                                        {"LONGNAME.WITHDOT", "LONGNAME.WITHDOT"},
                                                        {"SHORT", "SHORT"},
                                                        {"..\\..\\ESCAPE", "ESCAPE"},
                                                        {"C:\\VMP\\TOTENG\\BIGBLOCK", "BIGBLOCK"},
                                                        {"../..", ""}}) {
    EXPECT_EQ(OldComponentFileName(name), expected) << name;
  }
}

}  // namespace
}  // namespace vm::testing
