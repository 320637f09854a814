#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sim/run/driver/driver_fakes.h"
#include "platform/text_file.h"
#include "sim/models/held_value_fault.h"
#include "sim/run/driver/run_error_trap.h"
#include "support/locked_folder.h"

namespace vm {
namespace {

class DriverErrors : public ::testing::Test, public testing::DriverFixture {
 protected:
  // A division by zero in one sub-step of the first cycle at `rpm`, and
  // `times` times in all.
  void FailAt(int rpm, int times) {
    models.onSubStep = [this, rpm, times](RunState& run) {
      if (run.PointRpm == rpm && failures < times) {
        ++failures;
        throw ArithmeticFault{kErrDivisionByZero};
      }
    };
  }
  std::string Log() const { return home.Read("Calc Error Log.txt"); }
  int failures = 0;
};

TEST_F(DriverErrors, WithTheLogEachErrorAddsALineAndTheRunGoesOn) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  FailAt(2500, 2);
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(Log(),
            "1  RPM:  2500  Error Line: 3180   Division by zero\r\n"
            "2  RPM:  2500  Error Line: 3180   Division by zero\r\n");
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(results->RpmPointCount, 3);
  EXPECT_TRUE(host.prompter.shown.empty());
  EXPECT_FALSE(log.IsOpen());
}

TEST_F(DriverErrors, ALaterRunStartsAFreshLog) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  FailAt(2500, 1);
  ASSERT_TRUE(Calculate());
  failures = 0;
  FailAt(3000, 1);
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(Log(), "1  RPM:  3000  Error Line: 3180   Division by zero\r\n");
}

TEST_F(DriverErrors, WithoutTheLogNoAbortsTheRun) {
  FailAt(2500, 1);
  host.prompter.answers = {Answer::No};
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->Status, RunStatus{RunFailure::StoppedOnError});
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  const Message& q = host.prompter.shown[0];
  EXPECT_EQ(q.title, "Error Encountered:  Continue Calculations?");
  // Where it failed, then the error's own text.
  EXPECT_EQ(q.text.substr(0, 96),
            "At 2500 RPM a step of the calculation failed.\r\r"
            "Error Line: 3180   Division by zero\r\r\r\rSelect Yes");
  EXPECT_NE(q.text.find("answering No.\r\rErrors are possible"), std::string::npos);
  EXPECT_EQ(q.buttons, Buttons::YesNo);
  EXPECT_EQ(q.icon, Icon::Critical);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(models.points.size(), 1u);  // the run ended inside the second point
  EXPECT_EQ(models.singleRunsFinished, 0);
  EXPECT_TRUE(host.loaded.empty());
  EXPECT_EQ(shell.CalcCount, 1);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "Calc Error Log.txt"));
}

TEST_F(DriverErrors, WithoutTheLogYesGoesOn) {
  FailAt(2500, 1);
  host.prompter.answers = {Answer::Yes};
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(models.points.size(), 3u);
}

