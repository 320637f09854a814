/*
 * Tests two sets of helpers for calculations: checked arithmetic, which throws an ArithmeticFault
 * carrying an error number, and the error log, which writes messages as lines of a text file or
 * hands them to a message box. The arithmetic tests turn a throw into a number with FaultOf or let
 * an ErrorTrap absorb it. The log tests share a fixture whose log is already reset to a temporary
 * folder: Reset starts a run, the first WriteLine empties or creates the file, and Close releases
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/guarded.h"
#include "platform/scripted_prompter.h"
#include "filelib/calc_error_log.h"
#include "sim/models/model_math.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Gives the code of the fault the operation throws, or kNoError when it returns normally. An
// exception of another type passes through and fails the test.
int FaultOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ArithmeticFault& fault) {
    return fault.code;
  }
  return kNoError;
}

TEST(ModelMath, ChecksGiveTheProgramsErrorNumbers) {
  struct Case {
    const char* what;
    std::function<void()> op;
    int code;
  };
  // Some rows sit close to a limit: a single ends near 3.4028e38, so 3.4e38 passes and 1e39
  // overflows, and an index equal to the size is already out of range. 2.5 must give 2, so a half
  // is not simply rounded up.
  const Case cases[] = {
      {"x / 0", [] { CheckedDiv(1, 0); }, kErrDivisionByZero},
      {"0 / 0", [] { CheckedDiv(0, 0); }, kErrDivisionByZero},
      {"huge / tiny", [] { CheckedDiv(1e300, 1e-300); }, kErrOverflow},
      {"sqrt(-1)", [] { CheckedSqrt(-1); }, kErrInvalidArgument},
      {"log(0)", [] { CheckedLog(0); }, kErrInvalidArgument},
      {"(-2)^0.5", [] { CheckedPow(-2, 0.5); }, kErrInvalidArgument},
      {"0^-0.25", [] { CheckedPow(0, -0.25); }, kErrDivisionByZero},
      {"10^400", [] { CheckedPow(10, 400); }, kErrOverflow},
      {"exp(1000)", [] { CheckedExp(1000); }, kErrOverflow},
      {"1e39 as single", [] { ToSingle(1e39); }, kErrOverflow},
      {"NaN as single", [] { ToSingle(std::nan("")); }, kErrInvalidArgument},
      {"40000 as 16-bit", [] { ToInt16Checked(40000); }, kErrOverflow},
      {"2.5 as 16-bit", [] { EXPECT_EQ(ToInt16Checked(2.5), 2); }, kNoError},
      {"index 101 of 101", [] { CheckedIndex(101, 101); }, kErrSubscriptOutOfRange},
      {"(-2)^2", [] { EXPECT_EQ(CheckedPow(-2, 2), 4); }, kNoError},
      {"3.4e38 as single", [] { ToSingle(3.4e38); }, kNoError},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultOf(c.op), c.code) << c.what;
}

TEST(ModelMath, GuardedStatementsKeepTheOldValueOnACheckedFault) {
  float target = 7;
  ErrorTrap trap;
  EXPECT_FALSE(trap.Set(target, [] { return CheckedSqrt(-4); }));
  EXPECT_FALSE(trap.Set(target, [] { return CheckedDiv(1, 0); }));
  EXPECT_EQ(target, 7);
  // The second fault has a different number, but the trap keeps the first one and only raises its
  // count.
  EXPECT_EQ(trap.first, kErrInvalidArgument);
  EXPECT_EQ(trap.count, 2);
  // Earlier faults do not block the trap: a later statement that succeeds still stores its value.
  EXPECT_TRUE(trap.Set(target, [] { return CheckedSqrt(16); }));
  EXPECT_EQ(target, 4);
}

TEST(ModelMath, DescriptionsOfTheArithmeticErrors) {
  EXPECT_EQ(ErrorDescription(kErrDivisionByZero), "Division by zero");
  EXPECT_EQ(ErrorDescription(kErrOverflow), "Overflow");
  EXPECT_EQ(ErrorDescription(kErrInvalidArgument), "Invalid procedure call or argument");
}

class CalcErrorLogTest : public ::testing::Test {
 protected:
  CalcErrorLogTest() { log.Reset(folder.path()); }

  // Declared before the log so that it outlives it; members are destroyed in reverse order.
  testing::TempFolder folder;
  CalcErrorLog log;
};

TEST_F(CalcErrorLogTest, FirstWriterEmptiesAnOldLogAndLaterLinesAppend) {
  folder.Write("Calc Error Log.txt", "left by the last run\r\n");
  EXPECT_FALSE(log.Opened());
  EXPECT_TRUE(log.WriteLine("first"));
  EXPECT_TRUE(log.WriteLine("second"));
  // Read while the log is still open, so a line must have reached the file by the time WriteLine
  // returns.
  EXPECT_EQ(folder.Read("Calc Error Log.txt"), "first\r\nsecond\r\n");
  log.Close();
  // Opened tells whether this run has opened the log and stays true after Close, while IsOpen
  // tells the present state. Reset clears Opened.
  EXPECT_TRUE(log.Opened());
  EXPECT_FALSE(log.IsOpen());
  // The next run starts a fresh log.
  log.Reset(folder.path());
  EXPECT_FALSE(log.Opened());
  EXPECT_TRUE(log.WriteLine("next run"));
  EXPECT_EQ(folder.Read("Calc Error Log.txt"), "next run\r\n");
}

TEST_F(CalcErrorLogTest, PreferenceChoosesLogOrMessageBox) {
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  ReportCalcError(log, 1, "to the log");
  EXPECT_TRUE(prompter.shown.empty());
  ReportCalcError(log, 0, "to the screen");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "to the screen");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::OK);
  log.Close();
  EXPECT_EQ(folder.Read("Calc Error Log.txt"), "to the log\r\n");
}

TEST_F(CalcErrorLogTest, EachRunWritesInTheFolderItWasStartedIn) {
  testing::TempFolder other;
  ASSERT_TRUE(log.WriteLine("in the first folder"));
  log.Close();
  log.Reset(other.path());
  ASSERT_TRUE(log.WriteLine("in the other folder"));
  log.Close();
  EXPECT_EQ(folder.Read("Calc Error Log.txt"), "in the first folder\r\n");
  EXPECT_EQ(other.Read("Calc Error Log.txt"), "in the other folder\r\n");
  EXPECT_EQ(CalcErrorLog::Path(other.path()), other.path() / "Calc Error Log.txt");
}

TEST_F(CalcErrorLogTest, ALogNoRunStartedWritesNoFileAndShowsTheError) {
  // Without a Reset it has no folder, so even with preference 1 the text must go to the message
  // box.
  CalcErrorLog unstarted;
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  ReportCalcError(unstarted, 1, "not lost");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "not lost");
  EXPECT_FALSE(unstarted.Opened());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Calc Error Log.txt"));
  // A path built from an empty folder would land in the working directory, so that place is
  // checked too.
  EXPECT_FALSE(std::filesystem::exists("Calc Error Log.txt"));
}

TEST_F(CalcErrorLogTest, ALogThatCannotBeWrittenFallsBackToTheMessageBox) {
  std::filesystem::create_directory(folder.path() / "Calc Error Log.txt");  // blocks the file
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  ReportCalcError(log, 1, "not lost");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "not lost");
}

}  // namespace
}  // namespace vm
