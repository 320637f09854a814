// The notes and messages name a spec window as the user finds it on the
// screen: by the caption the window itself shows before " for: ", spelt as
// that caption spells it, whatever the main window's button reads.
#include <gtest/gtest.h>

#include <string>

#include "editors/editor_table.h"
#include "engine/spec_menus.h"

namespace vm {
namespace {

TEST(WindowNames, EverySpecWindowIsNamedByItsOwnCaption) {
  for (const EditorSpec& editor : SpecEditors()) {
    SCOPED_TRACE(editor.formName);
    std::string caption = editor.captionLead;
    const std::size_t forAt = caption.rfind(" for: ");
    ASSERT_NE(forAt, std::string::npos);
    caption = caption.substr(0, forAt);
    caption.erase(0, caption.find_first_not_of(' '));
    const std::string opened = SpecWindowOpened(editor.menu);
    EXPECT_EQ(opened.substr(0, opened.find(", from ")), caption);
  }
}

}  // namespace
}  // namespace vm
