// Reading a flow-bench test file into its structure.
#include "examples/flow_bench_file.h"

#include <algorithm>
#include <optional>

#include "platform/number_forms.h"
#include "platform/text_file.h"

namespace vm {
namespace {

constexpr int kShortBlockLines = 8;  // lines 13 to 20
constexpr int kLongBlockLines = 17;  // lines 21 to 37
constexpr int kClosingLines = 4;
constexpr const char* kBlockEnd = "-9999";

// Rounds and clamps to a million either way before the cast, because casting a double beyond int's
// range is undefined. The negated test also catches NaN, which fails every comparison and so
// becomes -1000000. A count of 1e30 becomes 1000000 and is then refused as too many.
int WholeNumber(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded > -1e6)) return -1000000;
  return rounded > 1e6 ? 1000000 : static_cast<int>(rounded);
}

bool SkipLines(TextReader& reader, int count) {
  std::string line;
  for (int i = 0; i < count; ++i)
    if (!reader.ReadLine(line)) return false;
  return true;
}

// A comment block: up to a line "-9999" or the end of the file. Blank lines
// are dropped; the file's last line is kept as it stands, without a line end.
std::string ReadCommentBlock(TextReader& reader) {
  std::string text;
  std::string line;
  while (!reader.AtEnd() && reader.ReadLine(line)) {
    // Tested before the end-of-file case, so a closing "-9999" on the file's last line is not
    // taken as comment text.
    if (line == kBlockEnd) break;
    if (reader.AtEnd()) {
      text += line;
      break;
    }
    if (line.find_first_not_of(' ') != std::string::npos) text += line + "\r\n";
  }
  return text;
}

FlowBenchRefusal ReadPort(TextReader& reader, int liftPoints, const FlowPointCounts& counts,
                          FlowBenchPort& port) {
  // The offset and the two texts are one line: spread over more, they show
  // a line missing or doubled above, and every reading would be shifted.
  const int portLine = reader.LineNumber();
  // An item the reader calls damaged does not refuse the file here; only a missing one does.
  for (std::string* item : {&port.offset, &port.firstText, &port.secondText})
    if (!reader.ReadItem(*item) && !reader.Damaged()) return FlowBenchRefusal::kEndedEarly;
  if (reader.LineNumber() != portLine + 1) return FlowBenchRefusal::kShifted;
  port.points.resize(static_cast<std::size_t>(liftPoints));
  for (auto& block : port.points) {
    for (std::string& line : block)
      if (!reader.ReadLine(line)) return FlowBenchRefusal::kEndedEarly;
    // A block is 13 kept lines, then 8 and 17 optional ones, so at most 38. The skipped lines must
    // be consumed in full, or the next lift point would start inside this block.
    if ((counts.shortCount > 0 && !SkipLines(reader, kShortBlockLines)) ||
        (counts.longCount > 0 && !SkipLines(reader, kLongBlockLines)))
      return FlowBenchRefusal::kEndedEarly;
  }
  return FlowBenchRefusal::kNone;
}

}  // namespace

// The first code gives 16 from 4 up, 9 for 1 to 3, and itself at 0 or below. The second gives 1,
// 2, 4 or 8 for codes 1 to 4; codes above 4 set the flag and count again from 1, so 6 gives flag 1
// and count 2. ReadPort looks only at whether each count is above 0.
FlowPointCounts DecodeFlowPointCounts(const std::string& line78, const std::string& line71) {
  FlowPointCounts counts;
  const int a = WholeNumber(LeadingNumber(line78));
  counts.longCount = a >= 4 ? 16 : a >= 1 ? 9 : a;
  int b = WholeNumber(LeadingNumber(line71));
  if (b <= 0) {
    counts.shortCount = b;
    return counts;
  }
  if (b > 4) {
    counts.flag = 1;
    b -= 4;
  }
  // The cap keeps the shift within a 32-bit int when the code is absurdly large.
  counts.shortCount = 1 << std::min(b - 1, 30);
  return counts;
}

namespace {

// The header lines the import copies into the head specs as they stand:
// "nan" or "inf" there would be read as 0 by everything after.
bool CopiesNumberWord(const std::array<std::string, kFlowBenchHeaderLines>& header) {
  for (int s = 0; s < 2; ++s) {
    // The pressures of the two sides are adjacent lines while the other values lie kSideStep
    // apart: the second round checks 40, 41, 49 and 61.
    for (int line : {svl::kIntakeValveCode + svl::kSideStep * s,
                     svl::kIntakeValveDiameter + svl::kSideStep * s,
                     svl::kIntakePortLength + svl::kSideStep * s, svl::kIntakeTestPressure + s}) {
      if (IsNumberWord(header[static_cast<std::size_t>(line)])) return true;
    }
  }
  return false;
}

}  // namespace

