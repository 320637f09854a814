// Every reader of the program's files fed a few thousand damaged copies of
// a good file (fixed seed, so a failure comes back the same): none crashes
// or hangs, and every copy a reader accepts saves, reloads and saves again
// to the same bytes, so what was read is what is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mutation_check.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "filelib/cam_file_kind.h"
#include "filelib/cam_file_reader.h"
#include "sim/models/valves/cam_lobe_table.h"
#include "sim/models/induction/compressor_map.h"
#include "filelib/compressor_map_file.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// The slower tests below take a share of this: the cam test runs half of it for each of its two
// files (300), the test results a quarter (150).
constexpr int kCopies = 600;

// A file that can not be read gives an empty string instead of throwing, so the trouble shows in
// the caller's own checks.
std::string Shipped(const char* relative) {
  return ReadFileBytes(ShippedDataDir() / relative).value_or("");
}

// Line one is read here and the body by ReadEngineFileBody from the same reader, which by then
// stands at line two. A line one of any class but Current, or an incomplete image, refuses the
// copy. The save takes its unit from the line one just read.
std::optional<std::string> EngineRoundTrip(const std::string& bytes) {
  TextReader reader(bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  if (ClassifyLineOne(lineOne, ComponentKindTitle(0)) != LineOneClass::Current) return std::nullopt;
  EngineFileImage image = ReadEngineFileBody(reader, 0, false);
  if (!image.complete) return std::nullopt;
  EngineData engine;
  LoadImageIntoEngine(image, engine);
  return WriteEngineFile(engine, 0, IsMillimetreFile(lineOne));
}

TEST(ReaderMutation, EngineFiles) {
  const std::string good = Shipped("CURENGPR.QRV");
  // CheckCopies compares a second save with the first, so a value lost at the first read would
  // pass it unseen. This holds the undamaged file to its own bytes, and ends the test if they
  // differ.
  ASSERT_EQ(EngineRoundTrip(good), good);
  // Refused copies are skipped without a comparison, so a reader that refused everything would
  // pass but for this count.
  EXPECT_GT(CheckCopies(good, kCopies, EngineRoundTrip), 0);
}

TEST(ReaderMutation, ConfigurationFiles) {
  TempFolder folder;
  ConfigData config;
  config.GraphComment = "Dyno day\r\nsecond line";
  for (int k = 0; k < 100; ++k) config.History.HistoryTitles[k] = "Run " + std::to_string(k);
  config.GraphScales[3] = 6500;
  EngineData engine;
  engine.ChangedFlags[2] = 1;
  // ReadWriteConfig writes when its first argument is 0 and reads when it is 1; ReadWritePref in
  // the next test has them the other way round.
  ASSERT_TRUE(ReadWriteConfig(0, config, engine, folder.path()));
  const std::string good = folder.Read(kConfigFileName);
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    folder.Write(kConfigFileName, bytes);
    ConfigData read;
    EngineData flags;
    if (!ReadWriteConfig(1, read, flags, folder.path())) return std::nullopt;
    // Carries the flags the read left in SavedChangedFlags over to ChangedFlags, the field set
    // before the first save; without it the save would be given a fresh EngineData's flags.
    flags.ChangedFlags = flags.SavedChangedFlags;
    // Were nothing written, the Read below would hand back the damaged bytes as if they had been
    // saved. An ASSERT can not stand here, since the lambda returns a value.
    EXPECT_TRUE(ReadWriteConfig(0, read, flags, folder.path()));
    return folder.Read(kConfigFileName);
  };
  EXPECT_GT(CheckCopies(good, kCopies, roundTrip), 0);
}

TEST(ReaderMutation, PreferencesFiles) {
  TempFolder folder;
  Preferences prefs;
  prefs.TitleComments = {"Joe's Engines", "Race Dept.", ""};
  prefs.DefaultTestPressure = "28";
  // Neighbouring entries differ (0, 1, 2, 0 and so on), so a value read into the next place would
  // show.
  for (int i = 0; i < 60; ++i) prefs.Prefs[i] = i % 3;
  ASSERT_TRUE(ReadWritePref(1, prefs, folder.path()));
  const std::string good = folder.Read(kPrefFileName);
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    folder.Write(kPrefFileName, bytes);
    Preferences read;
    if (!ReadWritePref(0, read, folder.path())) return std::nullopt;
    EXPECT_TRUE(ReadWritePref(1, read, folder.path()));
    return folder.Read(kPrefFileName);
  };
  EXPECT_GT(CheckCopies(good, kCopies, roundTrip), 0);
}

