/*
 * Gives every caller the same settings object, built on first use.
 */
#include "settings/preferences.h"

namespace vm {

Preferences& Prefs() {
  static Preferences prefs;
  return prefs;
}

}  // namespace vm
