// The engine input specs printed after the report: every section of the
// shipped V8 and of engine variants made from it, the rules that turn
// values into "na", short labels and headings, and the flow table.
#include <gtest/gtest.h>

#include "specs_fixture.h"

namespace vm {
namespace {

using testing::SpecsFixture;

TEST(SpecsPrintout, TheShippedV8PrintsEverySectionItUses) {
  SpecsFixture f;
  ASSERT_EQ(f.Print(), PrintOutcome::Printed);
  for (const char* title :
       {"Short Block, File: 350 SB V8 Street", "Head(s), File: ", "Intake System, File: ",
        "Fuel Delivery, File: ", "Exhaust System, File: ", "Cam/Valve Train, File: ",
        "Valve Train Dynamics, File: ", "Calculation Conditions, File: 350 SB V8 Street.QRV"}) {
    EXPECT_TRUE(f.Has(title)) << title;
  }
  EXPECT_TRUE(f.prompter.shown.empty());
  EXPECT_TRUE(f.canvas.Finished());
}

}  // namespace
}  // namespace vm
