// Walks every window the program can show and lists what a screen reader
// cannot name: a control with no name, or one named only by the frame it
// stands in (every field of a frame would then read as the frame's caption),
// a control the keys reach, or a column of cells the arrows reach, that is
// heard as nothing, an option heard as a bare answer without its question,
// and a window that acts as a dialog but is not announced as one. Every
// window's choice lists are named by their captions, not by the choice
// they show, and the results grid names its columns by their RPM and its
// rows by their quantity.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "platform/choice_list.h"
#include "platform/option_names.h"
#include "platform/qt_text.h"
#include "state_waits.h"
#include "window_walk.h"

namespace {

// The roles of what the user works: what they type into, press, choose or
// tick.
bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::List:
    case QAccessible::Table:
      return true;
    default:
      return false;
  }
}

// Whether `widget` takes its name from nothing but the frame around it, as
// Qt names a control that has no name and no caption of its own.
bool NamedOnlyByFrame(const QWidget* widget, const QString& name) {
  if (!widget->accessibleName().isEmpty()) return false;
  const auto* frame = qobject_cast<const QGroupBox*>(widget->parentWidget());
  if (!frame) return false;
  for (const QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == widget) return false;
  QString title = frame->title();
  title.remove(QLatin1Char('&'));
  return name == title;
}

QString Where(const QWidget* window, const QObject* object) {
  QString name = object->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(object->metaObject()->className());
  return window->objectName() + QLatin1Char('/') + name;
}

void ListUnnamed(const QWidget* window, QAccessibleInterface* node, QStringList& out) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child || child->state().invisible) continue;
    const auto* widget = qobject_cast<const QWidget*>(child->object());
    // An editable list's own line edit: the list has the keyboard and the
    // name.
    const bool insideList = widget && qobject_cast<const QComboBox*>(widget->parentWidget());
    if (IsControl(child->role()) && widget && !insideList) {
      const QString name = child->text(QAccessible::Name).trimmed();
      if (name.isEmpty())
        out << Where(window, widget) + QStringLiteral(": no name");
      else if (NamedOnlyByFrame(widget, child->text(QAccessible::Name)))
        out << Where(window, widget) + QStringLiteral(": named only by its frame \"%1\"").arg(name);
    }
    // The cells of a table the user types into each need a name: the row
    // and column they stand in.
    if (QAccessibleTableInterface* table = child->tableInterface()) {
      for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
          QAccessibleInterface* cell = table->cellAt(r, c);
          if (!cell || !cell->state().editable) continue;
          if (cell->text(QAccessible::Name).trimmed().isEmpty())
            out << Where(window, widget) + QStringLiteral(" cell (%1,%2): no name").arg(r).arg(c);
        }
      }
    }
    // A window of its own is walked where it shows.
    if (widget && widget->isWindow()) continue;
    ListUnnamed(window, child, out);
  }
}

// What a screen reader misses in `window`: its unnamed controls, and its
// role when it acts as a dialog (a window of the dialog type) but would be
// announced as a mere client area.
QStringList UnnamedControls(QWidget* window, int, const QStringList&) {
  QStringList out;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  if (!root) return {window->objectName() + QStringLiteral(": no accessible interface")};
  if (window->windowType() == Qt::Dialog && root->role() == QAccessible::Client)
    out << window->objectName() + QStringLiteral(": a dialog announced as a client area");
  ListUnnamed(window, root, out);
  return out;
}

// Whether the keyboard can bring the focus to `widget` in `window`: Tab
// stops on it, or the arrows do (the other options of a radio group), and
// it stands shown and live in the window itself.
bool ReachableByKeys(const QWidget* window, const QWidget* widget) {
  if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled())
    return false;
  // A control that hands its focus on is heard as the one it hands it to.
  if (widget->focusProxy()) return false;
  if (widget->focusPolicy() & Qt::TabFocus) return true;
  return qobject_cast<const QRadioButton*>(widget) && widget->focusPolicy() != Qt::NoFocus;
}

