// Walks every window the program can show and lists each menu caption a
// user cannot reach by Alt and a letter: a menu bar's item or a menu's
// command with no underlined letter, and two in one bar or menu with the
// same letter (Alt with it would then reach only one of them).
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "state_waits.h"
#include "window_walk.h"

namespace {

// The captions of `actions` without an underlined letter, and the letters
// two of them share; `where` names the bar or menu.
QStringList LettersMissingOrShared(const QString& where, const QList<QAction*>& actions) {
  QStringList out;
  QHash<int, QString> taken;
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString caption = action->text();
    // A divider drawn as a caption (" |") is no command.
    if (!caption.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]")))) continue;
    const QKeySequence letter = QKeySequence::mnemonic(caption);
    if (letter.isEmpty()) {
      out << where + QStringLiteral(": \"%1\" has no letter").arg(caption);
      continue;
    }
    const int key = letter[0].key();
    if (taken.contains(key))
      out << where + QStringLiteral(": \"%1\" and \"%2\" share a letter").arg(taken[key], caption);
    else
      taken.insert(key, caption);
  }
  return out;
}

// Every menu bar of `window` and every menu it holds (a bar's drop-downs,
// their submenus, and pop-ups of its own).
QStringList MenusWithoutLetters(QWidget* window, int, const QStringList&) {
  QStringList out;
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
    out << LettersMissingOrShared(window->objectName() + QStringLiteral(" menu bar"),
                                  bar->actions());
  for (const QMenu* menu : window->findChildren<QMenu*>()) {
    const QString title = menu->title().isEmpty() ? menu->objectName() : menu->title();
    out << LettersMissingOrShared(window->objectName() + QStringLiteral(" menu ") + title,
                                  menu->actions());
  }
  return out;
}

}  // namespace

class MenuMnemonicsTest : public QObject {
  Q_OBJECT

  vm::testing::WindowWalk walk_{&MenusWithoutLetters};

 private slots:
  void init() { walk_.Reset(); }
  void cleanup() { walk_.CloseAll(); }
  void cleanupTestCase() { walk_.End(); }

  void everyMenuCaptionHasALetterOfItsOwn_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : vm::testing::kWalkedWindows)
      QTest::newRow(window) << QString::fromLatin1(window);
  }

  void everyMenuCaptionHasALetterOfItsOwn() {
    QFETCH(QString, window);
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void theCheckFindsAMissingAndASharedLetter() {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("&Send"));
    file->addAction(QStringLiteral("Print Black && White"));
    bar->addAction(QStringLiteral("&Back"));
    bar->addAction(QStringLiteral(" |"));
    QCOMPARE(MenusWithoutLetters(&window, 0, {}),
             (QStringList{
                 QStringLiteral("window menu &File: \"&Save\" and \"&Send\" share a letter"),
                 QStringLiteral("window menu &File: \"Print Black && White\" has no letter")}));
  }
};

QTEST_MAIN(MenuMnemonicsTest)
#include "menu_mnemonics_test.moc"
