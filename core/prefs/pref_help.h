#pragma once
// The Preferences window's help text, shown by the desktop's viewer.
#include "help/viewers.h"

namespace vm {

// Shows "HELP/PrefHelp1.txt", a fresh copy of "HELP/PrefHelp.txt" that
// replaces the last copy in one step, under the name "PrefHelp.txt"; where
// no copy can be made the original is shown.
void ShowPrefHelp(const ViewerContext& ctx);

}  // namespace vm
