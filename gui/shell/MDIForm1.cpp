/*
 * Sets up the program's main window with an empty area for child windows inside it.
 */
#include "shell/MDIForm1.h"

#include <QMdiArea>

namespace vm {

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MDIForm1"));
  setWindowTitle(QStringLiteral("Velmora Pro"));
  setCentralWidget(new QMdiArea(this));
  resize(1024, 720);
}

}  // namespace vm
