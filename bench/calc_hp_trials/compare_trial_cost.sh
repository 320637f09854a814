#!/bin/sh
# The trials' cost after a failed run, old main against new, in one
# sitting: builds velmora_calc_hp_trials from this tree's bench sources
# against the old main (its core headers and its built core library), then
# runs the old and the new tool part by part in turn, so that a busy machine
# weighs on both alike, over the rows chosen (the whole matrix by default).
# Prints, over the runs with a point that failed in the new main, the
# median and worst time from the run's end to the results shown, old and
# new, and their ratios (new / old).
#   bench/calc_hp_trials/compare_trial_cost.sh OLD_SOURCE OLD_BUILD NEW_TOOL [PARTS] [row options]
set -eu
[ $# -ge 3 ] || {
  echo "usage: $0 OLD_SOURCE OLD_BUILD NEW_TOOL [PARTS] [row options]" >&2
  exit 2
}
old_src=$1 old_build=$2 new_tool=$3
shift 3
parts=7
case ${1:-} in [0-9]*) parts=$1; shift ;; esac
bench=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for src in support/scratch_program_folder support/user_calc_hp support/cure_matrix \
  calc_hp_trials/time_calc_hp_trials; do
  c++ -I"$bench" -I"$old_src/core" -O2 -g0 -std=c++20 -DVELMORA_DATA_DIR="\"$old_src/data\"" \
    -c "$bench/$src.cpp" -o "$work/$(basename $src).o" &
done
wait
c++ -o "$work/old_tool" "$work"/*.o -L"$old_build/core" -lvelmora_core \
  -Wl,-rpath,"$old_build/core"

k=1
while [ "$k" -le "$parts" ]; do
  for build in old new; do
    [ $build = old ] && tool=$work/old_tool || tool=$new_tool
    "$tool" "$@" --part "$k/$parts" --samples | sed -n "s/^sample /$build /p"
  done
  k=$((k + 1))
done >"$work/samples"

# Sample lines: build failed run-ms after-ms row; pairs of the rows that
# failed in the new main: old-ms new-ms row.
awk '
  { row = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", row) }
  $1 == "old" { old[row] = $4 }
  $1 == "new" && $2 == 1 { failed[row] = $4 }
  END { for (row in failed) if (row in old) print old[row], failed[row], row }
' "$work/samples" >"$work/pairs"
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
n=$(wc -l <"$work/pairs")
mo=$(cut -d' ' -f1 "$work/pairs" | median)
mn=$(cut -d' ' -f2 "$work/pairs" | median)
wo=$(cut -d' ' -f1 "$work/pairs" | sort -n | tail -1)
worst=$(sort -k2,2n "$work/pairs" | tail -1)
awk -v n="$n" -v mo="$mo" -v mn="$mn" -v wo="$wo" -v worst="$worst" 'BEGIN {
  split(worst, w, " "); row = worst; sub(/^[^ ]+ [^ ]+ /, "", row)
  printf "%d runs with a point that failed; ms from the run'"'"'s end to the results shown\n", n
  printf "%-8s %10s %10s %8s\n", "", "old", "new", "new/old"
  printf "%-8s %10.1f %10.1f %8.2f\n", "median", mo, mn, (mo > 0 ? mn / mo : 0)
  printf "%-8s %10.1f %10.1f %8.2f\n", "worst", wo, w[2], (wo > 0 ? w[2] / wo : 0)
  printf "worst in the new main: %s (old %.1f ms)\n", row, w[1]
}'
