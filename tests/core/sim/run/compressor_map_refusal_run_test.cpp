// A run of the centrifugal engine whose compressor map can not be read:
// the user is told why the map can not be used, and nothing else.
#include <gtest/gtest.h>

#include "core/sim/run/whole_run_fixture.h"

namespace vm::testing {
namespace {

TEST_F(WholeRunTest, AMapThatCanNotBeReadStopsTheRunWithItsReasonAlone) {
  HeadlessCalculation& c = Load("383 SB V8 Centrifugal SC.QRV", "3000", "3", "500");
  // A quote left open on the map's second line.
  std::string map = home.Read("CENTMAP/LARGECEN.CMP");
  const std::size_t second = map.find("\r\n") + 2;
  map.insert(second, "\"");
  home.Write("CENTMAP/LARGECEN.CMP", map);
  c.Run();
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_NE(prompter.shown[0].text.find("can not be used: line 2 holds a double quote"),
            std::string::npos)
      << prompter.shown[0].text;
  for (const Message& m : prompter.shown)
    EXPECT_EQ(m.text.find("Division by zero"), std::string::npos) << m.text;
}

}  // namespace
}  // namespace vm::testing