// The controls of `window` the keyboard reaches that a screen reader names
// by nothing, and the columns of a reachable table, whose cells the arrows
// stand on, that have no name to read those cells with.
QStringList ReachableWithoutName(QWidget* window, int, const QStringList&) {
  QStringList out;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!ReachableByKeys(window, widget)) continue;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    if (!node || node->text(QAccessible::Name).trimmed().isEmpty())
      out << Where(window, widget) + QStringLiteral(": no name");
    auto* view = qobject_cast<QTableView*>(widget);
    QAccessibleTableInterface* table = node ? node->tableInterface() : nullptr;
    if (!view || !table || !view->model()) continue;
    const QAbstractItemModel& model = *view->model();
    for (int c = 0; c < model.columnCount(); ++c) {
      if (view->isColumnHidden(c)) continue;
      // The arrows pass over a column none of whose cells is live.
      bool reached = false;
      for (int r = 0; r < model.rowCount() && !reached; ++r)
        reached = model.flags(model.index(r, c)).testFlag(Qt::ItemIsEnabled);
      if (reached && table->columnDescription(c).trimmed().isEmpty())
        out << Where(window, widget) + QStringLiteral(" column %1: no name").arg(c);
    }
  }
  return out;
}

// The options of `window` a screen reader hears as a bare answer ("Yes",
// "No", "1", "2 Stage") and nothing more: the question they answer must be
// heard with them.
QStringList OptionsHeardWithoutQuestion(QWidget* window, int, const QStringList&) {
  static const QRegularExpression bare(QStringLiteral("^(Yes|No|\\d+( \\w+)?)$"));
  QStringList out;
  for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
    if (!option->isVisibleTo(window)) continue;
    const QString caption = option->text().remove(QLatin1Char('&')).simplified();
    if (!bare.match(caption).hasMatch()) continue;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(option);
    const QString heard =
        (node->text(QAccessible::Name) + QLatin1Char(' ') + node->text(QAccessible::Description))
            .simplified();
    if (heard == caption || !heard.contains(caption))
      out << Where(window, option) + QStringLiteral(": heard as \"%1\"").arg(heard);
  }
  return out;
}

// The caption of `list`: the name given it, else the text of the label
// whose buddy it is (a caption hidden beside a row of lists still names
// its list).
QString CaptionOf(const QWidget* window, const QComboBox* list) {
  QString caption = list->accessibleName();
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (caption.isEmpty() && label->buddy() == list) caption = label->text();
  return caption.remove(QLatin1Char('&')).simplified();
}

// The choice lists of `window` a screen reader does not name by their
// captions (two lists showing the same choice would sound alike), or names
// by nothing or by the choice they show.
QStringList ChoiceListsNotNamedByCaption(QWidget* window, int, const QStringList&) {
  QStringList out;
  for (const QComboBox* list : window->findChildren<QComboBox*>()) {
    if (!list->isVisibleTo(window)) continue;
    const QString caption = CaptionOf(window, list);
    const QString name =
        QAccessible::queryAccessibleInterface(const_cast<QComboBox*>(list))->text(QAccessible::Name);
    if (name.trimmed().isEmpty()) {
      out << Where(window, list) + QStringLiteral(": no name");
    } else if (!list->currentText().isEmpty() &&
               name.simplified() == list->currentText().simplified()) {
      out << Where(window, list) + QStringLiteral(": named by its choice \"%1\"").arg(name);
    } else if (caption.isEmpty()) {
      out << Where(window, list) + QStringLiteral(": no caption");
    } else if (name.simplified() != caption) {
      out << Where(window, list) +
                 QStringLiteral(": named \"%1\", captioned \"%2\"").arg(name, caption);
    }
  }
  return out;
}

// The "Clc" buttons of `window` that do not say which estimate they open:
// every one reads the same.
QStringList CalcButtonsUndescribed(QWidget* window, int, const QStringList&) {
  QStringList out;
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() != QStringLiteral("Clc") || !button->isVisibleTo(window)) continue;
    const QString description =
        QAccessible::queryAccessibleInterface(const_cast<QPushButton*>(button))
            ->text(QAccessible::Description);
    if (description.trimmed().isEmpty() || description.trimmed() == button->text())
      out << Where(window, button) + QStringLiteral(": described \"%1\"").arg(description);
  }
  return out;
}

