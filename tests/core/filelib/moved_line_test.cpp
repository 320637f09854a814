// Every engine and component file that ships with the program, with one of
// its lines left out, written twice or split in two: every later setting,
// flow cell or comment line stands one place on. Each such file opens, and
// either the opener tells of it, naming a line at or below the damage, or
// the check before a run asks about it, or the run gives the whole file's
// torque and power within 1 %. Two lines damaged and two neighbours swapped
// are counted the same way. The intact files open without a word and are
// written back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_slots.h"
#include "file_fixture.h"
#include "filelib/calc_error_log.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "filelib/open_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "shipped_files.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/result_rows.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers look for memory faults, not for the counts: there the
// swapped and two-line faults go through the total engines only, as they
// run several times slower.
constexpr bool kCountEveryFile = false;
#else
constexpr bool kCountEveryFile = true;
#endif

// The seed of the two-line faults' sample, and its size.
constexpr std::uint32_t kTwoLineSeed = 20261215;
constexpr int kTwoLineFaultsPerFile = 40;

// How a damaged copy of a shipped file fared.
enum class Fate {
  ToldAtOpen,     // the opener's notice
  ToldBeforeRun,  // a question or stop of the check before a run the whole file does not give
  Alike,          // the run reads the same numbers
  WithinOnePercent,
  RunStopped,  // the run ends with errors it reports
  Silent,      // torque or power more than 1 % off, and no word
  Changed,     // not run: what the run reads changed, and no word
};

struct Tally {
  std::map<Fate, int> fates;
  std::vector<std::string> silent;
  std::vector<std::string> namedAbove;  // told at a line above the damage
  int Cases() const {
    int n = 0;
    for (const auto& [fate, count] : fates) n += count;
    return n;
  }
  std::string Summary() const {
    auto count = [&](Fate f) {
      auto at = fates.find(f);
      return at == fates.end() ? 0 : at->second;
    };
    return std::to_string(Cases()) + " cases: " + std::to_string(count(Fate::ToldAtOpen)) +
           " told when opened, " + std::to_string(count(Fate::ToldBeforeRun)) +
           " asked before the run, " + std::to_string(count(Fate::Alike)) + " read alike, " +
           std::to_string(count(Fate::WithinOnePercent)) + " run within 1 %, " +
           std::to_string(count(Fate::RunStopped)) + " stop the run with errors, " +
           std::to_string(count(Fate::Silent)) + " run changed with no word" +
           (count(Fate::Changed) ? ", " + std::to_string(count(Fate::Changed)) +
                                       " change what the run reads with no word (not run)"
                                 : "");
  }
};

class MovedLineTest : public FileTest {
 protected:
  MovedLineTest() { SeedProgramFolder(ShippedDataDir(), folder.path()); }

  static std::string Relative(const ShippedFile& file) {
    return file.library.empty() ? file.name : file.library + "/" + file.name;
  }

  // Opens `bytes` as the file, as the user does: a component into the
  // shipped current engine. The units are the file's own.
  void Load(const ShippedFile& file, const std::string& bytes, bool metric) {
    prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
    if (file.component != kTotalEngine) {
      folder.Write(kCurrentEngineFile, currentEngine_);
      Open({"", kCurrentEngineFile, kTotalEngine});
    }
    folder.Write(Relative(file), bytes);
    prompter.shown.clear();
    Open(file);
  }

  void Open(const ShippedFile& file) {
    Front(file.component, file.library);
    shell.ChosenPath = file.name;
    shell.OpenFailedFlag = 0;
    int mode = file.library.empty() ? kOpenCurrentEngine : kOpenLoad;
    OpenEngineFile(mode, Context());
  }

  // The texts the check before a run shows for the engine, answering each
  // question with its default.
  std::vector<std::string> CheckTexts(bool metric) {
    EngineData copy = engine;
    ShellState checkShell;
    AcceptedWarnings accepted;
    CalcErrorLog log;
    prompter.shown.clear();
    CheckInputSpecs({copy, checkShell, accepted, log, folder.path(), metric});
    std::vector<std::string> texts;
    for (const Message& m : prompter.shown) texts.push_back(m.text);
    prompter.shown.clear();
    return texts;
  }

  // Torque and power at every point of the engine's run; empty when the run
  // ends with errors.
  std::vector<double> Figures(bool metric) {
    HeadlessCalculation calc(folder.path());
    calc.engine = engine;
    calc.prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
    calc.Run();
    prompter.shown.clear();
    std::vector<double> figures;
    if (calc.results->Status.Failed()) return figures;
    for (int point = 1; point <= calc.results->RpmPointCount; ++point)
      for (int row : {row::TorqueRow, row::PowerRow})
        figures.push_back(LeadingNumber(calc.results->ResultsTable[static_cast<std::size_t>(point)]
                                                                  [static_cast<std::size_t>(row)]));
    return figures;
  }

