#pragma once
// Makes the spec editors built so far reachable: the main window's
// component buttons open them, the main window's unload-all and the file
// library close them by name. The preferences window's graph colours
// window is wired here too.
#include "editors/editor_context.h"

namespace vm {

struct ProgramState;

// What the editors the program opens work on: its engine, shell's state
// and preferences.
EditorContext ProgramEditorContext(ProgramState& program);

// Installs an opener per editor and the file library's hook that closes
// the editors of a component before its file is read; the program calls it
// once at start-up. The editors opened work on `program`, which outlives
// them.
void InstallSpecEditors(ProgramState& program);

}  // namespace vm