// The controls of `window` a screen reader names and describes alike: two
// fields, boxes or buttons of one kind that sound the same say nothing of
// which is which.
QStringList ControlsNamedAlike(QWidget* window, int, const QStringList&) {
  QMap<QPair<int, QString>, QStringList> named;
  const auto walk = [&](const auto& self, QAccessibleInterface* node) -> void {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (!child || child->state().invisible) continue;
      const auto* widget = qobject_cast<const QWidget*>(child->object());
      if (widget && widget->isWindow()) continue;
      const QString name = (child->text(QAccessible::Name) + QLatin1Char('\n') +
                            child->text(QAccessible::Description))
                               .simplified();
      if (widget && IsControl(child->role()) && !name.isEmpty() &&
          !qobject_cast<const QComboBox*>(widget->parentWidget()))
        named[{static_cast<int>(child->role()), name}] << Where(window, widget);
      self(self, child);
    }
  };
  walk(walk, QAccessible::queryAccessibleInterface(window));
  QStringList out;
  for (auto it = named.cbegin(); it != named.cend(); ++it) {
    if (it.value().size() > 1)
      out << QStringLiteral("\"%1\" names %2").arg(it.key().second, it.value().join(QStringLiteral(", ")));
  }
  return out;
}

// What the results grid of `window`, if it has one, does not tell a screen
// reader: a column header without the RPM of its column, a row header
// without the quantity of its row. The headers stay hidden on the screen.
QStringList ResultsHeadersUnnamed(QWidget* window, int, const QStringList&) {
  auto* grid = window->findChild<QTableWidget*>(QStringLiteral("grdOUT"));
  if (!grid) return {};
  QStringList out;
  if (!grid->horizontalHeader()->isHidden() || !grid->verticalHeader()->isHidden())
    out << QStringLiteral("the grid's headers show on the screen");
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
  int rpms = 0;
  for (int c = 1; c < grid->columnCount(); ++c) {
    const QTableWidgetItem* rpm = grid->item(0, c);
    if (!rpm || rpm->text().trimmed().isEmpty()) continue;
    ++rpms;
    const QString header = table->columnDescription(c);
    if (!header.contains(QStringLiteral("RPM")) || !header.contains(rpm->text().trimmed()))
      out << QStringLiteral("column %1 (%2) is named \"%3\"").arg(c).arg(rpm->text(), header);
    // As a reader reaches it: from a cell of the column.
    QAccessibleInterface* cell = table->cellAt(1, c);
    const auto headers = cell ? cell->tableCellInterface()->columnHeaderCells()
                              : QList<QAccessibleInterface*>{};
    if (headers.isEmpty() || headers.front()->text(QAccessible::Name) != header)
      out << QStringLiteral("a cell of column %1 has no header named \"%2\"").arg(c).arg(header);
  }
  if (rpms < 2) out << QStringLiteral("the grid shows %1 RPMs").arg(rpms);
  for (int r = 1; r < grid->rowCount(); ++r) {
    const QTableWidgetItem* title = grid->item(r, 0);
    if (!title || title->text().trimmed().isEmpty()) continue;
    if (table->rowDescription(r) != title->text().simplified())
      out << QStringLiteral("row %1 (%2) is named \"%3\"")
                 .arg(r)
                 .arg(title->text(), table->rowDescription(r));
  }
  return out;
}

// A window class of the program's own kind: a plain widget made a window.
class OwnDialogWindow : public QWidget {
  Q_OBJECT
 public:
  explicit OwnDialogWindow(QWidget* owner, Qt::WindowFlags type = Qt::Dialog)
      : QWidget(owner, type) {}
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  // What the walk looks for in each window it shows.
  vm::testing::WindowWalk::Look look_;
  vm::testing::WindowWalk walk_{[this](QWidget* window, int rows, const QStringList& outside) {
    return look_(window, rows, outside);
  }};

 private slots:
  void init() {
    look_ = &UnnamedControls;
    walk_.Reset();
  }
  void cleanup() { walk_.CloseAll(); }
  void cleanupTestCase() { walk_.End(); }

