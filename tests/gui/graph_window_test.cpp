// The graph window opened by "Graph" after "Calc HP" on the shipped engine:
// its caption, the first graph, the plot as drawn, dashed black and white
// lines, and a graph of one RPM point; the places a screen reader is given
// for the menu bar's items, and the results under the graph told as
// showing only where they can be seen.
#include "graphs/graph_window.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <limits>
#include <set>

#include "app/main_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "graph_after_calc_hp.h"
#include "graphs/graph_painter.h"
#include "graphs/graph_scales_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/plot_layout.h"
#include "graphs/shift_zoom.h"
#include "gui_test_support.h"
#include "results/calc_commands.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Square, because the helpers below use one scale for both directions.
constexpr int kImageSide = 800;

// The image starts out magenta, so a spot that PaintPlot does not cover stands out from the black
// or white background the tests expect.
QImage Render(const vm::GraphPlot& plot, const vm::AxisPlan& plan) {
  QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  vm::PaintPlot(painter, QRectF(image.rect()), plot, plan, 0);
  return image;
}

// The frame of the plot in the image's pixels, its edges included.
QRect FramePixels() {
  // View heights grow upward and image rows downward, so a height is taken from 1000 before
  // scaling: 1000 becomes row 0. The extra pixel on each side makes up for int() cutting off
  // fractions.
  const double s = kImageSide / vm::kPlotViewWidth;
  return QRect(
      QPoint(int(vm::kPlotFrameLeft * s) - 1, int((1000 - vm::kPlotFrameTop) * s) - 1),
      QPoint(int(vm::kPlotFrameRight * s) + 1, int((1000 - vm::kPlotFrameBottom) * s) + 1));
}

// Lengths of the alternating drawn and blank runs along row `y`, inside
// the frame: a dash pattern's signature.
std::vector<int> Runs(const QImage& image, int y, QRgb background) {
  // Six pixels drawn, drawn, blank, blank, blank, drawn would give 2, 3, 1. The result does not
  // say whether its first run is drawn or blank.
  std::vector<int> runs;
  const QRect frame = FramePixels();
  bool drawn = false;
  int length = 0;
  // Looks at 200 pixels starting 20 to the right of the frame's left edge, so the run lengths add
  // up to 200.
  for (int x = frame.left() + 20; x < frame.left() + 220; ++x) {
    const bool on = image.pixel(x, y) != background;
    // The test of length keeps an empty run out when the very first pixel is already drawn.
    if (on != drawn && length > 0) {
      runs.push_back(length);
      length = 0;
    }
    drawn = on;
    ++length;
  }
  // The last run is ended by the end of the sample, not by a change, so it may be shorter than the
  // dash or gap it belongs to.
  runs.push_back(length);
  return runs;
}

}  // namespace

