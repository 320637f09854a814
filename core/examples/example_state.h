#pragma once
// What the example windows share during one pick: where the library is,
// which kind and category are open, the column tables of the data file read
// last, and the example picked. The program's state owns it; tests build
// their own.
#include <array>
#include <string>

namespace vm {

// The example library's item codes run 0..20.
inline constexpr int kExampleItemCodes = 21;
inline constexpr int kMaxExampleColumns = 15;
inline constexpr int kMaxExamples = 301;

// The header of the data file read last.
struct ExampleColumns {
  int count = 0;                                  // ExampleColumnCount, 1..15
  std::array<int, kMaxExampleColumns + 2> pos{};  // character where column i starts
  std::array<std::string, kMaxExampleColumns + 2> titles;
  std::array<int, kMaxExampleColumns + 2> section{};  // component number of column i
  std::array<int, kMaxExampleColumns + 2> item{};     // the standard edition's item code
  int nameWidth = 0;                                  // ExampleNameWidth, characters
};

struct ExampleState {
  // Folders, each ending in a separator: the data files, their choice
  // lists, their spec-name files.
  std::string ExampleFolder;
  std::string ExampleComboFolder;
  std::string ExampleTextFolder;
  std::string ExampleCategory;  // data file name within ExampleFolder
  std::string ExampleKindCode;  // "hed", "cfm", "cam"
  std::string ExampleNoteKind;  // kind code of the chosen category
  // Per item code: 1 when the example's value is a choice position.
  std::array<int, kExampleItemCodes> ExampleChoiceSpecs{};
  int ExampleSpecOffset = 20;

  // The category picker's lists and answer: codes of the built-in
  // categories, then at ExampleCategoryCount a chosen user category.
  std::array<std::string, 36> ExampleCategoryCodes;
  std::array<std::string, 36> ExampleCategoryKinds;
  int ExampleCategoryCount = 0;
  int ChosenCategoryIndex = 0;  // -1 cancelled

  ExampleColumns Columns;
  std::array<std::string, 52> ExampleChosenValues;

  int ChosenExampleIndex = 0;  // counting from 1
  std::string ChosenExample;   // name "~@~" notes

  // The kinds whose notes were shown in this run, each after a blank.
  std::string ExampleNotesShown;
  // 1 once the head's, or the cam's, save question was asked in this run.
  int HeadSaveAsked = 0;
  int CamSaveAsked = 0;
};

}  // namespace vm
