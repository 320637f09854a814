#pragma once
// Fixed texts the spec editors share: the status hints of their four
// buttons and the prompt for the comment printed with a window.
#include <array>
#include <string>

namespace vm {

// Hints of the buttons back to the main window, help, library and save;
// element 4 stays empty.
inline const std::array<std::string, 5> ButtonHints = {
    "Click on this button to return to Main Menu.",
    "Click on this button to view help for this menu.",
    "Click on this button to view the library of files for this menu.",
    "Click on this button to save these current specs to the library for this menu.", ""};

inline const std::string PrintCommentPrompt =
    "Enter a comment which will be printed at the bottom of this menu.\r\r"
    "Click on Cancel to abort printing.\r\r"
    "Click on OK or just press <Enter> to print no comment.\r\r"
    "Note:  You can print this screen and all other engine inputs by 'Calculating Performance', "
    "then selecting to 'Print' and 'Include Engine Specs'.";

}  // namespace vm
