#pragma once
// What an editor's "Clc" button opens, in words: the title of each
// calculation menu it may open, read from the menu's description file.
#include <QString>
#include <vector>

namespace vm {

// "Calculation Menu: <title>", the titles of several menus joined by " or "
// (a button that asks which opens one of them); empty when none is known.
QString CalcButtonDescription(const std::vector<int>& menus, bool metric);

}  // namespace vm
