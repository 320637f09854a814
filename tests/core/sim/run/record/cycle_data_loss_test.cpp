// A run whose cycles do not all reach the cycle-data file keeps its results
// and says once what the cycle graphs, See-Engine and a saved test lack.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>

#include "core/sim/run/driver/driver_fakes.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/locked_folder.h"

namespace vm {
namespace {

// Files of this process may not grow past `bytes` while it lives, as on a
// disk that fills up during the run: a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

class CycleDataLoss : public ::testing::Test, public testing::DriverFixture {
 protected:
  bool ShownContains(const std::string& part) const {
    for (const auto& message : host.prompter.shown)
      if (message.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CycleDataLoss, AFileCutShortKeepsTheResultsAndNamesThePointsItLacks) {
  SetRange("2000", "4", "500");
  {
    // Room for the RPM list and two points' cycles, not the third's.
    FileSizeLimit limit(kCycleRecordBytes * (1 + 2 * kRecordedStepsPerCycle) + 100);
    ASSERT_TRUE(Calculate());
  }
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(results->RpmPointCount, 4);
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  const Message& told = host.prompter.shown[0];
  EXPECT_EQ(told.icon, Icon::Exclamation);
  for (const std::string& part :
       {"PLOTDATA\\PLOTDATA.TMP: " + WriteFailureReason(EFBIG),
        std::string("the cycles of the first 2 of 4 RPM points only (up to 2500 RPM)"),
        std::string("The results table is complete.")})
    EXPECT_NE(told.text.find(part), std::string::npos) << told.text;
}

TEST_F(CycleDataLoss, AFolderWithoutWritePermissionCostsTheCyclesNotTheRun) {
  std::filesystem::create_directories(CycleDataPath(folder).parent_path());
  testing::LockedFolder locked(CycleDataPath(folder).parent_path());
  if (!locked.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  SetRange("2000", "3", "500");
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->RpmPointCount, 3);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  // One message that names the file and the cause, and no bare error line.
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  EXPECT_TRUE(ShownContains("PLOTDATA\\PLOTDATA.TMP: the folder is read-only"));
  EXPECT_TRUE(ShownContains("have no cycles of this run"));
}

TEST_F(CycleDataLoss, ARunWhoseCyclesAllReachTheDiskSaysNothing) {
  SetRange("2000", "3", "500");
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(host.prompter.shown.empty());
}

}  // namespace
}  // namespace vm