  // True when the run reads the same numbers from both engines: a blank
  // and a 0 in a setting read alike.
  static bool ReadsAlike(const EngineData& a, const EngineData& b) {
    auto alike = [](const std::string& x, const std::string& y) {
      double u = 0;
      double v = 0;
      const bool numbers =
          (IsBlank(x) || ReadsAsNumber(x, u)) && (IsBlank(y) || ReadsAsNumber(y, v));
      return x == y || (numbers && u == v);
    };
    const std::string* cells = &a.FlowTable[0][0][0];
    const std::string* others = &b.FlowTable[0][0][0];
    return std::equal(a.SpecStore.begin(), a.SpecStore.end(), b.SpecStore.begin(), alike) &&
           std::equal(cells, cells + sizeof a.FlowTable / sizeof *cells, others, alike);
  }

  // The whole file as loaded: its engine, the check's texts and its run.
  struct Whole {
    ShippedFile file;
    std::string bytes;
    bool metric = false;
    EngineData engine;
    std::vector<std::string> checkTexts;
    std::vector<double> figures;
  };
  Whole Prepare(const ShippedFile& file) {
    Whole whole;
    whole.file = file;
    whole.bytes = folder.Read(Relative(file));
    whole.metric = IsMillimetreFile(whole.bytes.substr(0, whole.bytes.find('\r')));
    Load(file, whole.bytes, whole.metric);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    EXPECT_TRUE(prompter.shown.empty()) << Relative(file) << ": " << prompter.shown.front().text;
    whole.engine = engine;
    whole.checkTexts = CheckTexts(whole.metric);
    return whole;
  }

  // How `bytes`, the whole file damaged at line `line` and below, fares.
  // The opener tells of a file exactly when the reader finds damage in it
  // (the opener's own tests show that): only the files it finds none in are
  // opened here.
  Fate Judge(Whole& whole, const std::string& bytes, int line, const std::string& what,
             Tally& tally, bool run) {
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    const EngineFileDamage damage = FindEngineFileDamage(
        bytes, ReadEngineFileBody(reader, whole.file.component, false), folder.path());
    if (damage.line != 0) {
      if (damage.line < line)
        tally.namedAbove.push_back(what + " named at line " + std::to_string(damage.line));
      return Fate::ToldAtOpen;
    }
    Load(whole.file, bytes, whole.metric);
    EXPECT_EQ(shell.OpenFailedFlag, 0) << what;
    EXPECT_TRUE(prompter.shown.empty()) << what;
    if (CheckTexts(whole.metric) != whole.checkTexts) return Fate::ToldBeforeRun;
    if (ReadsAlike(engine, whole.engine)) return Fate::Alike;
    if (!run) return Fate::Changed;
    if (whole.figures.empty()) {
      const EngineData damaged = engine;
      engine = whole.engine;
      whole.figures = Figures(whole.metric);
      engine = damaged;
    }
    const std::vector<double> figures = Figures(whole.metric);
    if (figures.empty()) return Fate::RunStopped;
    if (figures.size() != whole.figures.size()) return Fate::Silent;
    for (std::size_t i = 0; i < figures.size(); ++i)
      if (std::abs(figures[i] - whole.figures[i]) > 0.01 * std::abs(whole.figures[i]))
        return Fate::Silent;
    return Fate::WithinOnePercent;
  }

  // `run`: the calculation runs where the values changed without a word,
  // else that is counted as it is.
  void Count(Whole& whole, const std::string& bytes, int line, const std::string& how, Tally& tally,
             bool run = true) {
    const std::string what = Relative(whole.file) + " line " + std::to_string(line) + " " + how;
    const Fate fate = Judge(whole, bytes, line, what, tally, run);
    ++tally.fates[fate];
    if (fate == Fate::Silent) tally.silent.push_back(what);
  }

  void SetUp() override { currentEngine_ = folder.Read(kCurrentEngineFile); }

  std::string currentEngine_;
};

// The line `line` (1 the signature) of `bytes` and its line end.
std::string LineOf(const std::string& bytes, const std::vector<std::size_t>& starts, int line) {
  const std::size_t from = starts[static_cast<std::size_t>(line) - 1];
  return bytes.substr(from, starts[static_cast<std::size_t>(line)] - from);
}

std::string LeftOut(const std::string& bytes, const std::vector<std::size_t>& starts, int line) {
  const std::size_t from = starts[static_cast<std::size_t>(line) - 1];
  return bytes.substr(0, from) + bytes.substr(starts[static_cast<std::size_t>(line)]);
}

