/*
 * Refuses to start without a display, then builds the Qt application and the program's state, and
 * enters the event loop only once StartProgram succeeds.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "app/app_start.h"
#include "app/program_start.h"

namespace {

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  // Checked before QApplication is built, because Qt aborts the process when it finds no display
  // to connect to.
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "Velmora Pro needs a display: none is set (DISPLAY or WAYLAND_DISPLAY).\n"
                 "On a machine without a screen, run it under a virtual display:\n"
                 "  xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  vm::ProgramState program;
  vm::ProgramStart start(program);
  QString problem;
  if (!vm::StartProgram(start, problem)) {
    // A failed start with an empty problem exits with 1 and no message.
    if (!problem.isEmpty()) QMessageBox::critical(nullptr, QStringLiteral("Velmora Pro"), problem);
    return 1;
  }
  return QApplication::exec();
}
