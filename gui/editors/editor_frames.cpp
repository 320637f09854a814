#include "editors/editor_frames.h"

#include <QGroupBox>

namespace vm {

QGroupBox* EditorFrame(const char* name, const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

}  // namespace vm
