#pragma once
// Writes flow-bench test files in the flow-bench program's exact layout
// from a compact description: the ports with their (lift, flow) readings,
// the header lines that matter, the comments. Lines the reader only skips
// or keeps unread hold fillers no lift or flow could be mistaken for.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm::testing {

struct FlowBenchPortSpec {
  std::string offset = "0";
  std::string firstText;
  std::string secondText;
  std::vector<std::pair<std::string, std::string>> readings;  // lift, flow texts
};

struct FlowBenchSpec {
  std::string signature = "SVL-QRV*3.00";
  std::map<int, std::string> header;  // header line number -> text
  std::vector<FlowBenchPortSpec> ports;
  // The counts written when they are not those of `ports`.
  std::optional<int> portCount;
  std::optional<int> liftPointCount;
  std::vector<std::string> testComments;
  std::vector<std::string> headComments;  // written with the head section only
  bool endMarkers = true;                 // "-9999" after each comment block
};

std::string FlowBenchFileText(const FlowBenchSpec& spec);

// A port of `count` readings whose lifts and flows run evenly from the
// first to the last.
FlowBenchPortSpec EvenPort(int count, double firstLift, double lastLift, double firstFlow,
                           double lastFlow);

// The one-cylinder two-valve test with its head section: intake lifts .1
// to .5 flowing 100 to 250 CFM at 28", valve 2.0", port 150 cc over 5",
// exhaust valve 1.60" flowing 70 to 170 CFM, port 60 cc over 4".
FlowBenchSpec DerivedOneCylinderTest();

// The files of the flow-bench program's folder the tests work on, by path
// relative to that folder: the program, its preferences (pressure code 4,
// groups called "Customer") and a test library of two groups, one holding
// twelve files (heads of every block length, unusual readings, the derived
// test and the files that must be refused). tests/fixtures/flowbench holds
// them as written.
std::map<std::string, std::string> FlowBenchFolderFiles();

}  // namespace vm::testing
