// The calculation window as an opener meets it through the hook: the dew
// point computed and used, the row check, printing, closing when the
// opener is clicked, and a spec editor's "Clc" button that comes alive and
// shows the written value at once.
#include "calcmenus/calc_data_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/short_block_editor.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "pdf_info.h"
#include "platform/twips.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "support/test_paths.h"

using vm::testing::ProgramFolderFixture;

namespace {

// A window that opens the dew point calculator and shows the dew point as
// the conditions window does when it is asked to refill.
class Opener : public QWidget {
 public:
  Opener(vm::EngineData& engine, vm::ShellState& shell) : engine_(engine), shell_(shell) {
    setObjectName(QStringLiteral("opener"));
    box = new QLineEdit(this);
    show();
  }
  void OpenCalculator(int number) {
    vm::CalcMenuRequest request;
    request.CalcMenuNumber = number;
    request.Reactivate = [this] {
      box->setText(QString::fromStdString(engine_.SpecStore[vm::slot::DewPoint]));
      activateWindow();
    };
    shell_.ChildWindowFlag = 1;
    vm::EditorWindowHooks().OpenCalcWindow(request);
  }
  void OpenDewPoint() { OpenCalculator(50); }
  QLineEdit* box;

 private:
  vm::EngineData& engine_;
  vm::ShellState& shell_;
};

void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

}  // namespace

class CalcDataWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<Opener> opener_;
  std::unique_ptr<vm::MainWindow> main_;

  // Calculator `number`'s window, in front, opened by the stand-in opener.
  vm::CalcDataWindow* OpenCalculator(int number) {
    opener_ = std::make_unique<Opener>(fx_->program.engine, fx_->program.shell);
    if (!vm::testing::WaitActive(opener_.get())) return nullptr;
    opener_->OpenCalculator(number);
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    return vm::testing::WaitActive(calc) ? calc : nullptr;
  }
  vm::CalcDataWindow* OpenDewPoint() { return OpenCalculator(50); }

  // The short block editor opened by the main window's opener, once active.
  vm::ShortBlockEditor* OpenShortBlockEditor() {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    vm::SpecEditorOpeners()["frmShortBlock"]();
    auto* editor = qobject_cast<vm::ShortBlockEditor*>(vm::LoadedForm("frmShortBlock"));
    return vm::testing::WaitActive(editor) ? editor : nullptr;
  }

  static void Enter(vm::CalcDataWindow* calc, int row, const char* text) {
    vm::testing::TypeOver(calc->CalcData(row), QString::fromLatin1(text));
    QTest::keyClick(calc->CalcData(row), Qt::Key_Tab);
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    delete vm::LoadedHelpWindow();
    delete vm::LoadedCalcWindow();
    vm::UnloadForms();
    opener_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void theDewPointIsComputedAndUsed() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    QCOMPARE(calc->objectName(), QStringLiteral("frmCalcData"));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
    QVERIFY(fx_->prompter.shown.empty());
    // No method yet: its rows wait and there is no result.
    for (int k = 2; k <= 5; ++k) QVERIFY(!calc->CalcData(k)->isEnabled());
    QVERIFY(calc->CalcOutData(0)->text().isEmpty());
    Choose(calc->Combo1(1), 0);
    QVERIFY(calc->CalcData(2)->isEnabled() && !calc->CalcData(4)->isEnabled());
    Enter(calc, 2, "80");
    Enter(calc, 3, "50");
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("59"));
    calc->UseButton()->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::DewPoint], std::string("59"));
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    QTRY_VERIFY(vm::LoadedCalcWindow() == nullptr);
    QCOMPARE(opener_->box->text(), QStringLiteral("59"));
    QVERIFY(fx_->prompter.shown.empty());
  }

  void aRowOutsideItsLimitsIsWarnedAndPutBack() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    Choose(calc->Combo1(1), 0);
    Enter(calc, 2, "70");
    Enter(calc, 3, "0.500");
    QCOMPARE(calc->CalcData(3)->text(), QStringLiteral(".5"));
    Enter(calc, 2, "200");
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Air Temperature, deg F = 200.  Value must be between -40 and  150"));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("70"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(calc->CalcData(2)));
    // An unusual result is questioned; No keeps the window and writes nothing.
    Enter(calc, 2, "150");
    Enter(calc, 3, "100");
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("150"));
    fx_->prompter.answers = {vm::Answer::No};
    calc->UseButton()->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(2));
    QVERIFY(vm::LoadedCalcWindow() == calc);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::DewPoint], std::string());
  }

  // A number typed with a comma is advised only as a value the row's
  // limits take, and by the limits where they take no reading of it.
  void aCommaNumberIsAdvisedOnlyAsTheRowTakesIt() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    Choose(calc->Combo1(1), 0);
    Enter(calc, 2, "70");
    const struct {
      const char* typed;
      const char* told;
    } cases[] = {
        {"1,500", "Air Temperature, deg F:  '1,500' is not a number: use a point for the "
                  "decimals, as 1.500"},
        {"-50,5", "Air Temperature, deg F:  '-50,5' is not a number: type a number between -40 "
                  "and 150"},
    };
    for (const auto& c : cases) {
      fx_->prompter.shown.clear();
      Enter(calc, 2, c.typed);
      QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
      QCOMPARE(fx_->prompter.shown[0].text, std::string(c.told));
      QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("70"));
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(calc->CalcData(2)));
    }
  }

  // Too large to hold, a number is beyond the row's limits all the same.
  void aRowTooLargeToHoldIsWarnedByItsLimits() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    Choose(calc->Combo1(1), 0);
    Enter(calc, 2, "70");
    Enter(calc, 2, "1e400");
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Air Temperature, deg F = 1e400.  Value must be between -40 and  150"));
    QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("70"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(calc->CalcData(2)));
  }

  void cancelLeavingAWrongRowClosesWithoutAWarning() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    Choose(calc->Combo1(1), 0);
    vm::testing::TypeOver(calc->CalcData(2), QStringLiteral("200"));
    QTest::mouseClick(calc->CancelButton(), Qt::LeftButton);
    QTRY_VERIFY(vm::LoadedCalcWindow() == nullptr);
    QTest::qWait(20);
    QVERIFY(fx_->prompter.shown.empty());
  }

  void printPrintsOnePageAndCancelNothing() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dew.pdf"));
    calc->SetPrinterSetup([pdf](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    const QSize size = calc->size();
    fx_->prompter.inputs.push_back(std::nullopt);  // Cancel
    calc->PrintButton()->click();
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(fx_->prompter.inputPrompts.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.inputPrompts[0], vm::kCalcPrintPrompt);
    fx_->prompter.inputs.push_back(std::string(" "));
    calc->PrintButton()->click();
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    // Everything is back as it was, and the window is still open.
    QVERIFY(calc->PrintButton()->isVisible() && calc->UseButton()->isVisible());
    QVERIFY(!calc->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    QCOMPARE(calc->size(), size);
    QVERIFY(vm::LoadedCalcWindow() == calc);
  }

  void clickingTheOpenerClosesItUnwritten() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    Choose(calc->Combo1(1), 0);
    Enter(calc, 2, "80");
    Enter(calc, 3, "50");
    opener_->activateWindow();
    QTRY_VERIFY(vm::LoadedCalcWindow() == nullptr);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::DewPoint], std::string());
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
  }

  void helpNamesTheCalculatorsPageAndKeepsTheWindowOpen() {
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    calc->HelpButton()->click();
    vm::HelpWindow* help = vm::LoadedHelpWindow();
    QVERIFY(vm::testing::WaitActive(help));
    QCOMPARE(fx_->program.shell.HelpTopic, 580);
    QVERIFY2(help->windowTitle().endsWith(QStringLiteral(" (p 123 )")),
             qPrintable(help->windowTitle()));
    QTest::qWait(30);
    QVERIFY(vm::LoadedCalcWindow() == calc);
    help->close();
    delete help;
  }

  void aRaisedListLeavesItsLabelOnTheRowsLine() {
    // The compression ratio window sets its gap question's list above the row.
    vm::CalcDataWindow* calc = OpenCalculator(6);
    QVERIFY(calc);
    const auto top = [calc](const char* name) {
      return calc->findChild<QWidget*>(QLatin1String(name))->y();
    };
    const int raise = top("CalcSpec_6") - top("Combo1_6");
    QVERIFY2(raise > 0 && raise <= vm::TwipsY(60), qPrintable(QString::number(raise)));
  }

  void aNewCalculationReplacesTheOpenOne() {
    vm::CalcDataWindow* first = OpenDewPoint();
    QVERIFY(first);
    QPointer<vm::CalcDataWindow> guard(first);
    opener_->OpenDewPoint();
    QVERIFY(vm::LoadedCalcWindow() != first);
    QTRY_VERIFY(!guard);
  }

  void aMissingFileIsToldOnceAndTheWindowOpens() {
    fx_->Remove("CALC/DEWPNT.CLC");
    vm::CalcDataWindow* calc = OpenDewPoint();
    QVERIFY(calc);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text, std::string("Error =  53  File not found"));
    std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "CALC" / "DEWPNT.CLC",
                               fx_->Path() / "CALC" / "DEWPNT.CLC");
  }

  void anEditorButtonOpensItsCalculatorAndShowsTheValueWritten() {
    // The inertia calculator stands in with a fixed result, and the bore
    // calculator is away, so its button waits.
    const vm::Calculator inertiaCalculator = vm::CalcDispatch()[2];
    const vm::Calculator boreCalculator = vm::CalcDispatch()[61];
    vm::CalcDispatch()[2] = {nullptr, [](vm::EstimateContext& c) { c.form.SetOutput(0, "2.55"); }};
    vm::CalcDispatch().erase(61);
    QPointer<vm::ShortBlockEditor> editor = OpenShortBlockEditor();
    QVERIFY(editor);
    QVERIFY(editor->ClcButton(11)->isEnabled());
    QVERIFY(!editor->ClcButton(0)->isEnabled());
    editor->ClcButton(11)->click();
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    vm::CalcDispatch()[2] = inertiaCalculator;
    vm::CalcDispatch()[61] = boreCalculator;
    QVERIFY(vm::testing::WaitActive(calc));
    QCOMPARE(fx_->program.shell.CalcMenuNumber, 2);
    calc->UseButton()->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::RotatingInertia],
             std::string("2.55 Calculated"));
    QVERIFY(editor);
    QComboBox* inertia = editor->CmbSpecData(11);
    QVERIFY(inertia);
    QCOMPARE(inertia->currentText(), QStringLiteral("2.55 Calculated"));
    QTRY_VERIFY(QApplication::activeWindow() == editor);
    delete editor.data();
  }

  void theCalculatorOpensOverTheEditorThatAskedForIt() {
    QPointer<vm::ShortBlockEditor> editor = OpenShortBlockEditor();
    QVERIFY(editor);
    // Away from the screen's corner, where the calculator's own design
    // place would put it.
    const QPoint away = editor->screen()->availableGeometry().topLeft() + QPoint(90, 70);
    editor->move(away);
    QTRY_VERIFY(editor->frameGeometry().topLeft() == away);
    editor->ClcButton(11)->click();
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(vm::testing::WaitActive(calc));
    const vm::CalcLayout& design = calc->Form().layout;
    const QPoint wanted =
        editor->geometry().topLeft() + QPoint(vm::TwipsX(design.left), vm::TwipsY(design.top));
    QTRY_VERIFY2(calc->frameGeometry().topLeft() == wanted,
                 qPrintable(QStringLiteral("at %1,%2, not %3,%4 (editor inside at %5,%6)")
                                .arg(calc->frameGeometry().left())
                                .arg(calc->frameGeometry().top())
                                .arg(wanted.x())
                                .arg(wanted.y())
                                .arg(editor->geometry().left())
                                .arg(editor->geometry().top())));
    QVERIFY(editor->frameGeometry().intersects(calc->frameGeometry()));
    delete calc;
    delete editor.data();
  }
};

QTEST_MAIN(CalcDataWindowTest)
#include "calc_data_window_test.moc"
