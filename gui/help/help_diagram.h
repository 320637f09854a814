#pragma once
// The help window's diagram of how the program keeps its files: the engine
// and component libraries on the left, the saved tests and the common list
// on the right, each a white area of bordered boxes joined by lines.
#include <QFrame>
#include <QList>
#include <utility>

class QLabel;

namespace vm {

class HelpDiagramArea : public QFrame {
  Q_OBJECT
 public:
  explicit HelpDiagramArea(QWidget* parent = nullptr);
  // Draws a line from the middle of `from`'s lower edge down and across to
  // the middle of `to`'s left edge.
  void Join(QLabel* from, QLabel* to);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<std::pair<QLabel*, QLabel*>> joins_;
};

// The two areas, named "Picture1" (libraries) and "Picture2" (saved tests).
HelpDiagramArea* LibraryDiagram(QWidget* parent);
HelpDiagramArea* SavedTestsDiagram(QWidget* parent);

}  // namespace vm
