#include "editors/supercharger_type_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "editors/editor_hooks.h"
#include "editors/supercharger_rules.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"

namespace vm {

namespace {

constexpr int kOptionTops[kSuperchargerTypes] = {90, 450, 810, 1170, 1560};

}  // namespace

SuperchargerTypeWindow::SuperchargerTypeWindow(const EditorContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint),
      engine_(context.engine) {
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
  // Choosing the stored type writes it back as the chooser writes a type:
  // "3" as " 3", a code no option shows as " 0".
  Choose(SuperchargerCode(engine_.SpecStore[slot::SuperchargerType]));
  FocusChosen();
}

void SuperchargerTypeWindow::Choose(int code) {
  Option(code)->setChecked(true);
  ChooseSuperchargerType(engine_, code);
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
  if (code >= 0) engine_.SpecStore[slot::SuperchargerType] = SignedText(code);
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
  event->accept();
}

}  // namespace vm
