#pragma once
// What the spec editor window tests share: typing over a box's text as a
// user does, an editor's print sent to a PDF at a fixed time, and
// calculators the calculation window can open while a test lasts.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QtTest>
#include <ctime>
#include <initializer_list>
#include <vector>

#include "calcmenus/compute_estimate.h"
#include "state_waits.h"

namespace vm::testing {

// Gives `box` (a line or an editable combo box) the focus, selects its whole
// text and types `text` over it.
inline void TypeOver(QWidget* box, const QString& text) {
  box->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
  QTest::keyClicks(box, text);
}

// Sends what `editor` prints (a spec editor or the flow table) to the PDF
// file `pdf`, dated 9 January 2026, 9:05 am.
template <typename Editor>
void PrintToPdfOnNinthJanuary(Editor* editor, const QString& pdf) {
  editor->SetPrinterSetup([pdf](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  editor->SetClock([] {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 0;
    when.tm_mday = 9;
    when.tm_hour = 9;
    when.tm_min = 5;
    return when;
  });
}

// Puts calculators that compute nothing into the dispatch for the life of
// a scope, so the "Clc" buttons that open them come alive; those already
// there are left as they are.
class OfferedCalculators {
 public:
  OfferedCalculators(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      if (CalcDispatch().count(n)) continue;
      CalcDispatch()[n] = {nullptr, [](EstimateContext&) {}};
      added_.push_back(n);
    }
  }
  ~OfferedCalculators() {
    for (int n : added_) CalcDispatch().erase(n);
  }
  OfferedCalculators(const OfferedCalculators&) = delete;
  OfferedCalculators& operator=(const OfferedCalculators&) = delete;

 private:
  std::vector<int> added_;
};

}  // namespace vm::testing
