// The shipped help pages and documents: a page for every name the help
// window asks for, each a title line and a body in the page format, with
// the component name placeholder used only where it is replaced and never
// left over, and short enough for the help window to stay on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "help/help_topics.h"
#include "platform/text_file.h"
#include "shipped_file_reader.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Pages whose "**" the help window replaces by the open component's name.
bool NamesComponent(const std::string& file) {
  return StartsWith(file, "HLPI") || StartsWith(file, "HELPSC") || StartsWith(file, "HELPRC");
}

// The page as the help window composes it: title, then the body joined by
// the paragraph rules ('\r' is a line break); one "**" is replaced after
// each line read, as the window does.
struct ComposedPage {
  std::string title;
  std::string body;
};

void ReplaceFirstStars(std::string& text) {
  auto at = text.find("**");
  if (at != std::string::npos) text.replace(at, 2, "Cylinder Head Specs");
}

ComposedPage Compose(const std::string& file, const std::vector<std::string>& lines) {
  ComposedPage page;
  if (lines.empty()) return page;
  page.title = lines[0];
  if (NamesComponent(file)) ReplaceFirstStars(page.title);
  if (lines.size() > 1) page.body = lines[1];
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] != ' ') {
      page.body += " " + line;
    } else if (line == " ") {
      page.body += "\r";
    } else {
      page.body += line + "\r";
    }
    if (NamesComponent(file)) ReplaceFirstStars(page.body);
  }
  return page;
}

// Rough height of the body in lines of the help window's 7000-twip label.
// The window is placed 500 twips above a 7000-twip line and grows upward with
// its text, so beyond about 26 lines its top would leave the screen.
int EstimatedLabelLines(const std::string& body) {
  constexpr std::size_t kCharsPerLine = 64;
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    auto end = body.find('\r', start);
    std::size_t length = (end == std::string::npos ? body.size() : end) - start;
    lines +=
        static_cast<int>(std::max<std::size_t>(1, (length + kCharsPerLine - 1) / kCharsPerLine));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(ShippedHelpPages, EveryPageTheHelpWindowOpensIsATitledPageOfPlainText) {
  const fs::path folder = ShippedDataDir() / "HELP";
  EXPECT_EQ(AllHelpPageFileNames().size(), 76u);
  for (const std::string& name : AllHelpPageFileNames()) {
    SCOPED_TRACE(name);
    auto file = ReadShippedFile(folder / name);
    ASSERT_TRUE(file) << "missing page";
    EXPECT_TRUE(file->crlf_only);
    ASSERT_GE(file->lines.size(), 2u) << "a title and a body";
    EXPECT_FALSE(file->lines[0].empty());
    EXPECT_NE(file->lines[0][0], ' ');
    for (const std::string& line : file->lines) {
      // A blank line would join the paragraph as a stray blank.
      EXPECT_FALSE(line.empty());
      for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
    }
  }
}

TEST(ShippedHelpPages, OnlyTheMainWindowsThirdPageIsTheDiagram) {
  const fs::path folder = ShippedDataDir() / "HELP";
  for (const std::string& name : AllHelpPageFileNames()) {
    auto file = ReadShippedFile(folder / name);
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(StartsWith(file->lines[0], "Draw Pic"), name == "HELPM2.TXT") << name;
  }
}

TEST(ShippedHelpPages, ComponentNameStandsOnlyWhereItIsReplacedAndIsNeverLeftOver) {
  const fs::path folder = ShippedDataDir() / "HELP";
  int placeholders = 0;
  for (const std::string& name : AllHelpPageFileNames()) {
    SCOPED_TRACE(name);
    auto file = ReadShippedFile(folder / name);
    ASSERT_TRUE(file);
    bool any = false;
    for (const std::string& line : file->lines) any = any || line.find("**") != std::string::npos;
    if (!NamesComponent(name)) {
      EXPECT_FALSE(any);
      continue;
    }
    placeholders += any ? 1 : 0;
    ComposedPage page = Compose(name, file->lines);
    EXPECT_EQ(page.title.find("**"), std::string::npos) << page.title;
    EXPECT_EQ(page.body.find("**"), std::string::npos) << page.body;
  }
  // The shared editor pages and the component save and browse pages name it.
  EXPECT_GE(placeholders, 7);
}

TEST(ShippedHelpPages, TextPagesFitTheHelpWindowOnTheScreen) {
  const fs::path folder = ShippedDataDir() / "HELP";
  for (const std::string& name : AllHelpPageFileNames()) {
    auto file = ReadShippedFile(folder / name);
    ASSERT_TRUE(file) << name;
    ComposedPage page = Compose(name, file->lines);
    if (StartsWith(page.title, "Draw Pic")) continue;
    EXPECT_LE(EstimatedLabelLines(page.body), 24) << name;
  }
}

TEST(ShippedHelpPages, AnIndentedLineIsWrittenWholeOnItsOwnLine) {
  // A line that begins with a letter would continue the indented line on the
  // line after its break, and run the next indented line on after itself.
  const fs::path folder = ShippedDataDir() / "HELP";
  for (const std::string& name : AllHelpPageFileNames()) {
    auto file = ReadShippedFile(folder / name);
    ASSERT_TRUE(file) << name;
    for (std::size_t i = 1; i + 1 < file->lines.size(); ++i) {
      const std::string& line = file->lines[i];
      if (line == " " || line.empty() || line[0] != ' ') continue;
      const std::string& next = file->lines[i + 1];
      EXPECT_TRUE(next.empty() || next[0] == ' ') << name << ": " << line << " / " << next;
    }
  }
}

TEST(ShippedHelpPages, ComposingFollowsTheParagraphRules) {
  ComposedPage page = Compose("HELPX0.TXT", {"Title", "Alpha", "beta", " ", " Item", "gamma"});
  EXPECT_EQ(page.title, "Title");
  EXPECT_EQ(page.body, "Alpha beta\r Item\r gamma");
  // One "**" is replaced per line read after the first body line.
  page = Compose("HLPIM1.TXT", {"** (2)", "** a", "b **"});
  EXPECT_EQ(page.title, "Cylinder Head Specs (2)");
  EXPECT_EQ(page.body, "Cylinder Head Specs a b **");
}

// The documents the Help menu opens.
TEST(ShippedDocuments, ReadMeFilesArePlainTextWithWindowsLineEnds) {
  for (const char* name : {"readme.doc", "readmeold.doc"}) {
    SCOPED_TRACE(name);
    auto file = ReadShippedFile(ShippedDataDir() / name);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->crlf_only);
    EXPECT_GE(file->lines.size(), 10u);
    for (const std::string& line : file->lines) {
      for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
    }
  }
}

TEST(ShippedDocuments, ManualAndSupplementArePdfFiles) {
  for (const char* name : {"VMPMan4.pdf", "Supp4.pdf"}) {
    SCOPED_TRACE(name);
    auto bytes = ReadFileBytes(ShippedDataDir() / "TEXT" / name);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 5), "%PDF-");
    EXPECT_NE(bytes->find("%%EOF"), std::string::npos);
    EXPECT_GT(bytes->size(), 4000u);
  }
}

}  // namespace
}  // namespace vm::testing
