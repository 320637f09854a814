#pragma once
// Whether every printed page keeps its texts where a reader can read them:
// the words of a PDF file and their boxes as the text extraction finds
// them, the rules (lines and boxes) and text runs the program drew on each
// page, as the painter canvases report them, and the findings: a word
// outside the page or its frame, two words or text runs on top of each
// other, a rule through a word or a column's rule crowding one, a text the
// page should hold whole that it lacks or holds cut. Each finding names the
// printout, the page and the word.
#include <QDir>
#include <QFile>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>
#include <algorithm>
#include <map>
#include <vector>

#include "printouts/painter_canvas.h"

namespace vm::testing {

struct PdfWord {
  int page = 0;  // from 1
  QRectF box;    // points from the page's top left corner
  QString text;
};

struct PdfWords {
  std::vector<QSizeF> pages;  // points
  std::vector<PdfWord> words;
};

// The words of `path` with their boxes (poppler's pdftotext -bbox).
inline PdfWords ReadPdfWords(const QString& path) {
  PdfWords out;
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  process.waitForFinished(20000);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression tag(QStringLiteral(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(1).size()) {
      out.pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
      continue;
    }
    PdfWord word;
    word.page = static_cast<int>(out.pages.size());
    word.box = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                      QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
    word.text = QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText();
    out.words.push_back(word);
  }
  return out;
}

// What was drawn on one printed page, in points from the page's top left.
struct DrawnPage {
  std::vector<QLineF> rules;
  std::vector<QRectF> boxes;
  std::vector<std::pair<QRectF, QString>> texts;
};

namespace printed {

// A paint device that keeps the straight lines and rectangles painted on
// it in a visible, non-white pen: the rules inside a printout's pictures.
class RuleEngine : public QPaintEngine {
 public:
  RuleEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF* lines, int count) override {
    if (!Visible()) return;
    for (int i = 0; i < count; ++i) lines_.push_back(transform_.map(lines[i]));
  }
  void drawRects(const QRectF* rects, int count) override {
    if (!Visible()) return;
    for (int i = 0; i < count; ++i) {
      const QPolygonF p = transform_.map(QPolygonF(rects[i]));
      for (int k = 0; k < 4; ++k) lines_.push_back(QLineF(p[k], p[(k + 1) % 4]));
    }
  }
  std::vector<QLineF> lines_;

 private:
  bool Visible() const { return pen_.style() != Qt::NoPen && pen_.color() != QColor(Qt::white); }
  QTransform transform_;
  QPen pen_;
};

class RuleDevice : public QPaintDevice {
 public:
  RuleDevice(QSize size, int dpi) : size_(size), dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }
  mutable RuleEngine engine_;

 private:
  QSize size_;
  int dpi_;
};

inline bool Horizontal(const QLineF& l) { return std::abs(l.dy()) < 0.3; }
inline bool Vertical(const QLineF& l) { return std::abs(l.dx()) < 0.3; }

// The part of a word's box that its letters fill: the extraction's box
// runs from the font's full ascent to its full descent.
inline QRectF Ink(const QRectF& box) {
  const double h = box.height();
  return box.adjusted(0.3, 0.22 * h, -0.3, -0.12 * h);
}

inline bool Crosses(const QLineF& rule, const QRectF& box) {
  const QRectF ink = Ink(box);
  if (Horizontal(rule)) {
    const double y = rule.y1();
    const double x1 = std::min(rule.x1(), rule.x2()), x2 = std::max(rule.x1(), rule.x2());
    return y > ink.top() && y < ink.bottom() && x2 > ink.left() && x1 < ink.right();
  }
  if (Vertical(rule)) {
    const double x = rule.x1();
    const double y1 = std::min(rule.y1(), rule.y2()), y2 = std::max(rule.y1(), rule.y2());
    return x > ink.left() && x < ink.right() && y2 > ink.top() && y1 < ink.bottom();
  }
  return false;
}

// Less room than this between a word and a rule beside it reads as the
// word running into the rule: a little less than a blank of the word's
// font, which is a quarter of its box's height in the fonts printouts get.
inline double Clearance(const QRectF& box) { return 0.24 * box.height(); }

// The word on the far side of the vertical `rule` from `word`, on its line
// and near the rule: the rule parts two columns there.
inline bool WordAcross(const QLineF& rule, const PdfWord& word,
                       const std::vector<const PdfWord*>& words) {
  const double x = rule.x1();
  const bool wordLeft = word.box.center().x() < x;
  const QRectF ink = Ink(word.box);
  for (const PdfWord* other : words) {
    const QRectF o = Ink(other->box);
    if (o.bottom() <= ink.top() || o.top() >= ink.bottom()) continue;
    const double distance = wordLeft ? other->box.left() - x : x - other->box.right();
    if (distance >= 0 && distance < 8 * Clearance(word.box)) return true;
  }
  return false;
}

