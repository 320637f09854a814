#pragma once
// First-use tips that a window asks for as it comes to the front: shown
// over that window only once it has settled, so that a tip never lands on a
// window the user has just opened, nor takes its keyboard.
#include <functional>

class QWidget;

namespace vm {

// Milliseconds a window stays in front before its tip comes.
inline constexpr int kTipSettleMilliseconds = 300;

// Shows first-use tip `number` over `owner` after kTipSettleMilliseconds,
// if `owner` is then still the active window with no modal window over it;
// while a command is under way there (a menu open, a button held down) it
// waits for the command first. Otherwise `missed` runs (the caller gives
// the tip back, so that a later activation brings it).
void ShowTipWhenSettled(int number, QWidget* owner, std::function<void()> missed);

}  // namespace vm
