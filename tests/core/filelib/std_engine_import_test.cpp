// Opening the standard edition's total engine files through the file
// opener: each authored file imports with its estimates and fixed values,
// survives a save and reopen, previews without touching the engine, and
// every damaged one leaves the engine exactly as it was.
#include "filelib/std_engine_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/library_preview.h"
#include "filelib/old_file_import.h"
#include "filelib/moved_line_signs.h"
#include "filelib/open_engine_file.h"
#include "platform/text_file.h"
#include "settings/preferences.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

constexpr const char* kLibrary = "Users Total Engine Files";

// Binary mode keeps the carriage returns that the importer and the tests' own text edits depend
// on. A file that cannot be opened comes back as an empty string, so a missing fixture shows up
// later as a failed import.
std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(VELMORA_FIXTURE_DIR) / "stdfiles" / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Splits at the newline and puts it back, so a carriage return before it stays in the line. A last
// line that had no newline gains one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string each; std::getline(in, each);) lines.push_back(each + "\n");
  return lines;
}

// A count beyond the end returns the whole text, so a cut test is only a cut while the fixture has
// more lines than the count.
std::string FirstLines(const std::string& text, std::size_t count) {
  std::string out;
  const auto lines = Lines(text);
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i];
  return out;
}

// Gives each test a temporary library with the shipped COMBO data, a filled sample engine and the
// old file importer hooked in. Starting from a filled engine matters: values an import should
// leave alone can be told from values it should blank.
class StdFileTest : public FileTest {
 protected:
  StdFileTest() {
    fs::copy(ShippedDataDir() / "COMBO", folder.path() / "COMBO", fs::copy_options::recursive);
    engine = SampleEngine();
    // The tests go through OpenEngineFile, which gets the importer by way of this hook, so the
    // hook must be set before the first Open.
    hooks.ImportOldEngineFile = ImportOldEngineFile;
  }
  // Writes the bytes as STDFILE, chooses that file and opens it. The failure flag and the recorded
  // prompts are cleared first, so what a test reads afterwards belongs to this open. The engine is
  // not reset: a second Open in one test imports over the result of the first.
  void Open(const std::string& bytes, int mode = kOpenLoad) {
    folder.Write(std::string(kLibrary) + "/STDFILE", bytes);
    Front(kTotalEngine, kLibrary);
    shell.ChosenPath = "STDFILE";
    shell.OpenFailedFlag = 0;
    prompter.shown.clear();
    OpenEngineFile(mode, Context());
  }
  // Also streamed into failure messages when nothing was prompted, hence the check: back() on an
  // empty list is undefined.
  std::string LastMessage() const {
    return prompter.shown.empty() ? std::string() : prompter.shown.back().text;
  }
  // Reads the engine as it stands now, so a test that compares with earlier values has to take its
  // own copy before Open.
  const std::string& S(int s) const { return engine.SpecStore[static_cast<std::size_t>(s)]; }
};

// Compared whole, so the spelling, the spacing and the bare \r line breaks all count. A change to
// the importer's wording has to be made here too.
constexpr const char* kClosingNote =
    "NOTE:  Any 'Pro' specs not used in the Std Velmora are either:\r\r  1) Estimated\r  2) Left "
    "at "
    "the settings of the current engine file\r  3) Blanked out.\r\rCheck all specs to be sure the "
    "have transferred correctly.";

