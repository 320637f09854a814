/*
 * Lets Tab move the focus out of a text box, and has an event filter on the box type the tab
 * character on Ctrl+Tab instead.
 */
#include "platform/comment_box_keys.h"

#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>

namespace vm {

namespace {

// Types a tab into the box it watches on Ctrl+Tab.
class CtrlTabTypesTab : public QObject {
 public:
  // The box is also the parent, so the filter goes with it and box_ stays valid.
  explicit CtrlTabTypesTab(QPlainTextEdit& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier &&
          !box_.isReadOnly()) {
        box_.insertPlainText(QStringLiteral("\t"));
        // Taken here, so the box does not handle the key as well.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPlainTextEdit& box_;
};

}  // namespace

void PassTabOn(QPlainTextEdit& box) {
  box.setTabChangesFocus(true);
  box.installEventFilter(new CtrlTabTypesTab(box));
}

}  // namespace vm
