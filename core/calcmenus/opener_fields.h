#pragma once
// The boxes of the editor that opened a calculation, as a calculator reads
// them: a text box's text by item and a choice list's position by item,
// read afresh at every computation so that they are the boxes as they
// stand now. Tests give fixed values.
#include <functional>
#include <string>

#include "editors/editor_hooks.h"

namespace vm {

class OpenerFields {
 public:
  // No opener: every box is empty and every list has no selection.
  OpenerFields() = default;
  explicit OpenerFields(EditorLiveValues fixed);
  explicit OpenerFields(std::function<EditorLiveValues()> read) : read_(std::move(read)) {}

  std::string SpecData(int item) const;
  int CmbSpecData(int item) const;

 private:
  EditorLiveValues Read() const { return read_ ? read_() : EditorLiveValues{}; }
  std::function<EditorLiveValues()> read_;
};

}  // namespace vm
