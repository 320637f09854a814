#pragma once
// What the sweeps over the rows of cure_matrix.h share: their command line,
// and the rows run in parts side by side, each part in a process and a
// scratch program folder of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "support/cure_matrix.h"
#include "support/scratch_program_folder.h"

namespace vm::bench {

struct SweepOptions {
  RowChoice choice;
  bool show = false;  // --show: each run's notes as well as its faults
  bool list = false;  // --list: the rows only
  int jobs = 1;       // --jobs N: N processes, each a part of the rows
};

inline constexpr char kSweepOptions[] = " [--jobs N] [--show] [--list]";

// The options of the sweep `tool`, or nothing (its usage printed) where one
// is not known.
std::optional<SweepOptions> ReadSweepOptions(int argc, char** argv, const char* tool);

// Prints the rows' labels and their count.
void ListRows(const std::vector<MatrixRow>& rows);

// Runs every `jobs`th row of `rows` from the kth in the kth of `jobs`
// processes and prints their lines in the order of the parts. Each process
// runs `sweepPart(rows, folder)` on its rows in a scratch program folder of
// its own, which prints its lines and, after each row, its counts so far as
// `Tally::Line()` writes them: the last counts a part printed are its own,
// whole or cut short.
template <class Tally, class SweepPart>
Tally SweepInProcesses(const std::vector<MatrixRow>& rows, int jobs, const std::string& tool,
                       SweepPart sweepPart) {
  namespace fs = std::filesystem;
  std::vector<fs::path> outputs;
  std::vector<pid_t> children;
  for (int k = 0; k < jobs; ++k) {
    const fs::path out = fs::temp_directory_path() / (tool + "_" + std::to_string(getpid()) +
                                                      "_" + std::to_string(k) + ".txt");
    outputs.push_back(out);
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
      int status = 1;
      {
        std::ofstream file(out);
        std::cout.rdbuf(file.rdbuf());
        ScratchProgramFolder own;
        if (own.ok()) {
          std::vector<MatrixRow> part;
          for (std::size_t i = static_cast<std::size_t>(k); i < rows.size();
               i += static_cast<std::size_t>(jobs))
            part.push_back(rows[i]);
          sweepPart(part, own.path());
          status = 0;
        }
        std::cout.flush();
      }
      _exit(status);
    }
    children.push_back(child);
  }
  Tally all;
  for (pid_t child : children) waitpid(child, nullptr, 0);
  for (const fs::path& out : outputs) {
    std::ifstream in(out);
    std::string line;
    Tally part;
    while (std::getline(in, line)) {
      if (const auto t = Tally::Read(line)) part = *t;
      else std::cout << line << '\n';
    }
    all.Add(part);
    fs::remove(out);
  }
  return all;
}

// Runs the sweep `tool` as its command line asks, in a scratch program
// folder: its rows listed, or swept by `sweepRows(rows, show, tallies,
// folder)` in one process or in parts, each part in the scratch program
// folder `folder` of its process. Nothing where it made no sweep,
// `exitCode` saying why (0 for a list).
template <class Tally, class SweepRows>
std::optional<Tally> RunSweep(int argc, char** argv, const std::string& tool, SweepRows sweepRows,
                              int& exitCode) {
  exitCode = 1;
  const std::optional<SweepOptions> options = ReadSweepOptions(argc, argv, tool.c_str());
  if (!options) return std::nullopt;
  ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return std::nullopt;
  }
  const std::vector<MatrixRow> rows = ChosenRows(options->choice, folder.path());
  if (options->list) {
    ListRows(rows);
    exitCode = 0;
    return std::nullopt;
  }
  const bool show = options->show;
  if (options->jobs == 1) return sweepRows(rows, show, false, folder.path());
  return SweepInProcesses<Tally>(
      rows, options->jobs, tool,
      [&](const std::vector<MatrixRow>& part, const std::filesystem::path& own) {
        sweepRows(part, show, true, own);
      });
}

}  // namespace vm::bench
