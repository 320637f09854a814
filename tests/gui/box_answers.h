#pragma once
// Answers the program's question boxes as they come, each with the next of
// `answers` in turn, and keeps their titles for the test to check.
#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include "gui_test_support.h"

namespace vm::testing {

struct BoxAnswers {
  QList<int> answers;  // QMessageBox::StandardButton values
  QStringList titles;

  void Start() {
    OnNextModal([this](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box || answers.empty()) return;
      titles << box->windowTitle();
      QAbstractButton* button =
          box->button(static_cast<QMessageBox::StandardButton>(answers.takeFirst()));
      // The next box is watched for before this one closes: the answer may
      // open it at once.
      if (!answers.empty()) Start();
      button->click();
    });
  }
};

}  // namespace vm::testing
