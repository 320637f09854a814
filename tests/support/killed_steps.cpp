#include "support/killed_steps.h"

#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace vm::testing {
namespace {

std::atomic<int> stepsLeft{-1};
std::atomic<bool> everyCall{false};

void Step() {
  int left = stepsLeft.load();
  if (left < 0) return;
  if (left == 0) ::raise(SIGKILL);
  stepsLeft.store(left - 1);
}

// A kill before a call that leaves the files as they were leaves what a
// kill before the next step leaves: a stream opened to read, a write to a
// pipe or to a file not yet named (it goes with the process), and a
// bringing to the disk (a kill loses nothing the system was given) are no
// steps.
bool OpensToWrite(const char* mode) { return everyCall.load() || strpbrk(mode, "wa") != nullptr; }

bool CountsEveryCall() { return everyCall.load(); }

bool WritesANamedFile(int fd) {
  if (stepsLeft.load() < 0) return false;
  if (everyCall.load()) return true;
  struct stat s;
  return ::fstat(fd, &s) != 0 || (S_ISREG(s.st_mode) && s.st_nlink > 0);
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void KillBeforeStep(int steps, Steps counted) {
  everyCall.store(counted == Steps::EveryCall);
  stepsLeft.store(steps);
}

}  // namespace vm::testing

using vm::testing::CountsEveryCall;
using vm::testing::OpensToWrite;
using vm::testing::Real;
using vm::testing::Step;
using vm::testing::WritesANamedFile;

extern "C" {

FILE* fopen(const char* path, const char* mode) {
  if (OpensToWrite(mode)) Step();
  static auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
  return real(path, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  if (WritesANamedFile(fd)) Step();
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, bytes, count);
}

int fsync(int fd) {
  if (CountsEveryCall()) Step();
  static auto real = Real<int (*)(int)>("fsync");
  return real(fd);
}

int rename(const char* from, const char* to) {
  Step();
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int renameat(int fromFd, const char* from, int toFd, const char* to) {
  Step();
  static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  return real(fromFd, from, toFd, to);
}

int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned flags) {
  Step();
  static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return real(fromFd, from, toFd, to, flags);
}

int linkat(int fromFd, const char* from, int toFd, const char* to, int flags) {
  Step();
  static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return real(fromFd, from, toFd, to, flags);
}

// The standard library's removals come through here: the C library's own
// call of unlink from it is not taken.
int remove(const char* path) {
  Step();
  static auto real = Real<int (*)(const char*)>("remove");
  return real(path);
}

int unlink(const char* path) {
  Step();
  static auto real = Real<int (*)(const char*)>("unlink");
  return real(path);
}

int unlinkat(int fd, const char* path, int flags) {
  Step();
  static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  return real(fd, path, flags);
}

}  // extern "C"
