// The graph patterns and plot types shipped with the program read through
// the program's own readers, and every code names a data type that exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/name_tables.h"
#include "graphs/plot_pattern_file.h"
#include "graphs/plot_type_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Runs the shipped pattern and plot type files through the program's readers and cross-checks what
// they return. SetUp copies the four files into a temporary program folder, since the readers look
// for PLOTDATA below the folder they are given, and loads the label tables straight from the
// shipped TEXT folder. The tests then hold the type codes against those tables, the saved plot
// types against the first pattern of the same kind, and the raw bytes against the CR LF rule.
class ShippedPlotFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home.path() / "PLOTDATA");
    for (const char* name : {"RPMPLOTS.FMT", "CYCPLOTS.FMT", "RPMPLOTS.CFG", "CYCPLOTS.CFG"}) {
      fs::copy_file(testing::ShippedDataDir() / "PLOTDATA" / name, home.path() / "PLOTDATA" / name);
    }
    const fs::path text = testing::ShippedDataDir() / "TEXT";
    ASSERT_TRUE(ReadCycleNames(text / "CYCNAMES.TXT", names));
    ASSERT_TRUE(ReadOutputLabels(text / "OUTLABEL.TXT", names));
  }
  // A data-type code names a label of the kind's table; 0 is "No Plot".
  void ExpectNamesALabel(GraphKind kind, int code) const {
    if (code <= 0) return;
    // The two tables count differently: cycle code 1 is CycleNames entry 0, while an RPM code
    // indexes OutputLabels directly. A code beyond the table makes at() throw, which fails the
    // test too.
    const std::string& name =
        kind == GraphKind::Cycle ? names.CycleNames.at(code - 1) : names.OutputLabels.at(code);
    EXPECT_FALSE(name.empty()) << "code " << code;
  }

  testing::TempFolder home;
  NameTables names;
};

TEST_F(ShippedPlotFiles, PatternsListCompletelyWithKnownTypesAndComments) {
  for (auto [kind, count] : {std::pair{GraphKind::Rpm, 6u}, std::pair{GraphKind::Cycle, 5u}}) {
    const std::vector<PatternRecord> records = ReadPatternFile(kind, home.path());
    ASSERT_EQ(records.size(), count);
    for (const PatternRecord& record : records) {
      EXPECT_FALSE(record.Name().empty());
      EXPECT_LE(record.Name().size(), kPatternNameLimit);
      EXPECT_FALSE(record.lines[11].empty()) << record.Name();
      EXPECT_LE(record.lines[11].size(), kPatternCommentLimit);
      for (int g = 0; g < 4; ++g) {
        ExpectNamesALabel(kind, record.TypeCode(g));
        EXPECT_GE(record.MultiplierCode(g), 0);
        EXPECT_LE(record.MultiplierCode(g), 7);
      }
      // Only the first of the four graphs must plot something; the others may hold 0.
      EXPECT_GE(record.TypeCode(0), 1) << record.Name();
      EXPECT_LE(record.XAxisCode(), kind == GraphKind::Cycle ? 2 : 0);
    }
  }
}

TEST_F(ShippedPlotFiles, PlotTypesHoldTheFirstPatternOfEachKind) {
  for (GraphKind kind : {GraphKind::Rpm, GraphKind::Cycle}) {
    PlotTypeFormat format;
    ASSERT_TRUE(ReadPlotTypeFile(kind, format, home.path()));
    EXPECT_EQ(format.chosenPatternNumber, 1);
    EXPECT_EQ(format.useSavedPatternFlag, 1);
    const PatternRecord first = ReadPatternFile(kind, home.path()).at(0);
    EXPECT_EQ(format.patternName, first.Name());
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(format.lists[i], LineInteger(first.lines[i]));
      ExpectNamesALabel(kind, i % 2 == 0 && i < 8 ? format.graphCodes[i] : 0);
    }
    int number = 1;
    SavedPatternStore store;
    LoadPlotTypeList(kind, number, store, names, home.path());
    for (int g = 0; g < 4; ++g) {
      EXPECT_EQ(format.graphCodes[2 * g], store.types[g]);
      // The multiplier is compared only where a type is chosen, so a graph without a plot may
      // differ there.
      if (store.types[g] >= 1) {
        EXPECT_EQ(format.graphCodes[2 * g + 1], store.multipliers[g]);
      }
    }
    if (kind == GraphKind::Cycle) {
      EXPECT_EQ(format.graphCodes[8], store.xAxis);
    }
  }
}

TEST_F(ShippedPlotFiles, AreWrittenWithCrLfLineEnds) {
  for (const char* name : {"RPMPLOTS.FMT", "CYCPLOTS.FMT", "RPMPLOTS.CFG", "CYCPLOTS.CFG"}) {
    const std::string bytes = home.Read(std::string("PLOTDATA/") + name);
    // An empty file has to stop the test here, because size() - 2 would wrap around in the next
    // check.
    ASSERT_FALSE(bytes.empty()) << name;
    // The loop below looks only at line feeds that are present, so a last line without its line
    // end would slip past it.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_EQ(bytes[i - 1], '\r') << name;
      }
    }
  }
}

}  // namespace
}  // namespace vm
