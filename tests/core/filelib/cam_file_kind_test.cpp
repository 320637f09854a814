/*
 * Checks how a cam file's kind is told from its first line, its line count and its name, and what
 * is reported when a file can not be found. A ramp file needs its partner, .OPN with .CLS, so its
 * kind also depends on a second file in the same folder. Detection gives a kind, a status and
 * perhaps a message; a missing file or partner gives status -20. The file library's mode keeps a
 * missing partner silent but still sets the status.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_prompter.h"
#include "filelib/cam_file_kind.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;

// The count includes the first line, and each line ends in CR LF, so text added after the call
// starts a line of its own.
std::string Lines(int count, const std::string& first, const std::string& rest) {
  std::string text = first + "\r\n";
  for (int i = 2; i <= count; ++i) text += rest + "\r\n";
  return text;
}

struct Detect {
  ScriptedPrompter prompter;
  // Declared after prompter because it is built from it: members are built in this order and torn
  // down in reverse.
  ScopedPrompter scope{prompter};
  // Neither 0 nor -20, so a status the detection failed to set would show.
  int16_t status = 99;
  CamFileDetection Run(const fs::path& path, int16_t mode = kCamDetectRun) {
    return DetectCamFileKind(mode, path, status);
  }
};

TEST(CamFileKind, ShippedFilesAndFixturesOfEveryKind) {
  const struct {
    fs::path path;
    const char* kind;
  } cases[] = {
      {ShippedDataDir() / "CAMFILES/SB224INT.CAM", "C"},
      {ShippedDataDir() / "CAMFILES/SB234EXH.TXT", "I"},
      {ShippedDataDir() / "CAMFILES/SB234EXH.LFT", "S"},
      {ShippedDataDir() / "CAMFILES/SB224INT.OPN", "A"},
      {ShippedDataDir() / "CAMFILES/SB224INT.CLS", "A"},
      {ShippedDataDir() / "CAMFILES/SB224-234.DAT", "D"},
      {ShippedDataDir() / "CAMFILES/SB224-234.MM", "DD"},
      {ShippedDataDir() / "CAMFILES/SB224-234.C2D", "P"},
      {fs::path(VELMORA_FIXTURE_DIR) / "camfiles/MEASURED.LW", "LW"},
  };
  for (const auto& c : cases) {
    Detect d;
    EXPECT_EQ(d.Run(c.path).Kind, c.kind) << c.path;
    EXPECT_EQ(d.status, 0) << c.path;
    EXPECT_TRUE(d.prompter.shown.empty()) << c.path;
  }
}

// The first line settles some files whatever their length: 1.006 and a comma give D even at 402
// lines, where a plain header gives C. Elsewhere the count and the spelling of zero matter: at 360
// lines a last line of 0.000 gives I, and a bare 0 gives no kind.
TEST(CamFileKind, LineOneDecidesBeforeTheLineCount) {
  TempFolder dir;
  const struct {
    const char* name;
    std::string text;
    const char* kind;
  } cases[] = {
      {"d402.txt", Lines(402, "1.006,1,2,3", ".1,.1"), "D"},
      {"c402.txt", Lines(402, "header", "1 .1"), "C"},
      {"zero.txt", Lines(360, ".0100", ".1000") + "", "I"},
      {"zero0.txt", Lines(359, ".0100", ".1000") + "0\r\n", ""},
      {"zero000.txt", Lines(359, ".0100", ".1000") + "0.000\r\n", "I"},
      {"s396.txt", Lines(396, "0.0000", ".0200"), "S"},
      {"s396zero.txt", Lines(396, "0", ".0200"), ""},
      {"short.txt", Lines(100, ".0100", ".1000"), ""},
      {"low.txt", Lines(10, "0.05", ".1"), ""},
      {"high.txt", Lines(10, "1.5", ".1"), ""},
      {"quoted.txt", Lines(3, "\"C1\" FIL,x", "1,2"), "DD"},
      {"spaced.txt", Lines(3, "  1.006  ,x", "1,2"), "D"},
      {"binary.c2d", std::string("C2DataAD\r\n") + std::string(2000, 'x'), "P"},
      {"nocomma.txt", Lines(5, "0.30000000001 junk", "1"), "-A"},
  };
  for (const auto& c : cases) {
    Detect d;
    EXPECT_EQ(d.Run(dir.Write(c.name, c.text)).Kind, c.kind) << c.name;
  }
}

TEST(CamFileKind, RampPairAndItsPartner) {
  TempFolder dir;
  fs::path opn = dir.Write("cam1.opn", ".3000\r\n.2990\r\n");
  // The partner is found although its name differs in case.
  dir.Write("CAM1.CLS", ".3010\r\n.2990\r\n");
  Detect d;
  CamFileDetection found = d.Run(opn);
  EXPECT_EQ(found.Kind, "A");
  EXPECT_EQ(found.Extension, "opn");
  EXPECT_EQ(found.BaseName, "cam1");
  EXPECT_EQ(found.Folder, dir.path());

  // The two first values may differ by 0.001: .3000 with .3010 is a pair, .3011 gives +A, and a
  // first line that is no number gives -A.
  dir.Write("CAM1.CLS", ".3011\r\n.2990\r\n");
  EXPECT_EQ(d.Run(opn).Kind, "+A");
  dir.Write("CAM1.CLS", "header\r\n.2990\r\n");
  EXPECT_EQ(d.Run(opn).Kind, "-A");
  // Names with a second dot, no extension or one that is not a ramp's give -A without a message,
  // although no partner is there.
  EXPECT_EQ(d.Run(dir.Write("A.B.OPN", ".3\r\n")).Kind, "-A");
  EXPECT_EQ(d.Run(dir.Write("CAMX", ".3\r\n")).Kind, "-A");
  EXPECT_EQ(d.Run(dir.Write("CAM2.TXT", ".3\r\n")).Kind, "-A");
  EXPECT_EQ(d.status, 0);
  EXPECT_TRUE(d.prompter.shown.empty());
}

TEST(CamFileKind, MissingPartnerStopsTheRunNamingIt) {
  TempFolder dir;
  fs::path opn = dir.Write("CAM1.OPN", ".3\r\n");
  Detect d;
  EXPECT_EQ(d.Run(opn).Kind, "");
  EXPECT_EQ(d.status, -20);
  ASSERT_EQ(d.prompter.shown.size(), 1u);
  EXPECT_EQ(d.prompter.shown[0].title, "Cam File Not Found");
  EXPECT_EQ(d.prompter.shown[0].text,
            "The Andrews Cam File required for the other ramp:\r\r    " +
                (dir.path() / "CAM1.CLS").string() +
                "\r\rIs not found there.  Calculations can not be performed.");
  EXPECT_EQ(d.prompter.shown[0].buttons, Buttons::OK);

  Detect quiet;  // the file library asks without the message
  quiet.Run(opn, kCamDetectFileLibrary);
  EXPECT_EQ(quiet.status, -20);
  EXPECT_TRUE(quiet.prompter.shown.empty());
}

TEST(CamFileKind, MissingFileAndMissingFolder) {
  TempFolder dir;
  Detect d;
  d.Run(dir.path() / "NOPE.CAM", kCamDetectPicker);
  EXPECT_EQ(d.status, -20);
  ASSERT_EQ(d.prompter.shown.size(), 1u);
  EXPECT_EQ(d.prompter.shown[0].text, "The Cam File you specified at:\r\r    " +
                                          (dir.path() / "NOPE.CAM").string() +
                                          "\r\rIs not found there.  Calculations can not be "
                                          "performed.");

  Detect bad;
  fs::path nowhere = dir.path() / "NOFOLDER" / "X.CAM";
  CamFileDetection found = bad.Run(nowhere, kCamDetectFileLibrary);
  EXPECT_EQ(found.Kind, "");
  // A missing folder is told even in the mode that stays silent about a partner, and sets status 0
  // where a missing file gives -20.
  EXPECT_TRUE(found.PathProblem);
  EXPECT_EQ(bad.status, 0);
  ASSERT_EQ(bad.prompter.shown.size(), 1u);
  EXPECT_EQ(bad.prompter.shown[0].text,
            "Problem with Cam File:\r\r    " + nowhere.string() +
                "\r\rCheck your Cam File name or just Uncheck the 'Use a Cam File' option box.");
  EXPECT_EQ(bad.prompter.shown[0].title, "Velmora Pro");
}

}  // namespace
}  // namespace vm
