// Every engine and component file that ships with the program, with one of
// its lines before the comments left out or written twice: every later
// setting or flow cell would stand one place on, so the reader finds each
// such file damaged, which the opener and the headless calculation refuse,
// unless the file still loads as the whole one does, or the line is written
// twice where nothing but the comment, free text, could show it. Of those,
// the check before a run names what moved, or the run reads the same, or
// the file is one the program itself writes.
// The intact files open without a word and are written back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "file_fixture.h"
#include "shipped_files.h"
#include "engine/spec_slots.h"
#include "filelib/calc_error_log.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "filelib/open_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "sim/checks/input_check.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

class MovedLineTest : public FileTest {
 protected:
  MovedLineTest() { SeedProgramFolder(ShippedDataDir(), folder.path()); }

  static std::string Relative(const ShippedFile& file) {
    return file.library.empty() ? file.name : file.library + "/" + file.name;
  }

  // Opens the file as the program does: the current engine as at start-up,
  // a library file as a load.
  void Open(const ShippedFile& file) {
    engine = EngineData();
    prompter.shown.clear();
    Front(file.component, file.library);
    shell.ChosenPath = file.name;
    shell.OpenFailedFlag = 0;
    int mode = file.library.empty() ? kOpenCurrentEngine : kOpenLoad;
    OpenEngineFile(mode, Context());
  }

  // The file read as the opener reads it.
  static EngineFileImage Image(const std::string& bytes, int component) {
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    return ReadEngineFileBody(reader, component, false);
  }
  // What the opener finds wrong with the file, which it then refuses.
  static EngineFileDamage Damage(const std::string& bytes, int component) {
    return FindEngineFileDamage(bytes, Image(bytes, component));
  }
  // True when `bytes` loads the same settings and flow table as `whole`: a
  // blank line written twice at the end of the settings only gives the
  // comment a blank line, which its reader drops.
  static bool LoadsAsWhole(const std::string& bytes, const std::string& whole, int component) {
    EngineData read;
    EngineData wholeRead;
    LoadImageIntoEngine(Image(bytes, component), read);
    LoadImageIntoEngine(Image(whole, component), wholeRead);
    const std::string* cells = &read.FlowTable[0][0][0];
    return read.SpecStore == wholeRead.SpecStore &&
           std::equal(cells, cells + sizeof read.FlowTable / sizeof *cells, &wholeRead.FlowTable[0][0][0]);
  }
  // True when the run reads the same numbers from both engines: a blank
  // and a 0 in a setting read alike.
  static bool ReadsAlike(const EngineData& a, const EngineData& b) {
    auto alike = [](const std::string& x, const std::string& y) {
      double u = 0;
      double v = 0;
      const bool numbers = (IsBlank(x) || ReadsAsNumber(x, u)) && (IsBlank(y) || ReadsAsNumber(y, v));
      return x == y || (numbers && u == v);
    };
    const std::string* cells = &a.FlowTable[0][0][0];
    const std::string* others = &b.FlowTable[0][0][0];
    return std::equal(a.SpecStore.begin(), a.SpecStore.end(), b.SpecStore.begin(), alike) &&
           std::equal(cells, cells + sizeof a.FlowTable / sizeof *cells, others, alike);
  }
  // The lines of the file's signature, specs, flow table and added sections.
  static int FixedLineCount(const std::string& bytes, int component) {
    const EngineFileImage image = Image(bytes, component);
    return 1 + static_cast<int>(image.names.size() + image.specs.size() + image.flow.size() +
                                image.added.size());
  }
};

// A line written twice among the last lines before a comment moves only
// values the layout does not bound into their neighbours' places, and the
// last of them into the comment, which may start with any text: nothing a
// whole file never shows. These stretches, and only these, load so.
struct UnseenStretch {
  const char* library;
  const char* name;  // empty: every file of the library
  int first;
  int last;
};
constexpr UnseenStretch kUnseenStretches[] = {
    // The exhaust table's last lift and its first seven flows.
    {"", "", 370, 377},
    {"Example Total Engine Files", "", 370, 377},
    // The exhaust table's last lift.
    {"Example Head Files", "", 62, 62},
    // Exhaust files whose last settings are blank.
    {"Example Exhaust Files", "2.0L Turbo Manifold", 2, 14},
    {"Example Exhaust Files", "I6 Diesel Turbo Manifold", 2, 14},
};
constexpr int kUnseenLines = 7 * 8 + 6 * 1 + 2 * 13;
// Of them, the lines that move only flow readings, which have no bounds.
constexpr int kUnseenFlowLines = 7 * 8 + 6 * 1;

bool InUnseenStretch(const ShippedFile& file, int line) {
  return std::any_of(std::begin(kUnseenStretches), std::end(kUnseenStretches),
                     [&](const UnseenStretch& s) {
                       return file.library == s.library && (!*s.name || file.name == s.name) &&
                              line >= s.first && line <= s.last;
                     });
}

