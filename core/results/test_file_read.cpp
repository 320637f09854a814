// Reading a saved test's results file into memory.
#include "results/test_file_read.h"

#include "platform/number_forms.h"
#include "results/test_results_file.h"

namespace vm {
namespace {

constexpr int kMaxPointColumn = 20;

void ReadCount(TextReader& in, int16_t& out) {
  std::string line;
  if (!in.ReadLine(line)) return;
  int16_t value = 0;
  if (ToInt16(LeadingNumber(line), value) == 0) out = value;
}

}  // namespace

ReadOutcome ReadTestFile(TextReader& in, const std::string& extension, TestFileContents& test) {
  std::string line;
  in.ReadLine(line);
  if (line.substr(0, 14) != "VMPRO-QRV-" + extension + "*") return ReadOutcome::NotATestFile;
  ReadCount(in, test.rows);
  ReadCount(in, test.points);
  // A grid larger than the results window's, or without its RPM row, is
  // not one this program wrote.
  const int gridRows = extension == "CHN" ? kChainGridRows : kSingleRunGridRows;
  if (test.rows < 0 || test.rows > gridRows - 1 || test.points < 0 ||
      test.points > kMaxPointColumn) {
    return ReadOutcome::BadFormat;
  }
  ReadCount(in, test.firstRpm);
  ReadCount(in, test.secondRpm);
  in.ReadLine(test.description);

  // Lines a later version may have put before the grid are passed over.
  in.ReadLine(line);
  const long extraAllowed = static_cast<long>(test.rows) * test.points + 1;
  for (long extra = 0; line != "Engine RPM"; ++extra) {
    if (extra >= extraAllowed || !in.ReadLine(line)) return ReadOutcome::BadFormat;
  }
  test.cells.assign(static_cast<std::size_t>(test.rows),
                    std::vector<std::string>(static_cast<std::size_t>(test.points) + 1));
  for (int r = 0; r <= test.rows; ++r) {
    for (int c = 0; c <= test.points; ++c) {
      if (r > 0 || c > 0) {
        line.clear();
        in.ReadLine(line);
      }
      if (r < test.rows)
        test.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = line;
      else if (c == 0)
        test.spareFirstCell = line;
    }
  }
  while (in.ReadLine(line) && line != kTextBlockEnd) test.boxLines.push_back(line);
  return ReadOutcome::Read;
}

ReadOutcome ReadTestFile(const std::filesystem::path& path, const std::string& extension,
                         TestFileContents& test) {
  auto in = TextReader::Open(path);
  if (!in) return ReadOutcome::Missing;
  return ReadTestFile(*in, extension, test);
}

}  // namespace vm
