#!/usr/bin/env bash
# Going back a release, and records of the last release, proved against the
# last release's own start (not run by CI):
#
#   tools/last_release/run.sh [--fixtures] [<last release commit>]
#
# 1. Builds the last release's start (tests/program_copy, which starts as
#    the program starts) and core in a worktree of its own, and this
#    release's in build/, each with record_maker.cpp beside it.
# 2. For every step of a test's re-save: cuts it off under this release,
#    runs the last release's start on that folder in a PID namespace of its
#    own, and checks that it renamed, removed and changed nothing (its own
#    files velmora.* apart); then this release's start puts the change
#    right: the test whole, as one save or the other, nothing of the
#    program's left.
# 3. With --fixtures, remakes tests/fixtures/last_release_records: a
#    re-save cut off at every step by the last release's binary.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fixtures=0
if [ "${1:-}" = "--fixtures" ]; then fixtures=1; shift; fi
commit="${1:-2cdb130e}"
last="${VELMORA_LAST_RELEASE_TREE:-$root/../lastrel}"
if [ ! -d "$last" ]; then git -C "$root" worktree add --detach "$last" "$commit"; fi
for tree in "$last" "$root"; do
  if [ ! -f "$tree/build/CMakeCache.txt" ]; then
    cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
  fi
  cmake --build "$tree/build" --target program_copy velmora_core -j 2 >/dev/null
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tree in last this; do
  dir="$root" defines=(); [ "$tree" = last ] && dir="$last" defines=(-DVELMORA_LAST_RELEASE_CORE)
  g++ -std=c++20 -O1 "${defines[@]}" -I"$dir/core" "$root/tools/last_release/record_maker.cpp" \
    -L"$dir/build/core" -lvelmora_core -Wl,-rpath,"$dir/build/core" -o "$work/maker_$tree"
done
pidns=()
if unshare --pid --fork --mount-proc true 2>/dev/null; then pidns=(unshare --pid --fork --mount-proc); fi

# Every file below a folder with the digest of its bytes, the start's own
# files at the top left out.
snapshot() {
  (cd "$1" && find . -mindepth 1 ! -path './velmora.*' -printf '%y %p\n' | sort |
    while read -r type name; do
      if [ "$type" = f ]; then echo "$name $(sha256sum < "$name" | cut -c1-16)"; else echo "$name $type"; fi
    done)
}
whole() {
  local d="$1/SAVEDDTA/D" dat spc plt
  dat="$(cat "$d/T1.DAT")"; spc="$(cat "$d/T1.SPC")"; plt="$(cat "$d/T1.PLT")"
  [ "${dat% *}" = "${spc% *}" ] && [ "${dat% *}" = "${plt% *}" ] &&
    ! ls -A "$d" | grep -q ',velmora-'
}

failures=0 cases=0 untouched=0 putright=0
for steps in $(seq 0 12); do
  home="$work/back$steps"
  "$work/maker_this" "$home" "$steps" || break
  cases=$((cases + 1))
  before="$(snapshot "$home")"
  "${pidns[@]}" "$last/build/tests/program_copy" "$home" back 0 yes </dev/null >/dev/null || true
  if [ "$(snapshot "$home")" = "$before" ]; then
    untouched=$((untouched + 1))
  else
    echo "step $steps: the last release's start changed the folder"; failures=$((failures + 1))
    diff <(echo "$before") <(snapshot "$home") || true
  fi
  "$root/build/tests/program_copy" "$home" again 0 yes </dev/null >/dev/null || true
  if whole "$home"; then putright=$((putright + 1)); else
    echo "step $steps: not put right on this release"; ls -A "$home/SAVEDDTA/D"; failures=$((failures + 1))
  fi
done
echo "cut off under this release: $cases; left as it was by the last release's start: $untouched;" \
  "put right back on this release: $putright"

if [ "$fixtures" = 1 ]; then
  out="$root/tests/fixtures/last_release_records"
  rm -rf "$out"; mkdir -p "$out"
  for steps in $(seq 0 12); do
    home="$work/fixture$steps"
    "$work/maker_last" "$home" "$steps" || break
    mkdir -p "$out/step$steps"
    cp -a "$home/SAVEDDTA" "$home/velmora.key" "$out/step$steps/"
  done
  echo "fixtures: $(ls "$out" | wc -l) cut-off re-saves of the last release in $out"
fi
exit $((failures > 0))
