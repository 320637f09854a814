/*
 * Picks an installed font by preference and breaks a free text into printed lines. Both selectors
 * turn the preference into an order of font kinds and let FindFont match it against the canvas's
 * fonts. WrapTextForPrinter measures with the canvas's current font, so the font must be set
 * before the call. It first splits the text into slots, then compares their widths to choose one
 * or two columns, and at last prints them or only reports the rows.
 */
#include "printouts/printer_fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "printouts/print_text.h"

namespace vm {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Each kind's own names, then the font of this system that stands in for
// it with the same metrics.
enum class Kind { Courier, Fixedsys, Terminal, System, Arial, MsSans, Univers, Times };

// The first four kinds are matched in the letter case given here, the others in any case, since
// only those look at the upper-case copy.
bool IsOwnName(Kind kind, const std::string& name) {
  const std::string upper = Upper(name);
  switch (kind) {
    case Kind::Courier:
      return StartsWith(name, "Courier");
    case Kind::Fixedsys:
      return Contains(name, "Fixedsys");
    case Kind::Terminal:
      return Contains(name, "Terminal");
    case Kind::System:
      return Contains(name, "System");
    case Kind::Arial:
      return StartsWith(upper, "ARIAL");
    case Kind::MsSans:
      return StartsWith(upper, "MS SANS") || StartsWith(upper, "MSSANS");
    case Kind::Univers:
      return StartsWith(upper, "UNIVE");
    case Kind::Times:
      return Contains(upper, "TIMES NEW ROMAN");
  }
  return false;
}

const char* StandIn(Kind kind) {
  switch (kind) {
    case Kind::Courier:
      return "Liberation Mono";
    case Kind::Arial:
      return "Liberation Sans";
    case Kind::Times:
      return "Liberation Serif";
    default:
      return nullptr;
  }
}

// The first installed font of the first kind in `order` that has one.
std::optional<std::string> FindFont(const PageCanvas& canvas, const std::vector<Kind>& order) {
  const std::vector<std::string> fonts = canvas.FontNames();
  for (Kind kind : order) {
    for (const std::string& name : fonts) {
      if (IsOwnName(kind, name)) return name;
    }
    if (const char* standIn = StandIn(kind)) {
      if (std::find(fonts.begin(), fonts.end(), standIn) != fonts.end()) return standIn;
    }
  }
  return std::nullopt;
}

std::vector<Kind> FixedOrder(int choice) {
  switch (choice) {
    case 1:
      return {Kind::Fixedsys, Kind::Terminal, Kind::System, Kind::Courier};
    case 2:
      return {Kind::Terminal, Kind::System, Kind::Courier, Kind::Fixedsys};
    case 3:
      return {Kind::System, Kind::Courier, Kind::Fixedsys, Kind::Terminal};
    default:
      return {Kind::Courier, Kind::Fixedsys, Kind::Terminal, Kind::System};
  }
}

std::vector<Kind> PropOrder(int choice) {
  switch (choice) {
    case 0:
      return {Kind::Arial, Kind::MsSans, Kind::Univers, Kind::Times};
    case 2:
      return {Kind::Univers, Kind::Arial, Kind::MsSans, Kind::Times};
    case 3:
      return {Kind::Times, Kind::Arial, Kind::MsSans, Kind::Univers};
    default:
      return {Kind::MsSans, Kind::Arial, Kind::Univers, Kind::Times};
  }
}

}  // namespace

void SelectPrinterFixedFont(PageCanvas& canvas, int fixedFontChoice, std::string& name) {
  const std::string chosen =
      FindFont(canvas, FixedOrder(fixedFontChoice)).value_or(canvas.SystemFixedFont());
  canvas.SetFontName(chosen);
  name = chosen;
}

void SelectPrinterPropFont(PageCanvas& canvas, int printerFontChoice) {
  if (auto chosen = FindFont(canvas, PropOrder(printerFontChoice))) canvas.SetFontName(*chosen);
}

