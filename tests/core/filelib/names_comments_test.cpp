// The names and comments window: its boxes by supercharger type, keeping
// and throwing away edits, and the save it finishes.
#include "filelib/names_comments.h"

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/save_engine_file.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

using Texts = std::array<std::string, kCommentBoxes>;

// Each test edits the inherited engine through a NamesAndComments window and then looks at the
// engine, the messages shown and the library folder. ShowComments fills the boxes, a test changes
// some of their texts, and ApplyComments takes them back with the button pressed. A result of true
// means the window is done, and false means it stays open.
class CommentsTest : public FileTest {
 protected:
  CommentsTest() {
    engine = SampleEngine();
    Front(0, "Users Total Engine Files");
    // Counting the calls lets a test tell one closing from none or from two.
    hooks.CloseLibraryBrowser = [this] { ++browserClosed; };
  }
  // ApplyComments wants only the texts, so components and captions are dropped. A test can then
  // change one box and hand the others back as they were shown.
  static Texts TextsOf(const std::array<CommentBox, kCommentBoxes>& boxes) {
    Texts texts;
    for (std::size_t k = 0; k < boxes.size(); ++k) texts[k] = boxes[k].text;
    return texts;
  }
  int browserClosed = 0;
};

TEST_F(CommentsTest, BoxesFollowTheSuperchargerType) {
  // Types 1 and 4 both put component 9 in box 6. Type 0 has no supercharger, so the box has
  // component -1 and an empty caption.
  struct Case {
    const char* type;
    int component;
    const char* caption;
  } cases[] = {{"0", -1, ""},
               {"1", 9, "Roots S/C: NAME9"},
               {"2", 10, "Centrifugal S/C: NAME10"},
               {"3", 11, "Turbocharger: NAME11"},
               {"4", 9, "Roots S/C: NAME9"}};
  for (const auto& c : cases) {
    engine.SpecStore[slot::SuperchargerType] = c.type;
    NamesAndComments window(Context(), false);
    auto boxes = window.ShowComments();
    EXPECT_EQ(boxes[6].component, c.component) << c.type;
    EXPECT_EQ(boxes[6].caption, c.caption) << c.type;
  }
  auto boxes = NamesAndComments(Context(), false).ShowComments();
  EXPECT_EQ(boxes[0].caption, "Total Engine: NAME0");
  EXPECT_EQ(boxes[2].caption, "Head(s): NAME2");
  EXPECT_EQ(boxes[4].caption, "Exhaust System: NAME5");
  // Box and component numbers part after box 3, because component 4 has no box: box 4 shows
  // component 5 and box 5 shows component 6.
  EXPECT_EQ(boxes[5].text, engine.ComponentComments[6]);
}

TEST_F(CommentsTest, OrdinaryOkStoresTheBoxesOnly) {
  engine.SpecStore[slot::SuperchargerType] = "0";
  NamesAndComments window(Context(), false);
  EXPECT_EQ(window.KeepCaption(), "OK, Keep Changes");
  EXPECT_EQ(window.HeightTwips(), 5400);
  Texts texts = TextsOf(window.ShowComments());
  texts[3] = "New intake note";
  texts[6] = "typed into the hidden box";
  // Copies are taken before the OK, since box 6 has no component here and its text must reach none
  // of the three.
  const auto superchargerComments = std::array{
      engine.ComponentComments[9], engine.ComponentComments[10], engine.ComponentComments[11]};
  EXPECT_TRUE(window.ApplyComments(kKeepComments, texts));
  EXPECT_EQ(engine.ComponentComments[3], "New intake note");
  EXPECT_EQ(engine.ComponentComments[9], superchargerComments[0]);
  EXPECT_EQ(engine.ComponentComments[10], superchargerComments[1]);
  EXPECT_EQ(engine.ComponentComments[11], superchargerComments[2]);
  EXPECT_EQ(engine.ChangedFlags, EngineData{}.ChangedFlags);
  EXPECT_TRUE(fs::is_empty(folder.path() / "Users Total Engine Files"));
}

TEST_F(CommentsTest, CopyCommentThenCancelRestoresEverything) {
  engine.SpecStore[slot::SuperchargerType] = "3";
  const EngineData before = engine;
  NamesAndComments window(Context(), false);
  Texts texts = TextsOf(window.ShowComments());
  texts[0] = "One comment for all";
  // False, because copying a comment is only an edit and the window must stay open for OK or
  // Cancel.
  EXPECT_FALSE(window.ApplyComments(kCopyEngineComment, texts));
  // Component 11 is the turbocharger that type 3 puts in box 6. Component 9 isn't on show, so it
  // keeps its own comment.
  for (int c : {1, 2, 3, 5, 6, 11}) EXPECT_EQ(engine.ComponentComments[c], "One comment for all");
  EXPECT_EQ(engine.ComponentComments[0], before.ComponentComments[0]);
  EXPECT_EQ(engine.ComponentComments[9], before.ComponentComments[9]);
  // The texts handed in are the copied ones, so the old comments can only come from what the
  // window itself kept.
  EXPECT_TRUE(window.ApplyComments(kDropComments, TextsOf(window.ShowComments())));
  EXPECT_TRUE(SameModel(engine, before));
}

