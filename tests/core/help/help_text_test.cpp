// Help page files: the names the topics give, the paragraph rules, the
// component's name for "**", and what a missing page shows.
#include "help/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/help_page.h"
#include "help/help_topics.h"
#include "support/hang_guard.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::TempFolder;

// The component enters the name only on some first pages: topic 550 with component 2 gives HLPI2M0
// on page 0, but HLPIM1 on page 1. Topic 600 puts a 0 before the component on page 0, so 12 gives
// HELPI012. An unknown topic gives an empty name.
TEST(HelpTopicFileNames, FollowTheTopicComponentAndPage) {
  struct Case {
    int topic, page, component;
    const char* name;
  };
  const std::vector<Case> cases = {
      {550, 0, 2, "HLPI2M0.TXT"},   {550, 1, 2, "HLPIM1.TXT"},  {550, 4, 11, "HLPIM4.TXT"},
      {600, 0, 12, "HELPI012.TXT"}, {600, 2, 12, "HELPI2.TXT"}, {1000, 3, 0, "HELPM3.TXT"},
      {610, 0, 0, "HLPHSTT0.TXT"},  {574, 0, 0, "HELPGC0.TXT"}, {410, 0, 3, "HELPSC0.TXT"},
      {333, 1, 0, "HELPSVL1.TXT"},  {4242, 0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpTopicFileName(c.topic, c.page, c.component), c.name) << c.topic << "/" << c.page;
  }
}

