#pragma once
// What a file read into an EngineFileImage does to the engine or to the
// preview buffer.
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/engine_file.h"

namespace vm {

// Puts an image into `engine`: specs (an earlier "2.10" layout
// converted to the current one), flow table, names and comments of a total
// engine file; the section, added lines and comment of a component file.
// Slots the file does not hold keep their values, except those a file that
// ends early lacks, which are blank; a cam file never changes the
// supercharger type.
void LoadImageIntoEngine(const EngineFileImage& image, EngineData& engine);

// The preview layout: a component's section items at LineBuffer 0..; a total
// engine's names at 0..8, slot s at s + 7, the supercharger type copied to
// 174, the flow lines at 175.., the tail at 337..343. The file's comments go
// to PreviewComments by component number.
void PreviewImage(const EngineFileImage& image, ShellState& shell);

// Only the file's comments, into PreviewComments by component number.
void PreviewImageComments(const EngineFileImage& image, ShellState& shell);

}  // namespace vm
