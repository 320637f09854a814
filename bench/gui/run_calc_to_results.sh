#!/bin/sh
# Runs velmora_calc_to_results_bench on a virtual display with a window
# manager, as the program meets a user's desktop. Arguments go to the
# benchmark; BENCH names the executable (default: the build tree's).
#   bench/gui/run_calc_to_results.sh --runs 9
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
bench=${BENCH:-$here/build/bin/velmora_calc_to_results_bench}
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
  "$0" "$@"
  status=$?
  kill $wm
  exit $status
' "$bench" "$@"
