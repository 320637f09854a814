// An editor opened from the main window and left with nothing typed, by
// Tab and Escape or by retrieving another file from its library: the box it
// opens in is left with its text as stored, nothing counts as changed, so
// no question asks to save changes never made, and no file on disk changes.
// Every editor's OK with nothing typed, on every shipped engine, leaves
// nothing a failed run would name as a spec the user changed.
#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <map>
#include <sstream>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/editor_hooks.h"
#include "editors/editor_table.h"
#include "editors/spec_editor_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "sim/table/settings_at_limits.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Every file under `folder` with its bytes.
std::map<std::filesystem::path, std::string> FilesUnder(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path()] = bytes.str();
  }
  return files;
}

// The OK button of an editor window ("OK", or "OK/Return" where it goes
// back to the main window).
QPushButton* OkButton(QWidget& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text().remove(QLatin1Char('&')).startsWith(QLatin1String("OK"))) return button;
  return nullptr;
}

bool NothingChanged(const vm::EngineData& engine) {
  for (int16_t flag : engine.ChangedFlags)
    if (flag != 0) return false;
  return true;
}

}  // namespace

class EditorLeftUntouchedTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  int SaveQuestions() const {
    int count = 0;
    for (const vm::Message& m : fx_->prompter.shown)
      count += m.text.find("Save your (possible) changes") != std::string::npos ? 1 : 0;
    return count;
  }

 private slots:
  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallSpecEditors(fx_->program);
    vm::InstallFileDialogs(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void leftWithNothingTyped_data() {
    QTest::addColumn<int>("button");  // the main window's Command1 that opens it
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("retrieve");
    const struct {
      const char* name;
      int button;
      const char* form;
      bool library;
    } editors[] = {{"short block", 0, "frmShortBlock", true}, {"head", 1, "frmHead", true},
                   {"intake", 2, "frmIntake", true},          {"exhaust", 3, "frmExhaust", true},
                   {"cam", 4, "frmCamx", true},               {"conditions", 6, "frmCalcConds", false}};
    for (const auto& e : editors) {
      QTest::addRow("%s, Tab and Escape", e.name) << e.button << e.form << false;
      if (e.library)
        QTest::addRow("%s, Retrieve", e.name) << e.button << e.form << true;
    }
  }
  void leftWithNothingTyped() {
    QFETCH(int, button);
    QFETCH(QString, form);
    QFETCH(bool, retrieve);
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
    QPointer<vm::SpecEditorWindow> editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
    QVERIFY(vm::testing::WaitActive(editor));
    QLineEdit* first = editor->FirstNumberBox();
    QVERIFY(first);
    QTRY_VERIFY(first->hasFocus());
    const QString stored = first->text();
    // The library holds a file of the user's own to retrieve.
    const std::string library = editor->Spec().libraryFolder;
    if (retrieve) {
      const std::filesystem::path examples = fx_->Path() / ("Example" + library.substr(5));
      std::filesystem::create_directories(fx_->Path() / library);
      const auto example = *std::filesystem::directory_iterator(examples);
      std::filesystem::copy_file(example.path(),
                                 fx_->Path() / library / example.path().filename());
    }
    const auto before = FilesUnder(fx_->Path());

    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(first->text(), stored);
    QVERIFY(NothingChanged(fx_->program.engine));
    if (retrieve) {
      editor->Command1(2)->click();
      auto* saved = editor->findChild<QAction*>(QStringLiteral("mnuOpenSaved"));
      QVERIFY(saved);
      saved->trigger();
      QPointer<QWidget> browser;
      QTRY_VERIFY((browser = vm::testing::ShownWindow("Rtrvfile")) != nullptr);
      QVERIFY(vm::testing::WaitActive(browser));
      QVERIFY(NothingChanged(fx_->program.engine));
      auto* files = browser->findChild<QListWidget*>(QStringLiteral("File1"));
      QVERIFY(files && files->count() > 0);
      files->setCurrentRow(0);
      browser->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
      QTRY_VERIFY(!browser || !browser->isVisible());
      QVERIFY(vm::testing::WaitActive(editor));
    }
    QCOMPARE(SaveQuestions(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!editor || !editor->isVisible());
    QCOMPARE(SaveQuestions(), 0);
    // Retrieving puts another component into the engine; leaving alone
    // changes nothing.
    if (!retrieve) QVERIFY(NothingChanged(fx_->program.engine));
    QVERIFY(FilesUnder(fx_->Path()) == before);
  }

  void okWithNothingTypedNamesNoChange_data();
  void okWithNothingTypedNamesNoChange();
};

void EditorLeftUntouchedTest::okWithNothingTypedNamesNoChange_data() {
  QTest::addColumn<QString>("engine");
  for (const char* file :
       {"2.0L 16V EFI.QRV", "2.0L 16V Turbo.QRV", "350 SB V8 Street.QRV",
        "383 SB V8 Centrifugal SC.QRV", "454 BB V8 Roots Blown.QRV", "5.9L I6 Turbo Diesel.QRV"})
    QTest::addRow("%s", file) << QString::fromLatin1(file);
}

// The engine opened, then each editor in turn opened and closed by its OK
// with no key typed: the specs a failed run would name as changed since
// the engine was opened are none. The file may now hold a list left
// unchosen as -1 where it held nothing; that is no change of the user's.
void EditorLeftUntouchedTest::okWithNothingTypedNamesNoChange() {
  QFETCH(QString, engine);
  const std::filesystem::path current = fx_->Path() / "CURENGPR.QRV";
  std::filesystem::remove(current);
  std::filesystem::copy_file(fx_->Path() / "Example Total Engine Files" / vm::FromQ(engine),
                             current);
  main_ = vm::testing::ActiveMainWindow(fx_->program);
  QVERIFY(main_);
  std::vector<std::string> forms;
  for (const vm::EditorSpec& editor : vm::SpecEditors()) forms.push_back(editor.formName);
  forms.insert(forms.end(), {"frmSCType", "frmChain"});
  for (const std::string& form : forms) {
    const auto opener = vm::SpecEditorOpeners().find(form);
    QVERIFY2(opener != vm::SpecEditorOpeners().end(), form.c_str());
    opener->second();
    QPointer<QWidget> window = vm::LoadedForm(vm::ToQ(form));
    QVERIFY2(vm::testing::WaitActive(window), form.c_str());
    QPushButton* ok = OkButton(*window);
    QVERIFY2(ok, form.c_str());
    ok->click();
    QTRY_VERIFY2(!window || !window->isVisible(), form.c_str());
    const std::vector<std::string> named =
        vm::ChangedSettingsNamed(fx_->program.engine, fx_->program.engineAsOpened,
                                 fx_->program.prefs.MetricUnits(), fx_->Path());
    std::string list;
    for (const std::string& n : named) list += n + "; ";
    QVERIFY2(named.empty(), (form + " named " + list).c_str());
    QVERIFY(vm::testing::WaitActive(main_.get()));
  }
  // The OKs did store what they were given in their own forms: a list the
  // file left empty now holds -1.
  const vm::EngineData& opened = fx_->program.engineAsOpened;
  int stored = 0;
  for (int slot = 0; slot < vm::kSpecSlotCount; ++slot)
    stored += fx_->program.engine.SpecStore[slot] != opened.SpecStore[slot] ? 1 : 0;
  qInfo("%d texts stored in another form", stored);
  if (opened.SpecStore[vm::slot::SecondaryThrottles].empty())
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::SecondaryThrottles], std::string("-1"));
  // A change the user then makes elsewhere is the only one named.
  fx_->program.engine.SpecStore[vm::slot::ExhaustSystemCfm] = "10";
  const std::vector<std::string> named = vm::ChangedSettingsNamed(
      fx_->program.engine, opened, fx_->program.prefs.MetricUnits(), fx_->Path());
  QCOMPARE(named.size(), std::size_t{1});
  QCOMPARE(named.front(), std::string("'Exh System CFM Rating' (Exhaust System Specs)"));
}

QTEST_MAIN(EditorLeftUntouchedTest)
#include "editor_left_untouched_test.moc"