TEST(ReaderMutation, CompressorMaps) {
  TempFolder folder;
  const fs::path file = folder.path() / "CENTMAP" / "M.CMP";
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    folder.Write("CENTMAP/M.CMP", bytes);
    CompressorMapTable table;
    std::string problem;
    // The table loader only has to come through each copy; its answer is not looked at, and
    // ReadCompressorMapFile alone decides whether the copy is accepted.
    LoadCompressorMapTable(file.string(), table, problem);
    CompressorMapData map;
    if (!ReadCompressorMapFile(file, map, &problem)) return std::nullopt;
    return CompressorMapFileBytes(map);
  };
  EXPECT_GT(CheckCopies(Shipped("CENTMAP/SMALLCEN.CMP"), kCopies, roundTrip), 0);
}

// Cam files are only read: each damaged copy is told, read and, when its
// lifts can be used, turned into a lift table, or refused with a message.
TEST(ReaderMutation, CamFiles) {
  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  for (const char* name : {"CAMFILES/BBBLWINT.CAM", "CAMFILES/SB224-234.DAT"}) {
    SCOPED_TRACE(name);
    const fs::path file = folder.path() / "CAMFILES" / "M.CAM";
    // Counted afresh for each shipped file, so that good copies of one can not hide that none of
    // the other was usable.
    int usable = 0;
    auto read = [&](const std::string& bytes) -> std::optional<std::string> {
      folder.Write("CAMFILES/M.CAM", bytes);
      int16_t status = 0;
      CamFileDetection detection = DetectCamFileKind(kCamDetectRun, file, status);
      CamDegreeLifts lifts{};
      fs::path at;
      // Kind "C" has a lift reader of its own; any other answer of the detection goes to
      // ReadCamFileLifts.
      const CamFileFault fault = detection.Kind == "C"
                                     ? ReadCamLiftFile(file, lifts)
                                     : ReadCamFileLifts(0, file, detection, lifts, at);
      if (fault == CamFileFault::None && FirstBadCamLift(lifts) == 0) {
        LiftTable table{};
        BuildCamLiftTable(lifts, 1.5, 0.006, table, 2, 0, 0);
        ++usable;
      }
      // With nothing returned, CheckCopies makes no second trip and counts no copy as accepted,
      // which is why its result is dropped below and usable is checked instead.
      return std::nullopt;
    };
    CheckCopies(Shipped(name), kCopies / 2, read);
    EXPECT_GT(usable, 0);
  }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the test that needs the fixture
// gets a suite of its own.
class TestFileMutation : public ShownResultsTest {};

TEST_F(TestFileMutation, TestResultsFiles) {
  FillNinePointRun();
  ShowCalcResults(Context());
  fs::create_directories(home.path() / "SAVEDDTA" / "DYNO1");
  ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "seed"));
  const std::string good = home.Read("SAVEDDTA/DYNO1/T1.DAT");
  home.Write("SAVEDDTA/DYNO1/M.DAT", "");
  // Only the DAT file is damaged: M gets T1's plot and specs files as they were saved.
  home.Write("SAVEDDTA/DYNO1/M.PLT", home.Read("SAVEDDTA/DYNO1/T1.PLT"));
  home.Write("SAVEDDTA/DYNO1/M.SPC", home.Read("SAVEDDTA/DYNO1/T1.SPC"));
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    home.Write("SAVEDDTA/DYNO1/M.DAT", bytes);
    if (!LoadTestFile(Context(), {TestPlace::Library, "DYNO1", "M"}, "DAT")) return std::nullopt;
    EXPECT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "M"}, "again"));
    return home.Read("SAVEDDTA/DYNO1/M.DAT");
  };
  EXPECT_GT(CheckCopies(good, kCopies / 4, roundTrip), 0);
}

}  // namespace
}  // namespace vm::testing
