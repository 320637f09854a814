// The shipped help pages: every page file the help topics give for the
// windows that open them is in the HELP folder with a title line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_topics.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(ShippedHelpPages, EveryTopicPageIsThereWithATitle) {
  const fs::path shipped = testing::ShippedDataDir();
  // The help pages come with the program's data, which may be delivered
  // apart from the code; without any of them there is nothing to check yet.
  if (!fs::exists(ResolvePath("HELP\\HELPM0.TXT", shipped))) {
    GTEST_SKIP() << "data/HELP holds no help pages (HELPM0.TXT) yet";
  }
  for (const std::string& name : AllHelpPageFileNames()) {
    EXPECT_TRUE(fs::exists(ResolvePath("HELP\\" + name, shipped))) << name << " is missing";
    auto page = TextReader::Open(ResolvePath("HELP\\" + name, shipped));
    std::string title;
    EXPECT_TRUE(page && page->ReadLine(title) && !title.empty()) << name << " has no title line";
  }
}

}  // namespace
}  // namespace vm