// How far the vertical `rule` runs clear of `word` beside it; negative
// when it is not beside the word's letters.
inline double RoomBeside(const QLineF& rule, const QRectF& box) {
  const QRectF ink = Ink(box);
  const double y1 = std::min(rule.y1(), rule.y2()), y2 = std::max(rule.y1(), rule.y2());
  if (y2 <= ink.top() || y1 >= ink.bottom()) return -1;
  const double x = rule.x1();
  return x < box.left() ? box.left() - x : x - box.right();
}

}  // namespace printed

// Records what painter canvases draw while it lives, page by page of the
// last document begun.
class PageRecorder : public PainterCanvasWatcher {
 public:
  PageRecorder() { WatchPainterCanvases(this); }
  ~PageRecorder() override { WatchPainterCanvases(nullptr); }

  std::map<int, DrawnPage> pages;

  void Begun(const QPrinter& printer) override {
    pages.clear();
    offset_ = printer.pageLayout().paintRectPoints().topLeft();
    dpi_ = printer.resolution();
    size_ = printer.pageLayout().fullRectPixels(dpi_).size();
  }
  void Line(int page, const QLineF& line) override {
    pages[page].rules.push_back(QLineF(Point(line.p1()), Point(line.p2())));
  }
  void Box(int page, const QRectF& box) override {
    const QRectF b(Point(box.topLeft()), Point(box.bottomRight()));
    pages[page].boxes.push_back(b);
    for (const QLineF& edge : {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                               QLineF(b.bottomLeft(), b.bottomRight()),
                               QLineF(b.topLeft(), b.bottomLeft())})
      pages[page].rules.push_back(edge);
  }
  void Text(int page, const QRectF& box, const QString& text) override {
    pages[page].texts.emplace_back(QRectF(Point(box.topLeft()), Point(box.bottomRight())), text);
  }
  void Picture(int page, const PainterPicture& picture, const QRectF& target) override {
    printed::RuleDevice device(size_, dpi_);
    {
      QPainter painter(&device);
      painter.scale(dpi_ / 1440.0, dpi_ / 1440.0);
      picture.Paint(painter, target);
    }
    for (const QLineF& l : device.engine_.lines_) {
      const auto toPoints = [this](QPointF p) { return p * (72.0 / dpi_) + offset_; };
      pages[page].rules.push_back(QLineF(toPoints(l.p1()), toPoints(l.p2())));
    }
  }

 private:
  QPointF Point(QPointF twips) const { return twips / 20.0 + offset_; }
  QPointF offset_;
  int dpi_ = 1200;
  QSize size_;
};

