/*
 * Builds the two white panels of boxes that picture the program's folders, and paints the lines
 * between them. StartDiagram makes a panel with its grid and two opening boxes; the builder then
 * fills rows downwards, counting them in row, and registers parent and child boxes with Join. The
 * layout decides where the boxes go, so paintEvent works the lines out from their geometry at each
 * repaint.
 */
#include "help/help_diagram.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vm {

namespace {

// A label that asks for a line's leading more than its wrapped text, so
// the last line is never cut by the box's border.
class BoxLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Wrapped labels get their height through heightForWidth, so the extra has to be added here as
  // well as in minimumSizeHint; with a leading of 1 both grow by 3 pixels.
  int heightForWidth(int width) const override {
    return QLabel::heightForWidth(width) + fontMetrics().leading() + 2;
  }
  QSize minimumSizeHint() const override {
    return QLabel::minimumSizeHint() + QSize(0, fontMetrics().leading() + 2);
  }
};

// A box of the diagram: word-wrapped text, with or without its border.
QLabel* Box(const char* text, QWidget* parent, bool bordered = true) {
  auto* label = new BoxLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  if (bordered) {
    label->setFrameShape(QFrame::Box);
    label->setMargin(1);
  }
  // The captions hold no accelerators: "&" is shown as it is.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The fill must be switched on for the white window colour to show. Font and palette pass down to
// the boxes, which are children of the area; the text loses its bold and shrinks by 15%, so 10
// points become 8.5.
void Setup(HelpDiagramArea* area) {
  area->setAutoFillBackground(true);
  QPalette pal = area->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  area->setPalette(pal);
  QFont small = area->font();
  small.setBold(false);
  small.setPointSizeF(small.pointSizeF() * 0.85);
  area->setFont(small);
  area->setFrameShape(QFrame::Box);
}

// A diagram area named `name`, its grid opened by the two boxes that say
// what the folders below hold; `row` is the grid's next free row.
struct DiagramStart {
  HelpDiagramArea* area;
  QGridLayout* grid;
  int row;
};

DiagramStart StartDiagram(const char* name, const char* first, const char* second,
                          QWidget* parent) {
  auto* area = new HelpDiagramArea(parent);
  area->setObjectName(QString::fromLatin1(name));
  Setup(area);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(3);
  grid->setHorizontalSpacing(4);
  grid->addWidget(Box(first, area), 0, 0, 1, 3);
  grid->addWidget(Box(second, area), 1, 0, 1, 3);
  // The opening boxes take rows 0 and 1 across columns 0 to 2, so the next free row is 2.
  return {area, grid, 2};
}

}  // namespace

HelpDiagramArea::HelpDiagramArea(QWidget* parent) : QFrame(parent) {}

// Both labels must be direct children of this area, because their geometry is used as its own
// coordinates, and must live as long as it paints: the list keeps bare pointers.
void HelpDiagramArea::Join(QLabel* from, QLabel* to) { joins_.append(std::make_pair(from, to)); }

void HelpDiagramArea::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  for (const auto& [from, to] : joins_) {
    const QRect a = from->geometry();
    const QRect b = to->geometry();
    // The drop runs 8 pixels left of the child box, but at least 4 in from the parent's left edge
    // and never beyond its middle. With the parent at 4 and 200 wide and the child at 20, the
    // offset is min(100, max(4, 8)) = 8, so x is 12.
    const int x = a.left() + qMin(a.width() / 2, qMax(4, b.left() - a.left() - 8));
    const int y = b.center().y();
    // QRect::bottom() is the box's last pixel row, so one more starts the line just outside the
    // border.
    p.drawLine(x, a.bottom() + 1, x, y);
    p.drawLine(x, y, b.left() - 1, y);
  }
}