// Most tests open the graph the way a user does, through the main window and a calculation, and
// then compare the window with the program's state in fx. Some skip the windows and paint a plot
// built by hand into an image to examine its pixels.
class GraphWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  // Works on the program inside fx, so it has to go first. cleanup resets it before fx, and the
  // order of the two fields gives the same order on destruction.
  std::unique_ptr<vm::MainWindow> main;

  // Fills main as well as returning the graph window, so main stays alive for the whole test.
  // Callers check the result for null before using it.
  vm::GraphWindow* OpenAfterCalcHp() {
    return vm::testing::OpenGraphAfterCalcHp(fx->program, main);
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    // Puts the graph state back to its starting values, so that flags such as the cursor, the tips
    // and the view mode do not depend on what ran before.
    fx->program.graphs = vm::GraphState{};
  }
  // Runs after a failed test too, where a window may still be open; hence the checks for null. The
  // smaller windows close first, then the graph and the results, and the main window goes last.
  void cleanup() {
    if (vm::LoadedGraphScalesWindow()) vm::LoadedGraphScalesWindow()->close();
    vm::CloseSaveTestWindow();
    if (vm::LoadedHistoryWindow()) vm::LoadedHistoryWindow()->close();
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    // Runs the event loop for a moment, so that work left over from the closing is done while the
    // main window and the program still exist.
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void cursorStepsShowTheReadoutAndRepaintOnlyTheOverlay() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    window->Action("mnuCursor")->trigger();
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 1);
    QCOMPARE(window->Action("mnuCursor")->text(), QStringLiteral("Turn &Cursor Off"));
    // Painting that is still due is done now, so that it is not counted among the paints caused by
    // the steps.
    window->Plot()->repaint();
    const int paints = window->Plot()->PicturePaints();
    const double first = window->Cursor().x;
    for (int i = 0; i < 5; ++i) window->ClickToolButton(5, false);
    window->Plot()->repaint();
    // The count of picture paints is unchanged after five steps and a repaint, so the cursor was
    // drawn without drawing the lines again.
    QCOMPARE(window->Plot()->PicturePaints(), paints);
    // The arrow tip once, then the steps act at once.
    QCOMPARE(int(fx->prompter.shown.size()), 1);
    QVERIFY(window->Cursor().x > first);
    // Counts the points of the first line passed since the start, leaving out the missing ones.
    // Five clicks must pass five, so the click that showed the tip moved the cursor as well.
    int rpmPoints = 0;
    for (const vm::GraphPoint& p : window->Data().sets[0].points)
      if (p.x > first && p.x <= window->Cursor().x && !p.missing) ++rpmPoints;
    QCOMPARE(rpmPoints, 5);
    // The readouts are taken from index 1 for the first line and 2 for the second. Each must be a
    // value, not "@", and must appear somewhere in the legend.
    for (int m = 1; m <= 2; ++m) {
      const std::string readout = window->Cursor().valueTexts[m];
      QVERIFY(readout != "@");
      bool shown = false;
      for (const vm::LegendItem& item : window->LegendLayout().items)
        if (item.text.find(readout) != std::string::npos) shown = true;
      QVERIFY2(shown, readout.c_str());
    }
  }

  // Where a screen reader is told each item of the menu bar stands, a click
  // lands on that item, not on the tool bar below it.
  void eachMenuItemIsWhereTheScreenReaderIsToldItIs() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // widgetAt looks up what stands at a point of the screen, so the window has to be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window->window()));
    auto* bar = window->findChild<QMenuBar*>();
    QVERIFY(bar);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(heard);
    int items = 0;
    for (int i = 0; i < heard->childCount(); ++i) {
      QAccessibleInterface* item = heard->child(i);
      // Items that are not showing have no place to check.
      if (!item || item->state().invisible) continue;
      const QString name = item->text(QAccessible::Name);
      const QRect told = item->rect();
      QVERIFY2(!told.isEmpty(), qPrintable(name));
      // Two checks on the same point: the widget there must be the menu bar itself, and the bar
      // must find the action of that name there.
      QWidget* under = QApplication::widgetAt(told.center());
      QVERIFY2(under == bar, qPrintable(name + QStringLiteral(" lands on ") +
                                        (under ? under->objectName() : QStringLiteral("nothing"))));
      QAction* action = bar->actionAt(bar->mapFromGlobal(told.center()));
      // An action's text carries the & of its shortcut letter and the spoken name does not, so
      // "&File" is compared as "File".
      QVERIFY2(action && QString(action->text()).remove(QLatin1Char('&')) == name,
               qPrintable(name));
      ++items;
    }
    // Keeps the test from passing when the loop has skipped the items and checked nothing.
    QVERIFY(items > 5);
  }

  // The results under the graph, inside the main window, as a screen
  // reader is told of them: out of sight while the graph covers them
  // wholly (maximized, or placed over every part of them), showing again
  // as soon as a part of them comes out (the graph made smaller, or moved
  // aside, or gone); a point is answered by the window in front there.
  void theResultsUnderTheGraphAreShowingOnlyWhereTheyCanBeSeen_data() {
    // A keyword that the test turns into a size or state of the graph's frame. The last branch
    // there takes whatever is not listed before it, here "closed".
    QTest::addColumn<QString>("graph");
    QTest::addColumn<bool>("showing");
    QTest::newRow("maximized over them") << "maximized" << false;
    QTest::newRow("placed over all of them") << "over" << false;
    QTest::newRow("one pixel of them left") << "all but a pixel" << true;
    QTest::newRow("made smaller") << "small" << true;
    QTest::newRow("minimized") << "minimized" << true;
    QTest::newRow("gone back") << "closed" << true;
  }

  void theResultsUnderTheGraphAreShowingOnlyWhereTheyCanBeSeen() {
    QFETCH(QString, graph);
    QFETCH(bool, showing);
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // Inside the main window's area, each window sits in a frame that is its parent. Position,
    // size and stacking belong to the frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    auto* results = qobject_cast<QMdiSubWindow*>(vm::LoadedResultsWindow()->parentWidget());
    QVERIFY(frame && results);
    QMdiArea* area = frame->mdiArea();
    results->showNormal();
    // Covers x 20 to 419 and y 20 to 319, the area the placements below are measured against.
    results->setGeometry(20, 20, 400, 300);
    frame->showNormal();
    if (graph == QLatin1String("maximized")) {
      frame->showMaximized();
    } else if (graph == QLatin1String("over")) {
      // Covers x 10 to 429 and y 10 to 329, which is past the results on every side.
      frame->setGeometry(10, 10, 420, 320);
    } else if (graph == QLatin1String("all but a pixel")) {
      // Same size, moved one pixel right: x 21 to 420. The column at x 20 stays uncovered, and
      // that must be enough for the results to count as showing.
      frame->setGeometry(21, 20, 400, 300);
    } else if (graph == QLatin1String("small")) {
      // Lies wholly inside the results, so their edges are seen all around it.
      frame->setGeometry(100, 100, 200, 150);
    } else if (graph == QLatin1String("minimized")) {
      frame->showMinimized();
    } else {
      window->close();
    }
    // The window made active comes to the front. After a close the graph's frame is on its way
    // out, so the results are activated instead.
    area->setActiveSubWindow(graph == QLatin1String("closed") ? results : frame);
    QTRY_VERIFY(results->isVisible());
    // The graph, where it stands, in front of the results.
    if (graph != QLatin1String("closed")) {
      // StackingOrder lists the windows from the back to the front, so the higher index is the one
      // in front.
      const auto stack = area->subWindowList(QMdiArea::StackingOrder);
      QVERIFY(stack.indexOf(frame) > stack.indexOf(results));
    }
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(results);
    QVERIFY(told);
    // The state, the number of children and the rectangle must agree. Covered results are told as
    // invisible, without a child and with an empty rectangle.
    QCOMPARE(!told->state().invisible, showing);
    QCOMPARE(told->childCount(), showing ? 1 : 0);
    QCOMPARE(told->rect().isEmpty(), !showing);
    // At the results' Back: the window in front there.
    vm::ResultsWindow* shown = vm::LoadedResultsWindow();
    QMenuBar* bar = shown->findChild<QMenuBar*>();
    // The middle of the Back item in screen coordinates, which is what both childAt and widgetAt
    // take. The point is asked for even when the graph covers it.
    const QPoint back = bar->mapToGlobal(bar->actionGeometry(shown->Action("mnuClose")).center());
    QAccessibleInterface* there = QAccessible::queryAccessibleInterface(area)->childAt(back.x(),
                                                                                      back.y());
    QVERIFY(there);
    QWidget* front = QApplication::widgetAt(back);
    QVERIFY(front);
    // The reader's answer may be the widget in front itself or one that contains it, since childAt
    // on the area need not go down to the innermost widget.
    QVERIFY2(there->object() == front || qobject_cast<QWidget*>(there->object())->isAncestorOf(front),
             qPrintable(front->objectName()));
  }

  void everyToolbarButtonButTheTwoCaptionedOnesShowsItsOwnPicture() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    std::vector<QImage> pictures;
    for (int i = 0; i < 20; ++i) {
      QToolButton* button = window->ToolButton(i);
      // These two show a text and no picture, the reverse of the rest, so they are checked that
      // way and kept out of the comparison.
      if (i == 14 || i == 15) {
        QVERIFY(button->icon().isNull());
        QVERIFY(!button->text().isEmpty());
        continue;
      }
      QVERIFY2(!button->icon().isNull(), qPrintable(QString::number(i)));
      QVERIFY(button->text().isEmpty());
      QVERIFY(!button->toolTip().isEmpty());
      // An icon may give a smaller pixmap than asked for, so the size is checked before the
      // pictures are compared.
      const QImage picture = button->icon().pixmap(16, 16).toImage();
      QCOMPARE(picture.size(), QSize(16, 16));
      // Each picture is compared with all those before it, so the 18 pictures are found to differ
      // pair by pair.
      for (const QImage& other : pictures)
        QVERIFY2(picture != other, qPrintable(QString::number(i)));
      pictures.push_back(picture);
    }
  }

  void aPressOnAPointPlacesTheCursorAndDragsNoZoomBox() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    vm::GraphView* plot = window->Plot();
    const vm::PlotLayout layout = vm::ComputePlotLayout(window->Plan());
    const vm::GraphPoint point = window->Data().sets[1].points[4];
    // The point goes from RPM and value to view coordinates by the layout, and from there to a
    // pixel of the widget, so the press lands on the drawn point.
    const QPoint at =
        plot->PixelPoint({layout.ViewX(point.x), layout.ViewY(point.value)}).toPoint();
    // A copy, not a reference, so that it still holds the old window when it is compared after the
    // drag.
    const auto zoom = fx->program.graphs.ZoomWindow;
    QTest::mousePress(plot, Qt::LeftButton, {}, at);
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 1);
    QCOMPARE(window->Cursor().x, double(point.x));
    QCOMPARE(window->Action("mnuCursor")->text(), QStringLiteral("Turn &Cursor Off"));
    // Index 2 is the second line, the one whose point was pressed; its sets index is 1.
    QVERIFY(window->Cursor().valueTexts[2] != "@");
    QTest::mouseMove(plot, QPoint(plot->width() / 4, plot->height() / 4));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(plot->width() / 4, plot->height() / 4));
    // The mouse was moved and released far from the point, yet the view mode is still 1 and the
    // zoom window is unchanged: the press had been used up by the cursor.
    QCOMPARE(fx->program.graphs.GraphViewMode, 1);
    QVERIFY(fx->program.graphs.ZoomWindow == zoom);
    // With the cursor off again a press beside the lines drags a box.
    window->ClickToolButton(3, false);
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(plot->width() / 4, plot->height() / 4));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(plot->width() / 3, plot->height() / 3));
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 0);
    // The same kind of drag with the cursor off changes the view mode from 1 to 0, which shows
    // that the drag above could have zoomed.
    QCOMPARE(fx->program.graphs.GraphViewMode, 0);
  }

  void aLargeWindowLaysOutItsPartsAndASmallOneKeepsThemSideBySide() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    QWidget* frame = window->parentWidget();
    frame->resize(900, 700);
    // The layout counts 15 units to a pixel, so 9900 is a width of 660 pixels. The wait gives the
    // frame's new size time to reach the window inside it.
    QTRY_VERIFY(window->width() * 15 > 9900);
    // Gives no parts for some sizes, so the result is checked before it is used.
    const auto parts = vm::ResizedGraphWindowParts(window->width() * 15, window->height() * 15);
    QVERIFY(parts);
    // The legend where the window's size puts it, the plot up to it.
    QTRY_COMPARE(window->Legend()->x(), parts->legendLeft / 15);
    QCOMPARE(window->Plot()->width(), parts->legendLeft / 15);
    // right() is the last pixel inside a rectangle, so a legend that reaches the window's edge
    // ends at width minus 1.
    QCOMPARE(window->Legend()->geometry().right(), window->width() - 1);

    frame->resize(600, 450);
    QTRY_VERIFY(window->width() * 15 <= 9900);
    // The height has its own limit, 7400 units or about 493 pixels. The checks inside hold when
    // both width and height are under their limits.
    if (window->height() * 15 <= 7400) {
      // The legend begins on the pixel right after the plot's last one, with no gap and no
      // overlap.
      QTRY_COMPARE(window->Legend()->x(), window->Plot()->geometry().right() + 1);
      QCOMPARE(window->Legend()->geometry().right(), window->width() - 1);
    }
  }

  void fileCommandsOpenTheSaveWindowAndTheHistoryToPickFrom() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // The save and move items show where the common list is the list of
    // tests; the history log shows otherwise.
    int& listMode = vm::ProgramResultsContext(fx->program).prefs.Prefs[vm::kPrefCommonListMode];
    // listMode is a reference into the program's preferences, so this changes the setting itself.
    // The window takes it up in the ActivateGraphScreen call that follows.
    listMode = 1;
    window->ActivateGraphScreen();
    // The test list is then the common list to pick overlays from.
    QVERIFY(window->ToolButton(17)->isEnabled());
    window->ToolButton(17)->click();
    // Found by its object name among the children of the graph window.
    auto* picker = window->findChild<QWidget*>(QStringLiteral("frmComList"));
    QVERIFY(picker && picker->isVisible());
    picker->close();
    QVERIFY(window->Action("mnuFileMove")->isEnabled());
    window->Action("mnuFileMove")->trigger();
    QVERIFY(vm::SaveTestDataWindow());
    QCOMPARE(vm::SaveTestDataWindow()->windowTitle(), QStringLiteral("Move/Delete Saved Tests"));
    // Moving and saving are both reached through SaveTestDataWindow and differ in the title, so
    // the first is closed before the second is asked for.
    vm::CloseSaveTestWindow();
    window->Action("mnuPlotFileSave")->trigger();
    QVERIFY(vm::SaveTestDataWindow());
    QCOMPARE(vm::SaveTestDataWindow()->windowTitle(), QStringLiteral("Save Test Results"));
    vm::CloseSaveTestWindow();

    listMode = 0;
    // Needed again after the change of mode, because the menu and the toolbar are set up for the
    // list in use when the screen is activated.
    window->ActivateGraphScreen();
    QVERIFY(window->Action("mnuHistoryLog")->isEnabled());
    window->Action("mnuHistoryLog")->trigger();
    QVERIFY(vm::LoadedHistoryWindow());
    QVERIFY(vm::LoadedHistoryWindow()->PickMode());
    vm::LoadedHistoryWindow()->close();
    QTest::qWait(1);
    QVERIFY(window->ToolButton(17)->isEnabled());
    // The same button that opened the common list in mode 1 now opens the history, also to pick
    // from.
    window->ToolButton(17)->click();
    QVERIFY(vm::LoadedHistoryWindow());
    QVERIFY(vm::LoadedHistoryWindow()->PickMode());
  }

  void setScalesDrawsTheGraphWithinTheScalesTyped() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    QVERIFY(window->ToolButton(15)->isEnabled());
    window->ToolButton(15)->click();
    vm::GraphScalesWindow* scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    QCOMPARE(scales->windowTitle(), QStringLiteral("Graph Scales"));
    QVERIFY(!scales->Box(0)->isEnabled());
    // The boxes take typing once this option is chosen; box 4 stays disabled even then.
    scales->Option(1)->click();
    QVERIFY(scales->Box(0)->isEnabled());
    QVERIFY(!scales->Box(4)->isEnabled());
    // Boxes 0 to 3 hold the highest RPM, the lowest RPM, the highest value and the lowest value,
    // so each maximum comes before its minimum.
    scales->Box(0)->setText(QStringLiteral("6500"));
    scales->Box(1)->setText(QStringLiteral("2500"));
    scales->Box(2)->setText(QStringLiteral("500"));
    scales->Box(3)->setText(QStringLiteral("0"));
    scales->Ok()->click();
    QTRY_VERIFY(!vm::LoadedGraphScalesWindow());
    // The axis must run exactly from 2500 to 6500 as typed, without being rounded outward.
    QCOMPARE(window->Plan().x.min, 2500.0);
    QCOMPARE(window->Plan().x.max, 6500.0);
    QCOMPARE(fx->program.config.GraphScales[0], 6500.0);
    QCOMPARE(fx->program.graphs.GraphViewMode, 0);
  }

  void typedScalesStayWhenTheGraphComesBackUntilFullView() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    window->ToolButton(15)->click();
    vm::GraphScalesWindow* scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    scales->Option(1)->click();
    scales->Box(0)->setText(QStringLiteral("6000"));
    scales->Box(1)->setText(QStringLiteral("3000"));
    scales->Box(2)->setText(QStringLiteral("500"));
    scales->Box(3)->setText(QStringLiteral("0"));
    scales->Ok()->click();
    QTRY_VERIFY(!vm::LoadedGraphScalesWindow());
    QCOMPARE(window->Plan().x.min, 3000.0);
    // Another dialog comes and goes: the graph is loaded again with the
    // scales the user typed.
    for (int i = 0; i < 2; ++i) {
      window->ActivateGraphScreen();
      QCOMPARE(fx->program.graphs.GraphViewMode, 0);
      QCOMPARE(window->Plan().x.min, 3000.0);
      QCOMPARE(window->Plan().x.max, 6000.0);
    }
    window->ClickToolButton(14, false);  // Full View
    // Full View drops the typed scales, and the activation after it must not bring them back: the
    // view mode stays 1.
    QVERIFY(window->Plan().x.min != 3000.0);
    window->ActivateGraphScreen();
    QCOMPARE(fx->program.graphs.GraphViewMode, 1);
  }

  void theScalesWindowStartsFromTheScalesOnTheScreen() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // With no numbers kept from before, the boxes have to be filled from the axes now on the
    // screen.
    fx->program.config.GraphScales.fill(0);  // nothing typed before
    window->ToolButton(15)->click();
    vm::GraphScalesWindow* scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    const vm::AxisPlan& plan = window->Plan();
    // The boxes hold text, so the plan's numbers are turned to text by ScaleNumberText before
    // comparing. The boxes are checked in the order maximum, minimum for RPM and then for the
    // values.
    QCOMPARE(scales->Box(0)->text().toStdString(), vm::ScaleNumberText(plan.x.max));
    QCOMPARE(scales->Box(1)->text().toStdString(), vm::ScaleNumberText(plan.x.min));
    QCOMPARE(scales->Box(2)->text().toStdString(), vm::ScaleNumberText(plan.value.max));
    QCOMPARE(scales->Box(3)->text().toStdString(), vm::ScaleNumberText(plan.value.min));
    QVERIFY(scales->Box(0)->text() != QStringLiteral(".1"));
  }

  void turningTheCursorOffTakesItsLineAway() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // Marks the tip of the arrows as already shown, so that no message comes up on the way.
    fx->program.graphs.ArrowTipShownFlag = 1;
    window->Action("mnuCursor")->trigger();
    QVERIFY(window->Plot()->CursorLine());
    window->Action("mnuCursor")->trigger();
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 0);
    QVERIFY(!window->Plot()->CursorLine());
    // Zooming and going back to the full view both draw the graph anew, and neither may bring the
    // cursor's line back.
    window->ClickToolButton(11, false);  // zoom in
    QVERIFY(!window->Plot()->CursorLine());
    window->ClickToolButton(14, false);  // Full View
    QVERIFY(!window->Plot()->CursorLine());
    // The toolbar's cursor buttons too.
    window->ClickToolButton(2, false);
    QVERIFY(window->Plot()->CursorLine());
    window->ClickToolButton(3, false);
    QVERIFY(!window->Plot()->CursorLine());
  }

  void aSpanTooSmallIsRefusedAndABoxOutOfRangeWarns() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    window->Action("mnuSpecifyAxes")->trigger();
    vm::GraphScalesWindow* scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    scales->Option(1)->click();
    scales->Box(0)->setText(QStringLiteral("6000"));
    // 6000 - 5600 = 400, which is less than the 500 RPM the window asks for.
    scales->Box(1)->setText(QStringLiteral("5600"));
    // Emptied so that the count of one below belongs to the click on OK.
    fx->prompter.shown.clear();
    scales->Ok()->click();
    QCOMPARE(int(fx->prompter.shown.size()), 1);
    QCOMPARE(fx->prompter.shown[0].text,
             std::string("Max RPM = 6000\rMin RPM = 5600\r\rMax RPM must be at least 500 RPM "
                         "greater than Min RPM"));
    // After the refusal the window stays open for the user to correct the numbers.
    QVERIFY(vm::LoadedGraphScalesWindow());

    // The range of a box is checked when the focus leaves it, and focus moves between boxes just
    // in an active window, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(scales, vm::testing::kStateWaitMs));
    scales->Box(0)->setFocus();
    QTRY_VERIFY(scales->Box(0)->hasFocus());
    scales->Box(0)->setText(QStringLiteral("40000"));
    scales->Box(1)->setFocus();
    // The list was not emptied since the refusal, so the second entry is the warning for 40000,
    // which is above 30000.
    QTRY_COMPARE(int(fx->prompter.shown.size()), 2);
    QCOMPARE(fx->prompter.shown[1].text,
             std::string("Max RPM you entered = 40000.  Value must be between  0 and  30000 ."));
    // The box goes back to 6000, the number it held before the bad one.
    QCOMPARE(scales->Box(0)->text(), QStringLiteral("6000"));
  }

  void aSavedSetOpensAgainAndEveryShippedSetOpens() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    window->ToolButton(15)->click();
    vm::GraphScalesWindow* scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    scales->Box(0)->setText(QStringLiteral("6200"));
    scales->Box(1)->setText(QStringLiteral("3100"));
    // The answer given when the save asks for a name.
    fx->prompter.inputs = {std::string("MYSET")};
    scales->Action("mnuSave")->trigger();
    scales->close();
    QTRY_VERIFY(!vm::LoadedGraphScalesWindow());

    window->ToolButton(15)->click();
    scales = vm::LoadedGraphScalesWindow();
    QVERIFY(scales);
    // The typed 6200 is there again on reopening, although the window was closed without OK.
    QCOMPARE(scales->Box(0)->text(), QStringLiteral("6200"));
    // Overwrites the number so that the values checked later must come from a set that was opened.
    scales->Box(0)->setText(QStringLiteral("9000"));
    scales->Action("mnuOpen")->trigger();
    QVERIFY(scales->SavedList()->isVisible());
    QStringList names;
    for (int i = 0; i < scales->SavedList()->count(); ++i)
      names << scales->SavedList()->item(i)->text();
    // The new set stands in alphabetical order among the two others.
    QCOMPARE(names, (QStringList{"MYSET", "RACE", "STREET"}));
    fx->prompter.shown.clear();
    for (const QString& name : names) {
      // Opening a set asks one question, so one Yes is laid ready for each round.
      fx->prompter.answers = {vm::Answer::Yes};
      scales->Action("mnuOpen")->trigger();
      scales->PickSavedSet(name);
      QVERIFY(!scales->SavedList()->isVisible());
    }
    // Only the three questions: no set was refused.
    QCOMPARE(int(fx->prompter.shown.size()), 3);
    QCOMPARE(scales->Box(0)->text(), QStringLiteral("6500"));  // STREET, opened last
    fx->prompter.answers = {vm::Answer::Yes};
    scales->Action("mnuOpen")->trigger();
    // Coming after STREET, which left 6500 in the box, MYSET has to bring back both of the numbers
    // saved with it.
    scales->PickSavedSet(QStringLiteral("MYSET"));
    QCOMPARE(scales->Box(0)->text(), QStringLiteral("6200"));
    QCOMPARE(scales->Box(1)->text(), QStringLiteral("3100"));
  }

  void steppingLeftFromTheFirstPointBeepsAndStays() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    int beeps = 0;
    window->SetBeep([&beeps] { ++beeps; });
    fx->program.graphs.ArrowTipShownFlag = 1;
    window->ClickToolButton(2, false);
    // Steps left until the first beep; the limit of 25 keeps the loop from running on if no beep
    // comes.
    for (int i = 0; i < 25 && beeps == 0; ++i) window->ClickToolButton(4, false);
    QCOMPARE(beeps, 1);
    const double x = window->Cursor().x;
    window->ClickToolButton(4, false);
    QCOMPARE(beeps, 2);
    // A further step left beeps again and leaves the cursor at the same RPM.
    QCOMPARE(window->Cursor().x, x);
  }

  void zoomBoxRepaintsOnlyTheOverlayUntilReleased() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    vm::GraphView* plot = window->Plot();
    plot->repaint();
    const int paints = plot->PicturePaints();
    // Point a lies above and to the left of b. The drag runs from b to a, against the usual
    // direction.
    const QPoint a(plot->width() / 2, plot->height() / 3),
        b(plot->width() * 3 / 4, plot->height() / 2);
    QTest::mousePress(plot, Qt::LeftButton, {}, b);
    QTest::mouseMove(plot, a);
    plot->repaint();
    // While the button is down, only the box is drawn over the finished picture.
    QCOMPARE(plot->PicturePaints(), paints);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, a);
    const vm::GraphState& state = fx->program.graphs;
    QCOMPARE(state.GraphViewMode, 0);
    // Each pair holds the larger number first, even though the box was dragged backwards.
    QVERIFY(state.ZoomWindow[0] > state.ZoomWindow[1]);
    QVERIFY(state.ZoomWindow[2] > state.ZoomWindow[3]);
    plot->repaint();
    QVERIFY(plot->PicturePaints() > paints);
  }

  void shiftZoomThenFullViewRestoresAndAGridChangeKeepsTheShift() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    fx->program.graphs.ArrowTipShownFlag = 1;
    // A copy, because the window's plan changes with each of the clicks below.
    const vm::AxisPlanAxis full = window->Plan().x;
    window->ClickToolButton(11, true);
    QVERIFY(window->Plan().x.max - window->Plan().x.min < full.max - full.min);
    window->ClickToolButton(14, false);
    // Compared as equal numbers, so Full View must restore the axis itself and not work out one
    // that is merely close.
    QCOMPARE(window->Plan().x.min, full.min);
    QCOMPARE(window->Plan().x.max, full.max);

    window->ClickToolButton(6, false);
    const vm::AxisPlanAxis shifted = window->Plan().x;
    // The shifted axis starts at a higher RPM than the full one, so keeping it can be told apart
    // from falling back to the full view.
    QVERIFY(shifted.min > full.min);
    window->Action("mnuFineGrid")->trigger();
    QCOMPARE(window->Plan().x.min, shifted.min);
    QCOMPARE(window->Plan().x.max, shifted.max);
    QCOMPARE(window->Plan().grid, vm::GridStyle::Fine);
  }

  void rightClicksOnALegendRowHideAndShowItsLine() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    vm::LegendStrip* legend = window->Legend();
    // Rows count from 1 here, so 2 is the second line, while HiddenLines and sets hold that line
    // at index 1.
    const int rowY = window->LegendLayout().rowY[2];
    // Row positions are measured upward from the bottom of the legend and widget pixels downward
    // from the top. A row at a quarter of the view height is therefore three quarters of the way
    // down.
    const QPoint at(legend->width() / 2,
                    int((1 - rowY / vm::kLegendViewHeight) * legend->height()));
    QTest::mouseClick(legend, Qt::RightButton, {}, at);
    QCOMPARE(fx->program.graphs.window.HiddenLines[1], 1);
    // A line is hidden by marking its points as missing, and showing it takes the mark off again.
    QVERIFY(window->Data().sets[1].points[0].missing);
    QTest::mouseClick(legend, Qt::RightButton, {}, at);
    QCOMPARE(fx->program.graphs.window.HiddenLines[1], 0);
    QVERIFY(!window->Data().sets[1].points[0].missing);
    QCOMPARE(fx->program.graphs.HideLinesMode, 1);

    // A left click flashes the line and ends with it shown.
    window->SetFlashInterval(1);
    QTest::mouseClick(legend, Qt::LeftButton, {}, at);
    // The flashing must have begun when the click returns. It ends by itself later, so the end is
    // waited for.
    QVERIFY(window->Flashing());
    QTRY_VERIFY(!window->Flashing());
    QVERIFY(!window->Data().sets[1].points[0].missing);
  }

  void graphShowsTheMixedRpmGraphOfTheResults() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // On failure the first message is printed, so the log tells what the program had to say.
    QVERIFY2(fx->prompter.shown.empty(),
             fx->prompter.shown.empty() ? "" : fx->prompter.shown.front().text.c_str());
    const QString caption =
        QStringLiteral("Velmora Pro [%1]      %2")
            .arg(QString::fromStdString(fx->program.engine.ComponentFileNames[0]),
                 QString::fromStdString(fx->program.shell.TestTitle));
    // The main window around it shows the graph's caption once, also when
    // it comes back to the front (a message box over the graph closing).
    QCOMPARE(main->windowTitle(), caption);
    main->ActivateMain();
    QCOMPARE(main->windowTitle(), caption);

    const vm::GraphState& state = fx->program.graphs;
    QCOMPARE(state.CycleGraphFlag, 0);
    QCOMPARE(state.SingleGraphFlag, 0);
    QCOMPARE(state.GraphTestCount, 1);
    // One test gives two sets, torque first and power second, in the order of the line names
    // checked below.
    QCOMPARE(int(window->Data().sets.size()), 2);
    QVERIFY2(QString::fromStdString(state.LineTypeNames[0]).contains(QStringLiteral("Tq")),
             state.LineTypeNames[0].c_str());
    QVERIFY2(QString::fromStdString(state.LineTypeNames[1]).contains(QStringLiteral("HP")),
             state.LineTypeNames[1].c_str());
    QVERIFY(window->Plan().value.Scaled());
    QVERIFY(window->Plan().x.Scaled());
    QCOMPARE(window->Action("mnuQuickMixed")->text(), QStringLiteral(" &MIXED"));
    QCOMPARE(window->Action("mnuQuickCycleRPM")->text(), QStringLiteral("RPM-&cyc"));
    QVERIFY(!window->Action("mnuChain")->isVisible());
    QVERIFY(window->Action("mnuThinLines")->isEnabled());
    QVERIFY(window->Action("mnuFormatEditTitles")->isEnabled());
    QVERIFY(window->Action("mnuFormatEditTitles")->isVisible());
    QVERIFY(window->Action("mnuBack")->isEnabled());

    // On black, the torque line in set 1's colour lies inside the frame and
    // no set colour strays outside it.
    const QImage image = Render(window->Data(), window->Plan());
    // A black corner shows that the background was painted over the magenta the image began with.
    QCOMPARE(image.pixel(2, 2), QColor(Qt::black).rgb());
    const QRect frame = FramePixels();
    std::set<QRgb> setColors;
    for (const vm::GraphSet& set : window->Data().sets)
      setColors.insert(vm::GraphColor(set.color).rgb());
    const QRgb torque = vm::GraphColor(window->Data().sets[0].color).rgb();
    int torqueInside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Counts pixels that match a line colour exactly, so grid, text and blended edges do not
        // enter either count.
        if (!setColors.count(pixel)) continue;
        if (!frame.contains(x, y))
          ++outside;
        else if (pixel == torque)
          ++torqueInside;
      }
    }
    // A floor that a few stray pixels would not reach, so the line has truly been drawn.
    QVERIFY(torqueInside > 100);
    QCOMPARE(outside, 0);

    QVERIFY(window->Legend()->Picture().width() > 0);
    window->Action("mnuBack")->trigger();
    QTest::qWait(1);
    QVERIFY(!vm::LoadedGraphWindow());
    // The results window must take input again once the graph has gone back to it.
    QVERIFY(vm::LoadedResultsWindow()->isEnabled());
  }

  void onlyComingFromAnotherWindowLoadsAgain() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    auto* graphFrame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    auto* resultsFrame = qobject_cast<QMdiSubWindow*>(vm::LoadedResultsWindow()->parentWidget());
    QVERIFY(graphFrame && resultsFrame);
    QMdiArea* area = main->MdiArea();
    // A load turns the cursor off: the flag tells whether one ran.
    fx->program.graphs.GraphCursorFlag = 1;
    // The graph is already the active window here, so nothing is loaded and the flag set by hand
    // stays 1.
    area->setActiveSubWindow(graphFrame);
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 1);
    area->setActiveSubWindow(resultsFrame);
    area->setActiveSubWindow(graphFrame);
    // Going to the results and back does load again, which shows in the flag dropping to 0.
    QCOMPARE(fx->program.graphs.GraphCursorFlag, 0);
  }

  void blackAndWhitePrintGivesFiveDashPatterns() {
    vm::GraphState& state = fx->program.graphs;
    vm::ConfigData config;
    config.GraphBackColor = 15;
    config.GridMode = -1;  // no grid line under the sampled rows
    state.GraphLineCount = 5;
    // The first five lines get patterns 0 to 4, one each. Their colour is the same below, so the
    // pattern is what tells them apart.
    for (int n = 0; n < vm::kSetTableSize; ++n) state.window.LinePatterns[n] = n % 5;
    state.window.PrintBlackWhiteFlag = 1;
    vm::GraphPlot plot;
    plot.pointsPerSet = 20;
    for (int m = 0; m < 5; ++m) {
      vm::GraphSet set;
      set.color = 0;
      // Each set is a flat line, at 20, 35, 50, 65 and 80, so one image row follows it from end to
      // end. The RPM runs from 1000 to 1000 + 300 * 19 = 6700, the upper limit set below.
      for (int k = 0; k < 20; ++k)
        set.points.push_back({float(20 + 15 * m), float(1000 + 300 * k)});
      plot.sets.push_back(set);
    }
    state.window.DataYMin = 10;
    state.window.DataYMax = 90;
    state.window.DataXMin = 1000;
    state.window.DataXMax = 6700;
    vm::AxisPlan plan;
    std::string error;
    // Comes after the data limits are set in the state, since the axes are planned from them.
    QVERIFY(vm::MakeAxisPlan(state, config, {}, plan, error));
    const QImage image = Render(plot, plan);
    const vm::PlotLayout layout = vm::ComputePlotLayout(plan);
    std::set<std::vector<int>> signatures;
    const double s = kImageSide / vm::kPlotViewHeight;
    for (int m = 0; m < 5; ++m) {
      // The image row on which flat line m was drawn, turned from view height to pixels in the
      // same way as in FramePixels.
      const int y = int((1000 - layout.ViewY(20 + 15 * m)) * s);
      signatures.insert(Runs(image, y, QColor(Qt::white).rgb()));
    }
    // A set keeps one copy of equal entries, so five entries mean five different dash patterns.
    // Two lines drawn alike would leave four.
    QCOMPARE(int(signatures.size()), 5);
  }

  // Two sets of nine points, 2000 to 6000 RPM: the first high, the second
  // low, drawn in `style` on black.
  QImage TwoSetsIn(int style, vm::PlotLayout& layout, QRgb& high, QRgb& low) {
    // Hands back the layout and both colours through its parameters. When no axes can be made it
    // returns a null image, so callers check isNull before they use the rest.
    vm::GraphState& state = fx->program.graphs;
    vm::ConfigData config;
    config.GraphBackColor = 0;
    config.GridMode = -1;
    config.GraphStyleMode = style;
    state.GraphLineCount = 2;
    vm::GraphPlot plot;
    plot.pointsPerSet = 20;
    for (int m = 0; m < 2; ++m) {
      vm::GraphSet set;
      // Colours 9 and 10, the same two that are handed back below as high and low.
      set.color = 9 + m;
      for (int k = 0; k < 20; ++k) {
        // Each set has 20 entries, of which 0 to 8 are real: 2000 + 500 * 8 = 6000. The remaining
        // entries stay at 6000 and are marked missing.
        vm::GraphPoint p{float(m == 0 ? 300 : 100), float(2000 + 500 * std::min(k, 8))};
        p.missing = k > 8;
        set.points.push_back(p);
      }
      plot.sets.push_back(set);
    }
    state.window.DataYMin = 0;
    state.window.DataYMax = 400;
    state.window.DataXMin = 2000;
    state.window.DataXMax = 6000;
    vm::AxisPlan plan;
    std::string error;
    if (!vm::MakeAxisPlan(state, config, {}, plan, error)) return {};
    layout = vm::ComputePlotLayout(plan);
    high = vm::GraphColor(9).rgb();
    low = vm::GraphColor(10).rgb();
    return Render(plot, plan);
  }

  // Pixels of `color` between view X `from` and `to`, inside the frame.
  static int Count(const QImage& image, QRgb color, double from, double to) {
    // Both bounds are turned into pixel columns and held within the frame, so a range that reaches
    // past the frame counts just the part inside. Each matching pixel adds 1.
    const double s = kImageSide / vm::kPlotViewWidth;
    const QRect frame = FramePixels();
    int n = 0;
    for (int x = std::max(frame.left(), int(from * s)); x <= std::min(frame.right(), int(to * s));
         ++x)
      for (int y = frame.top(); y <= frame.bottom(); ++y) n += image.pixel(x, y) == color;
    return n;
  }

  void everyBarStandsInsideThePlotEvenAtTheEnds() {
    vm::PlotLayout layout;
    QRgb first = 0, second = 0;
    // Style 3 draws the sets as bars.
    const QImage image = TwoSetsIn(3, layout, first, second);
    QVERIFY(!image.isNull());
    // The first and last RPM lie on the frame's edges.
    QVERIFY(std::abs(layout.ViewX(2000) - vm::kPlotFrameLeft) < 0.5);
    QVERIFY(std::abs(layout.ViewX(6000) - vm::kPlotFrameRight) < 0.5);
    // The plot's width shared among the 20 points of a set, which is the space one point's bars
    // may take. A bar centred on an end point would reach past the frame, so both must fit on the
    // inner side.
    const double room = layout.plotWidth / 20;
    // Both bars of each end point are seen, within the room of that point.
    for (QRgb color : {first, second}) {
      QVERIFY(Count(image, color, vm::kPlotFrameLeft, vm::kPlotFrameLeft + room) > 50);
      QVERIFY(Count(image, color, vm::kPlotFrameRight - room, vm::kPlotFrameRight) > 50);
    }
  }

  void aLineBehindA3dAreaStaysInSight() {
    vm::PlotLayout layout;
    QRgb front = 0, behind = 0;
    // Style 5 draws 3D areas. The rear line is looked for at 2500, 3500, 4500 and 5500 RPM, each
    // time from 10 view units left to 60 right of that RPM.
    const QImage image = TwoSetsIn(5, layout, front, behind);
    QVERIFY(!image.isNull());
    // The low set stands behind the high one, yet its line shows all along.
    for (int rpm = 2500; rpm <= 5500; rpm += 1000)
      QVERIFY2(Count(image, behind, layout.ViewX(rpm) - 10, layout.ViewX(rpm) + 60) > 0,
               qPrintable(QString::number(rpm)));
    // The front area must still be filled; otherwise the rear line would be seen simply because
    // nothing covers it.
    QVERIFY(Count(image, front, vm::kPlotFrameLeft, vm::kPlotFrameRight) > 1000);
  }

  void aSingleRpmPointDrawsWithoutAMessage() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    vm::GraphState& state = fx->program.graphs;
    // Makes the RPM range zero wide, which would leave an axis without length if it were taken as
    // it stands.
    state.window.DataXMax = state.window.DataXMin = 3000;
    fx->prompter.shown.clear();
    window->Redraw();
    QVERIFY(fx->prompter.shown.empty());
    QVERIFY(window->Plan().x.Scaled());
    // The axis has to be widened: 3000 lies on it and its end is above 3000.
    QVERIFY(window->Plan().x.min <= 3000 && window->Plan().x.max > 3000);
  }

  // A screen reader hears the plot by its name and description: a graph
  // with lines says what they are, and a graph of results that reached no
  // RPM (No to the question at the first RPM of the 350 run from 15000)
  // says that it holds no data, axes and legend drawn all the same.
  void thePlotSaysWhetherItHoldsData_data() {
    QTest::addColumn<QString>("engine");  // empty: the shipped engine as it stands
    QTest::addColumn<int>("startRpm");    // 0: the engine's own range
    QTest::addColumn<bool>("holdsData");
    QTest::newRow("the shipped engine's run") << QString() << 0 << true;
    QTest::newRow("the 350 stopped at its first RPM")
        << QStringLiteral("350 SB V8 Street.QRV") << 15000 << false;
  }
  void thePlotSaysWhetherItHoldsData() {
    QFETCH(QString, engine);
    QFETCH(int, startRpm);
    QFETCH(bool, holdsData);
    if (!engine.isEmpty()) {
      const std::filesystem::path current = fx->Path() / "CURENGPR.QRV";
      std::filesystem::remove(current);
      // The file is put in place before the main window is started, which is when the program
      // takes up its engine.
      std::filesystem::copy_file(fx->Path() / "Example Total Engine Files" / engine.toStdString(),
                                 current);
    }
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    if (startRpm > 0) {
      // Written after the start, so that loading the engine does not replace them, and before the
      // calculation that uses them.
      fx->program.engine.SpecStore[vm::slot::StartRpm] = std::to_string(startRpm);
      fx->program.engine.SpecStore[vm::slot::RpmStepCount] = "20";
      fx->program.engine.SpecStore[vm::slot::RpmStep] = "500";
    }
    // Laid ready for the question at the first RPM; in the row for the shipped engine it may go
    // unused.
    fx->prompter.answers = {vm::Answer::No};
    vm::CalcHp(*main);
    if (!holdsData) {
      // It was the question at the first RPM that stopped the run.
      QVERIFY(!fx->prompter.shown.empty());
      QVERIFY(fx->prompter.shown.back().buttons == vm::Buttons::YesNo);
      // A run stopped at its first RPM leaves one point at most.
      QVERIFY(fx->program.results.RpmPointCount <= 1);
    }
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    vm::GraphWindow* window = vm::LoadedGraphWindow();
    QVERIFY(window);
    auto* plot = window->findChild<vm::GraphView*>();
    QVERIFY(plot);
    const QString name = plot->accessibleName();
    const QString description = plot->accessibleDescription();
    QVERIFY2(name.startsWith(QStringLiteral("Graph of ")), qPrintable(name));
    // Checked in both directions: the words must be there without data and must be absent with it.
    QCOMPARE(name.contains(QStringLiteral("no data")), !holdsData);
    QCOMPARE(description.contains(QStringLiteral("nothing to graph")), !holdsData);
    QVERIFY(!description.isEmpty());
  }

  void numbersThatCanNotBeDrawnAreToldOnceAfterTheDraw() {
    vm::GraphWindow* window = OpenAfterCalcHp();
    QVERIFY(window);
    // Kept as a number, since the plan it comes from may be changed by the redraw.
    const double shownMax = window->Plan().value.max;
    // No finite axis can reach infinity, so making the axes has to fail.
    fx->program.graphs.window.DataYMax = std::numeric_limits<double>::infinity();
    fx->prompter.shown.clear();
    window->Redraw();
    QCOMPARE(int(fx->prompter.shown.size()), 1);
    // rfind with position 0 finds the words just at the very start, so this asks whether the
    // message begins with them.
    QVERIFY2(fx->prompter.shown[0].text.rfind("Make Axes", 0) == 0,
             fx->prompter.shown[0].text.c_str());
    // After the failure the window still holds the axes of the last draw that worked.
    QCOMPARE(window->Plan().value.max, shownMax);
  }
};

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
