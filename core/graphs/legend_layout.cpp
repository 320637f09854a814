// Rows, frames, names, shrinking and the foot line of the legend strip.
#include "graphs/legend_layout.h"

#include <algorithm>

#include "graphs/graph_colors.h"
#include "graphs/hidden_lines.h"
#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"
#include "settings/preferences.h"

namespace vm {
namespace {

constexpr double kTopRow = 935;
constexpr double kFootY = 45;
constexpr double kFrameWidth = 273;
constexpr double kNameWidthLimit = 250;
constexpr double kSmallestShrink = 60;
constexpr double kTitleX = 10;
// The room a test's title has on the frame's top edge.
constexpr double kTitleWidthLimit = kFrameWidth - kTitleX - 3;
// Where a black and white print's line samples end, and their least length.
constexpr double kSampleEnd = 268;
constexpr double kShortestSample = 30;

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

// The empty string is static because the result is a reference that must outlive the call.
const std::string& Entry(const std::vector<std::string>& list, int index) {
  static const std::string empty;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : empty;
}

template <typename T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : fallback;
}

class Builder {
 public:
  // The builder keeps references only, so the input, its state, the measure and the drawing must
  // outlive it. The state pointer is followed here and must not be null.
  Builder(const LegendInput& in, const LegendTextMeasure& measure, LegendDrawing& out)
      : in_(in), s_(*in.state), measure_(measure), out_(out) {}

  // The item takes the present size_, so any shrinking has to come before this call.
  void Text(double x, double y, std::string text, int color, bool emphasis = false) {
    LegendItem item;
    item.x = x;
    item.y = y;
    item.text = std::move(text);
    item.color = color;
    item.fontSize = size_;
    item.emphasis = emphasis;
    out_.items.push_back(std::move(item));
  }
  void Line(double x1, double y1, double x2, double y2, int color, int pattern = 0) {
    Shape(LegendItem::Kind::Line, x1, y1, x2, y2, color, pattern);
  }
  void Shape(LegendItem::Kind kind, double x, double y, double x2, double y2, int color,
             int pattern) {
    LegendItem item;
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.x2 = x2;
    item.y2 = y2;
    item.color = color;
    item.pattern = pattern;
    out_.items.push_back(std::move(item));
  }
  // Shrinks the font by tenths until `text` fits `limit` or the size is
  // small.
  void Fit(const std::string& text, double limit = kNameWidthLimit) {
    // The size is tested before each step, so it can end just under the limit: 100, 90, 81, 73,
    // 66, 59. A text may still be too wide then, which is why titles also go through Elided.
    while (measure_.Width(text, size_) > limit && size_ > kSmallestShrink)
      size_ = Round(size_ * 0.9);
  }
  // A test's frame from `bottom` to `top`, its top edge open from the
  // title's left to `gapEnd`.
  void Frame(double bottom, double top, double gapEnd, int color) {
    const double left = 1, right = 1 + kFrameWidth;
    Line(left, bottom, right, bottom, color);
    Line(left, bottom, left, top, color);
    Line(right, bottom, right, top, color);
    Line(left, top, kTitleX - 3, top, color);
    if (gapEnd < right) Line(gapEnd, top, right, top, color);
  }

  // `text` as it fits `limit` at the present size: a text too long at that
  // size loses letters before its last few, marked "..", so that its end (a
  // cycle graph's RPM) stays whole inside the frame.
  std::string Elided(const std::string& text, double limit) const {
    if (measure_.Width(text, size_) <= limit) return text;
    // A text of 20 letters keeps its last 8, one of 10 letters its last 5. If even the tail is too
    // wide, it is returned as it is.
    const std::size_t kept = std::min<std::size_t>(8, text.size() / 2);
    std::string head = text.substr(0, text.size() - kept);
    const std::string tail = ".." + text.substr(text.size() - kept);
    while (!head.empty() && measure_.Width(head + tail, size_) > limit) head.pop_back();
    return head + tail;
  }

  void Build();

 private:
  int LineColor(int n) const;
  void Foot();

