/*
 * Turns a sweep's command line into options and prints the row labels.
 */
#include "support/row_sweep.h"

#include <cstdlib>

namespace vm::bench {

std::optional<SweepOptions> ReadSweepOptions(int argc, char** argv, const char* tool) {
  SweepOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The condition stores the count itself, so the body is empty. For 0 or a word atoi gives 0,
    // and i already stands on that value, which then goes to ReadRowOption.
    if (a == "--jobs" && i + 1 < argc && (options.jobs = std::atoi(argv[++i])) >= 1) {
    } else if (a == "--show") {
      options.show = true;
    } else if (a == "--list") {
      options.list = true;
    } else if (!ReadRowOption(argc, argv, i, options.choice)) {
      std::cerr << "usage: " << tool << ' ' << kRowOptions << kSweepOptions << '\n';
      return std::nullopt;
    }
  }
  return options;
}

void ListRows(const std::vector<MatrixRow>& rows) {
  for (const MatrixRow& r : rows) std::cout << r.Label() << '\n';
  std::cout << rows.size() << " rows\n";
}

}  // namespace vm::bench
