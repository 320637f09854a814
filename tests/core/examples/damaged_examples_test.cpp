// Example catalogues damaged the ways the example library has met them: a
// value that is a number word, and a column count far beyond any table.
#include <gtest/gtest.h>

#include <filesystem>

#include "example_fixture.h"
#include "platform/text_file.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCorruptedCatalogue =
    "Example Data File seems to be corrupted.  You may need to reinstall this program.";

TEST_F(ExampleLibraryTest, ANumberWordInAnExampleIsRefusedNotCopied) {
  ShipChoiceLists();
  for (const char* word : {"nan", "inf", "-inf", "Infinity", " NaN ", "nan(1)"}) {
    SCOPED_TRACE(word);
    state.ExampleChosenValues = {};
    UseCategory(
        "cfm", "HOLLcfm.NEW",
        CarbHeader() + Lines({"Two barrel", "350", "0", "notes", "Damaged", word, "0", "notes"}));
    prompter.shown.clear();
    // Asked for the damaged example, as the pick and the comparison ask.
    EXPECT_FALSE(Load(2));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kCorruptedCatalogue + "  Type mismatch");
    for (const std::string& value : state.ExampleChosenValues) EXPECT_TRUE(value.empty()) << value;
  }
  // A word that only begins like one is text, as before.
  UseCategory("cfm", "HOLLcfm.NEW",
              CarbHeader() + Lines({"Two barrel", "Infinity Plus", "0", "notes"}));
  prompter.shown.clear();
  EXPECT_TRUE(Load());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ExampleLibraryTest, AColumnCountFarBeyondAnyTableIsRefused) {
  const std::string damaged =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "count-1e30-hed.NEW").value();
  for (const char* count : {"1e30", "-1e30", "2147483648", "nan"}) {
    SCOPED_TRACE(count);
    std::string bytes = damaged;
    bytes.replace(bytes.find("\r\n1e30\r\n") + 2, 4, count);
    UseCategory("hed", "BBCVhed.NEW", bytes);
    prompter.shown.clear();
    EXPECT_FALSE(Load());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kCorruptedCatalogue + "  Subscript out of range");
  }
}

}  // namespace
}  // namespace vm::testing
