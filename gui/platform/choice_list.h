#pragma once
// A choice list (a combo box) that a screen reader names by its caption, as
// it names a text field: by the name given it, else by the label whose
// buddy it is. Qt presents a combo box on this desktop by the choice it
// shows, so that an intake and an exhaust list showing the same choice
// sound alike and neither says what it is for; a ChoiceList keeps the
// choice as its value. An editable list hands the keyboard to its own line,
// which a screen reader then names by the list's caption as well.
#include <QComboBox>

namespace vm {

class ChoiceList : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vm
