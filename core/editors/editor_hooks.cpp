/*
 * Keeps two registries, each created on first call and shared afterwards.
 */
#include "editors/editor_hooks.h"

namespace vm {

EditorHooks& EditorWindowHooks() {
  static EditorHooks hooks;
  return hooks;
}

EditorOpeners& SpecEditorOpeners() {
  static EditorOpeners openers;
  return openers;
}

}  // namespace vm
