#!/usr/bin/env bash
# Runs a command in a desktop session of its own with the accessibility
# bus an assistive tool reads: a session bus (dbus-run-session), on which
# the accessibility bus is started when first asked for, and the program's
# accessibility on as under a screen reader. The accessibility bus's socket
# lies in a runtime folder of this run's own, apart from any other test's.
#
#   with_accessibility_bus.sh <command> [arguments]
set -uo pipefail
runtime="$(mktemp -d "${TMPDIR:-/tmp}/velmora-a11y.XXXXXX")"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export VELMORA_ACCESSIBILITY_BUS=1
dbus-run-session -- "$@"