// A point at which a step failed and the run went on is the run's own word
// that its figures are not whole: it is marked, whether the user was asked
// and said Yes, the same error came again unasked, or the log took it. The
// points on either side are not, nor is a point the run could not hold.
TEST_F(DriverErrors, APointWhereAStepFailedAndTheRunWentOnIsMarked) {
  const struct {
    const char* how;
    int log;
    int rpm;
    int times;
  } cases[] = {{"asked", 0, 2500, 1}, {"asked once", 0, 3000, 50}, {"logged", 1, 2000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    prefs.Prefs[kPrefWriteErrorLog] = c.log;
    failures = 0;
    FailAt(c.rpm, c.times);
    host.prompter.answers = {Answer::Yes};
    EraseResults(*results);  // as Calc HP does before each run
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(results->RpmPointCount, 3);
    std::bitset<kResultColumnCount> marked;
    marked.set(static_cast<std::size_t>((c.rpm - 2000) / 500 + 1));
    EXPECT_EQ(results->StepFailed, marked);
    EXPECT_TRUE(results->SaidCanNotRun.none());
  }
}

// A value the cycle could not hold, thrown again and again at a point with
// another figure each time: what the point keeps for its notes is the one
// the question showed there, not a later throw's; where the same error
// comes unasked at a later point, the first it could not hold there.
TEST_F(DriverErrors, APointKeepsTheValueItsQuestionShowed) {
  const struct {
    const char* how;
    int log;
    int questions;  // shown
  } cases[] = {{"asked", 0, 1}, {"logged", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    prefs.Prefs[kPrefWriteErrorLog] = c.log;
    int thrown = 0;
    models.onSubStep = [&thrown](RunState& run) {
      if (run.PointRpm < 2500) return;
      ++thrown;
      throw HeldValueFault{{kErrOverflow},
                           "the gas, cooled to " + std::to_string(20 - thrown % 20) + " deg R"};
    };
    host.prompter.answers = {Answer::Yes, Answer::Yes};
    host.prompter.shown.clear();
    EraseResults(*results);
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(results->RpmPointCount, 3);
    ASSERT_GT(thrown, 2);
    EXPECT_EQ(host.prompter.shown.size(), static_cast<std::size_t>(c.questions));
    if (c.questions > 0) {
      EXPECT_NE(host.prompter.shown[0].text.find("can not hold the gas, cooled to 19 deg R."),
                std::string::npos)
          << host.prompter.shown[0].text;
    }
    EXPECT_EQ(results->CouldNotHold[2], "the gas, cooled to 19 deg R");
    EXPECT_TRUE(results->SaidCanNotRun.test(2));
    EXPECT_TRUE(results->SaidCanNotRun.test(3));
    EXPECT_FALSE(results->CouldNotHold[3].empty());
    EXPECT_TRUE(results->CouldNotHold[1].empty());
  }
}

TEST_F(DriverErrors, AnErrorAnsweredYesIsNotAskedAgainAndTheRunEnds) {
  FailAt(2500, 1000);
  host.prompter.answers = {Answer::Yes};
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(failures, 1000);
  EXPECT_EQ(host.prompter.shown.size(), 1u);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(models.points.size(), 3u);
}

// Errors of two kinds, one at 2500 RPM and one at 3000, each answered Yes:
// each is asked as it comes, opening with where it failed, and no question
// names a setting, whether or not one stands at the end of its range (a
// bore of 1.5 in at its least): the run tried none.
TEST_F(DriverErrors, EachErrorOfAnotherKindIsAskedWhateverStandsNearAnEnd) {
  home.Write("HELP/help1.txt", "Bore, in\r\nCylinder bore diameter.\r\n8, 1.5\r\n");
  for (const char* bore : {"1.5", "4"}) {
    SCOPED_TRACE(bore);
    engine.SpecStore[slot::Bore] = bore;
    failures = 0;
    models.onSubStep = [this](RunState& run) {
      if (run.PointRpm == 2500 && failures == 0) {
        ++failures;
        throw ArithmeticFault{kErrDivisionByZero};
      }
      if (run.PointRpm == 3000 && failures == 1) {
        ++failures;
        throw ArithmeticFault{kErrOverflow};
      }
    };
    host.prompter.shown.clear();
    host.prompter.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(failures, 2);
    ASSERT_EQ(host.prompter.shown.size(), 2u);
    for (const Message& m : host.prompter.shown) {
      EXPECT_EQ(m.text.rfind("At", 0), 0u) << m.text;
      EXPECT_EQ(m.text.find("Bore"), std::string::npos) << m.text;
    }
    EXPECT_FALSE(results->Status.Failed());
  }
}

TEST_F(DriverErrors, AnyFailureOfAModelIsTheRunsError) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  models.onSubStep = [this](RunState& run) {
    if (run.PointRpm == 3000 && failures++ == 0) throw std::out_of_range("table");
  };
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(Log(), "1  RPM:  3000  Error Line: 3180   Subscript out of range\r\n");
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
}

TEST_F(DriverErrors, ALogThatCannotBeWrittenAsksInstead) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  std::filesystem::create_directories(home.path() / "Calc Error Log.txt");
  FailAt(2500, 1);
  host.prompter.answers = {Answer::Yes};
  ASSERT_TRUE(Calculate());
  // The question, then after the run why the log took none of the errors.
  ASSERT_EQ(host.prompter.shown.size(), 2u);
  EXPECT_EQ(host.prompter.shown[0].buttons, Buttons::YesNo);
  EXPECT_NE(host.prompter.shown[1].text.find("could not be written to"), std::string::npos);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
}

