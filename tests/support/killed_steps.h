#pragma once
// A kill at any step of a program's writing: every file the process opens
// through the C library's stream to write, every write straight to a
// named file, every rename, link and removal counts as a step. A file
// opened to read, a write to a pipe or to a file not yet named, and a
// bringing of a file to the disk change nothing a kill leaves behind: a
// kill before one leaves the same files as one before the next step. The
// process kills itself (SIGKILL, as a crash or a power cut stops
// it) before the chosen one. Meant for work run with RunInOwnProcess
// (killed_process.h): the test then looks at what the work left behind.
// The calls are taken in this executable, in front of the C library's, so
// the program's code runs as it is, unchanged.
namespace vm::testing {

// What counts as a step: the changes above, or every call taken (reads,
// writes to pipes and bringings to the disk too), for work whose test looks
// at what the process did between two changes (what it told the user) as
// well as at the files.
enum class Steps { Changes, EveryCall };

// Kills the process before its `steps`-th step from now (0: before the
// next one); a negative count kills never (as at the start).
void KillBeforeStep(int steps, Steps counted = Steps::Changes);

}  // namespace vm::testing
