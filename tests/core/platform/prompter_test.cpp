/*
 * Checks what message boxes answer when no person is there to click. Ask and ShowMessage go to the
 * current prompter: a silent one by default, or a ScriptedPrompter while a ScopedPrompter is
 * alive. The script hands out its answers in order and records what was shown.
 */
#include "platform/scripted_prompter.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The last argument is the default button's position, counted from 1: button 2 of Yes, No, Cancel
// gives No. A file question has no default, so it yields no value.
TEST(Prompter, WithoutAUserTheDefaultButtonAnswers) {
  EXPECT_EQ(Ask("Save?", "t", Buttons::YesNoCancel, Icon::Question, 2), Answer::No);
  EXPECT_EQ(Ask("Go on?", "t", Buttons::OKCancel, Icon::Question, 1), Answer::OK);
  EXPECT_FALSE(CurrentPrompter().AskOpenFile({}).has_value());
}

TEST(Prompter, ScriptedAnswersAndRecordsWhatWasShown) {
  ScriptedPrompter script;
  script.answers = {Answer::Cancel};
  {
    ScopedPrompter scope(script);
    EXPECT_EQ(Ask("Replace?", "Velmora Pro", Buttons::YesNoCancel, Icon::Exclamation), Answer::Cancel);
    ShowMessage("Done.");
  }
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_EQ(script.shown[0].text, "Replace?");
  EXPECT_EQ(script.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(script.shown[1].buttons, Buttons::OK);
  // Outside the scope the silent prompter is back.
  ShowMessage("unseen");
  EXPECT_EQ(script.shown.size(), 2u);
}

// A run's notices come before its first error question; a script meant
// for that question must not be spent on them.
TEST(Prompter, ScriptedAnswersCanBeKeptForTheQuestions) {
  // The notice has only an OK button, so it is answered OK and uses up nothing; No and Yes remain
  // for the two questions. It is still recorded, hence three entries in shown.
  ScriptedPrompter script;
  script.answersQuestionsOnly = true;
  script.answers = {Answer::No, Answer::Yes};
  ScopedPrompter scope(script);
  EXPECT_EQ(Ask("Results are rough", "t", Buttons::OK, Icon::Exclamation), Answer::OK);
  EXPECT_EQ(Ask("Go on after the error?", "t", Buttons::YesNo, Icon::Question), Answer::No);
  EXPECT_EQ(Ask("Go on after the next?", "t", Buttons::YesNo, Icon::Question), Answer::Yes);
  EXPECT_EQ(script.shown.size(), 3u);
}

// Positions count from 1 within each button set, so Retry is second in one set and first in
// another.
TEST(Prompter, ButtonPositionsMapToAnswers) {
  EXPECT_EQ(ButtonAnswer(Buttons::YesNoCancel, 3), Answer::Cancel);
  EXPECT_EQ(ButtonAnswer(Buttons::AbortRetryIgnore, 2), Answer::Retry);
  EXPECT_EQ(ButtonAnswer(Buttons::RetryCancel, 1), Answer::Retry);
}

}  // namespace
}  // namespace vm