  const LegendInput& in_;
  const GraphState& s_;
  const LegendTextMeasure& measure_;
  LegendDrawing& out_;
  int size_ = 100;
  double cursorColumn_ = 170;  // view x of the cursor readouts
};

// A held colour of 0 counts as none. The user's table is then asked only whether this line's
// colour is 0; otherwise the default for the back colour is used.
int Builder::LineColor(int n) const {
  const int held = At(in_.setColors, n - 1, 0);
  if (held != 0) return held;
  if (in_.prefs && in_.prefs->UserColorsFlag == 1 && in_.backColor != 0) {
    const std::size_t table = in_.backColor == 7 ? 3 : 2;
    const auto& colors = in_.prefs->UserLineColors[table];
    if (n >= 0 && n < static_cast<int>(colors.size()) && colors[n] == 0) return 0;
  }
  return DefaultSetColor(in_.backColor, n);
}

void Builder::Build() {
  out_.backColor = in_.backColor;
  out_.textColor = in_.backColor == 0 ? 15 : 0;
  const int text = out_.textColor;
  const bool chain = in_.chainFlag != 0;
  const bool blackWhite = s_.window.PrintBlackWhiteFlag == 1;
  const bool cursor = s_.GraphCursorFlag == 1;
  const int lines = std::clamp(s_.GraphLineCount, 0, kSetTableSize);
  int typesPerTest = s_.TypesPerTest;
  // The types per test are worked out from the sets really loaded: 6 lines of 3 tests give 2. The
  // stored value serves only when there are no tests.
  if (s_.GraphTestCount > 0) typesPerTest = Round(double(s_.GraphLineCount) / s_.GraphTestCount);
  typesPerTest = std::max(typesPerTest, 1);

  // Each test counts as three rows beside its lines, for its title and the space around it. Five
  // tests of two lines make 25 and keep the full size; six make 30 and take the middle size.
  const int rows = 3 * s_.GraphTestCount + s_.GraphLineCount;
  int step = 30;
  size_ = 100;
  if (rows > 36) {
    size_ = 70;
    step = 20;
  } else if (rows > 28) {
    size_ = 85;
    step = 25;
  }
  const double h = in_.windowHeight, w = in_.windowWidth;
  if (h > 14000 || w > 18500) step = Round(step * 0.75);
  if (blackWhite) size_ = Round(size_ * 0.75);

  double offset = 0, nameX = 5, cursorX = 170;
  if (!chain) {
    // The start is one step back because each test's title moves the rows down by 1.8 steps. With
    // a step of 30 the first frame's top is at 923, its title at 911 and its first line at 881.
    offset = -step;
    if (h > 17000 || w > 21000)
      cursorX = 60;
    else if (h > 14000 || w > 18500)
      cursorX = 85;
    else if (h > 11000 || w > 14000)
      cursorX = 125;
  } else {
    // A chain graph has one title over all its rows and no frames, so the offset stays at one step
    // through the whole loop.
    step = Round(step * 1.1);
    offset = step;
    const std::string& first = s_.LineTypeNames[0];
    // Two equals signs in the first line's name select the smaller type for all rows.
    const bool twoEquals = std::count(first.begin(), first.end(), '=') >= 2;
    size_ = std::max(50, Round(size_ * (twoEquals ? 0.8 : 1.1)));
    const bool edited = !s_.NewSetNames[0].empty() && s_.UseNewTitlesFlag != 0;
    Text(kTitleX, kTopRow - offset + 5,
         Elided(" " + (edited ? s_.NewSetNames[0] : LowerCase(s_.SetNames[0])) + " ", kTitleWidthLimit),
         text);
    cursorX = lines > 16 ? 220 : 200;
    nameX = 1;
  }
  out_.fontSize = size_;
  out_.rowStep = step;
  cursorColumn_ = cursorX;

  int t = 0;
  std::string testTitle;
  for (int n = 1; n <= lines; ++n) {
    double y = 0;
    if (!chain && n - 1 == t * typesPerTest && t < kTestTableSize) {
      offset += 0.4 * step;
      y = Round(kTopRow - step * n - offset);
      const double frameHeight = Round((typesPerTest + 0.8) * step);
      const bool edited = !s_.NewSetNames[t].empty() && s_.UseNewTitlesFlag != 0;
      const std::string& title = edited ? s_.NewSetNames[t] : s_.SetNames[t];
      // Fit shrinks size_ for this title alone; the size is put back below so that the rows start
      // from the common size again.
      const int kept = size_;
      Fit(title);
      // A standard title, one the user did not edit, stands in lower case.
      testTitle = edited ? title : LowerCase(title);
      const std::string shown = Elided(" " + testTitle + " ", kTitleWidthLimit);
      // The test's title stands on the frame's top edge, in a gap of it.
      const double gapEnd = std::min(kTitleX + measure_.Width(shown, size_) + 2, kFrameWidth);
      Frame(y - frameHeight, y, gapEnd, text);
      offset += 0.4 * step;
      y = Round(kTopRow - step * n - offset);
      Text(kTitleX, y, shown, text);
      offset += step;
      ++t;
      size_ = kept;
    }
    y = Round(kTopRow - step * n - offset);

    const int color = LineColor(n);
    const std::string& stored = s_.LineTypeNames[n - 1];
    std::string name = !s_.NewLineTypeNames[n - 1].empty() && s_.UseNewTitlesFlag != 0
                           ? s_.NewLineTypeNames[n - 1]
                           : stored;
    if (cursor) {
      // The readout carries the multiplier: the name leaves it off.
      const auto times = stored.find(" x ");
      // The cut keeps the blank before the "x": "Torque x 10" becomes "Torque ", and rowNames gets
      // it trimmed.
      if (times != std::string::npos) name = stored.substr(0, times + 1);
    }
    const int kept = size_;
    // A black and white print draws each line's dash pattern after its name,
    // at the middle of the small letters.
    const double sampleGap = measure_.Width("  ", size_);
    // In a black and white print the name gives up width for the sample: 268 less the name's
    // start, the gap and 30 units for the shortest dash.
    Fit(name, blackWhite ? kSampleEnd - nameX - sampleGap - kShortestSample : kNameWidthLimit);
    const bool hidden = LineHidden(s_, n);
    Text(nameX, y, name, color, !hidden);
    // The name must be the item added last, so nothing may be drawn between the Text call and this
    // line.
    out_.items.back().line = n;
    // y is the base line and the axis points up, so the row's middle lies half a step higher.
    // LegendRowAt compares a press with these values.
    out_.rowY[n] = Round(y + 0.5 * step);
    out_.rowNames[n] = TrimBlanks(name);
    // testTitle lasts from one title to the next, so every row of a frame gets the same one; on
    // chain graphs it stays empty.
    out_.rowTests[n] = TrimBlanks(testTitle);
    if (blackWhite) {
      const double sampleY = y + 0.5 * measure_.Width("x", size_);
      Line(nameX + measure_.Width(name, size_) + sampleGap, sampleY, kSampleEnd, sampleY, color,
           At(in_.setPatterns, n - 1, 0));
    }
    if (cursor) {
      const std::string& value = Entry(in_.cursorValueTexts, n - 1);
      if (!hidden && value != "@") Text(cursorX, y, "   " + value, color);
    }
    size_ = kept;
    if (!chain) {
      const double edge = blackWhite ? 273 : 271;
      Line(edge, y, edge, y + step + 10, text);
    }
  }
  // The foot line is drawn at full size, however far the rows were shrunk.
  size_ = 100;
  Foot();
}

// Without the cursor the foot is the whole axis title. With it a short caption leaves room for the
// X value, which stands in the readout column, or further left on a degree axis to make room for
// the dead centre text.
void Builder::Foot() {
  const int text = out_.textColor;
  const std::string& title = s_.XAxisTitle;
  if (s_.GraphCursorFlag != 1) {
    Text(20, kFootY, title, text);
    return;
  }
  const std::string x = FormatMask(in_.cursorX, in_.xLabelFormat);
  std::string caption;
  if (title.find("Deg") != std::string::npos) {
    caption = "Deg";
    Text(60, kFootY, "   " + x + " " + DeadCentreText(in_.cursorX), text);
  } else {
    caption = title.find("Cyl Vol") != std::string::npos      ? "CylVol"
              : title.find("Time after") != std::string::npos ? "SecATDC"
                                                              : title;
    Text(cursorColumn_, kFootY, "   " + x, text);
  }
  Text(20, kFootY, caption, text);
}

}  // namespace

