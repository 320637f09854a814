#!/usr/bin/env bash
# Runs one window test on a real X server with a window manager, where
# activation, stacking and focus behave as on a user's desktop (the offscreen
# platform has none of them). Each test gets its own server, so the tests can
# run side by side.
#
#   on_desktop.sh <test executable> [arguments]
set -uo pipefail
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-desktop.XXXXXX")"
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes the display number it found free to the descriptor, and
# a newline after it: a number read before its newline may be cut short.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
display_written() { [ "$(wc -l <"$work/display")" -ge 1 ]; }
for _ in $(seq 200); do
  display_written && break
  sleep 0.05
done
if ! display_written; then
  echo "The X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
# A test must not start before the window manager has taken the screen, or
# its first window is mapped unmanaged.
wm_ready=0
for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    wm_ready=1
    break
  fi
  sleep 0.05
done
if [ "$wm_ready" -ne 1 ]; then
  echo "The window manager did not take the screen:" >&2
  cat "$work/wm.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
