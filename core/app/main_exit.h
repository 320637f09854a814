#pragma once
// Leaving the program: the question, then the current engine and the
// configuration are stored so the next start finds them as they were.
#include "app/main_startup.h"

namespace vm {

// "Quit Velmora 'Pro' ?" with Yes, No and Cancel: `cancel` becomes 0 for
// Yes, 1 otherwise.
void ConfirmQuit(int& cancel);

// Asks, then stores the engine in CURENGPR.QRV and writes the
// configuration. A store that fails is reported and the user chooses
// whether to leave anyway. True when the program must end now; false
// leaves everything running (run.QuitCancelled is then 1). The caller has
// stored the comment box into ComponentComments(0).
bool LeaveProgram(const MainContext& context);

}  // namespace vm
