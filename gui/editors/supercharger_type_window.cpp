#include "editors/supercharger_type_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include "editors/editor_hooks.h"
#include "editors/spec_values.h"
#include "editors/supercharger_rules.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

constexpr int kOptionTops[kSuperchargerTypes] = {90, 450, 810, 1170, 1560};

}  // namespace

SuperchargerTypeWindow::SuperchargerTypeWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmSCType"));
  setWindowTitle(QStringLiteral("Type of Supercharger"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new TwipsLayout(this, QSize(2940, 3000));
  options_ = new QButtonGroup(this);
  for (int code = 0; code < kSuperchargerTypes; ++code) {
    auto* option = new QRadioButton(QString::fromLatin1(kSuperchargerTypeCaptions[code]), this);
    option->setObjectName(QStringLiteral("SCType_%1").arg(code));
    options_->addButton(option, code);
    layout->Place(option, QRect(120, kOptionTops[code], 2715, 375));
  }
  buttons_[0] = AddTwipsButton(this, layout, "Command1_0", QStringLiteral("View Specs"),
                               QRect(1560, 2000, 1275, 375));
  buttons_[1] =
      AddTwipsButton(this, layout, "Command1_1", QStringLiteral("OK"), QRect(120, 2000, 1275, 375));
  buttons_[2] = AddTwipsButton(this, layout, "Command1_2", QStringLiteral("View Cent."),
                               QRect(1560, 2520, 1275, 375));
  // The user's click, also on the option already chosen.
  connect(options_, &QButtonGroup::idClicked, this, [this](int code) { Choose(code); });
  connect(buttons_[0], &QPushButton::clicked, this,
          [this] { OpenEditor(ViewSpecsEditor(options_->checkedId())); });
  connect(buttons_[1], &QPushButton::clicked, this, &QWidget::close);
  connect(buttons_[2], &QPushButton::clicked, this, [this] { OpenEditor("frmCent"); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, buttons_[1], &QPushButton::click);
}

QRadioButton* SuperchargerTypeWindow::Option(int code) const {
  return qobject_cast<QRadioButton*>(options_->button(code));
}

QPushButton* SuperchargerTypeWindow::Command1(int index) const {
  return index >= 0 && index < 3 ? buttons_[index] : nullptr;
}

void SuperchargerTypeWindow::Activate() {
  const std::string& stored = Engine().SpecStore[slot::SuperchargerType];
  if (const std::optional<int> code = SuperchargerCode(stored)) {
    Choose(*code);
    FocusChosen();
    return;
  }
  // Between two types or outside them is none, as the check before a run
  // reads it: no type is chosen for the user, and the text stays until
  // they pick one.
  options_->setExclusive(false);
  for (QAbstractButton* option : options_->buttons()) option->setChecked(false);
  options_->setExclusive(true);
  buttons_[0]->setEnabled(false);
  buttons_[2]->setEnabled(false);
  if (toldWithoutChoice_ == stored) return;
  toldWithoutChoice_ = stored;
  const Message notice = NoChoiceNotice({{SwitchCaption(slot::SuperchargerType), stored}});
  QTimer::singleShot(0, this, [notice] { CurrentPrompter().Show(notice); });
}

void SuperchargerTypeWindow::Choose(int code) {
  Option(code)->setChecked(true);
  ChooseSuperchargerType(Engine(), code);
  const ChooserButtons buttons = ChooserButtonsFor(code);
  // A button whose editor is not part of the program stays disabled.
  const auto opens = [](const std::string& form) {
    return !form.empty() && SpecEditorOpeners().count(form) > 0;
  };
  buttons_[0]->setText(ToQ(buttons.viewSpecsCaption));
  buttons_[0]->setEnabled(buttons.viewSpecs && opens(ViewSpecsEditor(code)));
  buttons_[2]->setEnabled(buttons.viewCent && opens("frmCent"));
}

void SuperchargerTypeWindow::FocusChosen() {
  // The keyboard stands on the type chosen, as in any group of options: it
  // is heard as checked, and the arrows choose as they move (they only move
  // from an option that is not checked). A user who has gone on to a button
  // stays there. The window counts as one the keyboard has moved in, so
  // that the option shows its focus frame from the start, not only after
  // the first key.
  QAbstractButton* chosen = options_->checkedButton();
  QWidget* focus = focusWidget();
  if (!chosen) return;
  if (focus != chosen && (!focus || options_->buttons().contains(focus)))
    chosen->setFocus(Qt::OtherFocusReason);
  if (focusWidget() == chosen) setAttribute(Qt::WA_KeyboardFocusChange);
}

void SuperchargerTypeWindow::StoreType() const {
  const int code = options_->checkedId();
  if (code >= 0) Engine().SpecStore[slot::SuperchargerType] = SignedText(code);
}

void SuperchargerTypeWindow::OpenEditor(const std::string& formName) {
  const auto opener = SpecEditorOpeners().find(formName);
  if (opener != SpecEditorOpeners().end()) opener->second();
}

void SuperchargerTypeWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Activate();
  } else {
    StoreType();
  }
}

void SuperchargerTypeWindow::closeEvent(QCloseEvent* event) {
  StoreType();
  toldWithoutChoice_.clear();
  event->accept();
}

}  // namespace vm
