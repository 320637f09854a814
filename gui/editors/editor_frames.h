#pragma once
// The captioned frames the spec editors group their controls in.
class QGroupBox;
class QWidget;

namespace vm {

// A frame with the window id `name` (its Qt objectName) and `caption`.
QGroupBox* EditorFrame(const char* name, const char* caption, QWidget* parent);

}  // namespace vm
