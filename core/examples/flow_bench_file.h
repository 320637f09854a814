#pragma once
// A flow-bench test file as the maker's flow-bench program saves it: a
// signature line, the port and lift-point counts, 251 header lines, every
// port's offset and texts with one block of lines per lift point, four
// closing lines and the comment blocks. It is read whole into a structure;
// a file this program cannot take is refused with the reason.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

inline constexpr const char* kFlowBenchSignature = "SVL-QRV*3.00";
inline constexpr int kFlowBenchHeaderLines = 251;
inline constexpr int kFlowBenchMaxPorts = 17;
inline constexpr int kFlowBenchMaxLiftPoints = 30;
// Of a lift point's block only the first 13 lines are kept: the lift is
// line 0, the measured flow line 7.
inline constexpr int kFlowPointKeptLines = 13;
inline constexpr int kFlowPointLiftLine = 0;
inline constexpr int kFlowPointFlowLine = 7;

// Header lines this program reads.
namespace svl {
inline constexpr int kIntakeValveCode = 30;  // the exhaust's are 10 lines further on
inline constexpr int kIntakeValveDiameter = 31;
inline constexpr int kIntakePortVolume = 36;  // cc
inline constexpr int kIntakePortLength = 39;
inline constexpr int kSideStep = 10;
inline constexpr int kHeadNumber = 54;
inline constexpr int kCustomer = 55;
inline constexpr int kIntakeTestPressure = 60;  // inches of water; the exhaust's is 61
inline constexpr int kShortBlockCode = 71;      // lines 13 to 20 of every block
inline constexpr int kLongBlockCode = 78;       // lines 21 to 37 of every block
inline constexpr int kIntakePeakFlow = 125;     // CFM at 28", then its lift text;
inline constexpr int kIntakePeakLift = 126;     // the exhaust's two follow
inline constexpr int kHeadSectionFlag = 129;    // 2: the file carries the head section
}  // namespace svl

struct FlowBenchPort {
  std::string offset;  // subtracted from every flow reading of the port
  std::string firstText;
  std::string secondText;
  // Lines 0 to 12 of each lift point's block.
  std::vector<std::array<std::string, kFlowPointKeptLines>> points;
};

struct FlowBenchTest {
  int portCount = 0;  // even ports are intake ports, odd ones exhaust ports
  int liftPointCount = 0;
  std::array<std::string, kFlowBenchHeaderLines> header;
  bool headSection = false;  // header line 129 holds 2
  std::vector<FlowBenchPort> ports;
  std::string testComments;  // lines joined with CR LF
  std::string headComments;  // only with the head section
};

// The optional lines of every lift point's block, from the codes of header
// lines 78 and 71: a block has lines 13 to 20 while the second count is
// above 0 and lines 21 to 37 while the first is.
struct FlowPointCounts {
  int longCount = 0;   // from line 78
  int shortCount = 0;  // from line 71
  int flag = 0;
};
FlowPointCounts DecodeFlowPointCounts(const std::string& line78, const std::string& line71);

enum class FlowBenchRefusal {
  kNone,
  kNotOpened,
  kWrongSignature,
  kTooManyPorts,
  kTooManyLiftPoints,
  kEndedEarly,
  kShifted,       // a port's line is not where the counts put it
  kTooManyLifts,  // found when the lifts of a side are merged
  kNumberWord,    // a header value the import copies is "nan" or "inf"
};

// Parses a whole test file. On a refusal `test` is left as it was.
FlowBenchRefusal ParseFlowBenchTest(const std::string& bytes, FlowBenchTest& test);
FlowBenchRefusal ReadFlowBenchTest(const std::filesystem::path& file, FlowBenchTest& test);

// The message for a refused file, naming it and saying why.
std::string FlowBenchRefusalMessage(const std::string& fileName, FlowBenchRefusal refusal);

}  // namespace vm
