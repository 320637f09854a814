#pragma once
// A picture box of the See-Engine window: paints its drawing lists (the
// chamber frame, or the strip graph with its cursor) over a white ground,
// and tells where it was pressed in the first list's own scale.
#include <QWidget>
#include <vector>

namespace vm {

// Kept out of this header: the tuning drawing has a point type of the same
// name, and window headers meet in one translation unit.
struct DrawList;

class DrawListWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DrawListWidget(QWidget* parent = nullptr);
  ~DrawListWidget() override;

  // Painted in order, each in its own scale over the whole widget.
  void SetLists(std::vector<DrawList> lists);
  const std::vector<DrawList>& Lists() const { return lists_; }
  // A line across the whole width this many twips above the bottom edge;
  // negative for none.
  void SetBaseLine(int twipsAboveBottom) { baseLine_ = twipsAboveBottom; }

  // The x of the widget at `pixel` in the first list's scale.
  double UserX(const QPointF& pixel) const;

 signals:
  // Any mouse button went down at `x` (the first list's scale).
  void pressed(double x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<DrawList> lists_;
  int baseLine_ = -1;
};

}  // namespace vm
