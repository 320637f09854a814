#pragma once
// A kill at any step of a program's writing: every file the process opens
// through the C library's stream, every write straight to a descriptor,
// every bringing of a file to the disk, every rename, link and removal
// counts as a step,
// and the process kills itself (SIGKILL, as a crash or a power cut stops
// it) before the chosen one. Meant for work run with RunInOwnProcess
// (killed_process.h): the test then looks at what the work left behind.
// The calls are taken in this executable, in front of the C library's, so
// the program's code runs as it is, unchanged.
namespace vm::testing {

// Kills the process before its `steps`-th step from now (0: before the
// next one); a negative count kills never (as at the start).
void KillBeforeStep(int steps);

}  // namespace vm::testing
