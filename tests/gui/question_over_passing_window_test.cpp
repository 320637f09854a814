// A question asked while a window that goes away by itself is in front (a
// notice, which closes as soon as another window takes the activation)
// stands on the window below it: the notice going leaves the question up,
// and the answer is the one the user gave.
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>
#include <functional>
#include <optional>
#include <string>

#include "app/notice_window.h"
#include "engine/notice_codes.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

using AskQuestion =
    std::function<std::optional<std::string>(QtPrompter& prompter, const QString& file)>;
using GiveAnswer = std::function<void(QWidget* modal, const QString& file)>;
Q_DECLARE_METATYPE(AskQuestion)
Q_DECLARE_METATYPE(GiveAnswer)

class QuestionOverPassingWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void questionOutlivesTheNotice_data() {
    QTest::addColumn<AskQuestion>("ask");
    QTest::addColumn<GiveAnswer>("answer");
    QTest::newRow("input box") << AskQuestion([](QtPrompter& prompter, const QString& file) {
      return prompter.InputBox("Name of the test:", "", file.toStdString() + ".old");
    }) << GiveAnswer([](QWidget* modal, const QString& file) {
      auto* box = qobject_cast<QInputDialog*>(modal);
      QVERIFY(box);
      box->setTextValue(file);
      box->accept();
    });
    QTest::newRow("file request") << AskQuestion([](QtPrompter& prompter, const QString& file) {
      return prompter.AskOpenFile(
          {"Open Engine", QFileInfo(file).path().toStdString(), "", "Engine Files (*.QRV)|*.QRV"});
    }) << GiveAnswer([](QWidget* modal, const QString& file) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      name->setText(file);
      QTest::keyClick(name, Qt::Key_Return);
    });
  }

  void questionOutlivesTheNotice() {
    QFETCH(AskQuestion, ask);
    QFETCH(GiveAnswer, answer);
    ProgramFolderFixture fx;
    const QString file = QString::fromStdString((fx.Path() / "CURENGPR.QRV").string());
    QWidget main;
    main.resize(640, 480);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, kStateWaitMs));
    QPointer<NoticeWindow> notice =
        NoticeWindow::Load(kNoticeStartupWarning, fx.program.paragraphLines, fx.program.shell,
                           fx.program.folder, &main);
    QVERIFY(notice);
    notice->show();
    notice->activateWindow();
    QVERIFY(WaitActive(notice));

    QtPrompter prompter(&main);
    QPointer<QWidget> standsOn;
    OnNextModal([&](QWidget* modal) {
      standsOn = modal->parentWidget();
      // The question took the activation: the notice goes (on a desktop it
      // may have gone already), and the user answers.
      if (notice) notice->close();
      QTimer::singleShot(0, modal, [modal, answer, file] { answer(modal, file); });
    });
    const std::optional<std::string> given = ask(prompter, file);
    QTRY_VERIFY(!notice);
    QCOMPARE(standsOn.data(), &main);
    QVERIFY(given.has_value());
    QCOMPARE(QString::fromStdString(*given), file);
  }
};

QTEST_MAIN(QuestionOverPassingWindowTest)
#include "question_over_passing_window_test.moc"
