#!/usr/bin/env bash
# Runs one window test on a real X server with a window manager, where
# activation, stacking and focus behave as on a user's desktop (the offscreen
# platform has none of them). Each test gets its own server, so the tests can
# run side by side.
#
#   on_desktop.sh <test executable> [arguments]
set -uo pipefail
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-desktop.XXXXXX")"
x_pid=""
wm_pid=""
stop_desktop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  x_pid=""
  wm_pid=""
}
trap 'stop_desktop; rm -rf "$work"' EXIT

alive() { kill -0 "$1" 2>/dev/null; }

# Starts a server and a window manager on it and waits until the manager
# has taken the screen. Fails at once when either of them ends on the way
# (on a busy machine a server can still be settling as the manager
# connects), so that the desktop can be started afresh.
start_desktop() {
  : >"$work/display"
  # The server writes the display number it found free to the descriptor,
  # and a newline after it: a number read before its newline may be cut
  # short.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x_pid=$!
  until [ "$(wc -l <"$work/display")" -ge 1 ]; do
    alive "$x_pid" || return 1
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$work/display")"

  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # A test must not start before the window manager has taken the screen,
  # or its first window is mapped unmanaged.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    alive "$x_pid" && alive "$wm_pid" || return 1
    sleep 0.05
  done
}

for attempt in 1 2 3; do
  start_desktop && break
  echo "Desktop start $attempt failed; the server said:" >&2
  cat "$work/xvfb.log" >&2
  echo "and the window manager:" >&2
  cat "$work/wm.log" >&2
  stop_desktop
  if [ "$attempt" -eq 3 ]; then
    echo "No desktop could be started for the test." >&2
    exit 1
  fi
done

export QT_QPA_PLATFORM=xcb
"$@"
