/*
 * Keeps a rectangle in design twips for each item and turns it into pixels whenever the layout is
 * given a geometry. The scale there is the parent's present size over the design size, each axis
 * on its own. The font's twips scale enters through the size hint alone.
 */
#include "platform/twips_layout.h"

#include <QPushButton>
#include <QWidget>
#include <QWidgetItem>
#include <cmath>

#include "platform/twips.h"

namespace vm {

TwipsLayout::TwipsLayout(QWidget* parent, QSize designTwips)
    : QLayout(parent), design_(designTwips) {
  setContentsMargins(0, 0, 0, 0);
}

TwipsLayout::~TwipsLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TwipsLayout::Place(QWidget* widget, QRect twips) {
  for (Entry& e : entries_)
    if (e.item->widget() == widget) {
      // A widget placed before is moved at once, within the present geometry; a new one waits for
      // the next layout pass.
      e.twips = twips;
      setGeometry(geometry());
      return;
    }
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), twips});
  invalidate();
}

QRect TwipsLayout::PlaceOf(const QWidget* widget) const {
  for (const Entry& e : entries_)
    if (e.item->widget() == widget) return e.twips;
  return {};
}

void TwipsLayout::SetDesignTwips(QSize designTwips) {
  design_ = designTwips;
  invalidate();
}

// An item added this way gets no size until Place is given its widget.
void TwipsLayout::addItem(QLayoutItem* item) { entries_.push_back({item, QRect()}); }

QSize TwipsLayout::sizeHint() const { return {TwipsX(design_.width()), TwipsY(design_.height())}; }

QSize TwipsLayout::minimumSize() const { return {1, 1}; }

void TwipsLayout::setGeometry(const QRect& given) {
  QLayout::setGeometry(given);
  // Positions are from the widget's own corner, frame and caption included,
  // as the window designs give them.
  const QRect rect = parentWidget() ? parentWidget()->rect() : given;
  if (design_.isEmpty() || rect.isEmpty()) return;
  const double fx = double(rect.width()) / design_.width();
  const double fy = double(rect.height()) / design_.height();
  for (const Entry& e : entries_) {
    const QRect& t = e.twips;
    // Each edge is rounded from its own design position, so neighbours meet: with 300 twips on 200
    // pixels, items at 100 and 200, both 100 wide, cover pixels 67 to 132 and 133 to 199.
    int left = rect.x() + int(std::lround(t.x() * fx));
    int top = rect.y() + int(std::lround(t.y() * fy));
    int right = rect.x() + int(std::lround((t.x() + t.width()) * fx));
    int bottom = rect.y() + int(std::lround((t.y() + t.height()) * fy));
    e.item->setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  }
}

QLayoutItem* TwipsLayout::itemAt(int index) const {
  return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

// The caller owns the item taken; later indexes move down by one, so the destructor keeps taking
// index 0.
QLayoutItem* TwipsLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  return entries_.takeAt(index).item;
}

int TwipsLayout::count() const { return static_cast<int>(entries_.size()); }

QPushButton* AddTwipsButton(QWidget* parent, TwipsLayout* layout, const char* name,
                            const QString& text, QRect twips) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  layout->Place(b, twips);
  return b;
}

}  // namespace vm