// The findings on the printed `pdf` of `printout`, whose drawing `drawn`
// holds (empty for a printed window picture): words outside the page or
// its largest box, overlapping words and text runs, rules through words.
inline QStringList CheckPrintedPages(const QString& printout, const QString& pdf,
                                     const std::map<int, DrawnPage>& drawn) {
  using printed::Crosses;
  using printed::Ink;
  QStringList out;
  const PdfWords found = ReadPdfWords(pdf);
  if (found.pages.empty()) return {printout + QStringLiteral(": no pages in ") + pdf};
  const auto name = [&printout](int page, const QString& word) {
    return QStringLiteral("%1, page %2, \"%3\": ").arg(printout).arg(page).arg(word);
  };
  for (std::size_t p = 1; p <= found.pages.size(); ++p) {
    const int page = static_cast<int>(p);
    static const DrawnPage kNone;
    const auto at = drawn.find(page);
    const DrawnPage& d = at == drawn.end() ? kNone : at->second;
    QRectF frame(QPointF(0, 0), found.pages[p - 1]);
    for (const QRectF& box : d.boxes)
      if (box.width() * box.height() > 0.4 * frame.width() * frame.height()) {
        frame = box;
        break;
      }
    std::vector<const PdfWord*> words;
    for (const PdfWord& w : found.words)
      if (w.page == page) words.push_back(&w);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const PdfWord& w = *words[i];
      if (!frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(Ink(w.box)))
        out << name(page, w.text) + QStringLiteral("outside the frame");
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const QRectF both = Ink(w.box).intersected(Ink(words[j]->box));
        if (both.width() > 0.5 && both.height() > 0.5)
          out << name(page, w.text) + QStringLiteral("overlaps \"%1\"").arg(words[j]->text);
      }
      for (const QLineF& rule : d.rules) {
        if (!printed::Vertical(rule) || Crosses(rule, w.box)) continue;
        const double room = printed::RoomBeside(rule, w.box);
        if (room >= 0 && room < printed::Clearance(w.box) && printed::WordAcross(rule, w, words)) {
          out << name(page, w.text) +
                     QStringLiteral("runs into the rule at x = %1").arg(rule.x1(), 0, 'f', 1);
          break;
        }
      }
      for (const QLineF& rule : d.rules)
        if (Crosses(rule, w.box)) {
          out << name(page, w.text) +
                     QStringLiteral("crossed by a rule from (%1, %2) to (%3, %4)")
                         .arg(rule.x1(), 0, 'f', 1)
                         .arg(rule.y1(), 0, 'f', 1)
                         .arg(rule.x2(), 0, 'f', 1)
                         .arg(rule.y2(), 0, 'f', 1);
          break;
        }
    }
    // Texts printed one after another that touch read as one word.
    for (std::size_t i = 0; i < d.texts.size(); ++i)
      for (std::size_t j = i + 1; j < d.texts.size(); ++j) {
        const QRectF a = d.texts[i].first.adjusted(0, 0.2 * d.texts[i].first.height(), 0,
                                                   -0.2 * d.texts[i].first.height());
        const QRectF b = d.texts[j].first.adjusted(0, 0.2 * d.texts[j].first.height(), 0,
                                                   -0.2 * d.texts[j].first.height());
        const QRectF both = a.intersected(b);
        if (both.height() > 0.5 && both.width() > -0.5 && a.right() + 1.0 > b.left() &&
            b.right() + 1.0 > a.left())
          out << name(page, d.texts[i].second) +
                     QStringLiteral("runs into \"%1\"").arg(d.texts[j].second);
      }
  }
  return out;
}

// The texts of `sources` that the printout's drawn texts do not hold whole:
// a text may be broken over lines, at its blanks, but no part of it may be
// missing. Blanks are compared as one.
inline QStringList CheckWholeTexts(const QString& printout, const std::map<int, DrawnPage>& drawn,
                                   const QStringList& sources) {
  QString all;
  for (const auto& [page, d] : drawn)
    for (const auto& text : d.texts) all += QLatin1Char(' ') + text.second.simplified();
  all += QLatin1Char(' ');
  QStringList out;
  for (const QString& source : sources) {
    const QString whole = source.simplified();
    if (!whole.isEmpty() && !all.contains(QLatin1Char(' ') + whole + QLatin1Char(' ')))
      out << printout + QStringLiteral(": \"%1\" is not printed whole").arg(whole);
  }
  return out;
}

// The findings on a printed window picture: each image of `pdf` lies on its
// page and spans at least half its width or height (poppler's pdfimages
// gives each image's pixels and its pixels per inch as drawn).
inline QStringList CheckPicturePlacement(const QString& printout, const QString& pdf) {
  QStringList out;
  const PdfWords found = ReadPdfWords(pdf);
  QProcess process;
  process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  process.waitForFinished(20000);
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
  int images = 0;
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.simplified().split(QLatin1Char(' '));
    if (f.size() < 14) continue;
    ++images;
    const int page = f[0].toInt();
    if (page < 1 || page > static_cast<int>(found.pages.size())) continue;
    const QSizeF paper = found.pages[static_cast<std::size_t>(page - 1)] / 72.0;  // inches
    const double width = f[3].toDouble() / f[12].toDouble();
    const double height = f[4].toDouble() / f[13].toDouble();
    const bool inside = width <= paper.width() + 0.05 && height <= paper.height() + 0.05;
    const bool large = width >= 0.5 * paper.width() || height >= 0.5 * paper.height();
    if (!inside || !large)
      out << QStringLiteral("%1, page %2: the picture is drawn %3 by %4 inches on a %5 by %6 page")
                 .arg(printout)
                 .arg(page)
                 .arg(width, 0, 'f', 1)
                 .arg(height, 0, 'f', 1)
                 .arg(paper.width(), 0, 'f', 1)
                 .arg(paper.height(), 0, 'f', 1);
  }
  if (images == 0) out << printout + QStringLiteral(": no picture printed");
  return out;
}

// One PNG per page of `pdf` into `folder`, named after `printout`.
inline void KeepPagePictures(const QString& pdf, const QString& folder, const QString& printout) {
  QDir().mkpath(folder);
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                     QDir(folder).filePath(printout)});
}

}  // namespace vm::testing
