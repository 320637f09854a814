#pragma once
// Converting the dimensions of a loaded file, or of the whole engine, between
// inches and millimetres.
#include <string>

#include "engine/engine_data.h"

namespace vm {

// Tells the user (naming only the file name of `fileName`, never its folder)
// and converts, in place, every length, area and volume slot that the file of
// `component` holds (component 0: slots 0..300). toMetric 1: the slots hold
// inches and become millimetres; any other value: the reverse. `unused` is
// kept for the callers' sake and not read. Sets no changed flag.
void ConvertFileDimensions(int toMetric, int unused, const std::string& fileName, int component,
                           EngineData& engine);

// The conversion alone, telling nothing.
void ConvertDimensions(int toMetric, int component, EngineData& engine);

}  // namespace vm
