#pragma once
// The steps around a flow-bench import that the windows share: the library
// browser's flow-bench button (the cam's pointer to cam files, the head's
// save question once per run), finding the flow-bench program's folder, and
// opening a test: read, checked, the options chosen, imported.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine_data.h"
#include "examples/flow_bench_file.h"
#include "examples/flow_bench_import.h"

namespace vm {

// What the library browser does after its flow-bench button.
enum class FlowBenchButton { kStay, kCloseBrowser, kOpenTestBrowser };

// The button for `component`: for the cam the message how to use a cam
// file; for the head, while it has unsaved changes, the question whether to
// save it first, asked once in a program run: `saveWarned` says whether it
// was asked, and is set when it is.
FlowBenchButton PressFlowBenchButton(int component, const EngineData& engine, int& saveWarned);

// File Seek for a bare file name: the found full path, or empty.
using FlowBenchSeek = std::function<std::string(const std::string& wantedName)>;

// Makes `folder` the flow-bench program's folder: the default while it is
// empty; while the program is not there the user is asked to look for it,
// and a find gives the folder. False when the user answers No. The folder
// comes back without a trailing separator.
bool LocateFlowBenchProgram(std::string& folder, const std::filesystem::path& home,
                            const FlowBenchSeek& seek);

// The options window's list of the head specs a test does not give, and its
// warning about the head file that is overwritten.
std::string MissingHeadSpecsText(bool headSection);
std::string HeadOverwriteWarning(const std::string& headFileName);

// Chooses the import options for `test`; false when the user cancelled.
using FlowImportChooser = std::function<bool(const FlowBenchTest& test)>;

// Opens the test `file`: a test that cannot be used is refused with a
// message naming it; unusual readings are asked about; then the options are
// chosen and the test imported with config.FlowImportOptions. True when the
// head was imported.
bool OpenFlowBenchTest(const std::filesystem::path& file, FlowImportOptions& options, bool metric,
                       EngineData& engine, const FlowImportChooser& chooseOptions);

}  // namespace vm
