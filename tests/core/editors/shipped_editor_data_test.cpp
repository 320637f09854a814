// The help files and choice lists every spec editor reads, as they ship:
// a record for each of its specs in both units, whole numbers marked on
// every list and on the counts, and a readable list behind each list spec.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "editors/editor_help.h"
#include "editors/editor_table.h"
#include "engine/engine_data.h"
#include "engine/spec_kinds.h"
#include "filelib/combo_list.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {

// Test names and failures name the editor by its window id.
void PrintTo(const EditorSpec& editor, std::ostream* out) { *out << editor.formName; }

namespace {

class ShippedEditorData : public ::testing::TestWithParam<EditorSpec> {};

TEST_P(ShippedEditorData, HelpFileAndListsServeEverySpec) {
  const EditorSpec& editor = GetParam();
  ASSERT_LE(editor.specCount, kMaxEditorSpecs);
  for (bool mm : {false, true}) {
    EditorHelp help = ReadEditorHelp(editor, mm, testing::ShippedDataDir());
    SCOPED_TRACE(help.fileName);
    EXPECT_EQ(help.missingNote, "");
    ASSERT_EQ(static_cast<int>(help.specs.size()), editor.specCount);
    for (int i = 0; i < editor.specCount; ++i) {
      if (SpecKinds[SectionStart[editor.section] + i] == kKindChoiceList) {
        EXPECT_TRUE(help.specs[i].wholeNumbers) << "list item " << i;
      }
    }
  }
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  for (int i = 0; i < editor.specCount; ++i) {
    if (SpecKinds[SectionStart[editor.section] + i] == kKindTextBox) continue;
    std::array<std::string, kMaxComboLines + 1> lines;
    int count = -1;
    LoadComboList(lines, editor.menu, i, count, testing::ShippedDataDir());
    EXPECT_GE(count, 1) << "list " << editor.menu << "-" << i;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Editors, ShippedEditorData, ::testing::ValuesIn(SpecEditors()),
                         [](const ::testing::TestParamInfo<EditorSpec>& info) {
                           return info.param.formName;
                         });

TEST(ShippedShortBlockData, CylindersTakeWholeNumbersAndSizesDoNot) {
  EditorHelp help =
      ReadEditorHelp(*FindSpecEditor("frmShortBlock"), false, testing::ShippedDataDir());
  ASSERT_EQ(help.specs.size(), 13u);
  EXPECT_TRUE(help.specs[slot::CylinderCount].wholeNumbers);
  EXPECT_FALSE(help.specs[slot::Bore].wholeNumbers);
  EXPECT_FALSE(help.specs[slot::BearingSize].wholeNumbers);
}

TEST(ShippedScheduleData, RpmFieldsTakeWholeNumbersAndEveryCurveTypeHasItsLine) {
  const EditorHelp spark =
      ReadEditorHelp(*FindSpecEditor("frmSpark"), false, testing::ShippedDataDir());
  const EditorHelp nitrous =
      ReadEditorHelp(*FindSpecEditor("frmNOX"), false, testing::ShippedDataDir());
  std::array<std::string, kMaxComboLines + 1> lines;
  int last = -1;
  LoadComboList(lines, 14, 0, last, testing::ShippedDataDir());
  ASSERT_EQ(spark.specs.size(), 9u);
  ASSERT_EQ(nitrous.specs.size(), 10u);
  for (int rpm : {2, 4, 6, 8}) EXPECT_TRUE(spark.specs[rpm].wholeNumbers) << rpm;
  for (int advance : {1, 3, 5, 7}) EXPECT_FALSE(spark.specs[advance].wholeNumbers) << advance;
  for (int rpm : {1, 3, 5, 7, 9}) EXPECT_TRUE(nitrous.specs[rpm].wholeNumbers) << rpm;
  EXPECT_GE(last, 3);  // one flat advance and two, three and four break points
}

}  // namespace
}  // namespace vm