FlowBenchRefusal ParseFlowBenchTest(const std::string& bytes, FlowBenchTest& test) {
  TextReader reader(bytes);
  std::string line;
  // Only the first 12 characters must match, so text may follow the signature; a shorter line
  // fails.
  if (!reader.ReadLine(line) || line.compare(0, 12, kFlowBenchSignature) != 0)
    return FlowBenchRefusal::kWrongSignature;

  FlowBenchTest read;
  double ports = 0;
  double liftPoints = 0;
  if (!reader.ReadNumber(ports) || !reader.ReadNumber(liftPoints))
    return FlowBenchRefusal::kEndedEarly;
  // Negative or NaN counts become 0. Both limits are checked before the counts size any vector, so
  // a corrupt count is refused rather than allocated.
  read.portCount = std::max(0, WholeNumber(ports));
  read.liftPointCount = std::max(0, WholeNumber(liftPoints));
  if (read.portCount > kFlowBenchMaxPorts) return FlowBenchRefusal::kTooManyPorts;
  if (read.liftPointCount > kFlowBenchMaxLiftPoints) return FlowBenchRefusal::kTooManyLiftPoints;

  for (std::string& headerLine : read.header)
    if (!reader.ReadLine(headerLine)) return FlowBenchRefusal::kEndedEarly;
  if (CopiesNumberWord(read.header)) return FlowBenchRefusal::kNumberWord;
  read.headSection = LeadingNumber(read.header[svl::kHeadSectionFlag]) == 2;
  const FlowPointCounts counts =
      DecodeFlowPointCounts(read.header[svl::kLongBlockCode], read.header[svl::kShortBlockCode]);

  read.ports.resize(static_cast<std::size_t>(read.portCount));
  for (FlowBenchPort& port : read.ports)
    if (const auto refusal = ReadPort(reader, read.liftPointCount, counts, port);
        refusal != FlowBenchRefusal::kNone)
      return refusal;
  if (!SkipLines(reader, kClosingLines)) return FlowBenchRefusal::kEndedEarly;

  // The first block stops just after its "-9999", which leaves the reader at the head's block. If
  // the first ran to the end of the file, the second comes out empty.
  read.testComments = ReadCommentBlock(reader);
  if (read.headSection) read.headComments = ReadCommentBlock(reader);
  // The result is handed over only here, after the last check, which is what leaves the caller's
  // test untouched on a refusal.
  test = std::move(read);
  return FlowBenchRefusal::kNone;
}

FlowBenchRefusal ReadFlowBenchTest(const std::filesystem::path& file, FlowBenchTest& test) {
  const std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) return FlowBenchRefusal::kNotOpened;
  return ParseFlowBenchTest(*bytes, test);
}

std::string FlowBenchRefusalMessage(const std::string& fileName, FlowBenchRefusal refusal) {
  const std::string cr = "\r";
  const std::string intro =
      "The Sorvel file " + fileName + " can not be used by this program:" + cr + cr;
  switch (refusal) {
    case FlowBenchRefusal::kNone:
      return {};
    case FlowBenchRefusal::kWrongSignature:
      return "This file is not a Sorvel v3.0 file (or later) and can not be used by this program.";
    case FlowBenchRefusal::kNotOpened:
      return intro + "it could not be opened.";
    case FlowBenchRefusal::kTooManyPorts:
      return intro + "it holds more than " + std::to_string(kFlowBenchMaxPorts) + " ports.";
    case FlowBenchRefusal::kTooManyLiftPoints:
      return intro + "it holds more than " + std::to_string(kFlowBenchMaxLiftPoints) +
             " lift points per port.";
    case FlowBenchRefusal::kEndedEarly:
      return intro + "it ends before all of its readings.";
    case FlowBenchRefusal::kShifted:
      return intro + "a line is missing or doubled before its readings.";
    case FlowBenchRefusal::kTooManyLifts:
      return intro + "one side holds more than 101 different lifts.";
    case FlowBenchRefusal::kNumberWord:
      return intro + "a valve or port value of its head is no number.";
  }
  // Reached only by a value outside the listed refusals; the switch has no default, so compilers
  // can warn about a new one left without a case.
  return {};
}

}  // namespace vm