// A log the program can not write: each error is asked as it comes, and
// after the run one message names the log and says why. A link the user
// made there stays as it was, and nothing is made where it leads; a link
// to a log gone from its folder gets the log made there.
TEST_F(DriverErrors, ALogThatRefusesItsLinesIsToldOnceWithWhy) {
  namespace fs = std::filesystem;
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  const fs::path path = home.path() / "Calc Error Log.txt";
  const fs::path away = home.path() / "disk away" / "Calc Error Log.txt";
  const fs::path gone = home.path() / "kept" / "Calc Error Log.txt";
  struct Case {
    const char* what;
    fs::path leads;  // where the log is a link to; none: a read-only folder
    std::string why;
  };
  const Case cases[] = {
      {"a link to a disk that is away", away,
       "Calc Error Log.txt is a link to " + away.string() + ", where there is no file to write"},
      {"a read-only folder", {}, "the folder is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    if (!c.leads.empty()) fs::create_symlink(c.leads, path);
    std::optional<testing::LockedFolder> locked;
    if (c.leads.empty()) {
      locked.emplace(home.path());
      if (!locked->locked()) continue;  // no folder here refuses its user
    }
    failures = 0;
    FailAt(2500, 2);
    host.prompter.shown.clear();
    host.prompter.answers = {Answer::Yes};
    ASSERT_TRUE(Calculate());
    locked.reset();
    std::vector<std::string> told;
    for (const Message& m : host.prompter.shown)
      if (m.text.find("Calc Error Log.txt") != std::string::npos) told.push_back(m.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be written to " + path.string() + ": " + c.why),
              std::string::npos)
        << told[0];
    EXPECT_EQ(results->RpmPointCount, 3);
    if (!c.leads.empty()) {
      EXPECT_EQ(fs::read_symlink(path), c.leads);
      EXPECT_FALSE(fs::exists(fs::symlink_status(c.leads))) << "made where the link leads";
    }
  }

  // A link to a log gone from a folder that is there: the log is made
  // where the link leads, and the link stays.
  fs::create_directories(gone.parent_path());
  fs::remove(path);
  fs::create_symlink(gone, path);
  failures = 0;
  FailAt(2500, 2);
  host.prompter.shown.clear();
  ASSERT_TRUE(Calculate());
  for (const Message& m : host.prompter.shown)
    EXPECT_EQ(m.text.find("could not be written"), std::string::npos) << m.text;
  EXPECT_EQ(fs::read_symlink(path), gone);
  EXPECT_NE(ReadFileBytes(gone).value_or("").find("2500"), std::string::npos);
}

TEST_F(DriverErrors, APointWithoutAirStillEndsAndIsMarkedUnreliable) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  models.cycleScript = [](int, int rpm, int) {
    return std::make_pair(rpm == 2500 ? 0.0 : 0.002, 1000.0);
  };
  ASSERT_TRUE(Calculate());
  ASSERT_EQ(models.points.size(), 3u);
  EXPECT_EQ(models.points[1].cycles, 15);
  EXPECT_EQ(models.points[1].calcError, 0.5);
  EXPECT_EQ(Log().find("1  RPM:  2500  Error Line: 3220   Division by zero\r\n"), 0u);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
}

TEST_F(DriverErrors, TheRunsOwnFaultsNameTheirStretch) {
  // Thirty points do not fit into the RPM list of the cycle-data file.
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  SetRange("1000", "30", "100");
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(Log(), "1  RPM:  0  Error Line: 2100   Subscript out of range\r\n");
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  CycleDataFile file;
  ASSERT_TRUE(file.Open(CycleDataPath(folder)));
  CycleRecord record{};
  ASSERT_TRUE(file.Read(1, record));
  EXPECT_EQ(record[28], 3800);
}

TEST_F(DriverErrors, AnRpmBeyondSixteenBitsFaultsAtThePointsHead) {
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  SetRange("32000", "2", "1000");
  ASSERT_TRUE(Calculate());
  // Once for the RPM list, once at the head of the point that overflows.
  EXPECT_EQ(Log(),
            "1  RPM:  0  Error Line: 2100   Overflow\r\n"
            "2  RPM:  32000  Error Line: 2850   Overflow\r\n");
}

}  // namespace
}  // namespace vm
