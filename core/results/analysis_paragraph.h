#pragma once
// The analysis report's text and its pages: heading lines, and paragraphs
// read from their files in the ANALYS folder with a number, an RPM and a
// grade word spliced in where each file's layout asks for them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {

// Grades of a paragraph besides the graded forms 2, 1 and 0.
inline constexpr int kGradeVerbatim = -5;    // nothing spliced
inline constexpr int kGradeFuelLayout = -7;  // the fuel paragraph's own splices

// One paragraph the rules ask for.
struct ParagraphRequest {
  std::string Keyword;  // the file name in ANALYS
  int Grade = kGradeVerbatim;
  double SpliceValue = 0;  // into line 2
  bool SpliceRpm = false;  // line 3 is split around RpmText
  std::string RpmText;
  // The fuel paragraph: kind word after line 2, volume in line 3,
  // amount per cylinder in line 5.
  std::string FuelKindWord, PerCylinderText, VolumeText;
};

// " EXTREMELY ", " Very ", " somewhat " for grades 2, 1, 0; the volume
// text for the fuel layout; a single blank for any other grade.
std::string GradeWord(int grade, const std::string& volumeText);

// Lines on a page below its printed header; the heading takes the first 5.
inline constexpr int kReportPageLines = 54;

class ReportAssembler {
 public:
  // The paragraphs are read from the ANALYS folder of the program folder
  // `folder`.
  explicit ReportAssembler(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // A line that is not part of a paragraph (heading, closing line).
  void AppendLine(std::string_view line);
  // Reads the request's paragraph file and appends its lines, then places
  // the paragraph on the current page or begins a new page with it. A file
  // that cannot be read adds nothing. Returns the lines counted.
  int AppendParagraph(const ParagraphRequest& request, bool shortForm);

  // Every line is carriage return, line feed and the line, so the text
  // begins with an empty line.
  const std::string& Text() const { return text_; }
  // Where each page's text begins, as an offset into Text(); the first is 0.
  const std::vector<std::size_t>& PageStarts() const { return pageStarts_; }

 private:
  void PlaceParagraphOnPage(int count);

  std::filesystem::path folder_;
  std::string text_;
  std::vector<std::size_t> pageStarts_{0};
  int pageLineCount_ = 5;
  std::size_t pageBreakCandidate_ = 0;
};

}  // namespace vm