std::string WrittenTwice(const std::string& bytes, const std::vector<std::size_t>& starts,
                         int line) {
  const std::size_t from = starts[static_cast<std::size_t>(line) - 1];
  return bytes.substr(0, starts[static_cast<std::size_t>(line)]) + bytes.substr(from);
}

// The line cut in two in its middle, each part ended as the file ends its
// lines; nothing for a line too short to split.
std::optional<std::string> Split(const std::string& bytes, const std::vector<std::size_t>& starts,
                                 int line) {
  const std::string text = LineOf(bytes, starts, line);
  const std::size_t length = text.find_first_of("\r\n");
  if (length == std::string::npos || length < 2) return std::nullopt;
  const std::size_t at = starts[static_cast<std::size_t>(line) - 1] + length / 2;
  return bytes.substr(0, at) + "\r\n" + bytes.substr(at);
}

TEST_F(MovedLineTest, EveryShippedFileOpensWithoutAWordAndIsWrittenBackAsItWas) {
  for (const ShippedFile& file : ShippedFiles()) {
    SCOPED_TRACE(Relative(file));
    const std::string whole = folder.Read(Relative(file));
    const bool metric = IsMillimetreFile(whole.substr(0, whole.find('\r')));
    prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
    engine = EngineData();
    prompter.shown.clear();
    Open(file);
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    EXPECT_TRUE(prompter.shown.empty());
    TextReader reader(whole);
    std::string lineOne;
    reader.ReadLine(lineOne);
    const EngineFileImage image = ReadEngineFileBody(reader, file.component, false);
    EXPECT_EQ(FindEngineFileDamage(whole, image, folder.path()).line, 0);
    EngineData read;
    LoadImageIntoEngine(image, read);
    // A cam file's last line is the supercharger type of the engine it was
    // saved with, which a load never takes.
    if (file.component == kCamValveTrain)
      read.SpecStore[slot::SuperchargerType] = image.added.back();
    EXPECT_EQ(WriteEngineFile(read, file.component, metric), whole);
  }
}

TEST_F(MovedLineTest, NoLineLeftOutWrittenTwiceOrSplitRunsChangedWithoutAWord) {
  Tally tally;
  for (const ShippedFile& file : ShippedFiles()) {
    Whole whole = Prepare(file);
    const std::vector<std::size_t> starts = LineStarts(whole.bytes);
    const int lines = static_cast<int>(starts.size()) - 1;
    // Line 1 is the signature, which decides what the file is.
    for (int line = 2; line <= lines; ++line) {
      Count(whole, LeftOut(whole.bytes, starts, line), line, "left out", tally);
      Count(whole, WrittenTwice(whole.bytes, starts, line), line, "written twice", tally);
      if (auto split = Split(whole.bytes, starts, line)) Count(whole, *split, line, "split", tally);
    }
  }
  std::cout << "One line: " << tally.Summary() << '\n';
  EXPECT_GT(tally.Cases(), 11000);
  std::string list;
  for (const std::string& c : tally.silent) list += "\n  " + c;
  EXPECT_TRUE(tally.silent.empty()) << tally.silent.size() << " ran changed with no word:" << list;
  list.clear();
  for (const std::string& c : tally.namedAbove) list += "\n  " + c;
  EXPECT_TRUE(tally.namedAbove.empty()) << list;
}

