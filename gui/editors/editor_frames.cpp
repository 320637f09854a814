/*
 * Arranges framed groups of controls in nested box layouts, and shows or reads a two-option switch
 * that may stand at no choice. TwoColumnBody sets ColumnsBody's columns over one more row. Each
 * body function returns a layout that belongs to no widget yet, so the caller has to install it.
 * The state ShowSwitch leaves for nullopt is the one ChosenSwitch reads back as nullopt.
 */
#include "editors/editor_frames.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vm {

QGroupBox* EditorFrame(const char* name, const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

QLayout* TwoColumnBody(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right,
                       QWidget* comments, QWidget* help) {
  // No stretch between the columns: a column given less than it asks for
  // would cut its choice lists short.
  QLayout* top = ColumnsBody(left, right);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(comments, 1);
  bottom->addWidget(help, 1);
  auto* body = new QVBoxLayout;
  body->addLayout(top);
  body->addLayout(bottom);
  return body;
}

QLayout* GraphBody(std::initializer_list<QWidget*> left, QWidget* graph, QWidget* help) {
  auto* column = new QVBoxLayout;
  for (QWidget* frame : left) column->addWidget(frame);
  column->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(graph, 1);
  right->addWidget(help);
  auto* body = new QHBoxLayout;
  body->addLayout(column);
  body->addLayout(right, 1);
  return body;
}

QLayout* ColumnsBody(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right,
                     bool lastTakesSpare) {
  auto* top = new QHBoxLayout;
  for (const auto& frames : {left, right}) {
    auto* column = new QVBoxLayout;
    for (QWidget* frame : frames) {
      // With frames A and B, only B gets stretch 1. An empty list skips the loop, so end() - 1 is
      // never taken there.
      column->addWidget(frame, lastTakesSpare && frame == *(frames.end() - 1) ? 1 : 0);
    }
    if (!lastTakesSpare) column->addStretch(1);
    top->addLayout(column);
  }
  return top;
}

void ShowSwitch(QRadioButton& on, QRadioButton& off, std::optional<bool> isOn) {
  if (isOn) {
    (*isOn ? on : off).setChecked(true);
    return;
  }
  // An exclusive pair never lets its last option go by itself.
  QButtonGroup* group = on.group();
  // Both kinds of exclusivity, the group's and each button's own, must be off, or the checked
  // option would stay on.
  if (group) group->setExclusive(false);
  for (QRadioButton* option : {&on, &off}) {
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
  }
  if (group) group->setExclusive(true);
}

std::optional<bool> ChosenSwitch(const QRadioButton& on, const QRadioButton& off) {
  // Tested first, because on.isChecked() alone would turn "no choice" into false.
  if (!on.isChecked() && !off.isChecked()) return std::nullopt;
  return on.isChecked();
}

}  // namespace vm
