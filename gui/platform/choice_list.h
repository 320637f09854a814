#pragma once
// A choice list (a combo box) that a screen reader names by its caption, as
// it names a text field: by the name given it, else by the label whose
// buddy it is. Qt presents a combo box on this desktop by the choice it
// shows, so that an intake and an exhaust list showing the same choice
// sound alike and neither says what it is for; a ChoiceList keeps the
// choice as its value.
#include <QComboBox>

namespace vm {

class ChoiceList : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
};

}  // namespace vm
