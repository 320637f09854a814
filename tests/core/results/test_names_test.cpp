// The names typed for saved tests and library folders, and their refusals.
#include "results/test_names.h"

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"

namespace vm::testing {
namespace {

// NameRefusal is called directly, with no prompter in place, and its text is compared whole.
// Uneven spacing such as "Test  name" or "Directoryname" is therefore part of what is pinned, and
// tidying a message breaks its case.
TEST(TestNames, RenameAndFolderRefusals) {
  struct Case {
    // Chooses the wording: ABCDEFGHI, nine characters, is refused under both kinds but with a
    // different sentence for each.
    std::string_view kind;
    const char* name;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {kFolderKindWord, "ABCDEFGHI", "Directory name must be less than 9 characters."},
      {kTestKindWord, "ABCDEFGHI", "Test  name must be less than 9 characters."},
      {kFolderKindWord, "A B", "Directoryname can not contain spaces ."},
      {kTestKindWord, "A B", "Test name can not contain spaces ."},
      {kTestKindWord, "A.B", "Test name can not contain periods (.) ."},
      // A refused character is told before a period.
      {kFolderKindWord, "A.B*", "Directoryname can not contain * ."},
      {kTestKindWord, "..\\X", "Test name can not contain \\ ."},
      {kTestKindWord, "A/B", "Test name can not contain / ."},
      {kTestKindWord, "A\"B", "Test name can not contain \" ."},
      {kTestKindWord, "A\tB", "Test name can not contain control characters ."},
      {kTestKindWord, "", "Please enter a name of 1 to 8 characters."},
      {kFolderKindWord, "ABC", nullptr},
      {kTestKindWord, "T2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = NameRefusal(c.kind, c.name);
    if (c.refusal) {
      // Ends the test at the first missing refusal, since the next line dereferences it.
      ASSERT_TRUE(refusal);
      EXPECT_EQ(*refusal, c.refusal);
    } else {
      // The streamed text is evaluated only when the expectation fails, which is just when refusal
      // holds a value, so an accepted name never dereferences an empty one.
      EXPECT_FALSE(refusal) << *refusal;
    }
  }
}

TEST(TestNames, SaveNames) {
  // Saving words a stray period differently from renaming: A.B gets this text here, but "Test name
  // can not contain periods (.) ." from NameRefusal.
  const std::string periods =
      "If name contain periods '.', the file extension must be '.DAT' .  Remove any periods or "
      "make the extension '.DAT' and try again.";
  // Expected for PLOTDATA and cycplots typed bare, in either case; PLOTDATA.DAT, with its
  // extension, is accepted and saved as PLOTDATA.
  const std::string used = "Program uses this name.  Please enter a different name.";
  struct Case {
    const char* typed;
    const char* saved;    // nullptr: refused
    std::string message;  // the one message shown, if any
  };
  // An accepted name comes back in capitals without its extension, so test1.dat gives TEST1. With
  // .DAT nothing is left before the extension, which brings the message for an empty name.
  const Case cases[] = {
      {"TEST1.DAT", "TEST1", ""},
      {"test1.dat", "TEST1", ""},
      {"A.B", nullptr, periods},
      {"PLOTDATA", nullptr, used},
      {"cycplots", nullptr, used},
      {"PLOTDATA.DAT", "PLOTDATA", ""},
      {"A@B", nullptr,
       "Test file names can not contain the   @   character.  Please change this name."},
      // Names that would lead outside the folder, or are no file names.
      {"..\\X.DAT", nullptr, "Test name can not contain \\ ."},
      {"a/b", nullptr, "Test name can not contain / ."},
      {"A B", nullptr, "Test name can not contain spaces ."},
      {"C:X", nullptr, "Test name can not contain : ."},
      {".DAT", nullptr, "Please enter a name of 1 to 8 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new prompter for each case keeps shown to that case's messages alone. It is declared
    // before scoped, so it outlives the object that refers to it.
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    const auto saved = SaveTestName(c.typed, false);
    if (c.saved) {
      ASSERT_TRUE(saved);
      EXPECT_EQ(*saved, c.saved);
    } else {
      EXPECT_FALSE(saved);
    }
    // An empty message means the prompter must stay silent, so an accepted name may not bring up
    // even a notice.
    if (c.message.empty()) {
      EXPECT_TRUE(prompter.shown.empty());
    } else {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, c.message);
    }
  }
}

TEST(TestNames, ALongNameIsCutWhenTheUserAgrees) {
  for (bool chain : {false, true}) {
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    // One answer for each call below, taken in order: Yes returns the first eight letters,
    // ABCDEFGH, and No returns no name.
    prompter.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(SaveTestName("ABCDEFGHIJ", chain), "ABCDEFGH");
    EXPECT_FALSE(SaveTestName("ABCDEFGHIJ", chain));
    // Two calls, two questions: a declined cut brings no further message.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].title, "Test Name Had to be Changed");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.shown[0].text,
              std::string("Test File name had to be changed to:\r\r    ABCDEFGH.") +
                  (chain ? "CHN" : "DAT") + "\r\rDo you want to use this name?");
  }
  // A long name whose first 8 the check refuses: the cut name is offered
  // first, and only a Yes brings the check's refusal.
  const struct {
    const char* typed;
    // The first eight characters as typed, refused ones and spaces included: LONGER NAME.DAT is
    // offered as "LONGER N".
    const char* cut;
    const char* refusal;
  } refusedOnceCut[] = {
      {"ABC*DEFGHIJ", "ABC*DEFG", "Test name can not contain * ."},
      {"X,VELMORAPRO", "X,VELMOR", "Test name can not contain , ."},
      {"LONGER NAME.DAT", "LONGER N", "Test name can not contain spaces ."},
  };
  for (const auto& c : refusedOnceCut) {
    SCOPED_TRACE(c.typed);
    for (Answer answer : {Answer::Yes, Answer::No}) {
      ScriptedPrompter prompter;
      ScopedPrompter scoped(prompter);
      prompter.answers = {answer};
      EXPECT_FALSE(SaveTestName(c.typed, false));
      // Both answers end without a name, so the count of messages is what tells them apart. It
      // also guards the reads of shown[0] and shown[1] below.
      ASSERT_EQ(prompter.shown.size(), answer == Answer::Yes ? 2u : 1u);
      EXPECT_EQ(prompter.shown[0].title, "Test Name Had to be Changed");
      EXPECT_EQ(prompter.shown[0].text, std::string("Test File name had to be changed to:\r\r    ") +
                                            c.cut + ".DAT\r\rDo you want to use this name?");
      if (answer == Answer::Yes) {
        EXPECT_EQ(prompter.shown[1].text, c.refusal);
      }
    }
  }
  // A chain test's name may carry only the chain extension.
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  EXPECT_EQ(SaveTestName("C1.CHN", true), "C1");
  // The extension must match the kind of test: .DAT is dropped from a single-run name, as in
  // TEST1.DAT above, but refused here because chain is true.
  EXPECT_FALSE(SaveTestName("C1.DAT", true));
}

}  // namespace
}  // namespace vm::testing
