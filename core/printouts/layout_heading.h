#pragma once
// The heading the layout window prints in place of its buttons: the engine,
// head, intake and exhaust files the drawing comes from, when it was printed
// and the user's comment.
#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "engine/engine_data.h"

namespace vm {

// The three heading lines for the comment `answer` of the comment box; none
// when the answer is empty (the box was cancelled or emptied): nothing is
// to be printed then.
std::optional<std::array<std::string, 3>> LayoutPrintHeading(
    const EngineData& engine, const std::tm& now, const std::optional<std::string>& answer);

}  // namespace vm
