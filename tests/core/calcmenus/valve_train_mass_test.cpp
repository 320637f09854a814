// The valve mass, rocker arm stiffness and lifter mass calculators in the
// windows their shipped files build, the valve mass reading the valve-train
// type of its own side from the dynamics editor.
#include "calcmenus/valve_train_mass.h"

#include <gtest/gtest.h>

#include "shipped_calc_form.h"

namespace vm {
namespace {

using testing::CheckedCalc;

// The dynamics editor's boxes with the valve-train type lists of the
// intake side (item 0) and the exhaust side (item 7).
EditorLiveValues Dynamics(int intakeType, int exhaustType) {
  EditorLiveValues live;
  live.listIndexes.assign(14, -1);
  live.listIndexes[0] = intakeType;
  live.listIndexes[7] = exhaustType;
  return live;
}

void TypeRows(CheckedCalc& calc, std::initializer_list<const char*> texts) {
  int k = 1;
  for (const char* text : texts) calc.Type(k++, text);
}

TEST(ValveTrainMass, ValveMassCountsItsSharesAndTheRockerBySide) {
  struct Case {
    int side;
    int intakeType;
    int exhaustType;
    const char* mass;
    bool rockerShown;
  };
  for (const Case& c : {Case{0, 0, 1, "140.", true}, Case{0, 1, 0, "130.", false},
                        Case{1, 1, 0, "140.", true}, Case{1, 0, 1, "130.", false}}) {
    for (bool metric : {false, true}) {
      CheckedCalc calc(kValveMassCalculator, metric, c.side, Dynamics(c.intakeType, c.exhaustType));
      EXPECT_EQ(calc.Out(), "");
      EXPECT_EQ(calc.form.Row(4).visible, c.rockerShown);
      TypeRows(calc, {"100", "20", "30", "40"});
      EXPECT_EQ(calc.Out(), c.mass) << "side " << c.side;
      EXPECT_EQ(calc.form.Row(4).text, "40") << "a hidden row keeps its text";
    }
  }
}

TEST(ValveTrainMass, StiffnessIsLoadOverDeflection) {
  CheckedCalc calc(kRockerStiffnessCalculator);
  calc.Type(1, "90");
  EXPECT_EQ(calc.Out(), "") << "no deflection";
  calc.Type(2, "0");
  EXPECT_EQ(calc.Out(), "");
  calc.Type(2, ".2");
  EXPECT_EQ(calc.Out(), "450");
}

TEST(ValveTrainMass, LifterMassCountsAQuarterOfTheThirdRow) {
  CheckedCalc calc(kLifterMassCalculator, true);
  TypeRows(calc, {"60", "40", "30"});
  EXPECT_EQ(calc.Out(), "107.5");
}

TEST(ValveTrainMass, ATotalOfNothingIsNoResult) {
  for (int number : {kValveMassCalculator, kLifterMassCalculator}) {
    CheckedCalc calc(number);
    calc.Put(1, "10");
    calc.Put(2, "-10");
    EXPECT_EQ(calc.Out(), "") << number;
  }
}

}  // namespace
}  // namespace vm
