// The shipped output definitions file against its two readers: the
// results window's definitions, which count its items from 0 and number
// the Special Calculations entries as rows, and the printed definitions,
// which count from 1 and pair each entry that has a definition with the
// next label of the Special Calculations template.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/output_definitions.h"
#include "sim/table/results_grid.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

std::vector<std::string> Items(const char* relative) {
  std::vector<std::string> items;
  auto file = TextReader::Open(ResolvePath(relative, testing::ShippedDataDir()));
  std::string item;
  while (file && !file->AtEnd() && file->ReadItem(item)) items.push_back(item);
  return items;
}

class ShippedDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    help_ = Items("OLDTEXT\\OUTHELP.TXT");
    templ_ = Items("TEXT\\SPCLCTTL.TXT");
    // The labels the Special Calculations lines carry, left (label A) and
    // right (label B), by the row number of their entries.
    auto line = [&](int index, int itemA) {
      labels_[48 + 2 * index] = templ_.at(itemA - 1);
      labels_[49 + 2 * index] = templ_.at(itemA);
    };
    for (int l = 3; l <= 13; ++l) line(l, 2 * l - 4);
    for (int l = 16; l <= 19; ++l) line(l, 2 * l - 7);
    line(23, 38);
    line(24, 40);
    line(26, 45);
    line(27, 47);
    line(29, 51);
    line(30, 53);
  }
  std::vector<std::string> help_, templ_;
  std::map<int, std::string> labels_;
};

TEST_F(ShippedDefinitions, HoldsAnItemForEveryRowAndEntry) {
  ASSERT_EQ(help_.size(), 120u);
  for (int i = 0; i <= 51; ++i) EXPECT_GT(help_[i].size(), 20u) << i;
  for (int row = 50; row <= 117; ++row) {
    const std::string& d = help_[row + 2];
    if (labels_.count(row))
      EXPECT_GT(d.size(), 20u) << row;
    else
      EXPECT_EQ(d, " ") << row;  // exactly one blank: both readers skip it
  }
}

TEST_F(ShippedDefinitions, ThePrintedDefinitionsPairEachEntryWithItsOwnLabel) {
  // Walk both files as the printout does, counting from 1.
  std::size_t next = 0;
  auto nextTitle = [&]() {
    while (next < templ_.size()) {
      const std::string& t = templ_[next++];
      if (t != " " && t.size() <= 40 && t.rfind("----------", 0) != 0 &&
          t.rfind("-------  -", 0) != 0)
        return t;
    }
    return std::string();
  };
  int printed = 0;
  for (int entry = 27; entry <= 94; ++entry) {
    const std::string& d = help_.at(entry + 25);  // item entry + 26, counted from 1
    if (d == " ") continue;
    int row = entry + 23;
    std::string title = nextTitle();
    ASSERT_TRUE(labels_.count(row)) << "entry " << entry;
    EXPECT_EQ(title, labels_[row]) << "entry " << entry;
    ++printed;
    if (entry == 64) next += 5;
    if (entry == 74) next += 3;
    if (entry == 80) next += 2;
  }
  EXPECT_EQ(printed, static_cast<int>(labels_.size()));
}

TEST_F(ShippedDefinitions, BothReadersGiveTheSameRowDefinitions) {
  for (const char* row40 : {"Primary Jet", "Injctr Dty Cyc, %"}) {
    ResultsGrid grid;
    grid.SetText(40, 0, row40);
    grid.SetText(41, 0, std::string(row40) == "Primary Jet" ? "Secondary Jet" : "Inj Plse Wdth");
    // The printout: items from 1, rows 40 and 41 in two versions.
    std::size_t at = 0;
    bool jets = true;
    for (int row = 0; row <= 49; ++row) {
      std::string d = help_.at(at++);
      if (row == 40 && grid.Text(40, 0).find("Jet") == std::string::npos) {
        at += 1;
        d = help_.at(at++);
        jets = false;
      }
      if (row == 42 && jets) {
        at += 1;
        d = help_.at(at++);
      }
      auto message = ResultDefinition(grid, 0, row, 1, testing::ShippedDataDir());
      ASSERT_TRUE(message) << row;
      std::string shown = message->text.substr(message->text.rfind('\r') + 1);
      EXPECT_EQ(shown, d) << row << " " << row40;
    }
  }
}

TEST_F(ShippedDefinitions, TheResultsWindowFindsTheLabelsItsNumberingReaches) {
  ResultsGrid grid;
  for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 29, 30}) {
    for (int row : {48 + 2 * line, 49 + 2 * line}) {
      auto message = ResultDefinition(grid, 0, row, 1, testing::ShippedDataDir());
      ASSERT_TRUE(message) << row;
      EXPECT_EQ(message->text.substr(0, message->text.find('\r')), labels_[row]) << row;
    }
  }
}

TEST_F(ShippedDefinitions, EntriesItsNumberingMislabelsNameTheirOwnQuantity) {
  // The window's fixed remapping reaches the wrong label for these lines;
  // their definitions begin with the name of what they define.
  const std::map<int, std::string> starts = {
      {80, "Engine displacement"}, {81, "Engine displacement"},
      {94, "Length for velocity"}, {95, "Port area for velocity"},
      {96, "Present length"},      {97, "Tuned area"},
      {100, "Primary length"},     {101, "Primary pipe area"},
      {102, "Shortest length"},    {103, "Tube size"}};
  for (const auto& [row, start] : starts)
    EXPECT_EQ(help_.at(row + 2).rfind(start, 0), 0u) << row << ": " << help_.at(row + 2);
}

}  // namespace
}  // namespace vm
