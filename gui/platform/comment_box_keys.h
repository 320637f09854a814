#pragma once
// The keys of a multi-line comment box as a desktop user expects them: Tab
// and Shift+Tab move on to the next or previous control instead of typing a
// tab, and Ctrl+Tab types one for whoever needs it.
class QPlainTextEdit;

namespace vm {

void PassTabOn(QPlainTextEdit& box);

}  // namespace vm