  void everyControlHasANameOfItsOwn_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : vm::testing::kWalkedWindows)
      QTest::newRow(window) << QString::fromLatin1(window);
  }

  void everyControlHasANameOfItsOwn() {
    QFETCH(QString, window);
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void everyControlTheKeysReachHasAName_data() { everyControlHasANameOfItsOwn_data(); }

  void everyControlTheKeysReachHasAName() {
    QFETCH(QString, window);
    look_ = &ReachableWithoutName;
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void everyOptionIsHeardWithItsQuestion_data() { everyControlHasANameOfItsOwn_data(); }

  void everyOptionIsHeardWithItsQuestion() {
    QFETCH(QString, window);
    look_ = &OptionsHeardWithoutQuestion;
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void everyChoiceListIsNamedByItsCaption_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : vm::testing::kWalkedWindows)
      QTest::newRow(window) << QString::fromLatin1(window);
  }

  void everyChoiceListIsNamedByItsCaption() {
    QFETCH(QString, window);
    look_ = &ChoiceListsNotNamedByCaption;
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void everyCalcButtonSaysWhatItEstimates_data() { everyChoiceListIsNamedByItsCaption_data(); }

  void everyCalcButtonSaysWhatItEstimates() {
    QFETCH(QString, window);
    look_ = &CalcButtonsUndescribed;
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void controlsOfOneKindAreNamedApart_data() {
    QTest::addColumn<QString>("window");
    for (const char* window :
         {"frmCamx", "frmHead", "frmFlowTable", "frmChain", "frmHistory", "grphscal"})
      QTest::newRow(window) << QString::fromLatin1(window);
  }

  void controlsOfOneKindAreNamedApart() {
    QFETCH(QString, window);
    look_ = &ControlsNamedAlike;
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void aControlOfAPairIsNamedByItsSide_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("cam file, exhaust")
        << "frmCamx" << "Check1_1" << "Use a Cam File, Exhaust Profile";
    QTest::newRow("head flow table, intake") << "frmHead" << "Command1_4" << "Intake Flow Table";
    QTest::newRow("head flow table, exhaust") << "frmHead" << "Command1_5" << "Exhaust Flow Table";
    QTest::newRow("flow table pressure")
        << "frmFlowTable" << "Text4" << "Intake Test Pressure, Inches Water";
    QTest::newRow("chain spec 2") << "frmChain" << "cmbSpecData_4"
                                  << "Spec Type and Name, Chain Spec #2";
    QTest::newRow("chain steps 1") << "frmChain" << "cmbSpecData_2" << "# Steps, Chain Spec #1";
    QTest::newRow("file seek drive") << "frmSeek" << "Drive1" << "Drive to Search";
  }

  void aControlOfAPairIsNamedByItsSide() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    look_ = [&](QWidget* shown, int, const QStringList&) {
      auto* widget = shown->findChild<QWidget*>(control);
      if (!widget) return QStringList{control + QStringLiteral(": not there")};
      const QString heard = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
      return heard == name ? QStringList{} : QStringList{control + QStringLiteral(": \"") + heard + '"'};
    };
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void theResultsGridNamesItsColumnsByRpmAndItsRowsByQuantity() {
    look_ = &ResultsHeadersUnnamed;
    const QStringList findings = walk_.Walk(QStringLiteral("frmDispGrid"));
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void theCheckFindsAListNamedByItsChoice() {
    // A plain combo box captioned by a label is named by the choice it
    // shows; a ChoiceList by its caption.
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* plain = new QComboBox(&window);
    plain->setObjectName(QStringLiteral("plain"));
    plain->addItem(QStringLiteral("2 Valves, 1 Port"));
    auto* captioned = new vm::ChoiceList(&window);
    captioned->setObjectName(QStringLiteral("captioned"));
    captioned->addItem(QStringLiteral("2 Valves, 1 Port"));
    (new QLabel(QStringLiteral("Intake Valves"), &window))->setBuddy(plain);
    (new QLabel(QStringLiteral("Exhaust &Valves"), &window))->setBuddy(captioned);
    // A list with no caption and no name of its own is named by nothing.
    auto* bare = new vm::ChoiceList(&window);
    bare->setObjectName(QStringLiteral("bare"));
    bare->addItem(QStringLiteral("C:"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, vm::testing::kStateWaitMs));
    QCOMPARE(ChoiceListsNotNamedByCaption(&window, 0, {}),
             (QStringList{QStringLiteral("window/plain: named by its choice \"2 Valves, 1 Port\""),
                          QStringLiteral("window/bare: no name")}));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(captioned);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("2 Valves, 1 Port"));
    // The bridge to the desktop's screen reader passes on a list's text,
    // not its value: the choice must be there too, and follow a new choice.
    captioned->addItem(QStringLiteral("4 Valves, 2 Ports"));
    captioned->setCurrentIndex(1);
    QAccessibleTextInterface* text = list->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("4 Valves, 2 Ports"));
  }

  void theCheckFindsAFieldNamedByItsFrame() {
    // A frame with two fields, the first captioned by a label as its buddy:
    // the second reads as the frame's caption and is named.
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* frame = new QGroupBox(QStringLiteral(" Block "), &window);
    auto* caption = new QLabel(QStringLiteral("Bore, in"), frame);
    auto* bore = new QLineEdit(frame);
    bore->setObjectName(QStringLiteral("bore"));
    caption->setBuddy(bore);
    auto* stroke = new QLineEdit(frame);
    stroke->setObjectName(QStringLiteral("stroke"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, vm::testing::kStateWaitMs));
    QCOMPARE(UnnamedControls(&window, 0, {}),
             QStringList{QStringLiteral("window/stroke: named only by its frame \"Block\"")});
  }

  void theCheckFindsWhatTheKeysReachUnnamed() {
    // A box with no caption, a grid with a column of live cells and no
    // heading, and a spacer column the arrows pass over; a bare "Yes" and
    // one named with its question.
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("box"));
    auto* grid = new QTableWidget(2, 3, &window);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Peak HP"), QString(), QString()});
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem;
        if (c == 2) item->setFlags(Qt::NoItemFlags);
        grid->setItem(r, c, item);
      }
    }
    auto* frame = new QGroupBox(QStringLiteral(" Do Chain Calculations ? "), &window);
    auto* bare = new QRadioButton(QStringLiteral("Yes"), frame);
    bare->setObjectName(QStringLiteral("bare"));
    auto* named = new QRadioButton(QStringLiteral("No"), frame);
    named->setObjectName(QStringLiteral("named"));
    vm::NameOptionsByQuestion(frame->title(), {named});
    auto* row = new QHBoxLayout(frame);
    row->addWidget(bare);
    row->addWidget(named);
    for (QWidget* w :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(grid), static_cast<QWidget*>(frame)})
      layout->addWidget(w);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, vm::testing::kStateWaitMs));
    QCOMPARE(
        ReachableWithoutName(&window, 0, {}),
        (QStringList{QStringLiteral("window/box: no name"), QStringLiteral("window/grid: no name"),
                     QStringLiteral("window/grid column 1: no name")}));
    QCOMPARE(OptionsHeardWithoutQuestion(&window, 0, {}),
             QStringList{QStringLiteral("window/bare: heard as \"Yes\"")});
    QCOMPARE(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name),
             QStringLiteral("Do Chain Calculations? No"));
  }

  void aCaptionIsHeardAsItIsShown() {
    // The mnemonic's marker is not read; a doubled one is one ampersand.
    const std::pair<const char*, const char*> cases[] = {
        {"&OK", "OK"},          {"Cam && Valve", "Cam & Valve"}, {"&&&Save", "&Save"},
        {"Save &As", "Save As"}, {"End&", "End"},                 {"&&", "&"},
        {"", ""}};
    for (const auto& [caption, heard] : cases)
      QCOMPARE(vm::CaptionAsShown(QString::fromLatin1(caption)), QString::fromLatin1(heard));
    QRadioButton option(QStringLiteral("Cam && &Valve"));
    vm::NameOptionsByQuestion(QStringLiteral("Bore && Stroke ?"), {&option});
    QCOMPARE(QAccessible::queryAccessibleInterface(&option)->text(QAccessible::Name),
             QStringLiteral("Bore & Stroke? Cam & Valve"));
  }

  void aWindowOfTheDialogTypeIsAnnouncedAsADialog() {
    // As the editors, calculators, retrievers and save windows are made: a
    // widget class of the program's own, of the dialog window type, owned by
    // another window.
    QWidget owner;
    auto* window = new OwnDialogWindow(&owner);
    window->setObjectName(QStringLiteral("window"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
    QVERIFY(UnnamedControls(window, 0, {}).isEmpty());
    // An ordinary window keeps the role Qt gives it.
    auto* plain = new OwnDialogWindow(&owner, Qt::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::Client);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
