/*
 * Builds radio buttons' accessible names from question and answer; both entry points go through
 * NameOption, which sets the name anew each time.
 */
#include "platform/option_names.h"

#include <QGroupBox>
#include <QRadioButton>

#include "platform/qt_text.h"

namespace vm {

namespace {

// Simplifying trims the ends, so NameOption can test the question's last character.
QString Plain(const QString& caption) { return CaptionAsShown(caption).simplified(); }

void NameOption(const QString& question, QRadioButton& option) {
  QString asked = Plain(question);
  // "Do Chain Calculations ?" is heard as one question.
  if (asked.endsWith(QStringLiteral(" ?"))) asked.remove(asked.size() - 2, 1);
  const QString joint =
      asked.endsWith(QLatin1Char('?')) ? QStringLiteral(" ") : QStringLiteral(": ");
  option.setAccessibleName(asked + joint + Plain(option.text()));
}

}  // namespace

void NameOptionsByQuestion(const QString& question, std::initializer_list<QRadioButton*> options) {
  for (QRadioButton* option : options) NameOption(question, *option);
}

void NameOptionsByFrame(const QGroupBox& frame) {
  // The search is recursive, so options in nested frames take this title too.
  for (QRadioButton* option : frame.findChildren<QRadioButton*>())
    NameOption(frame.title(), *option);
}

}  // namespace vm
