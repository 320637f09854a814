#pragma once
// The captioned frames the spec editors group their controls in, and the
// body most of them share: two columns of frames above the comment and
// help frames.
#include <initializer_list>
#include <optional>

class QGroupBox;
class QLayout;
class QRadioButton;
class QWidget;

namespace vm {

// A frame with the window id `name` (its Qt objectName) and `caption`.
QGroupBox* EditorFrame(const char* name, const char* caption, QWidget* parent);

// The frames of `left` and `right` stacked in two columns, each as wide as
// its widest frame needs, over `comments` and `help` side by side.
QLayout* TwoColumnBody(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right,
                       QWidget* comments, QWidget* help);

// The frames of `left` stacked in a column beside `graph`, which takes the
// spare room, over `help`.
QLayout* GraphBody(std::initializer_list<QWidget*> left, QWidget* graph, QWidget* help);

// A switch's pair of options: `on` on for true, `off` for false, and
// neither for nothing (a text that is none of the two, kept until the user
// picks one).
void ShowSwitch(QRadioButton& on, QRadioButton& off, std::optional<bool> isOn);
// The user's choice of the pair: nothing while neither option is on.
std::optional<bool> ChosenSwitch(const QRadioButton& on, const QRadioButton& off);

// The frames of `left` and `right` stacked in two columns, each as wide as
// its widest frame needs; the spare height goes below the frames, or to the
// last frame of each column when `lastTakesSpare` (a comment or help frame
// that may grow).
QLayout* ColumnsBody(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right,
                     bool lastTakesSpare = false);

}  // namespace vm
