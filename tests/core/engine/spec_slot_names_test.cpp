#include "engine/spec_slot_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/spec_slots.h"
#include "support/test_paths.h"

namespace vm {
namespace {

// Every slot the header names can be found by that name, so a slot added
// there and forgotten in the lookup shows here.
TEST(SpecSlotNames, EveryNamedSlotIsFoundByItsName) {
  const auto header =
      std::filesystem::path(VELMORA_DATA_DIR).parent_path() / "core" / "engine" / "spec_slots.h";
  std::ifstream in(header);
  ASSERT_TRUE(in) << header;
  const std::regex declaration(R"(inline constexpr int (\w+) = (\d+);)");
  int named = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, declaration)) continue;
    ++named;
    const int index = std::stoi(m[2]);
    EXPECT_EQ(SpecSlotByName(m[1].str()), index) << m[1];
    EXPECT_EQ(SpecSlotName(index), m[1].str());
  }
  EXPECT_GT(named, 200);
}

TEST(SpecSlotNames, LetterCaseIsIgnoredAndUnknownNamesAreRefused) {
  EXPECT_EQ(SpecSlotByName("compressionratio"), slot::CompressionRatio);
  EXPECT_EQ(SpecSlotByName("CompressionRatioX"), -1);
  EXPECT_EQ(SpecSlotByName(""), -1);
  EXPECT_EQ(SpecSlotName(13), "");  // a slot without a name
}

}  // namespace
}  // namespace vm
