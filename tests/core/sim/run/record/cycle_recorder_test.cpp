/*
 * Feeds a cycle recorder made-up crank steps and reads the records back from the cycle-data file.
 * The recorder tests share one file, one recorder state and one set of inputs: a test changes an
 * input, runs a whole cycle and checks single fields of single records. The file tests go without
 * the recorder and check the record layout, the gathering of writes and what a second reader sees.
 * Record 1 belongs to the RPM list, so step s of point p, both counted from 0, is record 2 + 180p
 * + s.
 */
#include "sim/run/record/cycle_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace vm {
namespace {

class RecorderTest : public ::testing::Test {
 protected:
  testing::TempFolder dir;
  CycleDataFile file;
  CycleRecorderState state;
  std::vector<float> lift = std::vector<float>(363, 0.f);
  CycleStepInputs in;

  void SetUp() override {
    ASSERT_TRUE(file.Create(dir.path() / "PLOTDATA.TMP"));
    // Lift grows with the square of the index, so its slope is not zero and a computed motion
    // field can be told from a zeroed one.
    for (int i = 0; i < 363; ++i) lift[i] = 0.001f * static_cast<float>(i * i);
    in.IntakeLiftTable = lift;
    in.ExhaustLiftTable = lift;
    in.IntakeCloseAngle = 600;
    in.ExhaustCloseAngle = 600;
    // Index 10 has both valves moving; the shut-valve test sets the intake index to 1 to get
    // zeros.
    in.IntakeLiftIndex = 10;
    in.ExhaustLiftIndex = 10;
    in.PistonArea = 12.566;
    in.StrokeInches = 3.48;
    in.RodLengthInches = 5.7;
  }