HelpDiagramArea* LibraryDiagram(QWidget* parent) {
  auto [area, grid, row] = StartDiagram(
      "Picture1",
      "Engine and Component Libraries store specs ONLY, like Bore, Stroke, Head Flow, Cam specs, "
      "Intake specs, etc.",
      "Assemble these specs or Component Files (groups of specs) to create an engine, then "
      "Calculate Performance to see the results.  You can also save specs to create New files.",
      parent);
  QLabel* root = Box("VM Pro Directory", area);
  // The root starts in column 0 and the folder names in column 1, which leaves column 0 as the
  // indent where the joining lines run.
  grid->addWidget(root, row++, 0, 1, 2);
  const char* folders[][2] = {
      {"TOTENG Directory",
       "Engine files made up of Short Block, Head, Intake, Exhaust, Cam & Supercharger specs"},
      {"SHO Directory", "Files of Short Block Specs"},
      {"HEA Directory", "Files of Head Specs"},
      {"INT Directory", "Files of Intake Specs"},
      {"EXH Directory", "Files of Exhaust Specs"},
  };
  for (const auto& folder : folders) {
    QLabel* name = Box(folder[0], area);
    grid->addWidget(name, row, 1);
    // Name and description share a row: only this second call moves row on.
    grid->addWidget(Box(folder[1], area), row++, 2);
    area->Join(root, name);
  }
  grid->addWidget(Box("And so on for Cam, Roots, Centrifugal & Turbo specs. Save or retrieve these "
                      "files with commands at the Main Menu or Component menus.",
                      area, false),
                  row++, 0, 1, 3);
  grid->setColumnMinimumWidth(0, 12);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 3);
  // By now row is 9, an empty row that takes up spare height so the boxes stay packed at the top.
  grid->setRowStretch(row, 1);
  return area;
}

HelpDiagramArea* SavedTestsDiagram(QWidget* parent) {
  auto [area, grid, row] = StartDiagram(
      "Picture2",
      "Files of saved Tests include all calculated results (Tq, HP, cylinder pressure, etc.) AND "
      "the engine specs which produced those results.",
      "These saved Tests make it quick to compare performance (graphs) between different engine "
      "designs.  You can also retrieve the engine specs which created these Test results.",
      parent);
  QLabel* root = Box("VM Pro Directory", area);
  grid->addWidget(root, row++, 0, 1, 2);
  QLabel* saved = Box("SAVEDDTA Directory", area);
  grid->addWidget(saved, row++, 1, 1, 2);
  area->Join(root, saved);
  for (const char* user : {"User Directory #1", "User Directory #2", "User Directory #3"}) {
    QLabel* name = Box(user, area);
    grid->addWidget(name, row, 1);
    grid->addWidget(Box("Files of Test Results (tq, HP, cycle data) & engine specs.", area), row++,
                    2);
    area->Join(saved, name);
  }
  grid->addWidget(Box("Save or retrieve Tests (these files) or add directories by clicking on "
                      "'File' in the Results Table or Graph screen.",
                      area, false),
                  row++, 0, 1, 3);
  grid->setRowStretch(row, 1);

  // The common list, in a column on the right.
  auto* list = new QVBoxLayout;
  list->setSpacing(3);
  list->addWidget(
      Box("A short list of frequently used Tests can be stored in the Common List", area));
  QLabel* common = Box("Common List", area);
  list->addWidget(common);
  QLabel* files =
      Box("Test File A          Test File B           Test File C            Test "
          "File D",
          area);
  list->addWidget(files);
  list->addWidget(
      Box("Access the Common List by clicking on 'File' in the Results Table or Graph "
          "screen or 'List' in the Graph screen.",
          area, false));
  list->addStretch(1);
  // With row at 8 the list spans 9 rows, 0 to the stretch row, and so runs the full height beside
  // the folder boxes.
  grid->addLayout(list, 0, 3, row + 1, 1);
  grid->setColumnMinimumWidth(0, 12);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 4);
  grid->setColumnStretch(3, 4);
  return area;
}

}  // namespace vm
