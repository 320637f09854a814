#pragma once
// First-use tips that a window asks for as it comes to the front: shown
// over that window only once it has settled, so that a tip never lands on a
// window the user has just opened, nor takes its keyboard.
#include <functional>

class QWidget;

namespace vm {

struct ConfigData;
struct ShellState;

// Milliseconds a window stays in front before its tip comes.
inline constexpr int kTipSettleMilliseconds = 300;

// Shows first-use tip `number`, its state kept in `config`, over `owner`
// once the user has left the program alone for kTipSettleMilliseconds with
// `owner` the active window and no modal window over it. A click or key meanwhile (the click that
// activated the window among them) may start a command: the tip waits for
// it, also while a menu is open, a button held down or a run under way (as
// `shell` tells). If
// a window opens meanwhile, or `owner` is no longer in front, `missed` runs
// instead (the caller gives the tip back, so that a later activation
// brings it).
void ShowTipWhenSettled(int number, ShellState& shell, ConfigData& config, QWidget* owner,
                        std::function<void()> missed);

}  // namespace vm
