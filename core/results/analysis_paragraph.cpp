/*
 * Builds the report as one growing string and keeps its pages as offsets into it. AppendParagraph
 * picks its splices by an item's position in the file, appends the lines, and only then has the
 * paragraph placed. A paragraph is never split: when it doesn't fit, the page begins at the text
 * end remembered from before it.
 */
#include "results/analysis_paragraph.h"

#include <optional>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

// The words bring their own blanks because the splices join the pieces without any.
std::string GradeWord(int grade, const std::string& volumeText) {
  switch (grade) {
    case 2:
      return " EXTREMELY ";
    case 1:
      return " Very ";
    case 0:
      return " somewhat ";
    case kGradeFuelLayout:
      return volumeText;
    default:
      return " ";
  }
}

// Adds nothing to the page's line count, but moves the possible break, so a page begun by the next
// paragraph starts after this line.
void ReportAssembler::AppendLine(std::string_view line) {
  text_ += "\r\n";
  text_ += line;
  pageBreakCandidate_ = text_.size();
}

namespace {

// An item a short report leaves out: one that begins with four blanks.
bool DetailItem(const std::string& item) {
  return item.size() > 3 && item.compare(0, 4, "    ") == 0;
}

// The next item of the file, empty when the file has ended.
std::string Next(TextReader& reader) {
  std::string item;
  reader.ReadItem(item);
  return item;
}

}  // namespace

int ReportAssembler::AppendParagraph(const ParagraphRequest& request, bool shortForm) {
  std::optional<TextReader> reader =
      TextReader::Open(ResolvePath("ANALYS\\" + request.Keyword, folder_));
  if (!reader) {
    // A count of 0 always fits, so no page begins here.
    PlaceParagraphOnPage(0);
    return 0;
  }
  const bool verbatim = request.Grade == kGradeVerbatim;
  const bool fuel = request.Grade == kGradeFuelLayout;
  const std::string word = GradeWord(request.Grade, request.VolumeText);
  int count = 0;
  // A skipped item still uses up its step, while `count` stays as it is.
  for (int step = 1; step <= 30 && !reader->AtEnd(); ++step) {
    std::string a = Next(*reader);
    if (shortForm && DetailItem(a)) continue;
    std::string line;
    // Tested first, so a verbatim request ignores SpliceRpm and the other splices.
    if (verbatim) {
      line = a;
    } else if (step == 2) {
      std::string b = Next(*reader);
      line = a + SignedText(request.SpliceValue) + b;
      if (fuel) line += request.FuelKindWord;
    } else if (step == 3 && request.SpliceRpm) {
      std::string b = Next(*reader), c = Next(*reader), d = Next(*reader);
      text_ += "\r\n" + a + request.RpmText + b;
      line = c + word + d;
    } else if (step == 3) {
      std::string b = Next(*reader);
      line = a + word + b;
    } else if (step == 5 && fuel) {
      std::string b = Next(*reader);
      line = a + request.PerCylinderText + b;
    } else {
      line = a;
    }
    text_ += "\r\n" + line;
    ++count;
  }
  PlaceParagraphOnPage(count);
  return count;
}

void ReportAssembler::PlaceParagraphOnPage(int count) {
  // With 40 lines used, a paragraph of 14 fills the page to 54 and stays; one of 15 begins a new
  // page that then holds 15.
  if (pageLineCount_ + count <= kReportPageLines) {
    pageLineCount_ += count;
  } else {
    // The page starts right after the last character of the paragraph
    // before, so nothing of that paragraph is carried over.
    pageStarts_.push_back(pageBreakCandidate_);
    pageLineCount_ = count;
  }
  // Must come last: moved any earlier, the break would fall after this paragraph instead of before
  // it.
  pageBreakCandidate_ = text_.size();
}

}  // namespace vm
