#pragma once
// What the roots, centrifugal and turbo editors share beyond the spec
// editor frame: the intercooler rule (the rating, its caption and its
// "Clc" button live only once an intercooler efficiency is chosen) and the
// enabling of a spec's whole row.
#include "editors/spec_editor_window.h"
#include "editors/supercharger_rules.h"

namespace vm {

class SuperchargerEditor : public SpecEditorWindow {
  Q_OBJECT
 protected:
  SuperchargerEditor(const EditorContext& context, const EditorSpec& spec,
                     const std::vector<QString>& designCaptions, IntercoolerItems intercooler,
                     QWidget* parent);

  // Enables item `item`'s caption, entry and "Clc" button.
  void EnableRow(int item, bool on);
  void ApplyIntercooler();

  void AfterFill() override { ApplyIntercooler(); }

 private:
  IntercoolerItems intercooler_;
};

}  // namespace vm
