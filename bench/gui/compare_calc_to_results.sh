#!/bin/sh
# Measures two builds of velmora_calc_to_results_bench in one sitting, one
# sample of each in turn, so that a busy machine weighs on both alike, and
# prints the medians of each and their ratio (first / second).
#   bench/gui/compare_calc_to_results.sh OLD_BENCH NEW_BENCH [ROUNDS]
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OLD_BENCH NEW_BENCH [ROUNDS]" >&2; exit 2; }
old=$1 new=$2 rounds=${3:-9}
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
  i=0
  while [ $i -lt "$2" ]; do
    for build in old new; do
      [ $build = old ] && bench=$0 || bench=$1
      "$bench" --runs 1 --samples 2>/dev/null | sed -n "s/^sample /$build /p"
    done
    i=$((i + 1))
  done
  kill $wm
' "$old" "$new" "$rounds" >"$samples"
for what in start-fresh start-seeded calc-shown calc-idle; do
  for build in old new; do
    awk -v b=$build -v w=$what '$1 == b && $2 == w { print $3 }' "$samples" | sort -n |
      awk -v b=$build -v w=$what '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s %s %.1f %d\n", w, b, m, NR }'
  done
done | awk '{ median[$1, $2] = $3; n[$1] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
  END {
    printf "%-14s %10s %10s %7s  (ms, medians of %d rounds)\n", "", "old", "new", "ratio", n[order[1]]
    for (i = 1; i <= k; i++) {
      w = order[i]
      printf "%-14s %10.1f %10.1f %7.2f\n", w, median[w, "old"], median[w, "new"],
        median[w, "old"] / median[w, "new"]
    }
  }'
