#pragma once
// The roots supercharger editor: displacement, leakage, friction and drive
// of the blower, and the specs every supercharger has (throttle, boost
// limit, count and intercooler).
#include "editors/supercharger_editor.h"

namespace vm {

class RootsEditor : public SuperchargerEditor {
  Q_OBJECT
 public:
  explicit RootsEditor(const EditorContext& context, QWidget* parent = nullptr);

 protected:
  int CalcMenuOf(int item) const override { return RootsCalcMenu(item); }
};

}  // namespace vm