TEST_F(StdFileTest, TheStreetEngineOfTheFirstKindImports) {
  // The copy is taken before the import, because the loops below check that whole sections kept
  // their old values.
  const EngineData before = engine;
  Open(Fixture("STD30.350"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  // "+" and "Millimeters" in line 1 mean nothing to a 3.0 file.
  EXPECT_EQ(shell.FileGeneration, kStdEdition30);
  EXPECT_EQ(shell.MetricFileFlag, 0);
  // Has to stop the test on failure, since the next two lines index the first prompt.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kClosingNote);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::OK);

  EXPECT_EQ(S(slot::Bore), "4.000");
  EXPECT_EQ(S(slot::CylinderCount), "8");
  EXPECT_EQ(S(slot::CoolingFan), "1");
  EXPECT_EQ(S(slot::WaterPumpDrive), "1");
  EXPECT_EQ(S(slot::PistonRings), "1");
  EXPECT_EQ(S(slot::BearingSize), ".55");
  EXPECT_EQ(S(slot::RotatingInertia), "Eng Only, Std Flywhl");
  EXPECT_EQ(S(slot::IntakeFlowCoef), ".45");
  EXPECT_EQ(S(slot::ExhaustPortLength), "3");
  EXPECT_EQ(S(slot::HeadMaterial), "0");
  // The intake flow list moved into the table, its test pressure stayed.
  EXPECT_EQ(S(slot::IntakeUseSingleFlowCoef), "0");
  EXPECT_EQ(S(slot::IntakeFlowTestPressure), "28");
  // The indexes are side (0 intake, 1 exhaust), then column, then row. Column 1 holds the flows,
  // so 226 is the intake flow in the fifth row.
  EXPECT_EQ(engine.FlowTable[0][0][0], ".100");
  EXPECT_EQ(engine.FlowTable[0][1][4], "226");
  EXPECT_EQ(S(slot::IntakeRunnerFlowCoef), "1.5");
  EXPECT_EQ(S(slot::ExhaustRunnerFlowCoef), ".");
  EXPECT_EQ(S(slot::PlenumVolume), "");
  EXPECT_EQ(S(slot::FuelCalcOff), "1");
  EXPECT_EQ(S(slot::CamTimingReference), "0");
  EXPECT_EQ(S(slot::SuperchargerType), "0");
  // A section runs up to the start of the next, so this covers the slots from the Roots section up
  // to the calculation conditions. An engine without a supercharger changes just the type; the
  // other charger specs stay as they were in the engine before.
  for (int s = SectionStart[kRootsSupercharger]; s < SectionStart[kCalcConditions]; ++s) {
    if (s != slot::SuperchargerType) {
      EXPECT_EQ(engine.SpecStore[s], before.SpecStore[s]) << s;
    }
  }
  // The fuel delivery specs are among those the closing note calls left at the settings of the
  // current engine file.
  for (int s = SectionStart[kFuelDelivery]; s < SectionStart[kExhaust]; ++s) {
    EXPECT_EQ(engine.SpecStore[s], before.SpecStore[s]) << s;
  }
  EXPECT_EQ(engine.ComponentComments[kTotalEngine],
            "Street 350, mild hydraulic cam\r\nDual plane and 750 carb\r\n");
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(engine.ComponentComments[c], "") << c;
  // The components no longer match the library files they came from, so names 1 to 11 are reset.
  // Component 12 keeps its name, and the total engine takes the name of the opened file.
  for (int c = 1; c <= 11; ++c) EXPECT_EQ(engine.ComponentFileNames[c], "Untitled") << c;
  EXPECT_EQ(engine.ComponentFileNames[12], before.ComponentFileNames[12]);
  EXPECT_EQ(engine.ComponentFileNames[kTotalEngine], "STDFILE");
}

TEST_F(StdFileTest, TheRootsBlownBigBlockKeepsItsNotesAndComments) {
  Open(Fixture("STD32.454"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(shell.FileGeneration, kStdEdition32);
  EXPECT_EQ(S(slot::CoolingFan), "4");
  EXPECT_EQ(S(slot::WaterPumpDrive), "4");
  EXPECT_EQ(S(slot::CrankDesign), "3");
  EXPECT_EQ(S(slot::PistonRings), "5");
  EXPECT_EQ(S(slot::CylinderLeakage), "3");
  EXPECT_EQ(S(slot::IntakeRunnerFlowCoef), "-.6");
  EXPECT_EQ(S(slot::ExhaustFlowCoef), ".7");
  EXPECT_EQ(S(slot::ExhaustPortDiameter), "1.79");
  EXPECT_EQ(S(slot::HeadMaterial), "2");

  EXPECT_EQ(S(slot::SuperchargerType), "1");
  EXPECT_EQ(S(slot::RootsMaxBoost), "200.");
  EXPECT_EQ(S(slot::RootsDisplacement), "411.");
  EXPECT_EQ(S(slot::RootsBeltRatio), "1.15");
  EXPECT_EQ(S(slot::RootsThermalEff), "4");
  EXPECT_EQ(S(slot::RootsLeakage), "2");
  EXPECT_EQ(S(slot::RootsFriction), "4");
  EXPECT_EQ(S(slot::RootsCount), "0");
  EXPECT_EQ(S(slot::RootsThrottleLocation), "0");
  EXPECT_EQ(S(slot::RootsIntercoolerCfm), "100000");

  // The file's notes and its component comment lines are regrouped by component, the note first
  // and the parts joined by CRLF. Component 3 takes both the intake and the fuel line, and
  // component 5 both the exhaust and the muffler line.
  const auto& c = engine.ComponentComments;
  EXPECT_EQ(c[kTotalEngine], "Roots blown 454 for the strip\r\nBuilt 1998\r\n");
  EXPECT_EQ(c[1], "Forged crank, steel rods\r\nShort block note");
  EXPECT_EQ(c[2], "Aluminum rectangle port, 118cc\r\nHead comment line");
  EXPECT_EQ(c[3], "Blower manifold\r\nIntake line\r\nFuel line");
  EXPECT_EQ(c[5], "Open headers at the track\r\nExhaust line\r\nMuffler line");
  EXPECT_EQ(c[6], "Roller cam, 114 LSA\r\nCam line");
  EXPECT_EQ(c[8], "Blower line");
}

TEST_F(StdFileTest, AnAbsurdRootsSizeStillImportsWholeCodes) {
  // value() ends the test if the damaged file cannot be read, where Fixture would hand on an empty
  // string.
  const std::string damaged =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "roots-size-1e22.454").value();
  Open(damaged);
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(S(slot::SuperchargerType), "1");
  // Leakage and friction come out as in the undamaged Roots file above. Converting a double far
  // outside the range of int is undefined in C++, so the size has to be brought into range before
  // codes are made from it.
  EXPECT_EQ(S(slot::RootsLeakage), "2");
  EXPECT_EQ(S(slot::RootsFriction), "4");
}

TEST_F(StdFileTest, AnAbsurdCylinderCountStillImports) {
  // The count sizes the supercharger's estimates; the input check stops a
  // run on the count itself.
  for (const char* name : {"STDCENT.383", "STDTURB.383"}) {
    SCOPED_TRACE(name);
    std::string text = Fixture(name);
    const std::size_t at = text.find(",8,");
    // Without this stop, replace would be called with npos and throw instead of reporting which
    // fixture lost its count.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 3, ",1e30,");
    Open(text);
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    // The count is stored as given, neither clamped nor replaced, so that the later input check
    // can still see it.
    EXPECT_EQ(engine.Number(slot::CylinderCount), 1e30);
  }
}

TEST_F(StdFileTest, AFileWithoutNotesGetsEmptyRegroupedComments) {
  Open(Fixture("STD32NN.454"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  const auto& c = engine.ComponentComments;
  EXPECT_EQ(c[kTotalEngine], "Plain 454\r\n");  // -10000 ends the block too
  // Intake and fuel lines are joined even when both are empty, which leaves the bare separator;
  // exhaust and muffler do the same. Components 6 and 8 have a single line here, so nothing is
  // joined and they stay empty.
  EXPECT_EQ(c[3], "\r\n");
  EXPECT_EQ(c[5], "\r\n");
  EXPECT_EQ(c[6], "");
  EXPECT_EQ(c[8], "");
}

TEST_F(StdFileTest, TheMillimetreTurboFourSizesItsTurboInCubicInches) {
  // With metric preferences the file's units match the program's, so the values below are still
  // the millimetres of the file. The next test opens the same file under inch preferences.
  prefs.Prefs[kPrefMetricUnits] = 1;
  Open(Fixture("STD32P.20T"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(shell.FileGeneration, kStdEdition32Plus);
  EXPECT_EQ(shell.MetricFileFlag, 1);
  EXPECT_EQ(S(slot::Bore), "86.0");
  // The fixed port length of 3 inches, written in the file's units: 3 x 25.4 = 76.2.
  EXPECT_EQ(S(slot::ExhaustPortLength), "76.2");
  EXPECT_EQ(S(slot::CrankDesign), "2.5");
  EXPECT_EQ(S(slot::CoolingFan), "3");
  EXPECT_EQ(S(slot::SuperchargerType), "3");
  // 86 x 86 mm: 30.49 in³ a cylinder; size code 2 gives 2.8 x 4 x 30.49 / 250 in².
  EXPECT_EQ(S(slot::TurboNozzleDiameter), "1.32");
  EXPECT_EQ(S(slot::TurboIslandCfm), "290");
  // Half the island flow of 290.
  EXPECT_EQ(S(slot::TurboSurgeCfm), "145");
  EXPECT_EQ(S(slot::TurboIslandPressureRatio), "1.70");
  EXPECT_EQ(S(slot::TurboIslandEfficiency), "68");
  EXPECT_EQ(S(slot::TurboTurbineEff), "0");
  EXPECT_EQ(S(slot::WastegateLimit), "200.");
  EXPECT_EQ(S(slot::TurboIntercoolerEff), "1");
  EXPECT_EQ(S(slot::TurboIntercoolerCfm), "100000");
  EXPECT_EQ(engine.ComponentComments[kTotalEngine], "Turbo 2.0 for a rally car\r\n");
  EXPECT_EQ(engine.ComponentComments[2], "alum head, 4 valves");
  // Follows from the head comment checked just above, which contains "alum".
  EXPECT_EQ(S(slot::HeadMaterial), "2");
}

TEST_F(StdFileTest, TheMillimetreFileUnderInchPreferencesIsConvertedOnce) {
  Open(Fixture("STD32P.20T"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  // The closing note comes first, then a second prompt that names the file.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, kClosingNote);
  EXPECT_NE(prompter.shown[1].text.find("STDFILE"), std::string::npos) << prompter.shown[1].text;
  // 86 / 25.4 = 3.386. A second conversion would leave about 0.133, far outside the tolerance.
  EXPECT_NEAR(engine.Number(slot::Bore), 86.0 / 25.4, 0.001);
  EXPECT_NEAR(engine.Number(slot::ExhaustPortLength), 3, 0.001);
}

TEST_F(StdFileTest, CentrifugalAndUserTurboVariants) {
  Open(Fixture("STDCENT.383"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(S(slot::SuperchargerType), "2");
  EXPECT_EQ(S(slot::CentIslandCfm), "650");
  EXPECT_EQ(S(slot::CentIslandPressureRatio), "2.10");
  EXPECT_EQ(S(slot::CentIslandEfficiency), "75");
  EXPECT_EQ(S(slot::CentIslandRpm), "40000");
  EXPECT_EQ(S(slot::CentGearRatio), "3.45");
  EXPECT_EQ(S(slot::CentBeltRatio), ".93");
  EXPECT_EQ(S(slot::MaxSafeImpellerRpm), "50000");
  EXPECT_EQ(S(slot::CentMaxBoost), "200.");
  EXPECT_EQ(S(slot::CentIntercoolerEff), "1");
  // No compressor map, and no intercooler flow limit kept from the engine before.
  EXPECT_EQ(S(slot::CompressorMapPath), "");
  EXPECT_EQ(S(slot::CentIntercoolerCfm), "100000");

  // Opened on top of the centrifugal import without a reset, so the type also has to change from 2
  // to 3 on an engine that already has a supercharger.
  Open(Fixture("STDTURB.383"));
  ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  EXPECT_EQ(S(slot::SuperchargerType), "3");
  EXPECT_EQ(S(slot::TurboIslandCfm), "600");
  EXPECT_EQ(S(slot::TurboIslandEfficiency), "73");
  EXPECT_EQ(S(slot::TurboIslandPressureRatio), "2.40");
  EXPECT_EQ(S(slot::TurboNozzleDiameter), "1.92");
  EXPECT_EQ(S(slot::WastegateLimit), "18.");
}

TEST_F(StdFileTest, EachFileSurvivesASaveAndReopen) {
  for (const char* name :
       {"STD30.350", "STD32.454", "STD32NN.454", "STD32P.20T", "STDCENT.383", "STDTURB.383"}) {
    SCOPED_TRACE(name);
    engine = SampleEngine();
    Open(Fixture(name));
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    // Kept as the reference, because the engine is about to be overwritten.
    const EngineData imported = engine;
    folder.Write(std::string(kLibrary) + "/STDFILE", WriteEngineFile(engine, kTotalEngine, false));
    // Puts the sample values back before reopening. Otherwise a reopen that read nothing would
    // still find the imported values in memory and pass.
    engine = SampleEngine();
    Front(kTotalEngine, kLibrary);
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    EXPECT_EQ(engine.SpecStore, imported.SpecStore);
    for (int side = 0; side < 2; ++side) {
      for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(engine.FlowTable[side][0][row], imported.FlowTable[side][0][row]);
        EXPECT_EQ(engine.FlowTable[side][1][row], imported.FlowTable[side][1][row]);
      }
    }
  }
}

TEST_F(StdFileTest, PreviewShowsTheStandardPanelsAndChangesNothing) {
  const struct {
    const char* name;
    const char* header;
    const char* charger;
  } cases[] = {{"STD30.350", "Preview (VM v3):", "No S/C"},
               {"STD32.454", "Preview (VM v3.2):", "Roots S/C"},
               {"STD32P.20T", "Preview (VM v3.2+):", "Turbocharger"},
               {"STDCENT.383", "Preview (VM v3.2):", "Cent S/C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    const EngineData before = engine;
    // Each file is written under its own name and chosen directly, because Open would import it
    // into the engine.
    folder.Write(std::string(kLibrary) + "/" + c.name, Fixture(c.name));
    Front(kTotalEngine, kLibrary);
    shell.ChosenPath = c.name;
    prompter.shown.clear();
    const auto digest = PreviewLibraryFile(Context());
    // Stops here when there is no digest, since the lines below dereference it.
    ASSERT_TRUE(digest.has_value());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(engine.SpecStore, before.SpecStore);
    EXPECT_EQ(engine.ComponentFileNames, before.ComponentFileNames);
    EXPECT_EQ(engine.ComponentComments, before.ComponentComments);
    ASSERT_GE(digest->left.size(), 7u);
    EXPECT_EQ(digest->left[0], c.header);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this label. The value after it is not checked.
    EXPECT_EQ(digest->left[2].rfind("Bore: ", 0), 0u);
    EXPECT_EQ(digest->right.back(), c.charger);
    EXPECT_EQ(digest->right[2].rfind("Int Valve: ", 0), 0u);
  }
}

TEST_F(StdFileTest, ADamagedFileLeavesTheEngineExactlyAsItWas) {
  const std::string notOurs = "not an Velmora 'Pro'";
  const std::string damaged = "damaged or incomplete";
  // Cuts the fixture at its -10000 mark, which ends the notes with no comment lines after it, and
  // puts -9999 there followed by count numbered lines. This makes the number of component comments
  // the one thing that varies.
  auto withCommentLines = [](int count) {
    std::string text = Fixture("STD32NN.454");
    text = text.substr(0, text.find("-10000"));
    text += "-9999\r\n";
    for (int j = 1; j <= count; ++j) text += "Comment " + std::to_string(j) + "\r\n";
    return text;
  };
  // The message depends on where the damage shows. A 3.0 file cut after 20 lines is not recognised
  // as an engine file at all, while the other three are recognised and then found damaged.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"cut before its last item", FirstLines(Fixture("STD30.350"), 20), notOurs},
      {"a 3.2+ file cut inside its skipped lines", FirstLines(Fixture("STD32P.20T"), 120), damaged},
      {"thirteen component comment lines", withCommentLines(13), damaged},
      {"a quote left open",
       [] {
         std::string text = Fixture("STD30.350");
         // Replaces seven characters, the word and its closing quote, with the word alone, so the
         // quoted text runs on.
         text.replace(text.find("street\""), 7, "street");
         return text;
       }(),
       damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    // Set before the copy is taken, so the failed open meets an engine that already has changes
    // rather than a fresh one.
    engine.ChangedFlags[0] = 1;
    const EngineData before = engine;
    Open(c.bytes);
    EXPECT_EQ(shell.OpenFailedFlag, 1);
    EXPECT_TRUE(SameModel(engine, before));
    // Exactly one prompt: the error, with no closing note after it.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(LastMessage().find(c.message), std::string::npos) << LastMessage();
  }
  // Twelve lines are all the components there are: that file imports.
  Open(withCommentLines(12));
  EXPECT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
  // The regrouping puts the eleventh line, the blower's, in component 8.
  EXPECT_EQ(engine.ComponentComments[8], "Comment 11");
}

// A number word reads as 0, as the format's readers read it: the file
// opens, and the notice names the line and the word.
TEST_F(StdFileTest, ANumberWordOpensAndIsToldByLineAndValue) {
  const struct {
    const char* name;
    std::string bytes;
    std::string told;
  } cases[] = {
      {"a cylinder count of nan",
       [] {
         std::string text = Fixture("STD30.350");
         // 14 is the length of the text being replaced, so bore and stroke are written back
         // unchanged and only the count becomes a word.
         text.replace(text.find("4.000,3.480,8,"), 14, "4.000,3.480,nan,");
         return text;
       }(),
       "holds 'nan': no setting holds a word like this, and it is taken as 0"},
      {"a value of -Infinity",
       [] {
         std::string text = Fixture("STD30.350");
         // Matching the line breaks on both sides makes sure that a line holding nothing but 1.50
         // is replaced, not part of a longer value.
         text.replace(text.find("\r\n1.50\r\n"), 8, "\r\n-Infinity\r\n");
         return text;
       }(),
       "holds '-Infinity'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = SampleEngine();
    prompter.shown.clear();
    Open(c.bytes);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    // The import's closing note, then the notice.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, kClosingNote);
    EXPECT_NE(LastMessage().find(c.told), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("split at line "), std::string::npos);
  }
}

// What an import makes is no sign of a moved line: the check before a run
// asks nothing about it.
TEST_F(StdFileTest, AnImportedEngineShowsNoSignOfAMovedLine) {
  for (const char* name : {"STD30.350", "STD32.454", "STD32NN.454", "STD32P.20T", "STDCENT.383",
                           "STDTURB.383"}) {
    SCOPED_TRACE(name);
    // Starts from an empty engine, so sample values cannot cause or hide a sign.
    engine = EngineData();
    Open(Fixture(name));
    ASSERT_EQ(shell.OpenFailedFlag, 0) << LastMessage();
    // The preference goes in because the check judges sizes in the engine's units. The millimetre
    // file has already been converted to inches by the time it gets here.
    EXPECT_TRUE(FindMovedLineSigns(engine, prefs.MetricUnits()).empty());
  }
}

}  // namespace
}  // namespace vm::testing
