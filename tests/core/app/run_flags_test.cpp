/*
 * Checks how SetRunFlags derives the shell's flags from the texts in SpecStore and from
 * StopRequest; each case gets a fresh EngineData and ShellState, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "app/main_commands.h"

namespace vm {
namespace {

TEST(SetRunFlags, OnlyTheExactTextZeroStartsAChain) {
  const std::pair<const char*, int> cases[] = {{"0", 1}, {" 0", 0},  {"1", 0},
                                               {"", 0},  {"0.0", 0}, {"00", 0}};
  for (auto [chainOff, flag] : cases) {
    EngineData e;
    ShellState s;
    // 7 is neither outcome, so the flag must be written in both cases.
    s.ChainFlag = 7;
    e.SpecStore[slot::ChainOff] = chainOff;
    SetRunFlags(e, s);
    EXPECT_EQ(s.ChainFlag, flag) << "ChainOff '" << chainOff << "'";
  }
}

TEST(SetRunFlags, SuperchargedWhenAnyTypeIsChosen) {
  // The text counts by its number: " 1" and "-1" are not zero and set the flag, while empty text
  // and "none" count as 0.
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"", 0},   {" 1", 1},  {"3", 1},
                                               {"4", 1}, {"-1", 1}, {"none", 0}};
  for (auto [type, flag] : cases) {
    EngineData e;
    ShellState s;
    e.SpecStore[slot::SuperchargerType] = type;
    SetRunFlags(e, s);
    EXPECT_EQ(s.SuperchargedFlag, flag) << "type '" << type << "'";
  }
}

TEST(SetRunFlags, FuelInjectedFromManifoldType) {
  const std::pair<const char*, int> cases[] = {{" 0", 0}, {" 2", 0}, {" 3", 1}, {" 4", 1},
                                               {" 5", 0}, {" 6", 1}, {" 7", 1}, {"-1", 0}};
  for (auto [manifold, flag] : cases) {
    EngineData e;
    ShellState s;
    // Starts from the opposite value, so a flag left untouched fails for 0 as well as for 1.
    s.FuelInjectedFlag = 1 - flag;
    e.SpecStore[slot::ManifoldType] = manifold;
    SetRunFlags(e, s);
    EXPECT_EQ(s.FuelInjectedFlag, flag) << "manifold '" << manifold << "'";
  }
}

TEST(SetRunFlags, AStoppedRunDropsThePendingLink) {
  for (int stop : {0, 1, 2}) {
    EngineData e;
    ShellState s;
    s.StopRequest = stop;
    s.AutoLinkPendingFlag = 1;
    SetRunFlags(e, s);
    // With StopRequest at 0 the pending link set above must survive.
    EXPECT_EQ(s.AutoLinkPendingFlag, stop > 0 ? 0 : 1) << "StopRequest " << stop;
  }
}

}  // namespace
}  // namespace vm
