// The See-Engine frames of the shipped engine painted to pictures: the
// shipped engine is calculated at one RPM, its cycle loaded and steps 0, 90,
// 179 and the step with both valves open painted; the pictures are written to
// the test's folder (and to $VELMORA_PICTURE_DIR when set, for looking at
// them). $VELMORA_TRY_ENGINE names another shipped engine file to paint
// instead, such as "Example Total Engine Files/2.0L 16V EFI.QRV" for the
// mirrored layout.
#include <QtTest>
#include <algorithm>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "seeengine/draw_list_painter.h"
#include "seeengine/watch_data.h"
#include "seeengine/watch_frame.h"
#include "seeengine/watch_table_file.h"
#include "settings/preferences.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/results_grid.h"

namespace vm::testing {

class SeeEngineFramesTest : public QObject {
  Q_OBJECT

 private slots:
  void PaintsTheShippedEngineAtFourSteps();
  void PaintsInTheListsColoursWithXGrowingToTheLeft();
};

namespace {

int DarkRedPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 100 && c.green() < 60 && c.blue() < 60) ++count;
    }
  }
  return count;
}

}  // namespace

void SeeEngineFramesTest::PaintsTheShippedEngineAtFourSteps() {
  ProgramFolderFixture folder;
  HeadlessCalculation calc(folder.program.folder);
  std::string problem;
  const QString engineFile = qEnvironmentVariable("VELMORA_TRY_ENGINE", "CURENGPR.QRV");
  QVERIFY2(calc.LoadEngine(ResolvePath(engineFile.toStdString(), folder.program.folder), problem),
           problem.c_str());
  calc.engine.SpecStore[slot::StartRpm] = "5000";
  calc.engine.SpecStore[slot::RpmStepCount] = "1";
  calc.engine.SpecStore[slot::RpmStep] = "500";
  QVERIFY(calc.Run());

  ResultsGrid grid(60, 2);
  grid.SetText(0, 1, "5000");
  grid.SetText(39, 1, calc.results->ResultsTable[1][39]);
  const EngineData& e = calc.engine;
  WatchInputs in;
  in.grid = &grid;
  in.rpmPointCount = 1;
  in.cycleRpm = 5000;
  in.cycleFile = CycleDataPath(folder.program.folder);
  in.folder = folder.program.folder;
  in.tableFile = WatchTablePath(in.folder);
  in.boxes.gasketThickness = e.SpecStore[slot::DefaultGasketThickness];
  in.boxes.deckClearance = e.SpecStore[slot::DefaultDeckClearance];
  in.boxes.exhaustValveAngle = e.SpecStore[slot::DefaultExhaustValveAngle];
  in.boxes.exhaustValveToHead = e.SpecStore[slot::DefaultExhaustValveDeckDistance];
  in.boxes.intakeValveAngle = e.SpecStore[slot::DefaultIntakeValveAngle];
  in.boxes.intakeValveToHead = e.SpecStore[slot::DefaultIntakeValveDeckDistance];
  in.specs = WatchEngineSpecsOf(e, folder.program.prefs.MetricUnits());
  WatchData data;
  QVERIFY2(LoadWatchData(in, data, problem), problem.c_str());
  QVERIFY(std::filesystem::exists(WatchTablePath(in.folder)));
  qInfo("bore %g, valves %g/%g, angles %s/%s, to head %s/%s, gasket %s, deck %s, spark %g",
        in.specs.bore, in.specs.intakeValveDiameter, in.specs.exhaustValveDiameter,
        in.boxes.intakeValveAngle.c_str(), in.boxes.exhaustValveAngle.c_str(),
        in.boxes.intakeValveToHead.c_str(), in.boxes.exhaustValveToHead.c_str(),
        in.boxes.gasketThickness.c_str(), in.boxes.deckClearance.c_str(), data.sparkAdvance);

  // Also the step where both valves stand furthest open together (the overlap).
  int overlap = 0;
  for (int s = 1; s < kWatchSteps; ++s) {
    if (std::min(data.cycle.IntakeLift[s], data.cycle.ExhaustLift[s]) >
        std::min(data.cycle.IntakeLift[overlap], data.cycle.ExhaustLift[overlap])) {
      overlap = s;
    }
  }
  qInfo("both valves open furthest at step %d", overlap);

  const QString extra = qEnvironmentVariable("VELMORA_PICTURE_DIR");
  for (int step : {0, 90, 179, overlap}) {
    const WatchFrame frame = DrawWatchFrame(data, step, WatchFrameOptions{});
    QImage image = RenderDrawList(frame.drawing, QSize(600, 450));
    const QImage graph = RenderDrawList(DrawStripGraph(data), QSize(600, 120));
    QImage page(600, 580, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::lightGray);
    {
      QPainter p(&page);
      p.drawImage(0, 0, image);
      p.drawImage(0, 460, graph);
      PaintDrawList(p, QRect(0, 460, 600, 120), DrawStripCursor(data, step));
    }
    const QString name = QString("see_engine_step_%1.png").arg(step);
    QVERIFY(page.save(QString::fromStdString((folder.Path() / name.toStdString()).string())));
    if (!extra.isEmpty()) page.save(extra + "/" + name);
    // The exhaust side (dark red) lies on the left half of the chamber.
    QVERIFY(DarkRedPixels(image, QRect(0, 0, 300, 450)) >
            DarkRedPixels(image, QRect(300, 0, 300, 450)));
  }
}

void SeeEngineFramesTest::PaintsInTheListsColoursWithXGrowingToTheLeft() {
  DrawList list;
  list.scale = {10, 0, 0, 10};  // x from 10 on the left to 0 on the right
  DrawItem box;
  box.kind = DrawKind::kFilledRect;
  box.pen = DrawPen{kPaletteRed};
  box.points = {{10, 0}, {8, 2}};
  list.items.push_back(box);
  list.Circle({2, 5}, 1, DrawPen{kPaletteCyan}, kPaletteCyan);
  const QImage image = RenderDrawList(list, QSize(100, 200));
  QCOMPARE(image.pixelColor(5, 5), QColor(128, 0, 0));       // top left
  QCOMPARE(image.pixelColor(80, 100), QColor(0, 128, 128));  // circle centre, right side
  // Round: radius 1 is 10 pixels across and down although y units are 20 pixels.
  QCOMPARE(image.pixelColor(80, 100 + 14), QColor(Qt::white));
  QCOMPARE(image.pixelColor(80, 100 + 7), QColor(0, 128, 128));
}

}  // namespace vm::testing

QTEST_MAIN(vm::testing::SeeEngineFramesTest)
#include "see_engine_frames_test.moc"
