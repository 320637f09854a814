#include "editors/intro_pointers.h"

#include <QPainter>
#include <algorithm>

#include "help/help_tip_window.h"
#include "platform/twips.h"

namespace vm {

namespace {

// How far left of the tip each pointer turns down, and how far short of its
// target it turns across: apart, so that no two pointers cross or overlap.
constexpr int kLane[] = {12, 6, 18};
constexpr int kTurn[] = {9, 4, 4};

// From `start` across to a lane, along it to just short of `target`, across
// to the target's middle and on to its edge.
QPolygon Route(QPoint start, const QRect& target, int lane, int turn) {
  const bool below = start.y() <= target.top();
  const int endY = below ? target.top() : target.bottom();
  const int turnY = below ? endY - turn : endY + turn;
  const int laneX = start.x() - lane;
  const int x = target.center().x();
  return QPolygon({start, {laneX, start.y()}, {laneX, turnY}, {x, turnY}, {x, endY}});
}

const HelpTipWindow* ShownTip(const QWidget* editor) {
  for (const HelpTipWindow* tip :
       editor->findChildren<HelpTipWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (tip->isVisible()) return tip;
  }
  return nullptr;
}

}  // namespace

IntroPointers::IntroPointers(QWidget* editor, const std::vector<QWidget*>& targets)
    : QWidget(editor) {
  setObjectName(QStringLiteral("GuideLines"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* target : targets) targets_.emplace_back(target);
}

std::vector<QPolygon> IntroPointers::Paths() const {
  const QWidget* editor = parentWidget();
  const HelpTipWindow* tip = editor ? ShownTip(editor) : nullptr;
  if (!tip) return {};
  std::vector<TipLine> strokes = tip->View().lines;
  std::sort(strokes.begin(), strokes.end(),
            [](const TipLine& a, const TipLine& b) { return a.y1 < b.y1; });
  std::vector<QPolygon> paths;
  const int edge = tip->frameGeometry().left();
  for (std::size_t k = 0; k < strokes.size() && k < targets_.size() && k < std::size(kLane); ++k) {
    const QWidget* target = targets_[k];
    if (!target) continue;
    const QPoint stroke = tip->mapToGlobal(TwipsLine(0, strokes[k].y1, 0, strokes[k].y2).p1());
    const QPoint start = mapFromGlobal(QPoint(edge, stroke.y()));
    const QRect place(target->mapTo(editor, QPoint(0, 0)), target->size());
    paths.push_back(Route(start, place, kLane[k], kTurn[k]));
  }
  return paths;
}

void IntroPointers::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  for (const QPolygon& path : Paths()) painter.drawPolyline(path);
}

}  // namespace vm
