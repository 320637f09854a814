// Every window a number is typed into treats it alike, whichever way the
// user leaves the box or the window: Tab, OK, Escape, closing, a click on
// the main window, or another program taking the activation and giving it
// back (and, where the window has them, Shift+Tab and Enter). A number typed over the old value is stored whole; a text that is
// no number is refused by name, the old value kept, and the user told,
// even when the window has gone by then.
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <optional>

#include "app/decimal_comma.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "editors/calc_conditions_window.h"
#include "editors/chain_settings_window.h"
#include "editors/compressor_map_window.h"
#include "editors/editor_hooks.h"
#include "editors/flow_table_editor.h"
#include "editors/spec_editor_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "filelib/compressor_map_file.h"
#include "graphs/graph_scales_window.h"
#include "graphs/graph_state.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "platform/qt_prompter.h"
#include "platform/scripted_prompter.h"
#include "prefs/preferences_window.h"
#include "results/analysis_options_window.h"
#include "results/analysis_report_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "settings/pref_file.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "window_manager_focus.h"

using vm::testing::ProgramFolderFixture;

namespace {

// One window with a number box: how it opens, its box, its button that
// closes it keeping what was typed, and the value the program keeps.
struct Subject {
  std::function<QWidget*()> open;
  std::function<QLineEdit*(QWidget*)> box;
  std::function<void(QWidget*)> ok;
  std::function<double()> stored;
  QString typedNumber;
  double storedNumber = 0;
  // OK with a refused number keeps the window, which keeps nothing by
  // another road out, in front with the warning.
  bool okKeepsOpenOnRefusal = false;
  // A click on the main window leaves it open behind: the user comes back
  // to it and presses OK.
  bool staysBehindTheMainWindow = false;
  // Its warnings are the program's own message boxes, which take the
  // activation from the window as they show.
  bool ownMessageBoxes = false;
  // Enter in its box presses the window's default button, which makes the
  // analysis report.
  bool enterMakesReport = false;
};

// The program's own message boxes, each answered by Enter once it is in
// front, and recorded as the fixture's prompter records what it shows.
class AnsweredMessageBoxes final : public vm::Prompter {
 public:
  explicit AnsweredMessageBoxes(vm::ScriptedPrompter& record) : record_(record) {}
  vm::Answer Show(const vm::Message& message) override {
    record_.shown.push_back(message);
    vm::testing::OnNextModal([](QWidget* box) {
      const QPointer<QWidget> shown(box);
      if (QTest::qWaitForWindowActive(box, vm::testing::kStateWaitMs) && shown)
        QTest::keyClick(box, Qt::Key_Return);
    });
    return boxes_.Show(message);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    return record_.InputBox(prompt, title, defaultText);
  }
  std::optional<std::string> AskOpenFile(const vm::FileRequest& request) override {
    return record_.AskOpenFile(request);
  }
  std::optional<std::string> AskSaveFile(const vm::FileRequest& request) override {
    return record_.AskSaveFile(request);
  }

 private:
  vm::ScriptedPrompter& record_;
  vm::QtPrompter boxes_;
};

// The analysis report on the screen, if one was made.
bool ReportShown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<vm::AnalysisReportWindow*>(w) && w->isVisible()) return true;
  }
  return false;
}

// Another program takes the activation from `window` and gives it back,
// as Alt+Tab there and back does. On the desktop it is a window of another
// X client; offscreen the program is left with no active window.
bool AnotherProgramRoundTrip(QWidget* window) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const vm::testing::WindowManagerFocus* manager = vm::testing::WindowManagerFocus::Watch();
    QProcess other;
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-geometry"), QStringLiteral("+700+700"),
                 QStringLiteral("another program")});
    if (!other.waitForStarted()) return false;
    const bool left = QTest::qWaitFor(
        [window, manager] {
          return !window->isActiveWindow() && manager->Focused() != window->winId();
        },
        vm::testing::kStateWaitMs);
    other.kill();
    other.waitForFinished();
    if (!left) return false;
    window->activateWindow();
  } else {
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    // The platform still holds the window for focused: nothing would
    // hand the activation back but the program itself.
    QApplication::setActiveWindow(window);
  }
  return vm::testing::WaitActive(window);
}

}  // namespace

class TypedNumberRoadsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The main window, active, on an engine whose values the windows show.
  bool StartMain() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    return main_ != nullptr;
  }

  Subject SubjectNamed(const QString& name) {
    Subject s;
    if (name == "spec editor") {
      s.open = [] {
        vm::SpecEditorOpeners()["frmShortBlock"]();
        return vm::LoadedForm(QStringLiteral("frmShortBlock"));
      };
      s.box = [](QWidget* w) { return static_cast<vm::SpecEditorWindow*>(w)->SpecData(0); };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::SpecEditorWindow*>(w)->Command1(0), Qt::LeftButton);
      };
      s.stored = [this] { return vm::LeadingNumber(fx_->program.engine.SpecStore[0]); };
      s.typedNumber = "4.030";
      s.storedNumber = 4.03;
    } else if (name == "chain settings") {
      s.open = [] {
        vm::SpecEditorOpeners()["frmCalcConds"]();
        auto* conditions =
            qobject_cast<vm::CalcConditionsWindow*>(vm::LoadedForm(QStringLiteral("frmCalcConds")));
        if (!conditions || !vm::testing::WaitActive(conditions)) return static_cast<QWidget*>(nullptr);
        conditions->Option3D2(2)->click();
        conditions->Command1(5)->click();
        return vm::LoadedForm(QStringLiteral("frmChain"));
      };
      s.box = [](QWidget* w) { return static_cast<vm::ChainSettingsWindow*>(w)->SpecData(1); };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::ChainSettingsWindow*>(w)->Command1(2), Qt::LeftButton);
      };
      s.stored = [this] {
        return vm::LeadingNumber(fx_->program.engine.SpecStore[vm::slot::ChainSpec1 + 1]);
      };
      s.typedNumber = "106";
      s.storedNumber = 106;
    } else if (name == "flow table") {
      s.open = [this] {
        vm::ShowFlowTable(vm::ProgramEditorContext(fx_->program), fx_->program.config, 0);
        return vm::LoadedForm(QStringLiteral("frmFlowTable"));
      };
      s.box = [](QWidget* w) { return static_cast<vm::FlowTableEditor*>(w)->TestPressureBox(); };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::FlowTableEditor*>(w)->Command1(0), Qt::LeftButton);
      };
      s.stored = [this] {
        return vm::LeadingNumber(fx_->program.engine.SpecStore[vm::slot::IntakeFlowTestPressure]);
      };
      s.typedNumber = "25";
      s.storedNumber = 25;
    } else if (name == "graph scales") {
      s.open = [this] {
        fx_->program.graphs = vm::GraphState{};
        fx_->program.graphs.GraphViewMode = 0;
        fx_->program.config.GraphScales = {8000, 2000, 500,  0, 720, 0, 1000, 0,
                                           100,  0,    1000, 0, 1,   0, 1000, 0};
        return static_cast<QWidget*>(vm::OpenGraphScalesWindow(
            fx_->program.graphs, fx_->program.config, fx_->program.folder, main_.get(), {}));
      };
      s.box = [](QWidget* w) { return static_cast<vm::GraphScalesWindow*>(w)->Box(0); };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::GraphScalesWindow*>(w)->Ok(), Qt::LeftButton);
      };
      s.stored = [this] { return fx_->program.config.GraphScales[0]; };
      s.typedNumber = "7500";
      s.storedNumber = 7500;
    } else if (name == "analysis options") {
      // As the user opens it: Ctrl+A in the results of a run.
      s.open = [this]() -> QWidget* {
        fx_->program.config.DesiredPeakRpm = 6000;
        fx_->program.engine.SpecStore[vm::slot::StartRpm] = "4000";
        fx_->program.engine.SpecStore[vm::slot::RpmStepCount] = "2";
        fx_->program.engine.SpecStore[vm::slot::RpmStep] = "1500";
        vm::CalcHp(*main_);
        vm::ResultsWindow* results = vm::LoadedResultsWindow();
        if (!results) return nullptr;
        // The results stand in the main window. Offscreen nothing hands the
        // activation back as the run's progress window goes; the user
        // clicks the results.
        results->window()->activateWindow();
        if (!vm::testing::WaitActive(results->window())) return nullptr;
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : results;
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        return results->findChild<vm::AnalysisOptionsWindow*>();
      };
      s.box = [](QWidget* w) { return static_cast<vm::AnalysisOptionsWindow*>(w)->Text1(); };
      // Cancel keeps the options as the window goes, as every road out does.
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::AnalysisOptionsWindow*>(w)->Command1(1),
                          Qt::LeftButton);
      };
      s.stored = [this] { return double(fx_->program.config.DesiredPeakRpm); };
      s.typedNumber = "5200";
      s.storedNumber = 5200;
      s.ownMessageBoxes = true;
      s.enterMakesReport = true;
    } else if (name == "preferences") {
      s.open = [this] {
        vm::OpenPreferencesWindow(fx_->program);
        return static_cast<QWidget*>(vm::LoadedPreferencesWindow());
      };
      s.box = [](QWidget* w) {
        return static_cast<vm::PreferencesWindow*>(w)->SpecData(vm::kPrefBoxTestPressure);
      };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::PreferencesWindow*>(w)->Command1(vm::kPrefOk),
                          Qt::LeftButton);
      };
      s.stored = [this] { return vm::LeadingNumber(fx_->program.prefs.DefaultTestPressure); };
      s.typedNumber = "25";
      s.storedNumber = 25;
      s.okKeepsOpenOnRefusal = true;
    } else if (name == "compressor map") {
      s.open = [this] {
        fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
        vm::EditorWindowHooks().ShowCompressorMapEditor();
        return static_cast<QWidget*>(vm::LoadedCompressorMapWindow());
      };
      s.box = [](QWidget* w) { return static_cast<vm::CompressorMapWindow*>(w)->RangeField(0); };
      s.ok = [](QWidget* w) {
        QTest::mouseClick(static_cast<vm::CompressorMapWindow*>(w)->Command1(2), Qt::LeftButton);
      };
      // The highest pressure ratio as the map's file holds it.
      s.stored = [this] {
        vm::CompressorMapData map;
        vm::ReadCompressorMapFile(fx_->Path() / "CENTMAP" / "LARGECEN.CMP", map);
        return vm::LeadingNumber(map.RangeFields[0]);
      };
      s.typedNumber = "2.4";
      s.storedNumber = 2.4;
      s.staysBehindTheMainWindow = true;
    }
    return s;
  }

  // The subject's window, active, with the focus in its box: the focus the
  // window opens with, else a click into the box past its text.
  QWidget* OpenWithBoxFocused(const Subject& s, QLineEdit*& box) {
    QWidget* window = s.open();
    if (!window || !vm::testing::WaitActive(window)) return nullptr;
    box = s.box(window);
    if (!QTest::qWaitFor([window] { return window->focusWidget() && QApplication::focusWidget(); },
                         vm::testing::kStateWaitMs))
      return nullptr;
    if (!box->hasFocus()) {
      if (auto* tabs = window->findChild<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
          if (tabs->widget(tab)->isAncestorOf(box)) tabs->setCurrentIndex(tab);
        }
      }
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
      if (!QTest::qWaitFor([box] { return box->hasFocus(); }, vm::testing::kStateWaitMs))
        return nullptr;
    }
    return window;
  }

  // The warning naming `typed` as no number, shown how often.
  int NotANumberWarnings(const QString& typed) const {
    int count = 0;
    const std::string named = "'" + typed.toStdString() + "' is not a number";
    for (const vm::Message& m : fx_->prompter.shown) {
      if (m.title == "Warning" && m.text.find(named) != std::string::npos) ++count;
    }
    return count;
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallSpecEditors(fx_->program);
    vm::Preferences prefs;
    prefs.DefaultTestPressure = "28";
    QVERIFY(vm::ReadWritePref(1, prefs, fx_->program.folder));
  }
  void cleanup() {
    vm::ClosePreferencesWindow();
    vm::CloseResultsWindow();
    vm::UnloadForms();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != main_.get() && w->isVisible()) w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void aTypedNumberIsStoredWholeOrRefusedOnEveryRoad_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("number");
    const QStringList everyRoad = {"Tab", "OK", "Escape", "close", "main window",
                                   "another program"};
    const struct {
      const char* window;
      QStringList roads;
    } windows[] = {
        {"spec editor", everyRoad},
        {"chain settings", everyRoad},
        {"flow table", everyRoad},
        {"graph scales", everyRoad},
        {"analysis options", everyRoad + QStringList{"Shift+Tab", "Enter"}},
        // Only OK keeps the preferences; the other roads out are Cancel.
        {"preferences", {"Tab", "OK", "another program"}},
        // Escape is its "Cancel Changes".
        {"compressor map", {"Tab", "OK", "close", "main window", "another program"}},
    };
    for (const auto& w : windows) {
      for (const QString& road : w.roads) {
        for (const bool number : {true, false}) {
          QTest::addRow("%s, %s, %s", w.window, qPrintable(road),
                        number ? "a number" : "no number")
              << QString(w.window) << road << number;
        }
      }
    }
  }
  void aTypedNumberIsStoredWholeOrRefusedOnEveryRoad() {
    QFETCH(QString, window);
    QFETCH(QString, road);
    QFETCH(bool, number);
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    QVERIFY(StartMain());
    const Subject s = SubjectNamed(window);
    AnsweredMessageBoxes boxes(fx_->prompter);
    std::optional<vm::ScopedPrompter> ownBoxes;
    if (s.ownMessageBoxes) ownBoxes.emplace(boxes);
    QLineEdit* box = nullptr;
    QPointer<QWidget> w = OpenWithBoxFocused(s, box);
    QVERIFY2(w, "the window opens with the focus in its box");
    const QString oldText = box->text();
    const double old = s.stored();
    fx_->prompter.shown.clear();
    // A decimal comma on a desktop that writes a point: no number here.
    const QString typed = number ? s.typedNumber : s.typedNumber.left(1) + ",5";
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);

    if (road == "Tab" || road == "Shift+Tab") {
      QTest::keyClick(box, road == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab);
      if (number) {
        QTRY_VERIFY(!box->hasFocus());
      } else {
        // Told, and the focus back in the box refused, not the next one.
        QTRY_VERIFY(NotANumberWarnings(typed) == 1 && box->hasFocus());
        QCOMPARE(box->text(), oldText);
      }
      s.ok(w);
    } else if (road == "OK") {
      s.ok(w);
    } else if (road == "Enter") {
      QTest::keyClick(box, Qt::Key_Return);
    } else if (road == "Escape") {
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (road == "close") {
      w->close();
    } else if (road == "main window" && s.staysBehindTheMainWindow) {
      QVERIFY(vm::testing::ActivateMainUntil(*main_, [this] { return main_->isActiveWindow(); }));
      w->activateWindow();
      QVERIFY(vm::testing::WaitActive(w));
      s.ok(w);
    } else if (road == "main window") {
      QVERIFY(vm::testing::ActivateMainUntil(*main_, [&w] { return !w || !w->isVisible(); }));
    } else {
      QVERIFY(AnotherProgramRoundTrip(w));
      s.ok(w);
    }
    if (!number && (s.okKeepsOpenOnRefusal || road == "Enter") && !road.endsWith("Tab")) {
      QTRY_VERIFY(NotANumberWarnings(typed) == 1 && box->hasFocus());
      QCOMPARE(box->text(), oldText);
      s.ok(w);
    }
    QTRY_VERIFY(!w || !w->isVisible());
    // A report comes only from a number taken.
    if (s.enterMakesReport) QCOMPARE(ReportShown(), number && road == "Enter");
    if (number) {
      QCOMPARE(s.stored(), s.storedNumber);
      QTest::qWait(20);
      QCOMPARE(NotANumberWarnings(typed), 0);
    } else {
      QTRY_COMPARE(NotANumberWarnings(typed), 1);
      QCOMPARE(s.stored(), old);
    }
  }

  // The flow table opens with the focus in its test pressure, selected
  // whole: the pressure typed replaces the old one.
  void theFlowTableOpensReadyToTakeATestPressure() {
    QVERIFY(StartMain());
    vm::ShowFlowTable(vm::ProgramEditorContext(fx_->program), fx_->program.config, 0);
    QPointer<vm::FlowTableEditor> table =
        qobject_cast<vm::FlowTableEditor*>(vm::LoadedForm(QStringLiteral("frmFlowTable")));
    QVERIFY(table && vm::testing::WaitActive(table));
    QLineEdit* pressure = table->TestPressureBox();
    QTRY_VERIFY(pressure->hasFocus());
    QCOMPARE(pressure->selectedText(), pressure->text());
  }

  // A cell refused sends the focus back to itself, not on to the next one.
  void aFlowTableCellRefusedTakesTheFocusBack() {
    QVERIFY(StartMain());
    vm::ShowFlowTable(vm::ProgramEditorContext(fx_->program), fx_->program.config, 0);
    QPointer<vm::FlowTableEditor> table =
        qobject_cast<vm::FlowTableEditor*>(vm::LoadedForm(QStringLiteral("frmFlowTable")));
    QVERIFY(table && vm::testing::WaitActive(table));
    QLineEdit* flow = table->FlowBox(2);
    const QString before = flow->text();
    QTest::mouseClick(flow, Qt::LeftButton, {}, QPoint(flow->width() - 5, flow->height() / 2));
    QTRY_VERIFY(flow->hasFocus());
    QTest::keyClicks(flow, "10.5abc");
    QTest::keyClick(flow, Qt::Key_Tab);
    QTRY_VERIFY(!fx_->prompter.shown.empty() && flow->hasFocus());
    QCOMPARE(fx_->prompter.shown[0].text, std::string("Flow, CFM:  '10.5abc' is not a number"));
    QCOMPARE(flow->text(), before);
  }

  // A number too large to hold is refused by the box's limits in the very
  // words a number beyond them but held ("1e308") gets, named as typed.
  void aNumberTooLargeToHoldIsToldByTheLimits_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("graph scales") << "graph scales";
    QTest::newRow("preferences") << "preferences";
  }
  void aNumberTooLargeToHoldIsToldByTheLimits() {
    QFETCH(QString, window);
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    QVERIFY(StartMain());
    const Subject s = SubjectNamed(window);
    QLineEdit* box = nullptr;
    QPointer<QWidget> w = OpenWithBoxFocused(s, box);
    QVERIFY2(w, "the window opens with the focus in its box");
    const QString oldText = box->text();
    std::vector<std::string> told;
    for (const char* typed : {"1e308", "1e400"}) {
      fx_->prompter.shown.clear();
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(typed));
      QTest::keyClick(box, Qt::Key_Tab);
      QTRY_VERIFY(!fx_->prompter.shown.empty() && box->hasFocus());
      QCOMPARE(box->text(), oldText);
      std::string text = fx_->prompter.shown.front().text;
      const std::string named = typed == std::string("1e308") ? "1E+308" : typed;
      if (const std::size_t at = text.find(named); at != std::string::npos)
        text.replace(at, named.size(), "N");
      told.push_back(fx_->prompter.shown.front().title + ": " + text);
    }
    QCOMPARE(told[1], told[0]);
    QVERIFY2(told[1].find("between") != std::string::npos, told[1].c_str());
  }

  // A number typed with a comma that the box takes whichever way the comma
  // is read, too large as thousands or below the least as decimals, is
  // refused by the box's range: no number it refuses is advised.
  void aCommaNumberTheBoxTakesNoReadingOfIsToldByItsRange_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    for (const char* window : {"spec editor", "chain settings", "graph scales", "preferences"})
      for (const char* typed : {"1,000,000,000", "-1,000,000", "-100000,5"})
        QTest::addRow("%s, %s", window, typed) << QString(window) << QString(typed);
  }
  void aCommaNumberTheBoxTakesNoReadingOfIsToldByItsRange() {
    QFETCH(QString, window);
    QFETCH(QString, typed);
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    QVERIFY(StartMain());
    const Subject s = SubjectNamed(window);
    QLineEdit* box = nullptr;
    QPointer<QWidget> w = OpenWithBoxFocused(s, box);
    QVERIFY2(w, "the window opens with the focus in its box");
    const QString oldText = box->text();
    fx_->prompter.shown.clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(NotANumberWarnings(typed) == 1 && box->hasFocus());
    QCOMPARE(box->text(), oldText);
    const std::string told = fx_->prompter.shown.back().text;
    QVERIFY2(told.find(": type a number between ") != std::string::npos &&
                 told.find(" as ") == std::string::npos,
             told.c_str());
  }
};

QTEST_MAIN(TypedNumberRoadsTest)
#include "typed_number_roads_test.moc"
