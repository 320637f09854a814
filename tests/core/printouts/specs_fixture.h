#pragma once
// The engine input specs printed on the recording canvas from the shipped
// help files and choice lists, an engine loaded from the shipped examples,
// and the printed pages read back as lines of character columns.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_data.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "report_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {

// A program folder of its own holding copies of the shipped help files and
// choice lists, for tests that change them.
struct OwnDataFolder {
  TempFolder folder;
  OwnDataFolder() {
    for (const char* sub : {"HELP", "COMBO"}) {
      std::filesystem::copy(ShippedDataDir() / sub, folder.path() / sub,
                            std::filesystem::copy_options::recursive);
    }
  }
};

// A shipped total engine file read into an engine.
inline EngineData ExampleEngine(const std::string& name) {
  EngineData engine;
  auto reader = TextReader::Open(ShippedDataDir() / "Example Total Engine Files" / name);
  if (!reader) return engine;
  std::string lineOne;
  reader->ReadLine(lineOne);
  LoadImageIntoEngine(ReadEngineFileBody(*reader, kTotalEngine, false), engine);
  engine.ComponentFileNames[0] = name;
  return engine;
}

// The report fixture's results with the specs asked for.
struct SpecsFixture : ReportFixture {
  EngineData engine = ExampleEngine("350 SB V8 Street.QRV");

  SpecsFixture() {
    options.IncludeEngineSpecs = true;
    sources.Engine = &engine;
    sources.Folder = ShippedDataDir();
  }

  // The worksheet with these answers at its comment and supercharger prompts.
  PrintOutcome Worksheet(std::vector<std::optional<std::string>> answers) {
    for (auto& answer : answers) prompter.inputs.push_back(std::move(answer));
    return Print(PrintoutKind::Worksheet);
  }

  // The size the specs tables print at: 11 points, or less where the page
  // is too narrow for their columns (the short block's title is the first).
  double TableFontSize() const {
    for (const CanvasOp& op : canvas.Ops())
      if (op.kind == CanvasOp::Text && op.text.rfind("Short Block", 0) == 0) return op.size;
    return 11;
  }

  // Every printed line of the fixed-font pages (texts at one height of one
  // page), each text placed at its character column; trailing blanks dropped.
  std::vector<std::string> Lines() const {
    std::map<std::pair<int, long>, std::string> lines;
    const double size = TableFontSize();
    for (const CanvasOp& op : canvas.Ops()) {
      if (op.kind != CanvasOp::Text || op.size != size) continue;
      std::string& line = lines[{op.page, static_cast<long>(op.y + 0.5)}];
      const auto column = static_cast<std::size_t>(op.x / (op.size * 20 * 0.6) + 0.5);
      if (line.size() < column) line.resize(column, ' ');
      line.replace(column, std::min(op.text.size(), line.size() - column), op.text);
    }
    std::vector<std::string> out;
    for (auto& [at, line] : lines) {
      line.erase(line.find_last_not_of(' ') + 1);
      out.push_back(line);
    }
    return out;
  }

  // The first line holding `text`; empty when none does.
  std::string LineWith(const std::string& text) const {
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) return line;
    }
    return {};
  }
  bool Has(const std::string& text) const { return !LineWith(text).empty(); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : Lines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace vm::testing
