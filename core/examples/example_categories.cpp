/*
 * Keeps the fixed knowledge about the three kinds of examples as compile-time tables and answers
 * lookups on them. The finders return one kind with its list of categories, from which the
 * picker's entries and the data file names are built. The mapping functions lead from a column of
 * a loaded example to the section and item of the engine's specs that take its value. Nothing here
 * keeps state, so calls can come in any order.
 */
#include "examples/example_categories.h"

#include <array>

#include "engine/engine_data.h"

namespace vm {
namespace {

// A category's place here is its index in the picker, since ListBuiltInCategories copies names and
// codes in this order.
constexpr std::array<ExampleCategoryEntry, 15> kHeads = {{
    {"Typ Small 2 Valve Heads", "Typs2"},
    {"Typ Small 4 Valve Heads", "Typs4"},
    {"Typ Small Flatheads", "Typsf"},
    {"Typ Large 2 Valve Heads", "Typl2"},
    {"Typ Large 4 Valve Heads", "Typl4"},
    {"Typ Large Flatheads", "Typlf"},
    {"Small Block Chevrolet", "SBCV"},
    {"Big Block Chevrolet", "BBCV"},
    {"Mopar (Chrysler)", "CHRY"},
    {"Small Block Ford", "SBFD"},
    {"Other Ford", "OFRD"},
    {"Other Domestic", "OTDM"},
    {"Imports", "OTFR"},
    {"Motorcycles", "Mtrc"},
    {"Karts", "Kart"},
}};

constexpr std::array<ExampleCategoryEntry, 4> kCarbs = {{
    {"Holley Carburetors", "HOLL"},
    {"Other Carburetors", "CARB"},
    {"Carb + Restrictor Plate", "RCRB"},
    {"Fuel Injection Throttle Bodies", "THRB"},
}};

constexpr std::array<ExampleCategoryEntry, 28> kCams = {{
    {"Typical Cams", "Typl"},
    {"American Motors", "AMC-"},
    {"Buick V-6/V-8", "BUIK"},
    {"Cadillac", "Cadl"},
    {"Small Block Chevy", "SBCV"},
    {"Comp Cams Small Block Chevy", "CCSB"},
    {"Crane Small Block Chevy", "CRSB"},
    {"Big Block Chevy", "BBCV"},
    {"Comp Cams BigBlock Chevy", "CCBB"},
    {"Crane Big Block Chevy", "CRBB"},
    {"Other Chevy", "OtCv"},
    {"Comp Cams All Mopar", "CCMP"},
    {"Crane All Mopar", "CRMP"},
    {"383-440 Mopar", "38CR"},
    {"426 Hemi Mopar", "4HCR"},
    {"273-360 Mopar", "27CR"},
    {"Other Mopar", "OtMp"},
    {"Comp Cams All Fords", "CCFD"},
    {"Crane All Fords", "CRFD"},
    {"289-302 Ford", "28FD"},
    {"302HO/351W Ford", "35WF"},
    {"390/427/428 FE Ford", "FE"},
    {"429/460 Ford", "42FD"},
    {"351C/351M/400 Ford", "35CF"},
    {"Other Ford", "OFRD"},
    {"260-455 Olds", "26OL"},
    {"265-455 Pontiac", "26PO"},
    {"Imports", "OTHR"},
}};

constexpr std::array<ExampleKind, 3> kKinds = {{
    {kHead, "hed", "Catagories of Cylinder Head Examples", "Cylinder Head", kHeads},
    {kIntake, "cfm", "Catagories of Carb/Throttle Body Examples", "Carb", kCarbs},
    {kCamValveTrain, "cam", "Catagories of Cam Examples", "Cam", kCams},
}};

struct CodePair {
  int code;
  int item;
};

constexpr CodePair kHeadCodes[] = {{1, 7},   {2, 6},   {3, 0},   {4, 1},   {5, 2},
                                   {6, -1},  {7, 3},   {8, 4},   {9, 8},   {10, 9},
                                   {11, 12}, {12, 16}, {13, 17}, {14, 18}, {15, 19}};
// Code 4 is listed with -1 so that its value is dropped; were the pair removed, the lookup would
// send it to item 11, as it does for an unlisted code such as 2.
constexpr CodePair kCamCodes[] = {{1, 28}, {3, 8},   {4, -1},  {5, 0},   {6, 1},   {9, 4},  {10, 5},
                                  {11, 7}, {12, 13}, {13, 14}, {16, 17}, {17, 18}, {18, 20}};

// The first pair with the code wins, and its item is returned even when that is -1; `otherwise`
// serves only codes that have no pair.
int Lookup(std::span<const CodePair> pairs, int code, int otherwise) {
  for (const CodePair& p : pairs) {
    if (p.code == code) return p.item;
  }
  return otherwise;
}

}  // namespace

const ExampleKind* FindExampleKind(std::string_view kindCode) {
  for (const ExampleKind& kind : kKinds) {
    // The table is constexpr at namespace scope, so the pointer stays valid for the whole run and
    // the caller frees nothing.
    if (kind.code == kindCode) return &kind;
  }
  return nullptr;
}

const ExampleKind* ExampleKindOfComponent(int component) {
  for (const ExampleKind& kind : kKinds) {
    if (kind.component == component) return &kind;
  }
  return nullptr;
}

std::string BuiltInCategoryFile(std::string_view code, std::string_view kindCode) {
  return std::string(code) + std::string(kindCode) + ".NEW";
}

std::optional<int> MapExampleCode(int component, int itemCode) {
  switch (component) {
    case kHead:
      return Lookup(kHeadCodes, itemCode, -1);
    case kIntake:
      // Code 7 keeps its number and every other intake code shares item 8.
      return itemCode == 7 ? 7 : 8;
    case kCamValveTrain:
      // Every code without its own item lands on "use a cam file", which
      // the conversion after loading sets anyway.
      return Lookup(kCamCodes, itemCode, 11);
    default:
      return std::nullopt;
  }
}

int ExampleColumnComponent(int section) { return section == kExhaust ? kCamValveTrain : section; }

}  // namespace vm
