// Loaded before the C library into a process (LD_PRELOAD), this makes every
// lock on a whole file fail as on a network file system without locks.
#include <sys/file.h>

#include <cerrno>

extern "C" int flock(int, int) {
  errno = ENOLCK;
  return -1;
}
