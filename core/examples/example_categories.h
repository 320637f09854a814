#pragma once
// The three kinds of examples (heads, carburettors and throttle bodies,
// cams), their built-in categories, and the map from the standard edition's
// item codes to this program's items.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vm {

struct ExampleCategoryEntry {
  std::string_view name;  // as the picker lists it
  std::string_view code;  // the data file is code + kind + ".NEW"
};

struct ExampleKind {
  int component;              // 2 head, 3 intake, 6 cam
  std::string_view code;      // "hed", "cfm", "cam"
  std::string_view caption;   // the picker's caption before " for Picking"
  std::string_view partName;  // in the save question before a pick
  std::span<const ExampleCategoryEntry> categories;
};

// The kind of `kindCode`, or of `component`; nothing for the others.
const ExampleKind* FindExampleKind(std::string_view kindCode);
const ExampleKind* ExampleKindOfComponent(int component);

// The data file of a built-in category.
std::string BuiltInCategoryFile(std::string_view code, std::string_view kindCode);

// This program's item, inside the component's section, that takes the
// standard edition's item `itemCode`: -1 when it has none. Nothing for a
// component without examples.
std::optional<int> MapExampleCode(int component, int itemCode);

// The component whose section a column of `section` stands for: the
// exhaust's columns (5) are kept with the cam's.
int ExampleColumnComponent(int section);

}  // namespace vm