  // Records a whole cycle of point `point` (1-based); step s has volume s.
  void RecordCycle(int point) {
    in.RpmPointCount = point;
    // The recorder advances this counter itself and leaves it at 180, so a new cycle starts by
    // putting it back to 0.
    state.CycleStepCounter = 0;
    for (int s = 0; s < 180; ++s) {
      in.StepCylVolume = s;
      // 180 steps of 4 degrees cover the 720 degrees of a four-stroke cycle; the last step is at
      // 716.
      in.CrankAngle = static_cast<float>(4 * s);
      RecordCycleStep(in, state, file);
    }
  }
};

TEST_F(RecorderTest, WritesEachStepIntoItsRecord) {
  in.RpmPointCount = 1;
  in.StepCylVolume = 7;
  RecordCycleStep(in, state, file);
  EXPECT_EQ(file.RecordCount(), 0) << "counter 0 writes nothing";
  RecordCycle(1);
  RecordCycle(2);
  // The count is the highest record number written, 2 + 180 + 179 = 361, so it includes record 1,
  // which this test never writes.
  EXPECT_EQ(file.RecordCount(), CycleRecordNumber(1, 179));
  CycleRecord r{};
  for (int point : {0, 1})
    for (int step : {0, 1, 178, 179}) {
      ASSERT_TRUE(file.Read(CycleRecordNumber(point, step), r));
      EXPECT_EQ(r[0], step) << "point " << point << " step " << step;
    }
  EXPECT_EQ(CycleRecordNumber(1, 0), 182);
}

TEST_F(RecorderTest, SmoothsLifterAccelerationAndForceOnly) {
  in.IntakeLifterForce = 0;
  // A quiet cycle comes first, so the running mean holds no force when the spike arrives.
  RecordCycle(1);
  // A force spike at one step spreads over its neighbours in the file.
  state.CycleStepCounter = 0;
  for (int s = 0; s < 180; ++s) {
    in.StepCylVolume = s;
    in.CrankAngle = static_cast<float>(4 * s);
    in.IntakeLifterForce = s == 50 ? 300 : 0;
    in.IntakeValvePosition = s == 50 ? 0.5 : 0;
    RecordCycleStep(in, state, file);
  }
  CycleRecord r{};
  // The mean is recursive: each written step uses the smoothed one before.
  const double s49 = 0.333 * 300, s50 = 0.333 * (300 + s49), s51 = 0.333 * s50;
  // Record 49 already sees the spike one step ahead: 0.333 x 300 = 99.9. Record 50 gets 0.333 x
  // (300 + 99.9) = 133.2 and record 51 only the tail, 0.333 x 133.2 = 44.3.
  file.Read(CycleRecordNumber(0, 49), r);
  EXPECT_NEAR(r[11], s49, 1e-3);
  file.Read(CycleRecordNumber(0, 50), r);
  EXPECT_NEAR(r[11], s50, 1e-3);
  EXPECT_FLOAT_EQ(r[9], 0.5f) << "actual lift is not smoothed";
  file.Read(CycleRecordNumber(0, 51), r);
  EXPECT_NEAR(r[11], s51, 1e-3);
}

TEST_F(RecorderTest, ShutValvesWriteZerosAndTheFirstStepHasNoExhaustMotion) {
  in.IntakeLiftIndex = 1;
  in.IntakeValvePosition = 0.4;
  in.ExhaustValvePosition = 0.3;
  RecordCycle(1);
  CycleRecord r{};
  file.Read(CycleRecordNumber(0, 10), r);
  // Fields 6 to 11 are the intake side, zero here in spite of the valve position of 0.4 given
  // above.
  for (int f = 6; f <= 11; ++f) EXPECT_EQ(r[f], 0) << f;
  EXPECT_FLOAT_EQ(r[15], 0.3f);
  EXPECT_NE(r[13], 0);
  file.Read(CycleRecordNumber(0, 0), r);
  EXPECT_EQ(r[13], 0);
  EXPECT_EQ(r[14], 0);
  EXPECT_FLOAT_EQ(r[15], 0.3f);
}

TEST_F(RecorderTest, AZeroRockerRatioKeepsThePreviousValuesAndGoesOn) {
  RecordCycle(1);
  CycleRecord before{};
  file.Read(CycleRecordNumber(0, 178), before);
  // No new value can be formed for field 7 with this ratio, so it must keep the earlier one while
  // the step count runs on to 180.
  in.IntakeRockerRatio = 0;
  RecordCycle(1);
  CycleRecord after{};
  file.Read(CycleRecordNumber(0, 178), after);
  EXPECT_EQ(after[7], before[7]);
  EXPECT_EQ(after[0], 178);
  EXPECT_EQ(state.CycleStepCounter, 180);
}

TEST_F(RecorderTest, ChannelTwentyOneFollowsThePreference) {
  struct Case { int choice; int injected; double expected; };
  // Choice 1 records the heat, 1e10 x 9.48e-11 = 0.948. With choice 0 an injected engine records 0
  // and a carburetted one its signal, 0.5 x 27.74 = 13.87.
  const Case cases[] = {{1, 0, 1e10 * 9.48e-11}, {0, 1, 0}, {0, 0, 0.5 * 27.74}};
  for (const auto& c : cases) {
    in.CycleChannelChoice = c.choice;
    in.FuelInjected = c.injected;
    in.HeatReleased = 1e10;
    in.CarbSignal = 0.5;
    RecordCycle(1);
    CycleRecord r{};
    file.Read(CycleRecordNumber(0, 20), r);
    EXPECT_NEAR(r[23], c.expected, 1e-4) << c.choice << c.injected;
  }
}

TEST(CycleDataFile, RecordsAreLittleEndianSinglesAndRpmListIsRecordOne) {
  testing::TempFolder dir;
  CycleDataFile file;
  ASSERT_TRUE(file.Create(dir.path() / "P.TMP"));
  CycleRecord buffer{};
  ASSERT_TRUE(WriteRpmList(file, buffer, 2000, 500, 8));
  file.Close();
  std::string bytes = dir.Read("P.TMP");
  ASSERT_EQ(bytes.size(), 116u);
  // 2000.0f = 0x44FA0000, little-endian.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xFA\x44", 4));
  ASSERT_TRUE(file.Open(dir.path() / "P.TMP"));
  file.Read(1, buffer);
  // The eighth point of the list: 2000 + 7 x 500.
  EXPECT_EQ(buffer[7], 5500);
}

TEST(CycleDataFile, GatheredWritesLeaveTheBytesSingleWritesWould) {
  // A run's pattern: the RPM list, a point's cycle written three times over,
  // the next point's after it; then a jump back, and one past a gap.
  std::vector<std::pair<long, float>> writes{{1, 2000}};
  for (long point : {0, 1}) {
    for (int cycle = 0; cycle < 3; ++cycle)
      for (int step = 0; step < 180; ++step)
        writes.push_back({CycleRecordNumber(point, step), 1000.f * cycle + step});
  }
  writes.push_back({5, -1});
  // This is record 552. Records 362 to 551 are never written and must come out as zero bytes, as
  // the resize below builds them.
  writes.push_back({CycleRecordNumber(3, 10), -2});

  std::string expected;
  for (const auto& [number, value] : writes) {
    const std::size_t at = static_cast<std::size_t>(number - 1) * kCycleRecordBytes;
    if (expected.size() < at + kCycleRecordBytes) expected.resize(at + kCycleRecordBytes, '\0');
    CycleRecord record{};
    record.fill(value);
    for (int f = 0; f < kCycleRecordFields; ++f)
      std::memcpy(&expected[at + 4 * f], &record[f], 4);  // the test machine is little-endian
  }

  testing::TempFolder dir;
  CycleDataFile file;
  ASSERT_TRUE(file.Create(dir.path() / "P.TMP"));
  for (const auto& [number, value] : writes) {
    CycleRecord record{};
    record.fill(value);
    ASSERT_TRUE(file.Write(number, record)) << number;
  }
  CycleRecord back{};
  ASSERT_TRUE(file.Read(CycleRecordNumber(1, 179), back)) << "a read sees what is gathered";
  // Step 179 of the third cycle, 2 x 1000 + 179: the last write to a record wins.
  EXPECT_EQ(back[0], 2179);
  file.Close();
  EXPECT_TRUE(dir.Read("P.TMP") == expected);
}

TEST(CycleDataFile, AnotherReaderSeesTheRecordsAfterAFlush) {
  testing::TempFolder dir;
  CycleDataFile writer;
  ASSERT_TRUE(writer.Create(dir.path() / "P.TMP"));
  CycleRecord record{};
  record.fill(7);
  for (int step = 0; step < 180; ++step) ASSERT_TRUE(writer.Write(CycleRecordNumber(0, step), record));
  // The writer stays open, so it is the flush and not a close that has to bring the gathered
  // records to the other reader.
  ASSERT_TRUE(writer.Flush());
  CycleDataFile reader;
  ASSERT_TRUE(reader.OpenForReading(dir.path() / "P.TMP"));
  EXPECT_EQ(reader.RecordCount(), CycleRecordNumber(0, 179));
  CycleRecord back{};
  ASSERT_TRUE(reader.Read(CycleRecordNumber(0, 179), back));
  EXPECT_EQ(back[28], 7);
}

}  // namespace
}  // namespace vm
