/*
 * Splits the finished report into what a printer needs: the text of one page, that text as
 * separate lines, and the header above it. ReportPageText cuts a page out of the report by the
 * stored offsets, and its result can go straight to ReportLines. ReportPageHeader builds its three
 * rows through HeaderLine, which keeps the columns apart. No state is kept, so pages can be asked
 * for in any order.
 */
#include "results/analysis_print.h"

#include <algorithm>

#include "platform/number_forms.h"

namespace vm {

std::string ReportPageText(const AnalysisReport& report, int page) {
  const auto& starts = report.ReportPageStarts;
  const std::string& text = report.ReportText;
  if (page < 1 || page > static_cast<int>(starts.size())) return {};
  // Both offsets are held within the text and `to` never falls below `from`, so bad page starts
  // give a short or empty page instead of an exception or a wrapped length.
  std::size_t from = std::min(starts[page - 1], text.size());
  std::size_t to = page < static_cast<int>(starts.size()) ? starts[page] : text.size();
  to = std::clamp(to, from, text.size());
  return text.substr(from, to - from);
}

std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find("\r\n", start);
    // The piece after the last line end is added too, so the result holds at least one line, even
    // for an empty text.
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

namespace {

// Three items at the header's columns; the middle one is cut so it never
// runs into the right one.
std::string HeaderLine(const std::string& left, const std::string& middle,
                       const std::string& right) {
  // The 1-based columns become 0-based offsets, 27 and 61. Cutting one character earlier leaves a
  // blank before each next item: the left item gets 26 characters, the middle one 33.
  const std::size_t middleAt = kHeaderMiddleColumn - 1, rightAt = kHeaderRightColumn - 1;
  std::string line = left.substr(0, middleAt - 1);
  line.resize(middleAt, ' ');
  line += middle.substr(0, rightAt - middleAt - 1);
  line.resize(rightAt, ' ');
  line += right;
  return line;
}

}  // namespace

std::array<std::string, 3> ReportPageHeader(const ReportHeaderFields& fields, int page,
                                            int pageCount) {
  // "Eng: " takes 5 of the 23 characters, so 18 remain for the file name.
  std::string engine = ("Eng: " + fields.EngineFileName).substr(0, 23);
  return {HeaderLine("Velmora Pro v3.3", "(c) Velmora Pro Developers", "Date: " + fields.Date),
          HeaderLine(engine, fields.TitleComments[0], "Time: " + fields.Time),
          HeaderLine("Analysis Report", fields.TitleComments[1],
                     "Page" + SignedText(page) + " of " + SignedText(pageCount))};
}

}  // namespace vm
