#pragma once
// Reading the files of earlier versions: total engine files whose line 1
// is empty, the standard edition's total engine files, and the single
// component files of the short block, head, intake, exhaust, cam and the
// three superchargers. The file is recognised
// and read whole before anything is converted, and everything goes into
// the opener's scratch copy of the engine, so a refused or damaged file
// leaves the engine, its names and its comments as they were.
#include <filesystem>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"

namespace vm {

// Reads the file `path` of the component in front (shell.CurrentComponent),
// whose line 1 the opener read as `lineOne`, into `scratch`. Answers
// kEarlierVersionFile, a standard-edition kind (kStdEdition30 ..
// kStdEdition32Plus) for a standard-edition total engine, kFileRefused (not
// such a file: the opener says so) or kFileDamaged (a cam file cut short
// in its settings). A number word is taken as 0, a word in the flow table
// as a blank cell, and comments cut short as what they hold, the first of
// them noted in shell.ImportSuspectLine for the opener to tell. In preview mode only shell.LineBuffer and the comments of
// `scratch` change.
int ImportOldEngineFile(const std::string& lineOne, int mode, const std::filesystem::path& path,
                        EngineData& scratch, ShellState& shell);

// Asks whether a supercharger file made for another kind (by the first
// letter of its item 0) is to be used as `expected` ("Roots supercharger",
// ...). True when it matches or the user answers Yes. An empty item 0
// names no kind and is asked about.
bool ConfirmSuperchargerType(const std::string& itemZero, const std::string& expected);

// The name rules for component file names of earlier files: a leading ">"
// is dropped, a name without a period longer than eight characters gets one
// after its eighth, and a name that carries folders keeps only its own
// name, so it always stays in its library folder.
std::string OldComponentFileName(std::string name);

}  // namespace vm
