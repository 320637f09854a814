// A modal window whose owner is closed while it is up (a deferred close, a
// screen reader's action on the owner, which ignores modality): the owner
// stays, as the user left it, and a deletion asked for meanwhile waits for
// the modal to go; the modal answered, the caller carries on with a
// cancel-like answer where it asked a question.
#include <QPointer>
#include <QtTest>
#include <functional>

#include "examples/category_picker.h"
#include "examples/flow_bench_import.h"
#include "examples/flow_bench_options_window.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "platform/qt_prompter.h"
#include "prefs/file_seek_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

using OpenModal = std::function<void(QWidget* owner)>;
Q_DECLARE_METATYPE(OpenModal)

class ModalOwnerClosedTest : public QObject {
  Q_OBJECT
 private slots:
  void ownerStaysWhileItsModalIsUp_data() {
    QTest::addColumn<OpenModal>("open");
    QTest::newRow("first-use tip") << OpenModal([](QWidget* owner) {
      ConfigData config;
      ShellState shell;
      ShowHelpTip(8, shell, config, owner);
    });
    QTest::newRow("message box") << OpenModal([](QWidget* owner) {
      QtPrompter prompter(owner);
      const Answer answer =
          prompter.Show({"Replace the file?", "", Icon::Question, Buttons::YesNoCancel, 1});
      QCOMPARE(answer, Answer::Cancel);
    });
    QTest::newRow("file seek") << OpenModal([](QWidget* owner) {
      std::string sought;
      QCOMPARE(FileSeekWindow::Seek(sought, "WANTED.QRV", owner), std::string());
    });
    QTest::newRow("category picker")
        << OpenModal([](QWidget* owner) {
      ExampleState examples;
      ShellState shell;
      Preferences prefs;
      QTemporaryDir folder;
      QVERIFY(!RunCategoryPicker(examples, shell, prefs, folder.path().toStdString(), owner));
    });
    QTest::newRow("flow bench options") << OpenModal([](QWidget* owner) {
      FlowImportOptions options{};
      QVERIFY(!FlowBenchOptionsWindow::Choose(true, "PORTED.FLW", options, owner));
    });
  }

  void ownerStaysWhileItsModalIsUp() {
    QFETCH(OpenModal, open);
    ProgramFolderFixture fx;
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    owner->resize(400, 300);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner, vm::testing::kStateWaitMs));
    QPointer<QWidget> watched(owner);
    bool stayed = false;
    bool deletionWaited = false;
    OnNextModal([watched, &stayed, &deletionWaited](QWidget* modal) {
      const QPointer<QWidget> shown(modal);
      if (watched) watched->close();
      stayed = watched && watched->isVisible() && shown && shown->isVisible();
      if (watched) watched->deleteLater();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      deletionWaited = watched && shown;
      if (shown) shown->close();
    });
    open(owner);
    QVERIFY(stayed);
    QVERIFY(deletionWaited);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Asked for while the modal was up, the deletion comes once it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), vm::testing::kStateWaitMs);
  }
};

QTEST_MAIN(ModalOwnerClosedTest)
#include "modal_owner_closed_test.moc"
