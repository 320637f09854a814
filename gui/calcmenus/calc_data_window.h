#pragma once
// The calculation window behind the spec editors' "Clc" buttons: it shows
// one calculator, built from its description file, recomputes its outputs
// as its rows are edited and, on "Use Calc Value", writes the result into
// the spec store for the editor that opened it. A new calculation always
// gets a new window; the window closes when another window of the program
// takes the activation from it, unless it opened that window itself.
#include <QPrinter>
#include <QWidget>
#include <array>
#include <functional>

#include "calcmenus/calc_form.h"
#include "calcmenus/opener_fields.h"
#include "editors/editor_commands.h"
#include "editors/editor_context.h"
#include "editors/editor_hooks.h"
#include "engine/engine_data.h"
#include "platform/spec_boxes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class TwipsLayout;

class CalcDataWindow : public QWidget {
  Q_OBJECT
 public:
  // Loads the calculator of `request`: its file in the units of the
  // context's preferences, the pre-fill from its engine's specs and the
  // first estimate (a failure of the load has been told once by then). Use
  // writes into that engine. The context outlives the window.
  CalcDataWindow(const EditorContext& context, const CalcMenuRequest& request,
                 QWidget* parent = nullptr);

  const CalcForm& Form() const { return form_; }

  QLabel* CalcOutName(int j) const { return outName_.at(static_cast<std::size_t>(j)); }
  QLabel* CalcOutData(int j) const { return outData_.at(static_cast<std::size_t>(j)); }
  QLabel* CalcSpec(int k) const { return spec_.at(static_cast<std::size_t>(k)); }
  QLineEdit* CalcData(int k) const { return data_.at(static_cast<std::size_t>(k)); }
  QComboBox* Combo1(int k) const { return combo_.at(static_cast<std::size_t>(k)); }
  QPushButton* UseButton() const { return use_; }
  QPushButton* HelpButton() const { return help_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* PrintButton() const { return print_; }

  // The buttons' actions.
  void PressUse();
  void PressHelp();
  void PressPrint();
  // Prints the window with its footer on `printer`; false when the
  // printer could not start.
  bool PrintTo(QPrinter& printer, const std::string& comment);

  // How Print picks its printer (the print dialog unless replaced), and
  // the clock its footer reads.
  using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;
  void SetPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }
  void SetClock(EditorClock clock) { clock_ = std::move(clock); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  void ShowForm();
  // The check of row `k`'s box, left holding `text`.
  SpecBoxVerdict LeaveRow(int k, const QString& text, const QString& entered);
  void ChooseRow(int k, int index);
  void Recompute();
  int RowOf(const QObject* watched) const;
  void SetFooterShown(bool shown, const QString& footer);
  // Where the print footer stands, `heightTwips` high.
  QRect FooterPlace(int heightTwips) const;

  EditorContext context_;
  CalcMenuRequest request_;
  OpenerFields opener_;
  CalcForm form_;
  TwipsLayout* layout_ = nullptr;
  std::array<QLabel*, 3> outName_{};
  std::array<QLabel*, 3> outData_{};
  std::array<QLabel*, kCalcRowCount + 1> spec_{};
  std::array<QLineEdit*, kCalcRowCount + 1> data_{};
  std::array<QComboBox*, kCalcRowCount + 1> combo_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* footer_ = nullptr;
  QPushButton* use_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* print_ = nullptr;
  PrinterSetup printerSetup_;
  EditorClock clock_;
  SpecBoxes* boxes_ = nullptr;
  bool printing_ = false;
  int designHeight_ = 0;  // twips
};

// Opens the calculation window on `context` for `request`, closing any one
// still open, over `opener`, the window whose button asked for it (the
// screen's corner without one).
void OpenCalcWindow(const EditorContext& context, const CalcMenuRequest& request,
                    const QWidget* opener = nullptr);
// The calculation window now open, or nullptr.
CalcDataWindow* LoadedCalcWindow();

}  // namespace vm