TEST_F(MovedLineTest, EveryShippedFileWithALineLeftOutOrWrittenTwiceIsRefused) {
  int cases = 0;
  int unseen = 0;
  std::vector<std::string> passed;
  for (const ShippedFile& file : ShippedFiles()) {
    SCOPED_TRACE(file.library + "/" + file.name);
    const std::string whole = folder.Read(Relative(file));
    const std::vector<std::size_t> starts = LineStarts(whole);
    const int fixed = FixedLineCount(whole, file.component);
    ASSERT_LT(fixed, static_cast<int>(starts.size()) - 1);
    prefs.Prefs[kPrefMetricUnits] = IsMillimetreFile(whole.substr(0, starts[1])) ? 1 : 0;

    // Line 1 is the signature, which the opener reads before any of this.
    for (int line = 2; line <= fixed; ++line) {
      const std::size_t from = starts[static_cast<std::size_t>(line) - 1];
      const std::size_t to = starts[static_cast<std::size_t>(line)];
      const std::pair<const char*, std::string> damaged[] = {
          {"left out", whole.substr(0, from) + whole.substr(to)},
          {"written twice", whole.substr(0, to) + whole.substr(from)},
      };
      for (const auto& [how, bytes] : damaged) {
        ++cases;
        if (Damage(bytes, file.component).line != 0 || LoadsAsWhole(bytes, whole, file.component))
          continue;
        if (std::string(how) == "written twice" && InUnseenStretch(file, line)) {
          ++unseen;
          continue;
        }
        passed.push_back(file.library + "/" + file.name + " line " + std::to_string(line) + " " + how);
      }
    }

    // The intact file opens without a word and is written back as it was.
    Open(file);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    EXPECT_TRUE(prompter.shown.empty());
    const EngineFileImage image = Image(whole, file.component);
    EngineData read;
    LoadImageIntoEngine(image, read);
    // A cam file's last line is the supercharger type of the engine it was
    // saved with, which a load never takes.
    if (file.component == kCamValveTrain) read.SpecStore[slot::SuperchargerType] = image.added.back();
    EXPECT_EQ(WriteEngineFile(read, file.component, IsMillimetreFile(whole.substr(0, starts[1]))), whole);
  }
  EXPECT_GT(cases, 5000);
  EXPECT_EQ(unseen, kUnseenLines);
  std::string list;
  for (const std::string& c : passed) list += "\n  " + c;
  EXPECT_TRUE(passed.empty()) << passed.size() << " of " << cases << " passed:" << list;
}

// A line written twice that still opens puts a setting where the check
// before a run names it, or changes nothing the run reads, or gives the very
// file the program writes from what it read: a whole file a user may have,
// which no check could refuse without refusing theirs.
TEST_F(MovedLineTest, AnUnseenLineWrittenTwiceIsToldBeforeTheRunOrIsAFileTheProgramWrites) {
  AcceptedWarnings accepted;
  CalcErrorLog log;
  int told = 0;
  int alike = 0;
  int writable = 0;
  for (const ShippedFile& file : ShippedFiles()) {
    const std::string whole = folder.Read(Relative(file));
    const std::vector<std::size_t> starts = LineStarts(whole);
    const bool metric = IsMillimetreFile(whole.substr(0, starts[1]));
    // A component is loaded into the shipped engine, as the user does.
    auto load = [&](const std::string& bytes) {
      folder.Write(Relative(file), bytes);
      prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
      if (file.component != kTotalEngine) Open({"", "CURENGPR.QRV", kTotalEngine});
      Front(file.component, file.library);
      shell.ChosenPath = file.name;
      shell.OpenFailedFlag = 0;
      int mode = file.library.empty() ? kOpenCurrentEngine : kOpenLoad;
      OpenEngineFile(mode, Context());
      EXPECT_EQ(shell.OpenFailedFlag, 0);
    };
    load(whole);
    const EngineData wholeEngine = engine;
    for (int line = 2; line + 1 < static_cast<int>(starts.size()); ++line) {
      if (!InUnseenStretch(file, line)) continue;
      SCOPED_TRACE(Relative(file) + " line " + std::to_string(line) + " written twice");
      const std::string twice = whole.substr(0, starts[static_cast<std::size_t>(line)]) +
                                whole.substr(starts[static_cast<std::size_t>(line) - 1]);
      load(twice);
      const std::string writtenBack = WriteEngineFile(engine, file.component, metric);
      prompter.shown.clear();
      CheckInputSpecs({engine, shell, accepted, log, metric});
      if (!prompter.shown.empty()) {
        ++told;
        EXPECT_NE(prompter.shown.front().text.find("The setting "), std::string::npos);
      } else if (ReadsAlike(engine, wholeEngine)) {
        ++alike;
      } else {
        ++writable;
        EXPECT_EQ(writtenBack, twice);
      }
    }
    folder.Write(Relative(file), whole);
  }
  EXPECT_EQ(told + alike + writable, kUnseenLines);
  EXPECT_EQ(writable, kUnseenFlowLines);
}

}  // namespace
}  // namespace vm::testing