void WrapTextForPrinter(PageCanvas& canvas, std::string& text, double width, int& count, int& mode,
                        int graphWidthChoice) {
  if (TrimBlanks(text).empty()) return;
  std::array<std::string, 31> slots;
  const auto store = [&](const std::string& line) {
    // The count runs on past the last slot while the line itself is not kept, so the loops below
    // stop at slot 30.
    if (count >= 0 && count < static_cast<int>(slots.size())) slots[count] = line;
    ++count;
  };

  const double xx = canvas.TextWidth("Xx");
  // Half the width of "Xx" serves as the average character. With a width of 9000 and 240 for the
  // pair, n is 69; a graph width choice of 3 scales that by 0.8 to 55.
  std::size_t n = xx > 0 ? static_cast<std::size_t>(RoundHalfEven(2 * 0.92 * width / xx)) : 1;
  if (graphWidthChoice != 0) {
    n = static_cast<std::size_t>(RoundHalfEven((0.65 + 0.05 * graphWidthChoice) * n));
  }
  // At 0, the unsigned n - 1 below would wrap round, and a cut of n characters would take nothing
  // off the text.
  n = std::max<std::size_t>(n, 1);

  for (int pass = 0; pass < 20; ++pass) {
    DropLeadingControls(text, true);
    text = TrimBlanks(text);
    if (text.empty()) break;
    if (text.size() > n) {
      const std::size_t cr = text.find('\r');
      const bool atCr = cr != std::string::npos && cr < n;
      std::string line, tail;
      if (atCr) {
        line = TrimBlanks(text.substr(0, cr));
        tail = TrimBlanks(text.substr(cr + 1));
        // The character after the return is taken for the line feed of the pair and dropped
        // unread, so lines must end in both.
        if (!tail.empty()) tail = TrimBlanks(tail.substr(1));
      } else {
        // The search starts at n - 1, so a line broken at a blank stays below n characters; a
        // longer word is cut at n.
        const std::size_t blank = text.rfind(' ', n - 1);
        if (blank != std::string::npos) {
          line = TrimBlanks(text.substr(0, blank));
          tail = TrimBlanks(text.substr(blank + 1));
        } else {
          line = text.substr(0, n);
          tail = TrimBlanks(text.substr(n));
        }
      }
      DropLeadingControls(tail, true);
      if (IsPrintableLine(line)) store(line);
      text = tail;
      continue;
    }
    // The rest fits n characters but may still hold several lines. The line feed after each return
    // goes with the leading controls, and so do empty lines, which take no slot.
    for (;;) {
      DropLeadingControls(text, true);
      if (text.empty()) break;
      const std::size_t cr = text.find('\r');
      if (cr == std::string::npos) {
        if (IsPrintableLine(text)) store(text);
        break;
      }
      store(text.substr(0, cr));
      text = text.substr(cr + 1);
    }
    break;
  }
  // `count` names the slot after the last line stored.
  if (count > 0) --count;

  // An odd line goes to the left column: 5 lines make 3 on the left and 2 on the right.
  const int half = count / 2 + count % 2;
  double w1 = 0, w2 = 0;
  for (int i = 0; i <= std::min(count, 30); ++i) {
    double& widest = i <= half ? w1 : w2;
    widest = std::max(widest, canvas.TextWidth(slots[i]));
  }
  const int last = std::min(count, 30);
  // A line narrower than 0.45 of the width that starts at 0.07 ends before the right column at
  // 0.52, and one starting there ends before 0.97.
  if (w1 < 0.45 * width && w2 < 0.45 * width) {
    if (mode == 1) {
      mode = half;
      return;
    }
    for (int i = 1; i <= half; ++i) {
      canvas.SetX(0.07 * width);
      canvas.Print(slots[i]);
      canvas.SetX(0.52 * width);
      // With an odd count the last row has no right half; the empty text still moves the position
      // to the next line.
      canvas.PrintLine(i + half <= last ? slots[i + half] : std::string());
    }
    return;
  }
  if (mode == 1) {
    mode = count;
    return;
  }
  for (int i = 1; i <= last; ++i) {
    canvas.SetX(0.07 * width);
    canvas.PrintLine(slots[i]);
  }
}

}  // namespace vm
