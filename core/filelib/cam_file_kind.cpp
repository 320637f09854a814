#include "filelib/cam_file_kind.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "filelib/cam_file_error.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

enum class FileCheck { Opens, BadPath, Missing };

FileCheck CheckCamFile(const fs::path& path) {
  std::error_code ec;
  fs::path folder = path.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) return FileCheck::BadPath;
  if (!fs::is_regular_file(path, ec)) return FileCheck::Missing;
  return FileCheck::Opens;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The text before the first comma, or the first 10 characters of a line
// without one.
std::string_view FirstField(std::string_view line) {
  std::size_t comma = line.find(',');
  return TrimSpaces(comma == std::string_view::npos ? line.substr(0, 10) : line.substr(0, comma));
}

bool PairValue(double v) { return v > 0.05 && v < 1.5; }

bool ZeroLine(std::string_view text) {
  return LeadingNumber(text) == 0 && text.find(".000") == std::string_view::npos;
}

struct Scan {
  std::string kind;
  double pairValue = 0;
};

// The header line the program writes at the top of its own cam files.
constexpr std::string_view kOwnHeader = "Velmora Pro measured cam profile";
constexpr std::size_t kOwnHeaderLines = kOwnCamHeaderLines;
constexpr std::size_t kOwnLayoutLines = kOwnCamLayoutLines;

// A lift line of the program's own layout: the cam degree, then the lift.
bool DegreeLine(const std::string& line, int degree) {
  TextReader items(line);
  double position = 0, lift = 0;
  return items.ReadNumber(position) && position == degree && !items.AtEnd() &&
         items.ReadNumber(lift);
}

// The program's own layout, told by its header or by its first lift lines
// holding cam degrees 1 and 2, so that a copy with a line too many or too
// few is still known as one (and then refused as damaged by its reader).
bool OwnLayout(const std::vector<std::string>& lines) {
  if (lines.size() == kOwnLayoutLines) return true;
  if (!lines.empty() && lines.front().rfind(kOwnHeader, 0) == 0) return true;
  return lines.size() > kOwnHeaderLines + 1 && DegreeLine(lines[kOwnHeaderLines], 1) &&
         DegreeLine(lines[kOwnHeaderLines + 1], 2);
}

Scan ScanFile(const fs::path& path) {
  Scan scan;
  auto reader = TextReader::Open(path);
  if (!reader) return scan;
  std::vector<std::string> lines;
  std::string line;
  while (reader->ReadLine(line)) {
    if (lines.empty()) {
      std::string_view first = FirstField(line);
      if (line.rfind("LW-QRV", 0) == 0) scan.kind = "LW";
      else if (line.rfind("C2Data", 0) == 0) scan.kind = "P";
      else if (first == "1.006") scan.kind = "D";
      else if (first == "\"C1\" FIL") scan.kind = "DD";
      else if (PairValue(LeadingNumber(first))) {
        scan.kind = "A";
        scan.pairValue = LeadingNumber(first);
      }
      if (!scan.kind.empty()) return scan;
    }
    lines.push_back(line);
  }
  // Blank lines after the last one that holds something do not count.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
    lines.pop_back();
  if (OwnLayout(lines)) {
    scan.kind = "C";
    return scan;
  }
  bool zero = !lines.empty() && ZeroLine(FirstField(lines.front()));
  for (std::size_t i = 1; i < lines.size() && !zero; ++i) zero = ZeroLine(lines[i]);
  if (lines.size() == 360 && !zero)
    scan.kind = "I";
  else if (lines.size() == 396 && !zero)
    scan.kind = "S";
  return scan;
}

void ShowNotFound(const fs::path& path, bool partner) {
  Message m;
  m.title = "Cam File Not Found";
  m.text = std::string(partner ? "The Andrews Cam File required for the other ramp:"
                               : "The Cam File you specified at:") +
           "\r\r    " + path.string() + "\r\rIs not found there.  Calculations can not be performed.";
  CurrentPrompter().Show(m);
}

}  // namespace

CamFileDetection DetectCamFileKind(int16_t mode, const fs::path& path, int16_t& status,
                                   const std::string& side) {
  CamFileDetection result;
  status = 0;
  fs::path examined = path;
  double firstValue = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    switch (CheckCamFile(examined)) {
      case FileCheck::Missing:
        if (mode != kCamDetectFileLibrary) ShowNotFound(examined, pass == 2);
        status = kCamFileStatus;
        result.Kind.clear();
        return result;
      case FileCheck::BadPath:
        ShowCamFileNameProblem(path.string(), side);
        result.Kind.clear();
        result.PathProblem = true;
        return result;
      case FileCheck::Opens: break;
    }
    Scan scan = ScanFile(examined);
    if (scan.kind != "A") {
      result.Kind = pass == 1 ? scan.kind : "-A";
      return result;
    }
    if (pass == 2) {
      // Within .001 in as the files print it, not as binary fractions hold it.
      result.Kind = std::fabs(firstValue - scan.pairValue) > 0.001 + 1e-9 ? "+A" : "A";
      return result;
    }
    // A ramp file: its partner holds the other ramp, same name, other extension.
    std::string name = examined.filename().string();
    std::size_t period = name.find('.');
    if (period == std::string::npos) {
      result.Kind = "-A";
      return result;
    }
    result.Folder = examined.parent_path();
    result.BaseName = name.substr(0, period);
    result.Extension = name.substr(period + 1);
    std::string ext = UpperCase(result.Extension);
    if (ext != "OPN" && ext != "CLS") {
      result.Kind = "-A";
      return result;
    }
    firstValue = scan.pairValue;
    examined = ResolvePath(result.BaseName + (ext == "OPN" ? ".CLS" : ".OPN"), result.Folder);
  }
  return result;
}

}  // namespace vm