std::string DeadCentreText(double crankDegrees) {
  // Up to three turns are taken off, which covers angles up to 1440: 540 becomes 180 and reads as
  // BDC. Exactly 360 is not reduced, so the test for TDC takes both 0 and 360.
  double v = crankDegrees;
  for (int i = 0; i < 3; ++i)
    if (v > 360) v -= 360;
  const char* event = "BTDC";
  // The starting values serve angles above 270 and 270 itself, so 630 becomes 270 and gives "(90
  // BTDC)". The branches below replace them for the other quarters: 150 is 30 BBDC and 200 is 20
  // ABDC.
  double offset = 360 - v;
  if (v == 0 || v == 360) {
    event = "TDC";
    offset = 0;
  } else if (v == 180) {
    event = "BDC";
    offset = 0;
  } else if (v < 90) {
    event = "ATDC";
    offset = v;
  } else if (v < 180) {
    event = "BBDC";
    offset = 180 - v;
  } else if (v < 270) {
    event = "ABDC";
    offset = v - 180;
  }
  return "(" + FormatMask(offset, "###") + " " + event + ")";
}

LegendDrawing MakeLegendLayout(const LegendInput& input, const LegendTextMeasure& measure) {
  LegendDrawing out;
  // This test must come before the Builder is made, as its constructor follows the state pointer.
  // The caller then gets an empty drawing with default sizes.
  if (input.state == nullptr) return out;
  Builder(input, measure, out).Build();
  return out;
}

}  // namespace vm
