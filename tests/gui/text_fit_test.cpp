// Walks every window the program can show and finds the texts that do not
// fit the space they are given, at Qt's own font and at a wider one.
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include "platform/qt_prompter.h"
#include "platform/twips.h"
#include "results/analysis_options_window.h"
#include "state_waits.h"
#include "text_fit_check.h"
#include "window_walk.h"

using vm::testing::ClippedTexts;
using vm::testing::OnNextModal;

namespace {

QFont WideFont() { return QFont(QStringLiteral("DejaVu Sans"), 11); }

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

  QFont defaultFont_;
  // What the options window would make its report of; it outlives the
  // windows the walk owns.
  vm::RunResults results_;
  vm::EngineData engine_;
  vm::ConfigData config_;
  vm::ShellState shell_;
  vm::Preferences prefs_;
  vm::testing::WindowWalk walk_{&ClippedTexts};

 private slots:
  void initTestCase() {
    defaultFont_ = QApplication::font();
    QVERIFY2(QFontInfo(WideFont()).family() == QStringLiteral("DejaVu Sans"),
             "the wide font (DejaVu Sans) is not installed");
  }

  void init() { walk_.Reset(); }

  void cleanup() {
    walk_.CloseAll();
    QApplication::setFont(defaultFont_);
  }

  void cleanupTestCase() { walk_.End(); }

  void everyTextFits_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("wide");
    for (const char* window : vm::testing::kWalkedWindows) {
      QTest::newRow(qPrintable(QStringLiteral("%1, default font").arg(window)))
          << QString::fromLatin1(window) << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, DejaVu Sans 11").arg(window)))
          << QString::fromLatin1(window) << true;
    }
  }

  void everyTextFits() {
    QFETCH(QString, window);
    QFETCH(bool, wide);
    if (wide) QApplication::setFont(WideFont());
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void anInputBoxShowsTheWholeTextItProposes_data() {
    QTest::addColumn<bool>("wide");
    QTest::newRow("default font") << false;
    QTest::newRow("DejaVu Sans 11") << true;
  }

  void anInputBoxShowsTheWholeTextItProposes() {
    QFETCH(bool, wide);
    if (wide) QApplication::setFont(WideFont());
    // A test title as the history log proposes it for editing.
    const std::string title = "350 SB V8 Street.QRV with the 2.02 heads  12/13/2026  11:58 pm";
    int room = 0;
    int needed = 0;
    OnNextModal([&room, &needed](QWidget* modal) {
      if (auto* edit = modal->findChild<QLineEdit*>()) {
        // The room the box gives its text, as it lays the text out: inside
        // its frame, its text margins and its own two pixels a side.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        room = inside.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
        needed = edit->fontMetrics().horizontalAdvance(edit->text());
      }
      static_cast<QDialog*>(modal)->reject();
    });
    vm::QtPrompter prompter;
    QVERIFY(!prompter.InputBox("Enter a Test Title.", "Edit Test Title", title));
    QVERIFY(needed > 0);
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("needs %1 px, has %2").arg(needed).arg(room)));
  }

  void theScaleFollowsTheApplicationFont() {
    const vm::TwipsScale normal = vm::CurrentTwipsScale();
    QVERIFY(normal.across >= 1 && normal.down >= 1);
    QApplication::setFont(WideFont());
    const vm::TwipsScale wide = vm::CurrentTwipsScale();
    QVERIFY(wide.across > normal.across);
    QVERIFY(wide.down > normal.down);
    QCOMPARE(vm::TwipsX(1500), qRound(100 * wide.across));
    QCOMPARE(vm::TwipsY(1500), qRound(100 * wide.down));
    // A tiny font never shrinks a window below its design.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 4));
    QCOMPARE(vm::TwipsX(1500), 100);
    QCOMPARE(vm::TwipsY(1500), 100);
  }

  void aLabelAtItsDesignWidthIsNamed() {
    // The check does find a clipped text: the options window's RPM label
    // put back at its unscaled design width (2055 twips, 137 pixels).
    auto* options = walk_.Own(new vm::AnalysisOptionsWindow(results_, engine_, config_, shell_,
                                                            prefs_, VELMORA_DATA_DIR));
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options, vm::testing::kStateWaitMs));
    QVERIFY(ClippedTexts(options).isEmpty());
    auto* label = options->findChild<QLabel*>(QStringLiteral("Panel3D1_0"));
    QVERIFY(label);
    label->resize(2055 / 15, label->height());
    const QStringList found = ClippedTexts(options);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found[0].startsWith(QStringLiteral("anlzoptns/Panel3D1_0 \"Desired HP Peak RPM\": "
                                                "width needs ")),
             qPrintable(found[0]));
    QVERIFY2(found[0].endsWith(QStringLiteral("has %1").arg(label->contentsRect().width())),
             qPrintable(found[0]));
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
