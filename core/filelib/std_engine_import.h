#pragma once
// Reading the total engine files of the smaller standard edition (line 1
// holds "VM-QRV*3."): 141 items laid out alike in its three kinds, then the
// engine comment and, from 3.2 on, per-component comments. Specs the
// standard edition lacks are estimated, fixed or left as the current engine
// had them; a closing note tells the user so. Everything goes into the
// opener's scratch engine, so a damaged file changes nothing.
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/text_file.h"

namespace vm {

// FileGeneration of the standard edition's kinds.
inline constexpr int kStdEdition30 = 2;
inline constexpr int kStdEdition32 = 3;
inline constexpr int kStdEdition32Plus = 4;

inline constexpr int kStdEditionItems = 141;

// The kind of a standard-edition file by its line 1.
int StdEditionKind(const std::string& lineOne);

// Reads the rest of the file from `reader` (placed after line 1) into
// `scratch`. Answers the kind, kFileRefused when the file ends before its
// last item, or kFileDamaged when it breaks off later or holds more
// component comments than there are components. An item that is a number
// word is taken as 0, the first such noted in shell.ImportSuspectLine. In
// preview mode only shell.LineBuffer and the comments of `scratch` change.
int ImportStdEngineFile(const std::string& lineOne, int mode, TextReader& reader,
                        EngineData& scratch, ShellState& shell);

}  // namespace vm
