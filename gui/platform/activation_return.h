#pragma once
// Where the keyboard goes when a window of the program closes. Left to the
// window manager, it goes to the window the user last worked in, which after
// a visit to another program is that program: the keys typed next would go
// there. So the program itself gives the activation to the window the user
// returns to: the modal window still open, else the window of the program
// that had the activation before (the editor beneath a dialog, the main
// window beneath an editor).
namespace vm {

// From the first call on, for the rest of the program: a window of the
// program closing while it has the activation hands it to the window the
// user returns to. Only a window that has the activation does: one closing
// while the user works in another program leaves the keyboard there.
void ReturnActivationOnClose();

}  // namespace vm