TEST_F(CommentsTest, AbortSavingRestoresNamesAndCommentsAndWritesNothing) {
  engine.SpecStore[slot::SuperchargerType] = "2";
  const EngineData before = engine;
  shell.ChosenPath = folder.Resolve("Users Total Engine Files\\NEW V8").string();
  NamesAndComments window(Context(), true, "NEW V8");
  EXPECT_EQ(window.KeepCaption(), "Continue Saving");
  EXPECT_EQ(window.DropCaption(), "Abort Saving");
  shell.ExtraFormHeight = 300;
  EXPECT_EQ(window.HeightTwips(), 7000);
  EXPECT_EQ(window.ShowComments()[0].caption, "Total Engine: NEW V8");

  Texts texts = TextsOf(window.ShowComments());
  EXPECT_FALSE(window.ApplyComments(kCopyEngineName, texts));
  // The typed name, not the engine file's old one.
  for (int c : {1, 2, 3, 5, 6, 10}) EXPECT_EQ(engine.ComponentFileNames[c], "NEW V8");
  EXPECT_EQ(engine.ComponentFileNames[9], "NAME9");
  ASSERT_EQ(prompter.shown.size(), 1u);
  // Searching backward from position 0 can match only at the start, so a result of 0 means the
  // message begins with this text.
  EXPECT_EQ(
      prompter.shown[0].text.rfind("All Component File names have been changed to: NEW V8\r\r", 0),
      0u);

  // An edit typed after the copy must be thrown away together with the copied names.
  texts[1] = "edited";
  EXPECT_TRUE(window.ApplyComments(kDropComments, texts));
  EXPECT_TRUE(SameModel(engine, before));
  EXPECT_TRUE(fs::is_empty(folder.path() / "Users Total Engine Files"));
}

TEST_F(CommentsTest, ContinueSavingWritesTheEditedCommentsThenOpensWhatWaits) {
  EngineData other = SampleEngine();
  // A bore of its own makes it plain later which of the two files is open.
  other.SpecStore[slot::Bore] = "4.5";
  folder.Write("Users Total Engine Files/OTHER", WriteEngineFile(other, 0, false));
  engine.SpecStore[slot::SuperchargerType] = "1";
  engine.ChangedFlags[0] = 1;
  shell.SaveMode = kSaveAskWithPendingOpen;
  shell.ChosenPath = folder.Resolve("Users Total Engine Files\\NEW V8").string();
  NamesAndComments window(Context(), true, "NEW V8",
                          PendingOpen{"OTHER", "Users Total Engine Files", 0});
  Texts texts = TextsOf(window.ShowComments());
  texts[0] = "Edited engine note";
  texts[6] = "Blower note";
  // The expected file is built before the OK, because afterwards the engine holds OTHER. Type 1
  // sends the text of box 6 to component 9.
  EngineData expected = engine;
  expected.ComponentComments[0] = "Edited engine note";
  expected.ComponentComments[9] = "Blower note";
  expected.ComponentFileNames[0] = "NEW V8";
  EXPECT_TRUE(window.ApplyComments(kKeepComments, texts));
  EXPECT_EQ(folder.Read("Users Total Engine Files/NEW V8"), WriteEngineFile(expected, 0, false));
  // Then the file that waited for the save is open.
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.5");
  EXPECT_EQ(engine.ComponentFileNames[0], "OTHER");
  EXPECT_EQ(browserClosed, 1);
}

TEST_F(CommentsTest, FailedSaveKeepsTheWindowAndTheOldName) {
  // Without its folder the file can't be written, which makes the save fail.
  fs::remove_all(folder.path() / "Users Total Engine Files");
  shell.ChosenPath = folder.Resolve("Users Total Engine Files\\NEW V8").string();
  NamesAndComments window(Context(), true, "NEW V8",
                          PendingOpen{"OTHER", "Users Total Engine Files", 0});
  EXPECT_FALSE(window.ApplyComments(kKeepComments, TextsOf(window.ShowComments())));
  // The typed name must not stay in the engine when no file of that name was written.
  EXPECT_EQ(engine.ComponentFileNames[0], "NAME0");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("Can't find this folder (directory):", 0), 0u);
  // The browser isn't closed either, since the window is still waiting for the user.
  EXPECT_EQ(browserClosed, 0);
}

}  // namespace
}  // namespace vm::testing
