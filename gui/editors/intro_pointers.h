#pragma once
// The pointers of the head editor's introduction: lines from the short
// strokes on the left edge of the introduction's tip to the fields its text
// names (the spec's name, its box, the help text), drawn over the editor
// while the tip is up. They are laid from where the tip stands, wherever
// the window manager has put it, so they always meet it.
#include <QPointer>
#include <QPolygon>
#include <QWidget>
#include <vector>

namespace vm {

class IntroPointers : public QWidget {
 public:
  // Over `editor`; the tip's strokes, top to bottom, point at `targets` in
  // that order.
  IntroPointers(QWidget* editor, const std::vector<QWidget*>& targets);

  // The pointers in the editor's coordinates, each from the tip's edge to
  // the edge of its target; none while no tip of the editor is up.
  std::vector<QPolygon> Paths() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> targets_;
};

}  // namespace vm
