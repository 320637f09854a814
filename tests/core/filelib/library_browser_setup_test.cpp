// What the library browser offers for each component.
#include "filelib/library_browser_setup.h"

#include <gtest/gtest.h>

#include "filelib/engine_file.h"

namespace vm {
namespace {

// Every check builds its own ShellState and Preferences here, so no case depends on an earlier
// one. The title is taken from ComponentKindTitle, which ties the captions tested below to the
// component number alone. The last two arguments default to 0: For(0, 1) sets only the example
// library flag, and For(2, 0, 1) only the preference that hides the flow bench button.
LibraryBrowserSetup For(int component, int exampleLibrary = 0, int hideFlowBench = 0) {
  ShellState shell;
  shell.CurrentComponent = component;
  shell.ComponentTitle = ComponentKindTitle(component);
  shell.ExampleLibraryFlag = exampleLibrary;
  Preferences prefs;
  prefs.Prefs[kPrefHideFlowBenchHeads] = hideFlowBench;
  return SetupLibraryBrowser(shell, prefs);
}

TEST(LibraryBrowserSetup, CaptionsByComponent) {
  EXPECT_EQ(For(0).caption, "Retrieve an Engine File");
  EXPECT_EQ(For(2).caption, "Retrieve a Cylinder Head File");
  EXPECT_EQ(For(0).browserTip.find("Click on Help"), std::string::npos);
  EXPECT_NE(
      For(2).browserTip.find("\r\rClick on Help for info on Retrieving a complete engine file."),
      std::string::npos);
}

TEST(LibraryBrowserSetup, ExamplesButtonByComponent) {
  EXPECT_FALSE(For(0).showExamples);
  auto head = For(2);
  // Both flags are folded into one check, so a failure here does not tell which of them was false.
  EXPECT_TRUE(head.showExamples && head.examplesEnabled);
  EXPECT_EQ(head.examplesCaption, "Std Velmora Head Examples");
  EXPECT_EQ(head.examplesNote,
            "This option loads in hundreds of simple Head specs from our std. Velmora's Library.");
  EXPECT_EQ(For(3).examplesCaption, "Std Velmora Carb Examples");
  EXPECT_EQ(For(6).examplesNote,
            "This option loads in HUNDREDS of simple Cam specs from our std. Velmora's Library.");
  // Component 5 is the case where the button is shown but disabled, so the two flags must stay
  // separate; the note then gives the reason and starts with a carriage return.
  auto exhaust = For(5);
  EXPECT_TRUE(exhaust.showExamples);
  EXPECT_FALSE(exhaust.examplesEnabled);
  EXPECT_EQ(exhaust.examplesCaption, "Std Velmora Examples");
  EXPECT_EQ(exhaust.examplesNote, "\rThis option not available for Exhaust System Specs.");
}

TEST(LibraryBrowserSetup, FlowBenchAndDeleteButtons) {
  EXPECT_TRUE(For(2).showFlowBench);
  EXPECT_EQ(For(2).flowBenchCaption, "Load from Sorvel");
  // The same component shows the button two lines up, so the preference alone makes the
  // difference.
  EXPECT_FALSE(For(2, 0, 1).showFlowBench);
  EXPECT_EQ(For(6).flowBenchCaption, "Load from Lobewise");
  EXPECT_FALSE(For(0).showFlowBench);
  EXPECT_TRUE(For(0).showDeleteAndAdvanced);
  EXPECT_FALSE(For(0, 1).showDeleteAndAdvanced);
}

TEST(LibraryBrowserSetup, ListTipIsTheSameInEveryLibrary) {
  EXPECT_EQ(ListRebuildTip(),
            "Tip: Single click on an engine name to 'choose it' for possible Opening or Deleting. "
            "A 'preview' of that engine will be given in this frame.   Double click on an engine "
            "name to immediately Open it without a preview.");
}

}  // namespace
}  // namespace vm
