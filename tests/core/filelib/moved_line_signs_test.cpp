// The signs of moved lines read from an engine's values: the flow
// coefficient they judge a reading by is the one the flow table shows, and
// each sign stands where the moved value does, while what the editors make
// shows none.
#include "filelib/moved_line_signs.h"

#include <gtest/gtest.h>

#include <string>

#include "editors/flow_table_sheet.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "shipped_files.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

EngineData ShippedEngine(const ShippedFile& file, bool& metric) {
  const std::string bytes =
      ReadFileBytes(ShippedDataDir() /
                    (file.library.empty() ? file.name : file.library + "/" + file.name))
          .value_or("");
  TextReader reader(bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  metric = IsMillimetreFile(lineOne);
  EngineData engine;
  LoadImageIntoEngine(ReadEngineFileBody(reader, file.component, false), engine);
  return engine;
}

TEST(MovedLineSigns, TheCoefficientIsTheOneTheFlowTableShows) {
  int rows = 0;
  for (const ShippedFile& file : ShippedFiles()) {
    if (file.component != kTotalEngine && file.component != kHead) continue;
    bool metric = false;
    EngineData engine = ShippedEngine(file, metric);
    // A row with a reading and no lift, and one with a tiny reading.
    engine.FlowTable[0][0][7] = "";
    engine.FlowTable[1][1][0] = ".6";
    for (int side = 0; side < 2; ++side) {
      const FlowTableSheet sheet = LoadFlowTableSheet(engine, side, metric);
      for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(file.name + " side " + std::to_string(side) + " row " + std::to_string(row));
        const auto coef = FlowRowCoefficient(engine, side, row, metric);
        const std::string& shown = sheet.rows[static_cast<std::size_t>(row)].coef;
        EXPECT_EQ(coef ? FormatMask(*coef, "#.000") : "", shown);
        rows += coef ? 1 : 0;
      }
    }
    EXPECT_TRUE(FindMovedLineSigns(ShippedEngine(file, metric), metric).empty()) << file.name;
  }
  EXPECT_GT(rows, 100);
}

TEST(MovedLineSigns, EachStandsWhereTheMovedValueDoes) {
  bool metric = false;
  const EngineData shipped = ShippedEngine({"", "CURENGPR.QRV", kTotalEngine}, metric);
  struct Case {
    const char* name;
    void (*damage)(EngineData&);
    SignPlace place;
    int slotOrSide;
    int row;
  };
  const Case cases[] = {
      {"a value in a place no setting uses", [](EngineData& e) { e.SpecStore[75] = "1"; },
       SignPlace::Slot, 75, 0},
      {"a comment among the See-Engine settings", [](EngineData& e) { e.SpecStore[333] = "Note"; },
       SignPlace::Slot, 333, 0},
      {"a number in a heading", [](EngineData& e) { e.FlowTableHeader2[0] = "66"; },
       SignPlace::FlowHeader, 0, 1},
      {"a reading among the lifts", [](EngineData& e) { e.FlowTable[1][0][2] = "142"; },
       SignPlace::FlowLift, 1, 2},
      {"a comment's end among the readings", [](EngineData& e) { e.FlowTable[0][1][7] = "-9999"; },
       SignPlace::FlowReading, 0, 7},
      {"the last lift written twice, its reading pushed into the comment",
       [](EngineData& e) {
         e.ComponentComments[0] = e.FlowTable[1][1][7] + "\r\n" + e.ComponentComments[0];
         e.FlowTable[1][1][7] = e.FlowTable[1][0][7];
       },
       SignPlace::FlowReading, 1, 7},
      {"the lifts one row on, the last lift the first reading",
       [](EngineData& e) {
         e.ComponentComments[0] = e.FlowTable[1][1][7] + "\r\n" + e.ComponentComments[0];
         for (int row = 7; row > 0; --row) e.FlowTable[1][1][row] = e.FlowTable[1][1][row - 1];
         e.FlowTable[1][1][0] = e.FlowTable[1][0][7];
         for (int row = 7; row > 0; --row) e.FlowTable[1][0][row] = e.FlowTable[1][0][row - 1];
       },
       SignPlace::FlowReading, 1, 0},
      {"a reading of 0 written out, the last pushed into the comment",
       [](EngineData& e) {
         e.ComponentComments[0] = "183\r\n" + e.ComponentComments[0];
         for (int row = 7; row > 0; --row) e.FlowTable[1][1][row] = e.FlowTable[1][1][row - 1];
         e.FlowTable[1][1][0] = "00";
       },
       SignPlace::FlowReading, 1, 0},
      {"a reading split in two",
       [](EngineData& e) {
         e.ComponentComments[0] = "183\r\n" + e.ComponentComments[0];
         for (int row = 7; row > 1; --row) e.FlowTable[1][1][row] = e.FlowTable[1][1][row - 1];
         e.FlowTable[1][1][0] = "5";
         e.FlowTable[1][1][1] = "6";
       },
       SignPlace::FlowReading, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineData engine = shipped;
    c.damage(engine);
    const auto signs = FindMovedLineSigns(engine, metric);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].place, c.place);
    if (c.place == SignPlace::Slot) {
      EXPECT_EQ(signs[0].slot, c.slotOrSide);
    } else {
      EXPECT_EQ(signs[0].side, c.slotOrSide);
      EXPECT_EQ(signs[0].row, c.row);
    }
  }
}

// A reading far below any port's is one a bench may give: alone, equal to
// a lift of the tables or not, on any row and with or without its lift, it
// is no sign, and nor is the same reading on two rows apart.
TEST(MovedLineSigns, ALowReadingAloneIsNoSign) {
  bool metric = false;
  const EngineData shipped = ShippedEngine({"", "CURENGPR.QRV", kTotalEngine}, metric);
  int cases = 0;
  for (int side = 0; side < 2; ++side) {
    for (int row = 0; row < 8; ++row) {
      for (const char* reading : {".6", ".1", ".4", "2", "3"}) {
        for (const bool withLift : {true, false}) {
          EngineData engine = shipped;
          engine.FlowTable[side][1][row] = reading;
          if (!withLift) engine.FlowTable[side][0][row] = "";
          SCOPED_TRACE(std::to_string(side) + " " + std::to_string(row) + " " + reading);
          EXPECT_TRUE(FindMovedLineSigns(engine, metric).empty());
          // A second one two rows up, the rows between as they were.
          if (row >= 2) {
            engine.FlowTable[side][1][row - 2] = reading;
            EXPECT_TRUE(FindMovedLineSigns(engine, metric).empty());
          }
          ++cases;
        }
      }
    }
  }
  EXPECT_EQ(cases, 160);
}

// A standard-edition import keeps two rows with one lift, the first without
// a reading: the table a lift written twice before an empty row also makes.
// The run reads the same rows either way, so it is no sign on its own.
TEST(MovedLineSigns, ARepeatedLiftBeforeARowWithoutAReadingIsNoSign) {
  bool metric = false;
  EngineData engine = ShippedEngine({"", "CURENGPR.QRV", kTotalEngine}, metric);
  engine.FlowTable[0][0][1] = engine.FlowTable[0][0][0];
  engine.FlowTable[0][1][0] = "";
  EXPECT_TRUE(FindMovedLineSigns(engine, metric).empty());
}

}  // namespace
}  // namespace vm::testing
