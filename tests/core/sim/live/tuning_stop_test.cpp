/*
 * Checks how a running calculation is stopped from its progress window. A nonzero chain flag turns
 * the three-way question into a yes/no one, and the answer, read through a scripted prompter,
 * becomes a stop request written back to the caller. The last test covers the step before that:
 * whether a button press leads to the question, reopens the map or does nothing.
 */
#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "sim/live/run_stop.h"

namespace vm {
namespace {

TEST(StopQuestion, SingleRunOffersStopKeepOrAbandon) {
  Message m = StopQuestion(0);
  EXPECT_EQ(m.title, "Stop Calculations ?");
  EXPECT_EQ(m.text,
            "Do you want to stop execution now and display test results which have been "
            "completed ?\r\rSelect No to continue with the calculations, select Cancel to abandon "
            "these test results and return to the Main Menu.");
  EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
  // Button 1 is Yes, so the default answer here stops the run and shows the completed results.
  EXPECT_EQ(m.defaultButton, 1);
}

TEST(StopQuestion, ChainRunCanOnlyBeAbandoned) {
  Message m = StopQuestion(3);
  EXPECT_EQ(m.title, "Stop Calculations ?");
  EXPECT_EQ(m.text,
            "Do you want to abort this Chain Calculation now ?  (You will loose the results "
            "calculated so far.  Chain Calculations can not be stopped after they are partially "
            "completed.)\r\rSelect No to continue calculating.");
  EXPECT_EQ(m.buttons, Buttons::YesNo);
  // The default moves to the second button, No, because a Yes here throws the chain's results
  // away.
  EXPECT_EQ(m.defaultButton, 2);
}

TEST(StopQuestion, AnswersGiveTheStopRequest) {
  // A stop value of 1 ends the run with its results and 2 abandons it, so Yes gives 1 on a single
  // run but 2 on a chain. No must not touch the value: the last row starts at 1 and stays at 1.
  struct Case {
    Answer answer;
    int chainFlag, before, after;
    bool releasesPause;
  } cases[] = {
      {Answer::Yes, 0, 0, 1, true}, {Answer::Cancel, 0, 0, 2, true}, {Answer::No, 0, 0, 0, false},
      {Answer::Yes, 2, 0, 2, true}, {Answer::No, 2, 0, 0, false},    {Answer::No, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    ScriptedPrompter prompter;
    prompter.answers.push_back(c.answer);
    TuningFlags tuning;
    int stop = c.before;
    AskToStop(prompter, c.chainFlag, stop, tuning);
    EXPECT_EQ(stop, c.after);
    EXPECT_EQ(tuning.TuneResumeFlag == 1, c.releasesPause);
    ASSERT_EQ(prompter.shown.size(), 1u);
  }
}

TEST(ProgressButtons, WhatAPressDoes) {
  // The rows also fix the order of the checks. With tuneFlag -1 and mapMode 2 the press does
  // nothing and mapMode stays 2, so the tuning check comes before the one that would lower it to
  // 1.
  struct Case {
    int button, tuneFlag, chainFlag, mapMode;
    ProgressPress press;
    int mapModeAfter;
  } cases[] = {
      {0, 0, 0, 0, ProgressPress::AskToStop, 0},
      {0, 1, 0, 0, ProgressPress::Nothing, 0},  // the tuning window is the live display
      {1, -1, 0, 2, ProgressPress::Nothing, 2},
      {0, 1, 2, 0, ProgressPress::AskToStop, 0},  // chain runs never use the tuning window
      {0, 0, 0, 2, ProgressPress::Nothing, 1},    // the map just opened: swallowed once
      {1, 0, 0, 2, ProgressPress::Nothing, 1},
      {1, 0, 0, 1, ProgressPress::OpenMap, 2},  // again: the map is reopened
      {1, 0, 0, 0, ProgressPress::OpenMap, 2},
      {0, 0, 0, 1, ProgressPress::AskToStop, 1},
  };
  for (const Case& c : cases) {
    // The call changes mapMode through its argument, so it gets a copy of the table's value.
    int mapMode = c.mapMode;
    EXPECT_EQ(ProgressButtonPress(c.button, c.tuneFlag, c.chainFlag, mapMode), c.press)
        << c.button << " " << c.tuneFlag << " " << c.chainFlag << " " << c.mapMode;
    EXPECT_EQ(mapMode, c.mapModeAfter);
  }
}

}  // namespace
}  // namespace vm
