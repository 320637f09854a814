#pragma once
// Engines as the program holds them after its editors, calculators and
// importers have made them, for the round-trip test: every value one that
// its editor, calculator or importer accepts. The editors' values come from
// the ends of each setting's range and between them, as the help files give
// the ranges the editors and the check hold them to, and the choices of
// their lists, first and last among them; the flow tables from
// the lift box, the L/D road (at the largest valve too) and rows with a
// reading and no lift, in any order; the comments from the comment box; the
// imports from the standard edition's and the earlier versions' files and
// the earlier "2.10" layout.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "filelib/file_library_hooks.h"

namespace vm::testing {

// The seed of every round-trip run: the same files each time.
inline constexpr std::uint32_t kRoundTripSeed = 0x5eed0b0e;

struct MadeFile {
  std::string road;     // what made it, for the list of causes
  int component = 0;    // 0 the total engine
  bool metric = false;  // the units its values are in
  bool edited = false;  // its values came from the editors (the check holds them)
  EngineData engine;    // as the program holds it when it writes the file
};

class RoundTripMaker {
 public:
  // `context` opens the imported files; its program folder holds the
  // shipped data (help files, choice lists, example engines).
  explicit RoundTripMaker(const FileLibraryContext& context);

  // Hands `count` files over the total engine and every component kind to
  // `use`, one at a time; about a tenth of them imports.
  void Make(int count, const std::function<void(const MadeFile&)>& use);

 private:
  MadeFile Edited(int component);
  void EditValues(MadeFile& file, int menu);
  void ChooseFromLists(MadeFile& file, int menu);
  void MakeFlowTable(MadeFile& file, int side);
  std::string Comment();
  std::vector<MadeFile> StandardImports(int count);
  std::vector<MadeFile> EarlierImports(int count);
  std::vector<MadeFile> Layout210Files(int count);
  bool Import(const std::string& library, const std::string& name, const std::string& bytes,
              int component, EngineData& into);
  std::string FlowCell(double value, int decimals);

  FileLibraryContext context_;  // references to the test's engine, shell, preferences and hooks
  std::mt19937 random_{kRoundTripSeed};
  std::vector<std::pair<EngineData, bool>> shipped_;  // the shipped total engines, metric or not
};

// The components a file may hold, the total engine first.
const std::vector<int>& RoundTripComponents();

// The user's library folder of a component's files.
const char* LibraryOf(int component);

}  // namespace vm::testing