// The end of a total engine file, the nine comment blocks and the seven
// See-Engine defaults after them, with each of its lines left out, written
// twice or split, the comments as shipped or all empty: no default changes
// without a word, but where a default is left out. A file with fewer
// defaults is whole: each it holds is read in turn and the rest are 0.
TEST_F(MovedLineTest, NoSeeEngineDefaultChangesWithoutAWord) {
  int cases = 0;
  int fewerDefaults = 0;
  std::vector<std::string> silent;
  for (const ShippedFile& file : ShippedFiles()) {
    if (file.component != kTotalEngine) continue;
    const std::string shipped = folder.Read(Relative(file));
    TextReader reader(shipped);
    std::string lineOne;
    reader.ReadLine(lineOne);
    EngineData empty;
    LoadImageIntoEngine(ReadEngineFileBody(reader, kTotalEngine, false), empty);
    for (auto& comment : empty.ComponentComments) comment.clear();
    for (const std::string& whole :
         {shipped, WriteEngineFile(empty, kTotalEngine, IsMillimetreFile(lineOne))}) {
      auto load = [this](const std::string& bytes, EngineData& engine) {
        TextReader r(bytes);
        std::string first;
        r.ReadLine(first);
        const EngineFileImage image = ReadEngineFileBody(r, kTotalEngine, false);
        LoadImageIntoEngine(image, engine);
        return FindEngineFileDamage(bytes, image, folder.path()).line != 0;
      };
      EngineData wholeEngine;
      EXPECT_FALSE(load(whole, wholeEngine)) << Relative(file);
      const std::vector<std::size_t> starts = LineStarts(whole);
      const int lines = static_cast<int>(starts.size()) - 1;
      const int firstDefault = lines - 6;
      EXPECT_EQ(LineOf(whole, starts, firstDefault - 1), "-9999\r\n") << Relative(file);
      // Line 379 is the first after the exhaust flow table.
      for (int line = 379; line <= lines; ++line) {
        std::vector<std::pair<std::string, std::string>> damaged = {
            {"left out", LeftOut(whole, starts, line)},
            {"written twice", WrittenTwice(whole, starts, line)}};
        if (auto split = Split(whole, starts, line)) damaged.emplace_back("split", *split);
        for (const auto& [how, bytes] : damaged) {
          ++cases;
          EngineData engine;
          const bool told = load(bytes, engine);
          // The defaults after the one left out each come one place up.
          std::vector<std::string> want(wholeEngine.SpecStore.begin() + 330,
                                        wholeEngine.SpecStore.begin() + 337);
          if (how == "left out" && line >= firstDefault) {
            ++fewerDefaults;
            want.erase(want.begin() + (line - firstDefault));
            want.push_back("0");
            if (told) silent.push_back(Relative(file) + " line " + std::to_string(line) +
                                       " left out: a whole file with six defaults told");
          } else if (told) {
            continue;
          }
          for (int s = 330; s < 337; ++s)
            if (engine.SpecStore[static_cast<std::size_t>(s)] !=
                want[static_cast<std::size_t>(s - 330)]) {
              silent.push_back(Relative(file) + " line " + std::to_string(line) + " " + how);
              break;
            }
        }
      }
    }
  }
  std::cout << "The file's end: " << silent.size() << " of " << cases
            << " change a See-Engine default with no word; " << fewerDefaults
            << " with a default left out read as whole files with six\n";
  EXPECT_GT(cases, 400);
  EXPECT_GT(fewerDefaults, 7);
  std::string list;
  for (const std::string& c : silent) list += "\n  " + c;
  EXPECT_TRUE(silent.empty()) << silent.size() << " of " << cases << ":" << list;
}

// Two neighbours swapped, and two faults at two places (seeded sample):
// each still opens, and the fates are counted. Many are files a user could
// have typed (two settings' values swapped), so they are not held to the
// single line's rule; the runs are left out to keep the test fast.
TEST_F(MovedLineTest, SwappedNeighboursAndTwoLineFaultsAreCounted) {
  Tally swapped;
  Tally twoLines;
  std::mt19937 random(kTwoLineSeed);
  for (const ShippedFile& file : ShippedFiles()) {
    if (!kCountEveryFile && file.component != kTotalEngine) continue;
    Whole whole = Prepare(file);
    const std::vector<std::size_t> starts = LineStarts(whole.bytes);
    const int lines = static_cast<int>(starts.size()) - 1;
    for (int line = 2; line < lines; ++line) {
      const std::string first = LineOf(whole.bytes, starts, line);
      const std::string second = LineOf(whole.bytes, starts, line + 1);
      if (first == second) continue;
      const std::size_t from = starts[static_cast<std::size_t>(line) - 1];
      std::string bytes = whole.bytes;
      bytes.replace(from, first.size() + second.size(), second + first);
      Count(whole, bytes, line, "swapped with the next", swapped, false);
    }
    std::uniform_int_distribution<int> pick(2, lines);
    for (int i = 0; i < kTwoLineFaultsPerFile; ++i) {
      int a = pick(random);
      int b = pick(random);
      if (a == b) continue;
      if (a < b) std::swap(a, b);
      // The later fault first, so the earlier line keeps its number.
      std::string bytes =
          random() % 2 ? LeftOut(whole.bytes, starts, a) : WrittenTwice(whole.bytes, starts, a);
      const std::vector<std::size_t> again = LineStarts(bytes);
      bytes = random() % 2 ? LeftOut(bytes, again, b) : WrittenTwice(bytes, again, b);
      Count(whole, bytes, b, "and line " + std::to_string(a) + " moved", twoLines, false);
    }
  }
  std::cout << "Swapped neighbours: " << swapped.Summary() << '\n'
            << "Two lines: " << twoLines.Summary() << '\n';
  RecordProperty("swapped", swapped.Summary());
  RecordProperty("two_lines", twoLines.Summary());
  EXPECT_GT(swapped.Cases(), kCountEveryFile ? 2500 : 1000);
  EXPECT_GT(twoLines.Cases(), kCountEveryFile ? 1000 : 200);
}

}  // namespace
}  // namespace vm::testing