TEST(HelpTopicFileNames, EveryCallerGivesSeventySixPagesOnce) {
  const std::vector<std::string> names = AllHelpPageFileNames();
  // A topic or page added to the list, or taken from it, must change this count too.
  EXPECT_EQ(names.size(), 76u);
  for (const char* name : {"HLPI1M0.TXT", "HLPI11M0.TXT", "HELPI04.TXT", "HELPI015.TXT",
                           "HELPGC0.TXT", "HELPM7.TXT", "HELPO3.TXT", "HELPSE4.TXT"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

class HelpTextTest : public ::testing::Test {
 protected:
  // The default component 2 decides which page is read when a test asks for hlpi0.txt. The folder
  // handed over is the root; the pages themselves are written under HELP.
  HelpText Read(const std::string& name, int page = 0, int component = 2) {
    return ReadHelpText(name, page, component, "Cylinder Head", folder.path());
  }
  TempFolder folder;
};

TEST_F(HelpTextTest, ParagraphsJoinAndIndentedLinesStandAlone) {
  // The first line is the title. Alpha and beta join with a blank, and the line holding a single
  // blank leaves no text in the body. " Item" begins with a blank, so it stands alone, and gamma
  // starts a new paragraph after it. Paragraphs are parted by a lone carriage return.
  folder.Write("HELP/HELPM3.TXT", "Title\r\nAlpha\r\nbeta\r\n \r\n Item\r\ngamma\r\n");
  const HelpText text = Read("helpm3.txt", 3);
  EXPECT_EQ(text.fileName, "HELPM3.TXT");
  EXPECT_EQ(text.title, "Title");
  EXPECT_EQ(text.body, "Alpha beta\r Item\r gamma");
}

TEST_F(HelpTextTest, PageStoredInLowerCaseIsFound) {
  folder.Write("HELP/hlpi2m0.txt", "Head help\r\nBody\r\n");
  // The name asked for lacks the component. For component 2 it becomes HLPI2M0.TXT, which must
  // match the lower-case file even where the file system tells case apart. The name given back is
  // in upper case.
  const HelpText text = Read("hlpi0.txt");
  EXPECT_EQ(text.fileName, "HLPI2M0.TXT");
  EXPECT_EQ(text.title, "Head help");
  EXPECT_EQ(text.body, "Body");
}

TEST_F(HelpTextTest, StarsNameTheComponentOncePerLineRead) {
  // The body lines join to "On ** here and ** last ** line". The replacements go from the front,
  // so the last pair is the one left over. The text put in is the component's name followed by
  // "Specs".
  folder.Write("HELP/HLPIM1.TXT", "** and ** again\r\nOn ** here\r\nand **\r\nlast ** line\r\n");
  const HelpText text = Read("hlpi1.txt", 1);
  // The title's first "**" only.
  EXPECT_EQ(text.title, "Cylinder Head Specs and ** again");
  // Two lines read after the first: two replaced, the third stays.
  EXPECT_EQ(text.body, "On Cylinder Head Specs here and Cylinder Head Specs last ** line");
}

TEST_F(HelpTextTest, StarsInASingleBodyLineStayAndOtherPagesKeepThem) {
  // One body line means no line is read after the first, so its stars stay, while the title is
  // still filled in. HELPM0 keeps its stars in the title and in a body of two lines, because it is
  // not a component's page.
  folder.Write("HELP/HELPSC0.TXT", "Save **\r\nOnly ** line\r\n");
  folder.Write("HELP/HELPM0.TXT", "Main **\r\nText **\r\nmore\r\n");
  EXPECT_EQ(Read("helpsc0.txt").body, "Only ** line");
  EXPECT_EQ(Read("helpsc0.txt").title, "Save Cylinder Head Specs");
  const HelpText main = Read("helpm0.txt");
  EXPECT_EQ(main.title, "Main **");
  EXPECT_EQ(main.body, "Text ** more");
}

TEST_F(HelpTextTest, LongPageIsReadInOnePass) {
  // A page of 262,144 lines, each a star pair and forty letters, that names
  // the component. Read in one pass it takes a fraction of a second; a
  // search for the next "**" from the top of the page for every line read
  // would scan 2 * 10^12 characters, minutes on any machine, and meets the
  // hang guard.
  constexpr int kLines = 262144;
  const std::string line = "** " + std::string(40, 'x');
  // "First" takes the place of the first body line, which earns no replacement. Every star line
  // then comes after it and brings one, so no pair is left at the end.
  std::string page = "Title\r\nFirst\r\n";
  for (int i = 0; i < kLines; ++i) page += line + "\r\n";
  folder.Write("HELP/HLPIM1.TXT", page);
  const HelpText text = testing::EndsBeforeHangGuard("reading the long page", [&] { return Read("hlpi1.txt", 1); });
  const std::string named = "Cylinder Head Specs " + std::string(40, 'x');
  // The 5 is "First". Each further line adds a joining blank and its 60 characters, 20 for the
  // name with its blank and 40 letters, so the body is 5 + 262144 * 61 = 15,990,789 characters
  // long.
  EXPECT_EQ(text.body.size(), 5 + kLines * (1 + named.size()));
  EXPECT_EQ(text.body.substr(0, 6 + named.size()), "First " + named);
  EXPECT_EQ(text.body.find("**"), std::string::npos);
}

// A page with only a title and a page that does not exist both give an empty body. The title is
// what tells them apart, and neither case throws.
TEST_F(HelpTextTest, MissingOrTitleOnlyFileGivesEmptyTexts) {
  folder.Write("HELP/HELPS0.TXT", "Just a title\r\n");
  EXPECT_EQ(Read("helps0.txt").body, "");
  EXPECT_EQ(Read("helps0.txt").title, "Just a title");
  const HelpText missing = Read("helpr0.txt");
  EXPECT_EQ(missing.title, "");
  EXPECT_EQ(missing.body, "");
}

// Each test gets its own shell and folder. A test that does not set HelpPage relies on a new
// ShellState starting at page 0.
class HelpPageTest : public HelpTextTest {
 protected:
  ShellState shell;
};

TEST_F(HelpPageTest, MainHelpPagesThroughSevenNextScreens) {
  shell.HelpTopic = 1000;
  // No page file is written here, so the name, the buttons and the close caption follow from topic
  // and page alone, whether or not the text can be read.
  HelpPageView view = ShowHelpPage(shell, folder.path());
  EXPECT_EQ(view.fileName, "HELPM0.TXT");
  EXPECT_FALSE(view.previousEnabled);
  EXPECT_TRUE(view.nextEnabled);
  EXPECT_EQ(view.closeCaption, "Cancel");
  // Seven steps reach the last page. The eighth call must leave the page at 7, just as the nine
  // calls back from there must stop at 0 and not go below it.
  for (int i = 0; i < 8; ++i) NextHelpScreen(shell);
  EXPECT_EQ(shell.HelpPage, 7);
  view = ShowHelpPage(shell, folder.path());
  EXPECT_EQ(view.fileName, "HELPM7.TXT");
  EXPECT_FALSE(view.nextEnabled);
  EXPECT_TRUE(view.previousEnabled);
  EXPECT_EQ(view.closeCaption, "OK (done)");
  for (int i = 0; i < 9; ++i) PreviousHelpScreen(shell);
  EXPECT_EQ(shell.HelpPage, 0);
}

// Topic 4242 has no page file at all, yet it gives the same buttons as a topic of one page. The
// Next call at the end must not move the page either.
TEST_F(HelpPageTest, SinglePageTopicAndUnknownTopicOfferOnlyDone) {
  for (int topic : {400, 574, 4242}) {
    shell.HelpTopic = topic;
    shell.HelpPage = 0;
    const HelpPageView view = ShowHelpPage(shell, folder.path());
    EXPECT_FALSE(view.previousEnabled) << topic;
    EXPECT_FALSE(view.nextEnabled) << topic;
    EXPECT_EQ(view.closeCaption, "OK (done)") << topic;
    NextHelpScreen(shell);
    EXPECT_EQ(shell.HelpPage, 0);
  }
}

TEST_F(HelpPageTest, CalculationTopicNamesTheManualPage) {
  folder.Write("HELP/helpk0.txt", "Calculation Menus\r\nText\r\n");
  shell.HelpTopic = 580;
  shell.CalcMenuHelpTopic = "104";
  // The caption is the page's title followed by the manual page from the shell, which is held as
  // text. The blank before the closing bracket belongs to the expected caption.
  EXPECT_EQ(ShowHelpPage(shell, folder.path()).caption, "Calculation Menus (p 104 )");
}

TEST_F(HelpPageTest, DiagramPageHasItsOwnCaptionAndFrame) {
  // The file is there and has a body, yet the diagram page shows none of it: its caption is fixed
  // and its body stays empty.
  folder.Write("HELP/HELPM2.TXT", "Draw Picture of files\r\nignored body\r\n");
  shell.HelpTopic = 1000;
  shell.HelpPage = 2;
  const HelpPageView view = ShowHelpPage(shell, folder.path());
  EXPECT_TRUE(view.diagram);
  EXPECT_EQ(view.caption, "Diagram of How Various Types of Files Are Saved");
  EXPECT_EQ(view.body, "");
  const HelpFrame frame = DiagramPageFrame();
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 100);
  EXPECT_EQ(frame.width, 9400);
  EXPECT_EQ(frame.height, 6400);
  EXPECT_EQ(frame.buttonsTop, 5500);
}

TEST_F(HelpPageTest, TextPageFrameFollowsItsLabel) {
  // For 2000 the frame comes out 1200 higher than the value given, and the buttons start 300 below
  // it.
  const HelpFrame frame = TextPageFrame(2000);
  EXPECT_EQ(frame.left, 1000);
  EXPECT_EQ(frame.height, 3200);
  EXPECT_EQ(frame.width, 7400);
  EXPECT_EQ(frame.top, 3300);
  EXPECT_EQ(frame.buttonsTop, 2300);
}

}  // namespace
}  // namespace vm
